// The accounts list: the page without accounts, the kinds and balances of
// the rows with their colours under two locales, and hidden balances.
#include <gtest/gtest.h>

#include <QTableWidgetItem>

#include "accounts/BalanceText.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/os/Locale.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/AccountsPageFixture.h"

#include <QGroupBox>

using platform::TAdvStringGrid;

namespace {

// Takes column first, like Cell, while Qt's item() wants the row first. The cell must already have
// an item.
QColor FontColor(int col, int row) { return MainForm->GridCuentas->item(row, col)->foreground().color(); }

// Green is for balances from zero up and red for negative ones; blue marks an online account and
// maroon a local one.
const QColor kVerde(0, 0x80, 0), kRojo(0xFF, 0, 0), kAzul(0, 0, 0xFF), kGranate(0x80, 0, 0);

}  // namespace

TEST(AccountsList, WithoutAccountsOffersTheSecondAddButtonAndTheFirstAccountBringsTheGridBack) {
    AccountsPage p;
    EXPECT_TRUE(MainForm->LabelCuentasSinCuentas->isVisibleTo(MainForm));
    EXPECT_TRUE(MainForm->ButtonCuentasAnadir2->isVisibleTo(MainForm));
    EXPECT_FALSE(MainForm->GroupBoxMostrarCuentas->isVisibleTo(MainForm));
    EXPECT_EQ(MainForm->LabelCuentasSinCuentas->Caption(), Traducir("CUENTAS_Sin_cuentas_creadas"));
    EXPECT_EQ(MainForm->ButtonCuentasAnadir2->Caption(), Traducir("CUENTAS_Anadir_cuenta"));

    // The second add button leads to the same editor as the first, and saving returns to the list,
    // where the grid takes the place of the label and the button.
    MainForm->ButtonCuentasAnadir2->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasAnadir");
    MainForm->EditEditCuentaNombre->SetText("Casa");
    MainForm->CBEditCuentaDivisa->SetText("€");
    MainForm->ButtonEditarCuentaValidar->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
    EXPECT_TRUE(MainForm->GroupBoxMostrarCuentas->isVisibleTo(MainForm));
    EXPECT_FALSE(MainForm->LabelCuentasSinCuentas->isVisibleTo(MainForm));
    EXPECT_FALSE(MainForm->ButtonCuentasAnadir2->isVisibleTo(MainForm));
    EXPECT_EQ(p.RowOf("Casa"), 1);
}

TEST(AccountsList, RowsKeepTheirHiddenValuesAndHeadersInCapitals) {
    AccountsPage p;
    // Added before Ahorro on purpose: it must still land in row 2, because the list is sorted by
    // name.
    p.AddAccount("B", "Banco", "$", 1, "", 1);
    p.AddAccount("A", "Ahorro", "€", 2);
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    TAdvStringGrid* g = MainForm->GridCuentas;
    ASSERT_EQ(g->RowCount(), 3);
    // Only three columns are counted, yet cells 25 to 29 can be read: they carry values such as
    // the id (25), the decimals (27) and the currency (28) beside the visible ones.
    EXPECT_EQ(g->ColCount(), 3);
    EXPECT_EQ(g->Cell(0, 0), "NAME");
    EXPECT_EQ(g->Cell(0, 1), "Ahorro");  // ordered by name
    EXPECT_EQ(g->Cell(25, 1), "A");
    EXPECT_EQ(g->Cell(26, 1), "0");
    EXPECT_EQ(g->Cell(27, 1), "2");
    EXPECT_EQ(g->Cell(28, 1), "€");
    EXPECT_EQ(g->Cell(29, 1), "1");
    EXPECT_EQ(g->Cell(1, 1), Traducir("CUENTAS_Local"));
    EXPECT_EQ(FontColor(1, 1), kGranate);
    EXPECT_EQ(g->Cell(1, 2), Traducir("CUENTAS_Online"));
    EXPECT_EQ(FontColor(1, 2), kAzul);
    EXPECT_EQ(g->RowHeight(1), 40);
    const auto* item = g->item(1, 0);
    EXPECT_TRUE(item->textAlignment() & Qt::AlignHCenter);
    EXPECT_TRUE(item->textAlignment() & Qt::AlignVCenter);
}

TEST(AccountsList, BalanceTextsFollowTheSystemLocaleWithTheirColours) {
    // inicial is stored as the 2026 opening balance and is the only amount that counts, so texto
    // is that number rounded to decimales and written with the locale's separators. For example
    // 1234567.891 with one decimal gives 1,234,567.9 in en_US.
    const struct {
        const char* locale;
        double inicial;
        int decimales;
        const char* moneda;
        const char* texto;
        bool rojo;
    } cases[] = {
        {"es_ES", -1234.5, 2, "€", "-1.234,50 €", true},
        {"es_ES", 0, 2, "€", "0,00 €", false},
        {"en_US", -1234.5, 2, "€", "-1,234.50 €", true},
        {"en_US", 1234567.891, 1, "$", "1,234,567.9 $", false},
        {"en_US", 42, 0, "kr", "42 kr", false},
        {"es_ES", 1234567890123.0, 2, "€", "1.234.567.890.000,00 €", false},  // ten significant digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.texto);
        AccountsPage p;
        // Must come before MostrarCuentas, which writes the balances as finished texts into the
        // cells.
        p.shell.app.UseLocale(std::string(c.locale) == "es_ES" ? platform::LocaleEsES() : platform::LocaleEnUS());
        p.AddAccount("A", "Cuenta", c.moneda, c.decimales);
        p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('S1',2026," +
                     std::to_string(c.inicial) + ",'A')");
        // Last year's balance and next year's movement do not count.
        p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('S0',2025,999,'A')");
        p.AddMovement("A", 500, 1, "2027-01-02");
        MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
        EXPECT_EQ(MainForm->GridCuentas->Cell(2, 1), c.texto);
        EXPECT_EQ(FontColor(2, 1), c.rojo ? kRojo : kVerde);
    }
}

// The opening 100 less the expense of 30.25 plus the income of 10 gives 79.75. The income of 1000
// is dated one day after the pinned today and stays out.
TEST(AccountsList, BalanceCountsTheYearsMovementsUpToNow) {
    AccountsPage p;
    p.AddAccount("A", "Casa", "€", 2);
    p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('S1',2026,100,'A')");
    p.AddMovement("A", 30.25, 0, "2026-01-10");
    p.AddMovement("A", 10, 1, "2026-03-07");
    p.AddMovement("A", 1000, 1, "2026-03-08");  // tomorrow
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    EXPECT_EQ(MainForm->GridCuentas->Cell(2, 1), "79.75 €");
}

TEST(AccountsList, AHiddenBalanceShowsDashesInTheGridsOwnColour) {
    AccountsPage p;
    p.AddAccount("A", "Oculta", "€", 2, "", 0, 0);
    // A negative balance would be red if shown, so the grid's own text colour below proves that
    // the sign is not given away either.
    p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('S1',2026,-5,'A')");
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    EXPECT_EQ(MainForm->GridCuentas->Cell(2, 1), "---");
    EXPECT_EQ(FontColor(2, 1), MainForm->GridCuentas->palette().color(QPalette::Text));
}

TEST(AccountsList, ADecimalsValueThatIsNoNumberStopsTheFillAndIsLogged) {
    AccountsPage p;
    p.AddAccount("A", "Alfa", "€", 2);
    p.AddAccount("B", "Beta", "€", 2);
    // SQLite accepts a text in a numeric column. Alfa sorts first and is filled normally; the fill
    // stops at Beta, whose balance cell stays empty.
    p.shell.Exec("UPDATE COMPTES SET compt_cant_decimales='x' WHERE _id='B'");
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    EXPECT_EQ(MainForm->GridCuentas->Cell(2, 1), "0.00 €");
    EXPECT_EQ(MainForm->GridCuentas->Cell(2, 2), "");
    EXPECT_EQ(p.Column("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:7'"), std::vector<std::string>{"1"});
    // The failure goes to the error table alone, with no message box.
    EXPECT_TRUE(p.Boxes().empty());
}

// Halves round away from zero, so -12.5 without decimals gives -13. 2.675 has no exact binary form
// and lies slightly below the half, yet 2,68 is expected, so cutting or rounding the raw binary
// value is not enough. -0.001 rounds to zero and must lose its minus.
TEST(BalanceText, RoundsToTheDecimalsAndDropsTheSignOfZero) {
    const platform::LocaleInfo es = platform::LocaleEsES();
    platform::SetLocale(&es);
    EXPECT_EQ(TextoSaldoCuenta(-0.001, 2, "€"), "0,00 €");
    EXPECT_EQ(TextoSaldoCuenta(999.995, 2, "€"), "1.000,00 €");
    EXPECT_EQ(TextoSaldoCuenta(-12.5, 0, "$"), "-13 $");
    EXPECT_EQ(TextoSaldoCuenta(2.675, 2, "€"), "2,68 €");
    EXPECT_EQ(TextoSaldoCuenta(0.05, 1, "€"), "0,1 €");
    EXPECT_EQ(TextoSaldoCuenta(100, 3, "£"), "100,000 £");
    // The locale was set through a pointer to a local variable, so it is cleared before that
    // variable goes away.
    platform::SetLocale(nullptr);
}
