/*
 * Checks the helpers that split, normalize and show dates held as text. The tests compare exact
 * strings, because padding, field order and a dropped year are the results that matter. Those that
 * depend on today or the time zone create a TestApp first, which fixes the clock.
 */
#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "tests/support/TestApp.h"

namespace {

// Empty fields at the end are dropped, so the expected lists can be short, but those in the middle
// stay.
std::vector<std::string> Fields(const std::string& text) {
    std::string parts[10];
    DividirFechaHora(text, parts);
    std::vector<std::string> out(parts, parts + 10);
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

}  // namespace

TEST(DateHelpers, DividirFechaHora) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Fields("7/3/2026 9:05:00"), (V{"7", "3", "2026", "9", "05", "00"}));
    // Two spaces make no empty field, while the doubled slash below does.
    EXPECT_EQ(Fields("7/3/2026  9:05:00"), (V{"7", "3", "2026", "9", "05", "00"}));
    EXPECT_EQ(Fields("2026-03-07 09:05:03"), (V{"2026", "03", "07", "09", "05", "03"}));
    EXPECT_EQ(Fields("1//2"), (V{"1", "", "2"}));
    // No more than ten fields, whatever the text holds.
    EXPECT_EQ(Fields("1-2-3-4-5-6-7-8-9-10-11-12"), (V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST(DateHelpers, NormalizarAndTextoASQL) {
    // The first two fields change places and a missing time becomes 0:0:0.
    EXPECT_EQ(NormalizarFechaHora("7/3/2026"), "3/7/2026 0:0:0");
    EXPECT_EQ(NormalizarFechaHora("7/3/2026 9:05:01"), "3/7/2026 9:05:01");
    EXPECT_EQ(FechaHoraTextoASQL("2026-3-7"), "2026-03-07 00:00:00");
    // Short fields are only padded with zeros: 26 becomes year 0026, not 2026, and the longer 003
    // is kept.
    EXPECT_EQ(FechaHoraTextoASQL("26-3-7 9:5:1"), "0026-03-07 09:05:01");
    EXPECT_EQ(FechaHoraTextoASQL("2026-003-7"), "2026-003-07 00:00:00");
}

TEST(DateHelpers, FechaAMostrar) {
    TestApp app;  // today is 7 March 2026
    const auto thisYear = platform::EncodeDate(2026, 3, 7);
    const auto otherYear = platform::EncodeDate(2025, 12, 31);
    const struct { bool drop; const char* format; platform::TDateTime date; const char* expected; } cases[] = {
        {true, "MM/dd/yyyy", thisYear, "03/07"},       {true, "dd/MM/yyyy", thisYear, "07/03"},
        {true, "yyyy/MM/dd", thisYear, "03/07"},       {false, "yyyy/MM/dd", thisYear, "2026/03/07"},
        {false, "MM/dd/yyyy", thisYear, "03/07/2026"}, {true, "dd/MM/yyyy", otherYear, "31/12/2025"},
        {true, "yyyy/mm/dd", otherYear, "31/12/2025"}, {false, "", thisYear, "07/03/2026"},
    };
    // The year goes only when asked for and when it is the current one. The empty format and
    // "yyyy/mm/dd" both come out as day, month, year.
    for (const auto& c : cases) EXPECT_EQ(FechaAMostrar(c.drop, c.format, c.date), c.expected) << c.format;
}

TEST(DateHelpers, FechaHoraUTCReadsTheClockInUTC) {
    TestApp app;  // local time is one hour ahead of UTC
    EXPECT_EQ(FechaHoraUTC(), "2026-03-07 08:05:03");
}
