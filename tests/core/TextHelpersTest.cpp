/*
 * Checks the helpers that split text, recognise numbers and convert between text and numbers, each
 * against a table of inputs and expected results. The splitting cases go through a local wrapper
 * that folds the returned count into the list of parts, so one comparison covers both. The
 * conversion cases need a TestApp, because they switch the locale from case to case and look at
 * the error log afterwards.
 */
#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "tests/support/TestApp.h"

namespace {

// Appends the count that Dividir returned as a last element, so a count above the capacity stays
// visible. For "a,b,c,d,e" with capacity 3 the count is 5, min(5, 3) keeps a, b and c, and "#5"
// follows.
std::vector<std::string> Split(const std::string& text, const std::string& sep, int capacity = 10) {
    std::vector<std::string> parts(static_cast<size_t>(capacity));
    const int n = Dividir(text, sep, parts.data(), capacity);
    parts.resize(static_cast<size_t>(std::min(n, capacity)));
    parts.push_back("#" + std::to_string(n));
    return parts;
}

}  // namespace

TEST(TextHelpers, Dividir) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,,b", ","), (V{"a", "", "b", "#3"}));
    EXPECT_EQ(Split("", ","), (V{"", "#1"}));
    EXPECT_EQ(Split(",a,", ","), (V{"", "a", "", "#3"}));
    EXPECT_EQ(Split("a;.;b;.;", ";.;"), (V{"a", "b", "", "#3"}));
    // The separator does occur here, from the third character on, but the extra ";" in front of it
    // keeps the text in one piece.
    EXPECT_EQ(Split("x;;.;y", ";.;"), (V{"x;;.;y", "#1"}));
    EXPECT_EQ(Split("abc;.", ";.;"), (V{"abc", "#1"}));
    EXPECT_EQ(Split("a,b", ""), (V{"a,b", "#1"}));
    // Beyond the capacity parts are counted, never written.
    EXPECT_EQ(Split("a,b,c,d,e", ",", 3), (V{"a", "b", "c", "#5"}));
    // With capacity 0 the vector is empty and its data() may be null, so nothing may be written,
    // yet both parts are counted.
    EXPECT_EQ(Split("a,b", ",", 0), (V{"#2"}));
}

TEST(TextHelpers, EsNumero) {
    // REAL takes digits and any number of commas but no point, sign or space, ENTERO digits alone.
    // Empty text passes for both, and the kind must match in upper case.
    const struct { const char* kind; const char* text; bool expected; } cases[] = {
        {"REAL", "12,5", true},  {"REAL", "12.5", false}, {"REAL", "1,2,3", true}, {"REAL", "-1", false},
        {"REAL", "", true},      {"ENTERO", "", true},    {"ENTERO", "0123", true}, {"ENTERO", "12,5", false},
        {"entero", "12", false}, {"OTRO", "12", false},   {"ENTERO", "1e3", false}, {"REAL", " 1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(EsNumero(c.kind, c.text), c.expected) << c.kind << " " << c.text;
}

TEST(TextHelpers, TextoADoubleUnderEachLocale) {
    TestApp app;
    // The group separator is dropped wherever it stands, so "1.5" reads as 15 in Spanish and
    // "12,5" as 125 in English.
    const struct { bool spanish; const char* text; double expected; } cases[] = {
        {true, "1.234,5", 1234.5}, {true, "1.5", 15}, {true, "-12,25", -12.25}, {true, "7", 7},
        {false, "1,234.5", 1234.5}, {false, "0.1", 0.1}, {false, "12,5", 125},
    };
    for (const auto& c : cases) {
        app.UseLocale(c.spanish ? platform::LocaleEsES() : platform::LocaleEnUS());
        EXPECT_DOUBLE_EQ(TextoADouble(c.text), c.expected) << c.text;
    }
    EXPECT_TRUE(FileLines(RutaLogErrores()).empty());
}

TEST(TextHelpers, TextoADoubleOfNoNumberIsZeroWithOneLogLine) {
    TestApp app;
    app.UseLocale(platform::LocaleEsES());
    for (const char* text : {"", "abc", "1,2,3", "12 kg"}) EXPECT_EQ(TextoADouble(text), 0) << text;
    const auto lines = FileLines(RutaLogErrores());
    // Four texts were refused, so four lines means one for each.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("?? UG_11 '' is not a valid floating point value"), std::string::npos) << lines[0];
}

TEST(TextHelpers, NumeroConMilesRoundsAsDecimalTextUnderEachLocale) {
    TestApp app;
    // As a binary double 2.675 lies just below the tie and would round to 2.67; rounding its
    // decimal text gives 2.68. A negative value that rounds to zero loses its sign.
    const struct { bool spanish; double value; int decimals; const char* expected; } cases[] = {
        {true, 1234567.891, 2, "1.234.567,89"}, {false, 1234567.891, 2, "1,234,567.89"},
        {false, 2.675, 2, "2.68"}, {false, -2.675, 2, "-2.68"}, {false, 999.995, 2, "1,000.00"},
        {false, -0.001, 2, "0.00"}, {false, -12.5, 0, "-13"}, {false, 0.05, 1, "0.1"},
        {false, 100, 3, "100.000"}, {false, 0, 0, "0"}, {false, 999, 0, "999"}, {false, 1000, 0, "1,000"},
        // Ten significant digits: what lies beyond them is zeros.
        {false, 123456789012.0, 0, "123,456,789,000"}, {false, 0.000123456, 5, "0.00012"},
        // Decimals beyond 15 are 15, below 0 are none.
        {false, 1.5, 20, "1.500000000000000"}, {false, 1.5, -3, "2"},
    };
    for (const auto& c : cases) {
        app.UseLocale(c.spanish ? platform::LocaleEsES() : platform::LocaleEnUS());
        EXPECT_EQ(NumeroConMiles(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    }
}
