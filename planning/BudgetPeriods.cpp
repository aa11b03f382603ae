// Budget periods over days: weeks from Monday, financial months that start on
// the account's month start day, and the carry-over's past periods.
#include "planning/BudgetPeriods.h"

#include <algorithm>

using platform::DateOf;
using platform::DaysInMonth;
using platform::DecodeDateTime;
using platform::EncodeDate;
using platform::TDateTime;

namespace {

// A stored start day far in the past must not make the count run for ever.
constexpr int kMaxPeriodosAcumulados = 200000;

TDateTime LunesDe(TDateTime dia) { return dia - (platform::DayOfWeek(dia) + 5) % 7; }

}  // namespace

int DiaInicioMesValido(const std::string& texto) {
    if (texto.empty() || texto.size() > 2 || texto.find_first_not_of("0123456789") != std::string::npos) return 1;
    const int dia = std::stoi(texto);
    return dia >= 1 && dia <= 31 ? dia : 1;
}

TDateTime InicioMesFinanciero(int ano, int mes, int diaInicio) {
    // Months before January or after December belong to the next or last years.
    const int indice = ano * 12 + (mes - 1);
    const int a = indice >= 0 ? indice / 12 : (indice - 11) / 12;
    const int m = indice - a * 12 + 1;
    return EncodeDate(a, m, std::min(std::clamp(diaInicio, 1, 31), DaysInMonth(a, m)));
}

TDateTime InicioPeriodoMensual(TDateTime fecha, int diaInicio) {
    const TDateTime dia = DateOf(fecha);
    const auto p = DecodeDateTime(dia);
    const TDateTime esteMes = InicioMesFinanciero(p.year, p.month, diaInicio);
    return esteMes <= dia ? esteMes : InicioMesFinanciero(p.year, p.month - 1, diaInicio);
}

TDateTime AvanzarMesesFinancieros(TDateTime inicio, int meses, int diaInicio) {
    // A month start always lies in the calendar month it starts.
    const auto p = DecodeDateTime(inicio);
    return InicioMesFinanciero(p.year, p.month + meses, diaInicio);
}

PeriodoPresupuesto PeriodoDe(int tipo, TDateTime fecha, int diaInicio) {
    const TDateTime dia = DateOf(fecha);
    PeriodoPresupuesto periodo;
    switch (tipo) {
        case kPresSemanal:
            periodo.inicio = LunesDe(dia);
            periodo.fin = periodo.inicio + 6;
            break;
        case kPresMensual:
        case kPresBimensual:
        case kPresTrimestral: {
            const TDateTime mes = InicioPeriodoMensual(dia, diaInicio);
            const int anteriores = tipo == kPresMensual ? 0 : tipo == kPresBimensual ? 1 : 2;
            periodo.inicio = AvanzarMesesFinancieros(mes, -anteriores, diaInicio);
            periodo.fin = AvanzarMesesFinancieros(mes, 1, diaInicio) - 1;
            break;
        }
        case kPresAnual: {
            const int ano = DecodeDateTime(dia).year;
            periodo.inicio = EncodeDate(ano, 1, 1);
            periodo.fin = EncodeDate(ano, 12, 31);
            break;
        }
        default:
            periodo.inicio = EncodeDate(2000, 1, 1);
            periodo.fin = EncodeDate(3000, 1, 1);
            break;
    }
    return periodo;
}

TramoAcumulado TramoDeAcumulacion(int tipo, TDateTime inicioAcumula, TDateTime fecha, int diaInicio) {
    TramoAcumulado tramo;
    const TDateTime s0 = DateOf(inicioAcumula);
    int meses = 0;
    switch (tipo) {
        case kPresSemanal: tramo.inicio = LunesDe(s0); break;
        case kPresMensual: meses = 1; break;
        case kPresBimensual: meses = 2; break;
        case kPresTrimestral: meses = 3; break;
        case kPresAnual: tramo.inicio = EncodeDate(DecodeDateTime(s0).year, 1, 1); break;
        default: return tramo;
    }
    if (meses > 0) tramo.inicio = InicioPeriodoMensual(s0, diaInicio);
    tramo.fin = PeriodoDe(tipo, fecha, diaInicio).inicio - 1;

    // Each step moves the cursor one period on from P, until it passes E.
    TDateTime cursor = tramo.inicio;
    while (cursor < tramo.fin && tramo.periodos < kMaxPeriodosAcumulados) {
        ++tramo.periodos;
        if (tipo == kPresSemanal) {
            cursor += 7;
        } else if (tipo == kPresAnual) {
            const auto p = DecodeDateTime(cursor);
            cursor = EncodeDate(p.year + 1, 1, 1);
        } else {
            cursor = AvanzarMesesFinancieros(cursor, meses, diaInicio);
        }
    }
    tramo.hayPasado = tramo.fin > tramo.inicio;
    if (!tramo.hayPasado) tramo.periodos = 1;
    return tramo;
}

int SemanaISO(TDateTime fecha) {
    // The week belongs to the year of its Thursday.
    const TDateTime jueves = LunesDe(DateOf(fecha)) + 3;
    const int ano = DecodeDateTime(jueves).year;
    return static_cast<int>((jueves - EncodeDate(ano, 1, 1)) / 7) + 1;
}
