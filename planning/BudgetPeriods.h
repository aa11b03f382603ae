// The days a budget's period spans for a date, and the past periods its
// carry-over runs over, for every kind of period and any month start day.
// Days are whole TDateTime values (00:00); both bounds are inside a period.
#pragma once
#include <string>

#include "platform/os/DateTime.h"

// pres_tipo: the kinds of period a budget is kept over.
enum TipoPresupuesto : int {
    kPresSemanal = 0,
    kPresMensual = 1,
    kPresAnual = 2,
    kPresSinFin = 3,
    kPresBimensual = 4,
    kPresTrimestral = 5,
};

struct PeriodoPresupuesto {
    platform::TDateTime inicio = 0;  // first day
    platform::TDateTime fin = 0;     // last day
};

// The account's month start day as stored: 1 to 31; anything else is 1.
int DiaInicioMesValido(const std::string& texto);

// The day the financial month of (ano, mes) starts: that day number, or the
// month's last day when the month is shorter.
platform::TDateTime InicioMesFinanciero(int ano, int mes, int diaInicio);
// The first day of the monthly period that holds `fecha`: the latest month
// start on or before it.
platform::TDateTime InicioPeriodoMensual(platform::TDateTime fecha, int diaInicio);
// The start of the monthly period `meses` periods after the one that starts
// on `inicio` (a month start).
platform::TDateTime AvanzarMesesFinancieros(platform::TDateTime inicio, int meses, int diaInicio);

// The period of kind `tipo` that holds `fecha`. A month is the monthly
// period; two months and a quarter are the runs of two and three monthly
// periods that end with it; a week runs Monday to Sunday; a year is the
// calendar year; any other kind has no end (2000-01-01 to 3000-01-01).
PeriodoPresupuesto PeriodoDe(int tipo, platform::TDateTime fecha, int diaInicio);

// The carry-over of a budget whose accumulation starts on `inicioAcumula`,
// seen from the period holding `fecha`: its past runs from the start of the
// period holding inicioAcumula (P) to the day before fecha's period starts
// (E), and `periodos` counts the past periods plus the current one.
struct TramoAcumulado {
    bool hayPasado = false;  // E is later than P; otherwise the limit is the plain one
    platform::TDateTime inicio = 0;  // P
    platform::TDateTime fin = 0;     // E
    int periodos = 1;
};
// Kinds 0, 1, 2, 4 and 5 only; the others never carry over (hayPasado false).
TramoAcumulado TramoDeAcumulacion(int tipo, platform::TDateTime inicioAcumula, platform::TDateTime fecha,
                                  int diaInicio);

// The ISO 8601 week number of a day (1 to 53).
int SemanaISO(platform::TDateTime fecha);
