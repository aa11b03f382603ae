// How the statistics table looks and what the page shows: row colours on
// screen, the larger font of totals and balances, alignment, the selection's
// colour, the summary grids' word wrap, and the screenshots of the page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QPalette>

#include "tests/reports/StatisticsFixture.h"

namespace {

const QColor kGreen(0, 128, 0), kRed(255, 0, 0);

class Look : public StatisticsPage {
protected:
    int FirstRowOfType(const std::string& tipo) const {
        for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r)
            if (Table()->Cell(ColEst::TipoMov, r) == tipo) return r;
        return -1;
    }
    Qt::Alignment Horizontal(int col, int row) const {
        return Qt::Alignment(Table()->item(row, col)->textAlignment()) & Qt::AlignHorizontal_Mask;
    }
};

}  // namespace

TEST_F(Look, IncomeGreenExpensesRedTotalsAndBalancesLarger) {
    Pedido p;
    p.categoria = p.totales = p.saldos = true;
    Compute(p);
    const int ingreso = FirstRowOfType("1"), gasto = FirstRowOfType("0");
    ASSERT_GT(ingreso, 0);
    ASSERT_GT(gasto, 0);
    for (int col = 0; col < Table()->ColCount(); ++col) {
        EXPECT_EQ(Table()->CellLook(col, ingreso).fontColor, kGreen);
        EXPECT_EQ(Table()->CellLook(col, gasto).fontColor, kRed);
    }
    const int normal = Table()->CellLook(0, 5).font.pointSize();
    EXPECT_LT(normal, 10);
    // Totals: the text of column 0; balances: every cell.
    EXPECT_EQ(Table()->CellLook(0, 0).font.pointSize(), 10);
    EXPECT_EQ(Table()->CellLook(1, 0).font.pointSize(), normal);
    for (int col = 0; col < Table()->ColCount(); ++col) EXPECT_EQ(Table()->CellLook(col, 4).font.pointSize(), 10);
    EXPECT_NE(Table()->CellLook(0, 5).fontColor, kGreen);

    EXPECT_EQ(Horizontal(0, 0), Qt::AlignHCenter);
    EXPECT_EQ(Horizontal(2, 5), Qt::AlignHCenter);
    EXPECT_EQ(Horizontal(AmountCol(Table()), gasto), Qt::AlignRight);
    EXPECT_EQ(Horizontal(0, gasto), Qt::AlignRight);
    // The whole range has no period label: its rows stand centred.
    p.periodo = PeriodoTotal;
    Compute(p);
    EXPECT_EQ(Horizontal(AmountCol(Table()), FirstRowOfType("0")), Qt::AlignHCenter);
}

TEST_F(Look, TheSelectionTakesItsRowsColour) {
    Pedido p;
    p.categoria = true;
    Compute(p);
    // The computation ran the click once: the first data row is income.
    EXPECT_EQ(Table()->palette().color(QPalette::HighlightedText), kGreen);
    const int gasto = FirstRowOfType("0");
    Table()->SelectRow(gasto);
    Table()->OnClickCell(Table(), gasto, 2);
    EXPECT_EQ(Table()->palette().color(QPalette::HighlightedText), kRed);
}

TEST_F(Look, LongTextsWrapInTheCategoryListsTextColumnOnly) {
    platform::TAdvStringGrid grid(nullptr, "GridMenuCategories", 3, 2);
    struct Caso {
        int col;
        std::string texto;
        bool ajusta;
    } casos[] = {
        {1, std::string(25, 'a'), false},
        {1, std::string(26, 'a'), true},
        {2, std::string(40, 'a'), false},
        {0, std::string(40, 'a'), false},
        // 25 characters of two bytes each.
        {1, [] { std::string s; for (int i = 0; i < 25; ++i) s += "\xC3\xA9"; return s; }(), false},
    };
    for (const auto& c : casos) {
        grid.SetCell(c.col, 1, c.texto);
        bool ajusta = !c.ajusta;
        MainForm->GridMenuCategoriesGetWordWrap(&grid, c.col, 1, ajusta);
        EXPECT_EQ(ajusta, c.ajusta) << c.col << " " << c.texto;
    }
    // The category page's grid asks the same rule.
    MainForm->GridMenuCategories->SetRowCount(2);
    MainForm->GridMenuCategories->SetCell(1, 1, std::string(30, 'x'));
    EXPECT_TRUE(MainForm->GridMenuCategories->CellWordWrap(1, 1));
}

TEST_F(Look, Screenshots) {
    QDir().mkpath(SCREENSHOT_DIR);
    MainForm->resize(1280, 860);
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    Pedido p;
    p.categoria = p.totales = p.saldos = true;
    Compute(p);
    MainForm->PagerEstadisticasResultado->SetActivePage(MainForm->PaginaFormatoTabla);
    Shell::Pump(50);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/statistics-table.png", "PNG"));

    p.cuentas = "A,B";
    Compute(p);
    MainForm->PagerEstadisticasResultado->SetActivePage(MainForm->PaginaResumenGrupos);
    Shell::Pump(50);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/group-summary.png", "PNG"));
}
