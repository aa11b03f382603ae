// The period of every kind that holds a date, around the ends of months,
// quarters and years, for month start days 1, 15, 25 and 31; and the past
// periods a carry-over runs over.
#include <gtest/gtest.h>

#include "core/QueryHelpers.h"
#include "planning/BudgetPeriods.h"

using platform::EncodeDate;
using platform::TDateTime;

namespace {

TDateTime Dia(const std::string& texto) {
    return EncodeDate(std::stoi(texto.substr(0, 4)), std::stoi(texto.substr(5, 2)), std::stoi(texto.substr(8, 2)));
}
std::string Texto(TDateTime dia) { return FechaSQL("SIN_HORA", dia); }

struct PeriodCase {
    int diaInicio;
    int tipo;
    const char* fecha;
    const char* inicio;
    const char* fin;
};

// Worked out by hand from the calendar.
const PeriodCase kPeriodos[] = {
    // Weeks run Monday to Sunday, whatever the month start.
    {1, kPresSemanal, "2024-03-31", "2024-03-25", "2024-03-31"},
    {1, kPresSemanal, "2024-04-01", "2024-04-01", "2024-04-07"},
    {1, kPresSemanal, "2024-12-31", "2024-12-30", "2025-01-05"},
    {15, kPresSemanal, "2024-03-15", "2024-03-11", "2024-03-17"},
    // Month start 1: calendar months and the runs ending with the date's.
    {1, kPresMensual, "2024-02-10", "2024-02-01", "2024-02-29"},
    {1, kPresMensual, "2024-03-31", "2024-03-01", "2024-03-31"},
    {1, kPresMensual, "2023-12-31", "2023-12-01", "2023-12-31"},
    {1, kPresBimensual, "2024-03-05", "2024-02-01", "2024-03-31"},
    {1, kPresBimensual, "2024-01-15", "2023-12-01", "2024-01-31"},
    {1, kPresTrimestral, "2024-05-20", "2024-03-01", "2024-05-31"},
    {1, kPresTrimestral, "2024-03-31", "2024-01-01", "2024-03-31"},
    {1, kPresTrimestral, "2024-01-01", "2023-11-01", "2024-01-31"},
    {1, kPresAnual, "2024-07-01", "2024-01-01", "2024-12-31"},
    {1, kPresAnual, "2024-12-31", "2024-01-01", "2024-12-31"},
    {1, kPresAnual, "2025-01-01", "2025-01-01", "2025-12-31"},
    {1, kPresSinFin, "2024-07-01", "2000-01-01", "3000-01-01"},
    {1, 9, "2024-07-01", "2000-01-01", "3000-01-01"},
    // Month start 15.
    {15, kPresMensual, "2024-03-14", "2024-02-15", "2024-03-14"},
    {15, kPresMensual, "2024-03-15", "2024-03-15", "2024-04-14"},
    {15, kPresMensual, "2024-12-31", "2024-12-15", "2025-01-14"},
    {15, kPresMensual, "2025-01-14", "2024-12-15", "2025-01-14"},
    {15, kPresBimensual, "2024-03-14", "2024-01-15", "2024-03-14"},
    {15, kPresBimensual, "2024-03-15", "2024-02-15", "2024-04-14"},
    {15, kPresTrimestral, "2024-03-31", "2024-01-15", "2024-04-14"},
    {15, kPresTrimestral, "2024-01-01", "2023-10-15", "2024-01-14"},
    {15, kPresAnual, "2024-12-31", "2024-01-01", "2024-12-31"},
    // Month start 25.
    {25, kPresMensual, "2024-03-10", "2024-02-25", "2024-03-24"},
    {25, kPresMensual, "2024-03-28", "2024-03-25", "2024-04-24"},
    {25, kPresMensual, "2024-12-31", "2024-12-25", "2025-01-24"},
    {25, kPresBimensual, "2024-03-28", "2024-02-25", "2024-04-24"},
    {25, kPresTrimestral, "2024-06-30", "2024-04-25", "2024-07-24"},
    // Month start 31: a shorter month starts on its last day.
    {31, kPresMensual, "2024-02-10", "2024-01-31", "2024-02-28"},
    {31, kPresMensual, "2024-02-29", "2024-02-29", "2024-03-30"},
    {31, kPresMensual, "2023-02-27", "2023-01-31", "2023-02-27"},
    {31, kPresMensual, "2023-02-28", "2023-02-28", "2023-03-30"},
    {31, kPresMensual, "2024-04-30", "2024-04-30", "2024-05-30"},
    {31, kPresMensual, "2024-12-31", "2024-12-31", "2025-01-30"},
    {31, kPresBimensual, "2024-03-15", "2024-01-31", "2024-03-30"},
    {31, kPresTrimestral, "2024-02-29", "2023-12-31", "2024-03-30"},
};

class Periods : public ::testing::TestWithParam<PeriodCase> {};

}  // namespace

TEST_P(Periods, ThePeriodHoldingTheDate) {
    const PeriodCase c = GetParam();
    // A moment later in the day is the same day.
    for (double hora : {0.0, 0.75}) {
        const PeriodoPresupuesto p = PeriodoDe(c.tipo, Dia(c.fecha) + hora, c.diaInicio);
        EXPECT_EQ(Texto(p.inicio) + " " + Texto(p.fin), std::string(c.inicio) + " " + c.fin);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Periods, ::testing::ValuesIn(kPeriodos));

TEST(Periods, ConsecutiveMonthlyPeriodsTileTheYearForEveryStartDay) {
    // Each period ends the day before the next one starts, and holds the
    // days it is asked for.
    for (int dia = 1; dia <= 31; ++dia) {
        SCOPED_TRACE(dia);
        TDateTime fecha = EncodeDate(2023, 12, 1);
        PeriodoPresupuesto anterior = PeriodoDe(kPresMensual, fecha, dia);
        for (; fecha < EncodeDate(2025, 3, 1); fecha += 1) {
            const PeriodoPresupuesto p = PeriodoDe(kPresMensual, fecha, dia);
            ASSERT_LE(p.inicio, fecha);
            ASSERT_GE(p.fin, fecha);
            if (p.inicio != anterior.inicio) { ASSERT_EQ(p.inicio, anterior.fin + 1) << Texto(fecha); }
            anterior = p;
        }
    }
}

TEST(Periods, MonthStartDayOfTheAccount) {
    for (auto [texto, dia] : std::vector<std::pair<std::string, int>>{
             {"1", 1}, {"15", 15}, {"31", 31}, {"", 1}, {"0", 1}, {"32", 1}, {"x", 1}, {"-5", 1}, {"007", 1}})
        EXPECT_EQ(DiaInicioMesValido(texto), dia) << texto;
}

TEST(Periods, IsoWeekNumbers) {
    EXPECT_EQ(SemanaISO(Dia("2024-01-15")), 3);
    EXPECT_EQ(SemanaISO(Dia("2024-12-30")), 1);  // belongs to 2025's first week
    EXPECT_EQ(SemanaISO(Dia("2021-01-03")), 53);
    EXPECT_EQ(SemanaISO(Dia("2026-03-07")), 10);
}

namespace {

struct CarryCase {
    int diaInicio;
    int tipo;
    const char* inicioAcumula;
    const char* fecha;
    bool hayPasado;
    const char* p;  // start of the past, "" when there is none
    const char* e;
    int periodos;
};

const CarryCase kTramos[] = {
    // Three past months and the current one.
    {1, kPresMensual, "2024-01-10", "2024-04-15", true, "2024-01-01", "2024-03-31", 4},
    {1, kPresMensual, "2024-04-02", "2024-04-15", false, "", "", 1},
    {1, kPresMensual, "2024-05-02", "2024-04-15", false, "", "", 1},
    // A week started on a Wednesday begins on the Monday before.
    {1, kPresSemanal, "2024-03-06", "2024-03-20", true, "2024-03-04", "2024-03-17", 3},
    {1, kPresSemanal, "2024-03-06", "2024-03-10", false, "", "", 1},
    {1, kPresAnual, "2022-06-01", "2024-07-01", true, "2022-01-01", "2023-12-31", 3},
    {1, kPresBimensual, "2024-01-10", "2024-04-15", true, "2024-01-01", "2024-02-29", 2},
    {1, kPresTrimestral, "2024-01-10", "2024-07-15", true, "2024-01-01", "2024-04-30", 3},
    {25, kPresMensual, "2024-01-30", "2024-04-10", true, "2024-01-25", "2024-03-24", 3},
    {31, kPresMensual, "2024-02-10", "2024-04-30", true, "2024-01-31", "2024-04-29", 4},
    {15, kPresMensual, "2024-01-10", "2024-04-15", true, "2023-12-15", "2024-04-14", 5},
};

class CarryOver : public ::testing::TestWithParam<CarryCase> {};

}  // namespace

TEST_P(CarryOver, PastPeriodsSinceTheStart) {
    const CarryCase c = GetParam();
    const TramoAcumulado t = TramoDeAcumulacion(c.tipo, Dia(c.inicioAcumula), Dia(c.fecha), c.diaInicio);
    EXPECT_EQ(t.hayPasado, c.hayPasado);
    EXPECT_EQ(t.periodos, c.periodos);
    if (c.hayPasado) { EXPECT_EQ(Texto(t.inicio) + " " + Texto(t.fin), std::string(c.p) + " " + c.e); }
    // The past always ends the day before the current period starts.
    EXPECT_EQ(t.fin + 1, PeriodoDe(c.tipo, Dia(c.fecha), c.diaInicio).inicio);
}

INSTANTIATE_TEST_SUITE_P(Table, CarryOver, ::testing::ValuesIn(kTramos));

TEST(CarryOver, KindsWithoutEndNeverCarryOver) {
    for (int tipo : {int(kPresSinFin), 7}) {
        const TramoAcumulado t = TramoDeAcumulacion(tipo, Dia("2020-01-01"), Dia("2024-04-15"), 1);
        EXPECT_FALSE(t.hayPasado);
        EXPECT_EQ(t.periodos, 1);
    }
}
