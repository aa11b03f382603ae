// The proposed next due day of a repetition across month ends, leap days
// and year ends, and the after-today test of the editors.
#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "tests/movements/MovementDb.h"

using platform::EncodeDate;

namespace {

// Input and expected day of one proposal. cantidad is the count as typed, and an empty one counts
// as a single step. intervalo is 0 for days, 1 for weeks and 2 for months; 3 steps years, and the
// last case shows 7 doing the same.
struct NextCase {
    const char* cantidad;
    int desde[3];
    int intervalo;
    int hasta[3];
};

class RepetitionNext : public ::testing::TestWithParam<NextCase> {};

std::string Dia(platform::TDateTime d) { return FechaSQL("INICIAL", d); }

}  // namespace

TEST_P(RepetitionNext, ProposesTheDayCountIntervalsOn) {
    const NextCase c = GetParam();
    MovementDb db;
    platform::TDateTimePicker picker(nullptr, "picker");
    // The editors pass the picker's day with the time it was filled at.
    const platform::TDateTime desde = EncodeDate(c.desde[0], c.desde[1], c.desde[2]) + 0.75;
    db.form.CalcularProximaRepeticion(&picker, c.cantidad, desde, c.intervalo);
    // Both sides go through Dia, which keeps the day alone, so the 0.75 of a day carried by desde
    // cannot make equal days differ.
    EXPECT_EQ(Dia(picker.Date()), Dia(EncodeDate(c.hasta[0], c.hasta[1], c.hasta[2])));
    // Error 35 is the mark of an unusable count. Blank and padded counts are valid input and must
    // not log it.
    EXPECT_EQ(db.Errors("35"), 0);
}

// A month step keeps the day number and falls back to the month's last day: 31 January 2026 plus
// 13 months lands in February 2027, which ends on the 28th. Day steps roll over instead: 27
// February 2026 plus " 2 " gives 1 March.
INSTANTIATE_TEST_SUITE_P(
    Intervals, RepetitionNext,
    ::testing::Values(NextCase{"", {2026, 1, 31}, 2, {2026, 2, 28}}, NextCase{"", {2024, 1, 31}, 2, {2024, 2, 29}},
                      NextCase{"1", {2026, 3, 31}, 2, {2026, 4, 30}}, NextCase{"13", {2026, 1, 31}, 2, {2027, 2, 28}},
                      NextCase{"2", {2026, 12, 31}, 2, {2027, 2, 28}}, NextCase{"1", {2026, 12, 15}, 2, {2027, 1, 15}},
                      NextCase{"2", {2026, 3, 1}, 1, {2026, 3, 15}}, NextCase{"1", {2026, 12, 28}, 1, {2027, 1, 4}},
                      NextCase{"1", {2024, 2, 22}, 1, {2024, 2, 29}}, NextCase{"3", {2026, 3, 1}, 0, {2026, 3, 4}},
                      NextCase{"1", {2026, 12, 31}, 0, {2027, 1, 1}}, NextCase{"1", {2024, 2, 28}, 0, {2024, 2, 29}},
                      NextCase{" 2 ", {2026, 2, 27}, 0, {2026, 3, 1}}, NextCase{"1", {2024, 2, 29}, 3, {2025, 2, 28}},
                      NextCase{"4", {2024, 2, 29}, 3, {2028, 2, 29}}, NextCase{"", {2026, 12, 31}, 3, {2027, 12, 31}},
                      NextCase{"1", {2026, 5, 5}, 7, {2027, 5, 5}}));

TEST(RepetitionNext, ACountThatIsNotAWholeNumberLeavesTheDayAndIsLogged) {
    for (const char* cantidad : {"1.5", "1,5", "abc", "0", "-2", "999999999"}) {
        MovementDb db;
        platform::TDateTimePicker picker(nullptr, "picker");
        // The picker starts on a day far from the answer, so reading 2026-01-31 afterwards proves
        // that the method wrote the start day itself.
        picker.SetDate(EncodeDate(2000, 1, 1));
        db.form.CalcularProximaRepeticion(&picker, cantidad, EncodeDate(2026, 1, 31), 3);
        EXPECT_EQ(Dia(picker.Date()), "2026-01-31") << cantidad;
        EXPECT_EQ(db.Errors("35"), 1) << cantidad;
    }
}

TEST(RepetitionNext, AfterTodayIsLaterThanTodaysMidnight) {
    MovementDb db;  // today is 7 March 2026
    const platform::TDateTime hoy = EncodeDate(2026, 3, 7);
    EXPECT_FALSE(db.form.FechaPosteriorAHoy(hoy));
    EXPECT_FALSE(db.form.FechaPosteriorAHoy(hoy - 0.5));
    // 0.001 of a day is about 86 seconds, so a moment early today already counts as later than
    // today. A caller comparing whole days has to pass midnight.
    EXPECT_TRUE(db.form.FechaPosteriorAHoy(hoy + 0.001));
    EXPECT_TRUE(db.form.FechaPosteriorAHoy(hoy + 1));
    EXPECT_FALSE(db.form.FechaPosteriorAHoy(hoy - 1));
}
