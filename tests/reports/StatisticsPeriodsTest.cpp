// The periods of the statistics: a day's key must be the text SQLite's
// strftime gives the grouped statement, week numbers, and a block for every
// period that holds a day of the range, starting where the regular steps
// put it.
#include <gtest/gtest.h>

#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "reports/StatisticsPeriods.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestDb.h"

namespace {

using V = std::vector<std::string>;
using platform::EncodeDate;

platform::TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// The starts of the blocks, as day texts.
V Starts(const std::vector<BloqueEst>& bloques) {
    V s;
    for (const auto& b : bloques) s.push_back(b.inicio);
    return s;
}
// Entry i belongs with entry i of Starts.
V Keys(const std::vector<BloqueEst>& bloques) {
    V s;
    for (const auto& b : bloques) s.push_back(b.clave);
    return s;
}

}  // namespace

// Joins a day's three keys into one text: 2020-01-01, a Wednesday before the year's first Monday,
// gives "202000 202001 2020". %W counts weeks from the first Monday, so the days before it are
// week 00.
TEST(StatisticsPeriods, EveryDaysKeyIsTheOneTheDatabaseGroupsBy) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    // Eleven years of days, leap years and years starting on every weekday.
    const V sqlite = db.Column(
        "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM d WHERE n<4017) "
        "SELECT strftime('%Y',date('2020-01-01','+'||n||' days'))||strftime('%W',date('2020-01-01','+'||n||' days'))"
        "||' '||strftime('%Y%m',date('2020-01-01','+'||n||' days'))||' '||strftime('%Y',date('2020-01-01','+'||n||' days')) FROM d ORDER BY n");
    // Checked first because the loop runs over the rows received: with none there would be nothing
    // to compare, and the test would pass. Days 0 to 4017 run from 2020-01-01 to 2030-12-31.
    ASSERT_EQ(sqlite.size(), 4018u);
    for (size_t n = 0; n < sqlite.size(); ++n) {
        const platform::TDateTime dia = D(2020, 1, 1) + double(n);
        const std::string nuestro = ClavePeriodoDia(PeriodoSemana, dia) + " " + ClavePeriodoDia(PeriodoMes, dia) +
                                    " " + ClavePeriodoDia(PeriodoAno, dia);
        ASSERT_EQ(nuestro, sqlite[n]) << FechaSQL("SIN_HORA", dia);
    }
    EXPECT_EQ(ClavePeriodoDia(PeriodoTotal, D(2026, 3, 7)), "");
}

// ISO weeks start on Monday and belong to the year that holds their Thursday. So Monday 2025-12-29
// is already week 1, of 2026, while Friday 2027-01-01 is still week 53, of 2026.
TEST(StatisticsPeriods, IsoWeekNumbers) {
    struct Caso {
        platform::TDateTime dia;
        int semana;
    } casos[] = {
        {D(2026, 1, 1), 1},   {D(2025, 12, 29), 1}, {D(2027, 1, 1), 53}, {D(2021, 1, 3), 53},
        {D(2020, 12, 31), 53}, {D(2024, 12, 30), 1}, {D(2026, 3, 7), 10}, {D(2023, 1, 1), 52},
    };
    for (const auto& c : casos) EXPECT_EQ(SemanaISO8601(c.dia), c.semana) << FechaSQL("SIN_HORA", c.dia);
}

// A week's label joins the calendar year and month of the date with its ISO week, so 2025-12-31
// reads December 2025 and yet week 1. The word passed in comes out in lower case.
TEST(StatisticsPeriods, LabelsNameTheBlockStart) {
    TestApp app;
    EXPECT_EQ(EtiquetaPeriodo(PeriodoSemana, D(2025, 1, 1), "Week"), "2025 - January week 1");
    EXPECT_EQ(EtiquetaPeriodo(PeriodoSemana, D(2025, 12, 31), "Week"), "2025 - December week 1");
    EXPECT_EQ(EtiquetaPeriodo(PeriodoMes, D(2025, 3, 15), "Week"), "2025 - March");
    EXPECT_EQ(EtiquetaPeriodo(PeriodoAno, D(2025, 3, 15), "Week"), "2025");
    EXPECT_EQ(EtiquetaPeriodo(PeriodoTotal, D(2025, 3, 15), "Week"), "");
    // Month names follow the application's locale, the word for week the caller's argument.
    // 2025-03-05 is ISO week 10, though its key ends in 09.
    app.UseLocale(platform::LocaleEsES());
    EXPECT_EQ(EtiquetaPeriodo(PeriodoSemana, D(2025, 3, 5), "Semana"), "2025 - marzo semana 10");
}

// Blocks step on from the start of the range. A period that the steps miss but that still holds a
// day of the range gets a block at its first day in it: after 15 March the next step is 15 April,
// past the end on the 10th, so April starts on the 1st. Month steps build on the clamped date: 31
// January, 28 February, then 28 March.
TEST(StatisticsPeriods, ABlockForEveryPeriodThatHoldsADayOfTheRange) {
    struct Caso {
        const char* que;
        int tipo;
        platform::TDateTime desde, hasta;
        V inicios;
        V claves;
    } casos[] = {
        {"a single day, by month", PeriodoMes, D(2025, 3, 3), D(2025, 3, 3), {"2025-03-03"}, {"202503"}},
        {"a single day, by week", PeriodoSemana, D(2025, 3, 3), D(2025, 3, 3), {"2025-03-03"}, {"202509"}},
        {"months from the 15th to the 10th", PeriodoMes, D(2025, 1, 15), D(2025, 4, 10),
         {"2025-01-15", "2025-02-15", "2025-03-15", "2025-04-01"}, {"202501", "202502", "202503", "202504"}},
        {"months from the 31st keep the clamped day", PeriodoMes, D(2025, 1, 31), D(2025, 5, 10),
         {"2025-01-31", "2025-02-28", "2025-03-28", "2025-04-28", "2025-05-01"},
         {"202501", "202502", "202503", "202504", "202505"}},
        {"weeks from a Wednesday to a Tuesday", PeriodoSemana, D(2025, 1, 1), D(2025, 1, 21),
         {"2025-01-01", "2025-01-08", "2025-01-15", "2025-01-20"}, {"202500", "202501", "202502", "202503"}},
        // A new year's days before its first Monday are a block of their own.
        {"weeks over a new year", PeriodoSemana, D(2025, 12, 24), D(2026, 1, 9),
         {"2025-12-24", "2025-12-31", "2026-01-01", "2026-01-07"}, {"202551", "202552", "202600", "202601"}},
        {"weeks from the Monday before New Year", PeriodoSemana, D(2025, 12, 29), D(2026, 1, 11),
         {"2025-12-29", "2026-01-01", "2026-01-05"}, {"202552", "202600", "202601"}},
        {"years from July", PeriodoAno, D(2025, 7, 1), D(2026, 3, 31), {"2025-07-01", "2026-01-01"},
         {"2025", "2026"}},
        {"an end before the start", PeriodoMes, D(2025, 3, 3), D(2025, 3, 2), {}, {}},
        {"the whole range", PeriodoTotal, D(2025, 3, 3), D(2026, 3, 2), {"2025-03-03"}, {""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const auto bloques = BloquesPeriodo(c.tipo, c.desde, c.hasta, "Week");
        EXPECT_EQ(Starts(bloques), c.inicios);
        EXPECT_EQ(Keys(bloques), c.claves);
    }
    // Each block labelled by the ISO week of its start.
    TestApp app;
    V etiquetas;
    for (const auto& b : BloquesPeriodo(PeriodoSemana, D(2025, 12, 29), D(2026, 1, 11), "Week"))
        etiquetas.push_back(b.etiqueta);
    // The first two blocks share ISO week 1 but have the keys 202552 and 202600; year and month
    // tell their labels apart.
    EXPECT_EQ(etiquetas, (V{"2025 - December week 1", "2026 - January week 1", "2026 - January week 2"}));
}

// Steps of seven days from 2017-01-01, a Sunday, land on Sundays. The one from 2018-12-30 to
// 2019-01-06 jumps over 2018-12-31, a Monday alone under the key 201853, which must still get its
// block.
TEST(StatisticsPeriods, TenYearsOfWeeksHaveNoGapAndNoRepeat) {
    const auto bloques = BloquesPeriodo(PeriodoSemana, D(2017, 1, 1), D(2026, 12, 31), "Week");
    std::set<std::string> claves;
    // Collects the keys day by day, without the stepping under test, so the expected count is
    // independent of it.
    for (platform::TDateTime d = D(2017, 1, 1); d <= D(2026, 12, 31); d += 1) claves.insert(ClavePeriodoDia(PeriodoSemana, d));
    EXPECT_EQ(bloques.size(), claves.size());
    for (size_t i = 1; i < bloques.size(); ++i) {
        // Day texts run year, month, day, so comparing them as text compares the dates.
        EXPECT_LT(bloques[i - 1].inicio, bloques[i].inicio);
        EXPECT_NE(bloques[i - 1].clave, bloques[i].clave);
    }
}
