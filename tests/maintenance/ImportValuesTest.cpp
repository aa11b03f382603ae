// The values of an imported line: amounts in the locale's separators, days
// in the three orders, column numbers and LIKE patterns.
#include <gtest/gtest.h>

#include "maintenance/ImportValues.h"

// Table-driven checks of the functions that turn the text of an import into values, without a
// window or a database. CantidadImportada returns the amount without sign or grouping and with a
// point as decimal separator, and gives the sign through its last argument. Refusals come back as
// values, an empty text for amounts and days and 0 for columns, so callers must test for them.
TEST(ImportValues, AmountsAreRefusedUnlessPlainNumbersInTheLocalesSeparators) {
    struct Case {
        const char* texto;
        bool espanol;
        const char* cantidad;  // "" = refused
        bool negativa;
    };
    const Case cases[] = {
        {"-12.50", false, "12.50", true},  {"+3", false, "3", false},        {" 0 ", false, "0", false},
        {"1,234.5", false, "1234.5", false}, {"12,50", false, "", false},     {"1,23,456", false, "", false},
        {"1e5", false, "", false},         {"12abc", false, "", false},      {"", false, "", false},
        {"-", false, "", false},           {"0x10", false, "", false},       {".5", false, "0.5", false},
        {"1.2.3", false, "", false},       {"-1.234,50", true, "1234.50", true}, {"12,5", true, "12.5", false},
        {"12.50", true, "", false},        {"1234567890123456", false, "", false},
    };
    const platform::LocaleInfo en = platform::LocaleEnUS(), es = platform::LocaleEsES();
    for (const Case& c : cases) {
        // Starts as the opposite of the expected sign, so the function has to write it to pass.
        // After a refusal the sign is not checked.
        bool negativa = !c.negativa;
        EXPECT_EQ(CantidadImportada(c.texto, c.espanol ? es : en, negativa), c.cantidad) << c.texto;
        if (*c.cantidad) EXPECT_EQ(negativa, c.negativa) << c.texto;
    }
    // A value too small for a double is refused; a long run of zeros that is
    // still 0 is an amount.
    const std::string ceros(400, '0');
    bool negativa = false;
    // This is 1e-401, below the smallest double of about 4.9e-324.
    EXPECT_EQ(CantidadImportada("0." + ceros + "1", en, negativa), "");
    EXPECT_EQ(CantidadImportada("-0," + ceros, es, negativa), "0." + ceros);
}

TEST(ImportValues, DaysInTheChosenOrder) {
    struct Case {
        const char* texto;
        int orden;
        const char* dia;
    };
    // Order 0 is year/month/day, 1 month/day/year and 2 day/month/year; 3 is refused. Years are
    // taken literally, so 14 becomes 0014, and a time after the day is dropped.
    const Case cases[] = {
        {"2014/07/05", 0, "2014-07-05"}, {"2014-7-5 10:30:00", 0, "2014-07-05"}, {"07/05/2014", 1, "2014-07-05"},
        {"05/07/2014", 2, "2014-07-05"}, {"31/12/14", 2, "0014-12-31"},          {"2014/02/30", 0, ""},
        {"2024/02/29", 0, "2024-02-29"}, {"2023/02/29", 0, ""},                  {"2014/07", 0, ""},
        {"July 5 2014", 0, ""},          {"2014/07/05", 3, ""},                  {"0/01/01", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DiaImportado(c.texto, c.orden), c.dia) << c.texto << " " << c.orden;
}

TEST(ImportValues, ColumnsAndPatterns) {
    EXPECT_EQ(ColumnaImportar(" 3 "), 3u);
    for (const char* t : {"", "0", "-1", "1.5", "two", "9999999999"}) EXPECT_EQ(ColumnaImportar(t), 0u) << t;
    // As plain text, Bank_%1\x becomes Bank\_\%1\\x. SQLite has no default escape character, so a
    // LIKE using this pattern needs ESCAPE '\'.
    EXPECT_EQ(PatronLike("Bank_%1\\x"), "Bank\\_\\%1\\\\x");
}
