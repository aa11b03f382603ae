// Chart colours of an account: the defaults made once, the grid filled from
// the stored row, a picked colour stored in the row's text form and read
// back when the account is opened again, and the text forms themselves.
#include <gtest/gtest.h>

#include <QDir>

#include "reports/ChartColours.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/reports/StatisticsFixture.h"

namespace {

class ChartColours : public StatisticsPage {
protected:
    std::string Stored(const std::string& cuenta) const {
        return shell.Scalar("SELECT group_concat(op_g_detalle,'|') FROM OPCIONS_A_GUARDAR WHERE "
                            "op_g_tipo='WIN_COLORES_CHART' AND id_cuenta=" + TextoSQL(cuenta));
    }
    int Rows(const std::string& cuenta) const {
        return std::stoi(shell.Scalar("SELECT COUNT(*) FROM OPCIONS_A_GUARDAR WHERE op_g_tipo='WIN_COLORES_CHART' "
                                      "AND id_cuenta=" + TextoSQL(cuenta)));
    }
    platform::TAdvStringGrid* Grid() const { return MainForm->GridOpColores; }
};

}  // namespace

TEST(ChartColourTexts, StoredFormsReadAndWriteBothWays) {
    struct Caso {
        const char* guardado;
        const char* grid;
    };
    const Caso casos[] = {{"clRed", "#ff0000"},       {"0x0026C619", "#19c626"}, {"0x002E39EE", "#ee392e"},
                          {"clWhite", "#ffffff"},     {"clNavy", "#000080"},      {"0x00FE9702", "#0297fe"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(TextoGridDeGuardado(c.guardado), c.grid) << c.guardado;
        EXPECT_EQ(GuardadoDeTextoGrid(c.grid), c.guardado) << c.grid;
    }
    // Pure red in hexadecimal reads as red and is written by its name.
    EXPECT_EQ(TextoGridDeGuardado("0x000000FF"), "#ff0000");
    for (const char* malo : {"", "clNoSuch", "0x0026C6", "0x0026C61Z", "0x1026C619", "#ff0000", "12345678"})
        EXPECT_FALSE(ColorDeTextoGuardado(malo).has_value()) << malo;
    EXPECT_EQ(GuardadoDeTextoGrid("not a colour"), "");
}

TEST_F(ChartColours, AnOpenedAccountGetsTheDefaultsOnceAndTheChartUsesThem) {
    EXPECT_EQ(Stored("A"), kColoresGraficoPorDefecto);
    EXPECT_EQ(Grid()->RowCount(), 19);
    EXPECT_EQ(Grid()->Cell(0, 0), "1");
    EXPECT_EQ(Grid()->Cell(2, 0), "#19c626");
    EXPECT_EQ(Grid()->Cell(0, 18), "19");
    EXPECT_EQ(Grid()->Cell(2, 18), "");
    EXPECT_EQ(Grid()->CellLook(1, 1).background.color(), QColor("#ee392e"));
    EXPECT_EQ(MainForm->ColoresGrafico[0], 0x0026C619);
    EXPECT_EQ(MainForm->ColoresGrafico[17], 0x0003FC32);
    EXPECT_EQ(MainForm->ColoresGrafico[18], 0);

    // Opening it again, and asking for defaults again, keep the one row.
    shell.Exec("UPDATE OPCIONS_A_GUARDAR SET op_g_detalle='clRed;clBlue' WHERE id_cuenta='A'");
    MainForm->CrearColoresGraficoPorDefecto(MainForm->LiteQuery1, "A");
    OpenAccount("Savings");
    OpenAccount("Home");
    EXPECT_EQ(Rows("A"), 1);
    EXPECT_EQ(Rows("B"), 1);
    EXPECT_EQ(Stored("A"), "clRed;clBlue");
    EXPECT_EQ(Grid()->RowCount(), 3);
    EXPECT_EQ(MainForm->ColoresGrafico[1], 0x00FF0000);
    // A quote in an account id stays a value.
    MainForm->CrearColoresGraficoPorDefecto(MainForm->LiteQuery1, "x'y");
    EXPECT_EQ(Rows("x'y"), 1);
}

TEST_F(ChartColours, AnEmptyListShowsOneEmptyRowThenItsNextNumber) {
    shell.Exec("UPDATE OPCIONS_A_GUARDAR SET op_g_detalle='' WHERE id_cuenta='A'");
    MainForm->CargarColoresGrafico(MainForm->LiteQuery1, Grid(), "A");
    EXPECT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(Grid()->Cell(0, 0), "1");
    EXPECT_EQ(Grid()->Cell(2, 0), "");
    EXPECT_EQ(Grid()->Cell(0, 1), "2");
}

TEST_F(ChartColours, APickedColourIsStoredAppliedAndReadBackOnTheNextOpening) {
    // Picking in the empty last row adds a numbered row below it.
    Grid()->SetCell(2, 18, "#ff0000");
    MainForm->GridOpColoresColorSelect(18);
    EXPECT_EQ(Grid()->RowCount(), 20);
    EXPECT_EQ(Grid()->Cell(0, 19), "20");
    // A gap in the middle is closed when storing.
    Grid()->SetCell(2, 3, "");
    MainForm->ButtonOpcionesColoresGuardarConfig->Click();
    const std::string stored = Stored("A");
    EXPECT_EQ(stored.substr(stored.size() - 6), ";clRed");
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ';'), 17);
    EXPECT_EQ(stored.find("0x0058E1EB"), std::string::npos);
    // Applied as the grid stands: the gap is black until the next load.
    EXPECT_EQ(MainForm->ColoresGrafico[3], 0);
    EXPECT_EQ(MainForm->ColoresGrafico[18], 0x000000FF);
    EXPECT_EQ(shell.Scalar("SELECT sync_mod FROM OPCIONS_A_GUARDAR WHERE id_cuenta='A'"), "0");

    // Another account, then this one again: the edited list comes back.
    MainForm->ColoresGrafico = {};
    OpenAccount("Savings");
    OpenAccount("Home");
    EXPECT_EQ(Rows("A"), 1);
    EXPECT_EQ(MainForm->ColoresGrafico[3], 0x00A31CA5);
    EXPECT_EQ(MainForm->ColoresGrafico[17], 0x000000FF);
    EXPECT_EQ(Grid()->Cell(2, 17), "#ff0000");
    EXPECT_EQ(Grid()->RowCount(), 19);
    EXPECT_EQ(Errors("154"), 0);
    EXPECT_EQ(Errors("155"), 0);
}

TEST_F(ChartColours, TheProfileButtonEditsTheAccountAndReturnsHereAndLogoutLogsOut) {
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    MainForm->ButtonEstEditarPerfil->Click();
    EXPECT_EQ(MainForm->PaginaRetorno, "ESTADISTICAS");
    EXPECT_EQ(MainForm->EditEditCuentaNombre->Text(), "Home");
    MainForm->PaginaRetorno.clear();
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    MainForm->ButtonEstLogout->Click();
    EXPECT_FALSE(MainForm->CuentaAbierta);
    EXPECT_EQ(MainForm->PagerPrincipal->ActivePage(), MainForm->PaginaCuentas);
}

// A highlighted row would hide its own swatch: rows are never selected,
// not when the colours are loaded nor when one is clicked.
TEST_F(ChartColours, NoRowIsHighlightedOverItsSwatch) {
    EXPECT_TRUE(Grid()->SelectedRows().empty());
    Grid()->SelectRow(2);
    Grid()->SetRow(3);
    EXPECT_EQ(Grid()->Row(), 3);
    EXPECT_TRUE(Grid()->SelectedRows().empty());
}

TEST_F(ChartColours, Screenshot) {
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    Shell::Pump(20);
    QDir().mkpath(SCREENSHOT_DIR);
    EXPECT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/chart-colours.png", "PNG"));
}
