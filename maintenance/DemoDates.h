// The dates of the demonstration account: three reference months taken from
// the day of the run, and the texts of the two remembered ranges; and the
// mark of a first start whose account is still to be made.
#pragma once
#include <string>

#include "platform/os/DateTime.h"

// The previous, current and next calendar month of a day, each with its own
// year (January's previous month is December of the year before).
struct MesesReferencia {
    int anoAnterior, mesAnterior;
    int ano, mes;
    int anoSiguiente, mesSiguiente;
};

MesesReferencia MesesDeReferencia(platform::TDateTime hoy);

// Which of the three months a sample date falls in.
enum class MesDemo { Anterior, Actual, Siguiente };

// The day text ("YYYY-MM-DD") of day `dia` of one of the months. Every day
// asked for is 27 or below, so it exists in any month.
std::string DiaDemo(const MesesReferencia& meses, MesDemo mes, int dia);

// The remembered ranges: the whole current year, and the current month, as
// "Y-M-DD" with the month unpadded ("2024-2-01" to "2024-2-29").
struct RangoDemo {
    std::string desde, hasta;
};
RangoDemo RangoAnoDemo(const MesesReferencia& meses);
RangoDemo RangoMesDemo(const MesesReferencia& meses);

// The global option written with the first start's language choice and
// removed with the demonstration account: while it is there, a start makes
// the account (a first start that ended between the two leaves it).
inline const std::string OpcionCuentaDemoPendiente = "CUENTA_DEMO_PENDIENTE";
