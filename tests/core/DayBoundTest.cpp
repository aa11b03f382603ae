// The upper bound of a period on a day column: its text, and the rows it
// takes in next to the reading that compares the first ten characters.
#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "tests/support/TestApp.h"

using platform::EncodeDate;
using platform::EncodeDateTime;

// The bound is always a strict "less than" on text. To include 7 March it names 8 March, so
// "2026-03-07 23:59:59" still sorts below it; to exclude the day it names the day itself. The time
// within dia plays no part.
TEST(DayBound, TheDayAfterOrTheDayItself) {
    const struct {
        platform::TDateTime dia;
        bool incluido;
        const char* expected;
    } cases[] = {
        {EncodeDateTime(2026, 3, 7, 23, 59, 59), true, "mov_fecha<'2026-03-08'"},
        {EncodeDateTime(2026, 3, 7, 23, 59, 59), false, "mov_fecha<'2026-03-07'"},
        {EncodeDate(2026, 2, 28), true, "mov_fecha<'2026-03-01'"},
        {EncodeDate(2024, 2, 28), true, "mov_fecha<'2024-02-29'"},
        {EncodeDate(2025, 12, 31), true, "mov_fecha<'2026-01-01'"},
        {EncodeDate(999, 12, 31), true, "mov_fecha<'1000-01-01'"},
        // The next day's five-digit year would sort before every other day.
        {EncodeDate(9999, 12, 31), true, "mov_fecha<'9999-12-32'"},
    };
    for (const auto& c : cases) EXPECT_EQ(HastaDiaSQL("mov_fecha", c.dia, c.incluido), c.expected);
}

TEST(DayBound, TakesInWhatTheFirstTenCharactersSayIsInside) {
    TestApp app;
    ExecOnFile(app.DatabasePath(),
               "CREATE TABLE T(d DATE NOT NULL);"
               "INSERT INTO T VALUES('2025-12-31'),('2025-12-31 23:59:59'),('2026-01-01'),"
               "('2026-01-01 00:00:00'),('2026-01-31'),('2026-01-31 00:00:00'),('2026-01-31 23:59:59'),"
               "('2026-02-01'),('2026-02-01 00:00:00'),('2026-02-28 12:00:00'),('2026-03-01'),"
               "('9999-12-31'),('9999-12-31 23:59:59');");
    // The days fall on ends of months and years, where the next day changes more than the last two
    // digits and rows with and without a time lie on both sides.
    for (const auto dia : {EncodeDate(2025, 12, 31), EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31),
                           EncodeDate(2026, 2, 28), EncodeDate(9999, 12, 31)}) {
        const std::string texto = FechaSQL("SIN_HORAS", dia);
        for (const bool incluido : {true, false}) {
            SCOPED_TRACE(texto + (incluido ? " included" : " excluded"));
            // This is the reference reading: cutting the time off lets a plain comparison of days
            // decide.
            const std::string leido = std::string("substr(d,1,10)") + (incluido ? "<=" : "<") + "'" + texto + "'";
            // T has no index, so both queries scan it in the same order and their lists can be
            // compared directly.
            EXPECT_EQ(QueryColumn(app.DatabasePath(), "SELECT d FROM T WHERE " + HastaDiaSQL("d", dia, incluido)),
                      QueryColumn(app.DatabasePath(), "SELECT d FROM T WHERE " + leido));
        }
    }
}
