// The cells of an exported report: which shown texts become numbers in the
// account's currency or dates in its format, in both locales and the three
// date formats and under a comma-decimal desktop, and which stay texts.
#include <gtest/gtest.h>

#include "core/QueryHelpers.h"
#include "reports/ReportCellValues.h"
#include "tests/reports/DesktopLocale.h"

using platform::ReportCellValue;

namespace {

CeldasCuenta Cuenta(const std::string& formato, const std::string& miles = ",", const std::string& decimal = ".") {
    CeldasCuenta c;
    c.simbolo = "€";
    c.decimales = 2;
    c.formatoFecha = formato;
    c.miles = miles;
    c.decimal = decimal;
    c.anoActual = 2026;
    return c;
}

}  // namespace

TEST(ReportCellValues, AmountsAndDaysBecomeNumbersAndEverythingElseStaysText) {
    const CeldasCuenta en = Cuenta("dd/MM/yyyy"), es = Cuenta("dd/MM/yyyy", ".", ",");
    const CeldasCuenta us = Cuenta("MM/dd/yyyy"), iso = Cuenta("yyyy/MM/dd");
    struct Caso {
        const char* texto;
        const CeldasCuenta* cuenta;
        ReportCellValue::Kind kind;
        double numero;   // the amount, or the day as "yyyy-mm-dd" in `dia`
        const char* dia;
    };
    const Caso casos[] = {
        {"99.99 €", &en, ReportCellValue::Number, 99.99, ""},
        {"1,234,567.50 €", &en, ReportCellValue::Number, 1234567.5, ""},
        {"-768.49 €", &en, ReportCellValue::Number, -768.49, ""},
        {"0.00 €", &en, ReportCellValue::Number, 0, ""},
        {"1.234,56 €", &es, ReportCellValue::Number, 1234.56, ""},
        {"12 €", &en, ReportCellValue::Number, 12, ""},
        {"05/01/2026", &en, ReportCellValue::Date, 0, "2026-01-05"},
        {"05/01", &en, ReportCellValue::Date, 0, "2026-01-05"},
        {"31/12/2025", &es, ReportCellValue::Date, 0, "2025-12-31"},
        {"01/05/2025", &us, ReportCellValue::Date, 0, "2025-01-05"},
        {"12/31", &us, ReportCellValue::Date, 0, "2026-12-31"},
        {"2025/12/31", &iso, ReportCellValue::Date, 0, "2025-12-31"},
        // Texts that only look like one.
        {"Income:  2,500.00 €", &en, ReportCellValue::Text, 0, ""},
        {"1,23 €", &en, ReportCellValue::Text, 0, ""},
        {"1234,567.00 €", &en, ReportCellValue::Text, 0, ""},
        {"99.99", &en, ReportCellValue::Text, 0, ""},
        {"99.99 $", &en, ReportCellValue::Text, 0, ""},
        {"- €", &en, ReportCellValue::Text, 0, ""},
        {"32/01/2026", &en, ReportCellValue::Text, 0, ""},
        {"02/29", &iso, ReportCellValue::Text, 0, ""},  // no such day this year
        {"05/01 gift", &en, ReportCellValue::Text, 0, ""},
        {"2026 - January", &en, ReportCellValue::Text, 0, ""},
    };
    // The same under a desktop whose C library reads "12.50" as 12.
    for (const char* escritorio : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(escritorio);
        DesktopLocale locale(escritorio);
        ASSERT_TRUE(locale.Set()) << "no " << escritorio << " locale on this machine";
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            const ReportCellValue v = ValorCeldaInforme(c.texto, *c.cuenta);
            EXPECT_EQ(v.kind, c.kind);
            if (c.kind == ReportCellValue::Number) {
                EXPECT_DOUBLE_EQ(v.number, c.numero);
                EXPECT_EQ(v.format, "#,##0.00 \"€\"");
            } else if (c.kind == ReportCellValue::Date) {
                EXPECT_EQ(FechaSQL("SIN_HORA", v.number), c.dia);
                EXPECT_EQ(v.format, c.cuenta == &us ? "mm/dd/yyyy" : c.cuenta == &iso ? "yyyy/mm/dd" : "dd/mm/yyyy");
            }
        }
    }
    CeldasCuenta entera = en;
    entera.decimales = 0;
    entera.simbolo = "US\"$";
    EXPECT_EQ(FormatoImporteHoja(entera), "#,##0 \"US$\"");
}
