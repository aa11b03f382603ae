// The debt summary on the real page: persons grouped with subtotals only for
// more than one debt, the totals against direct sums, the finished debts
// behind their box, the looks of the rows and the grid's events; and the
// picture of the page.
#include <gtest/gtest.h>

#include <QDir>
#include <QPen>
#include <QPixmap>
#include <QTableWidgetItem>

#include "core/TextHelpers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "tests/debts/DebtsShell.h"

namespace {

using V = std::vector<std::string>;

// A sum as the page shows it: two decimals and the currency.
std::string Euros(double v) { return NumeroConMiles(v, 2) + " €"; }

double Sum(const Shell& s, const std::string& where) {
    return std::stod(s.Scalar("SELECT TOTAL(de_cantidad-de_cantidad_pagada) FROM DEUDAS WHERE " + where));
}

}  // namespace

TEST(DebtSummary, PersonsGroupWithSubtotalsOnlyForMoreThanOneDebt) {
    DebtsShell p;
    // Ana: owed 100 to me, I owe her 30; Bea: one debt; Carl: four; "ana"
    // differs only in case and is another person, listed after in byte order.
    p.Debt("A1", "Ana", 1, "100");
    p.Debt("A2", "Ana", 0, "30", "0", 5, "2026-02-01 10:00:00");
    p.Debt("B1", "Bea", 0, "45.5");
    p.Debt("C1", "Carl", 1, "10", "0", 10, "2026-02-01 10:00:00");
    p.Debt("C2", "Carl", 1, "20", "0", 1, "2026-01-01 10:00:00");
    p.Debt("C3", "Carl", 1, "30", "0", 5, "2026-03-01 10:00:00");
    p.Debt("C4", "Carl", 1, "40", "0", 5, "2026-03-05 10:00:00");
    p.Debt("a1", "ana", 1, "1234.5");
    // Another account's debt and a debt whose category is gone are not listed.
    p.Debt("X1", "Ana", 1, "999", "0", 5, "2026-03-01 10:00:00", "NULL", "CAT-1", "OTHER");
    p.Debt("X2", "Zoe", 1, "999", "0", 5, "2026-03-01 10:00:00", "NULL", "CAT-GONE");
    p.Open();

    EXPECT_EQ(MainForm->PagerPrincipal->ActivePage(), MainForm->PaginaOperaciones);
    EXPECT_EQ(MainForm->PagerMenu->ActivePage(), MainForm->PaginaOpDeudas);
    EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasResumen);
    auto* g = DebtsShell::Grid();
    EXPECT_EQ(g->ColCount(), 5);
    EXPECT_EQ((V{g->Cell(0, 0), g->Cell(1, 0), g->Cell(2, 0), g->Cell(3, 0), g->Cell(4, 0)}),
              (V{"", "Icon", "Person", "Amount", "Expiry date"}));
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g->columnWidth(c), (std::vector<int>{65, 65, 240, 250, 150})[size_t(c)]);

    const double me = Sum(p.shell, "id_cuenta='ACC' AND de_tipo=1 AND de_estado=0 AND de_categoria<>'CAT-GONE'");
    const double yo = Sum(p.shell, "id_cuenta='ACC' AND de_tipo=0 AND de_estado=0 AND de_categoria<>'CAT-GONE'");
    EXPECT_EQ(me, 1434.5);
    EXPECT_EQ(yo, 75.5);
    // Carl's debts by priority value ascending, then newest first.
    EXPECT_EQ(DebtsShell::Rows(),
              (V{"Ana | 100.00 €", "Ana | 30.00 €", "2 | 70.00 €", "Bea | 45.50 €", "Carl | 20.00 €", "Carl | 40.00 €",
                 "Carl | 30.00 €", "Carl | 10.00 €", "4 | 100.00 €", "ana | 1,234.50 €", "Totals | ", "Owed to me | " + Euros(me),
                 "I owe | " + Euros(yo), "Difference | " + Euros(me - yo)}));
    EXPECT_EQ(DebtsShell::Column(kColDeudaClase),
              (V{"DATO", "DATO", "SUBTOTAL", "DATO", "DATO", "DATO", "DATO", "DATO", "SUBTOTAL", "DATO", "", "", "", ""}));
    EXPECT_EQ(DebtsShell::Column(kColDeudaId),
              (V{"A1", "A2", "", "B1", "C2", "C4", "C3", "C1", "", "a1", "", "", "", ""}));
    EXPECT_EQ(DebtsShell::Column(kColDeudaTipo),
              (V{"1", "0", "1", "0", "1", "1", "1", "1", "1", "1", "", "1", "0", "5"}));
    EXPECT_EQ(DebtsShell::Column(kColDeudaPrioridad),
              (V{"5", "5", "", "5", "1", "5", "5", "10", "", "5", "", "", "", ""}));
    EXPECT_EQ(g->columnSpan(g->RowCount() - 4, 2), 2);
}

TEST(DebtSummary, NetSubtotalsPaymentsAndFinishedDebtsBehindTheBox) {
    DebtsShell p;
    // Equal both ways: the subtotal is 0, in red.
    p.Debt("E1", "Eva", 1, "50");
    p.Debt("E2", "Eva", 0, "50", "0", 5, "2026-02-01 10:00:00");
    // Part-paid: 40 paid of 100 shows the rest over what was paid of what.
    p.Debt("P1", "Pau", 1, "100", "40");
    // Paid in full and overpaid: finished, listed only with the box.
    p.Debt("F1", "Fin", 1, "80", "80");
    p.Debt("F2", "Fin", 0, "20", "25", 5, "2026-02-01 10:00:00");
    p.Open();
    EXPECT_EQ(DebtsShell::Rows(), (V{"Eva | 50.00 €", "Eva | 50.00 €", "2 | 0.00 €", "Pau | 60.00\n(40.00 / 100.00) €",
                                     "Totals | ", "Owed to me | 110.00 €", "I owe | 50.00 €", "Difference | 60.00 €"}));
    EXPECT_EQ(DebtsShell::Column(kColDeudaTipo)[2], "0");

    MainForm->CheckBoxOpDeudasMostrarFin->click();  // as the user's click
    ASSERT_TRUE(MainForm->CheckBoxOpDeudasMostrarFin->Checked());
    const double me = Sum(p.shell, "de_tipo=1"), yo = Sum(p.shell, "de_tipo=0");
    EXPECT_EQ(me, 110);
    EXPECT_EQ(yo, 45);
    EXPECT_EQ(DebtsShell::Rows(),
              (V{"Eva | 50.00 €", "Eva | 50.00 €", "2 | 0.00 €", "Fin | 0.00\n(80.00 / 80.00) €",
                 "Fin | -5.00\n(25.00 / 20.00) €", "2 | 5.00 €", "Pau | 60.00\n(40.00 / 100.00) €", "Totals | ",
                 "Owed to me | " + Euros(me), "I owe | " + Euros(yo), "Difference | " + Euros(me - yo)}));
    EXPECT_EQ(DebtsShell::Column(kColDeudaEstado)[3], "1");

    MainForm->CheckBoxOpDeudasMostrarFin->click();
    EXPECT_EQ(DebtsShell::Rows().size(), 8u);
}

TEST(DebtSummary, NoDebtsShowsOneMergedMessageAndNoTotals) {
    DebtsShell p;
    p.Debt("F1", "Fin", 1, "80", "80");
    p.Open();
    auto* g = DebtsShell::Grid();
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(0, 0), "There are no debts to show.");
    EXPECT_EQ(g->columnSpan(0, 0), 5);
    EXPECT_EQ(g->rowSpan(0, 0), 2);
    EXPECT_EQ(g->Cell(2, 1), "");
    // A fill with debts afterwards leaves no merge behind.
    MainForm->CheckBoxOpDeudasMostrarFin->click();
    EXPECT_EQ(g->columnSpan(0, 0), 1);
    EXPECT_EQ(g->rowSpan(0, 0), 1);
    EXPECT_EQ(g->Cell(2, 0), "Person");
    EXPECT_EQ(g->Cell(2, 1), "Fin");
}

TEST(DebtSummary, ExpiryDaysShowInTheAccountsFormat) {
    struct Caso {
        const char* formato;
        V dias;
    };
    // The last debt's expiry names no day: it shows as none.
    const Caso casos[] = {{"MM/dd/yyyy", {"04/09", "01/15/2027", "", ""}},
                          {"yyyy/MM/dd", {"04/09", "2027/01/15", "", ""}},
                          {"dd/MM/yyyy", {"09/04", "15/01/2027", "", ""}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formato);
        DebtsShell p("ingles", c.formato);
        p.Debt("D1", "Ana", 1, "1", "0", 5, "2026-03-03 10:00:00", "'2026-04-09'");
        p.Debt("D2", "Ana", 1, "2", "0", 5, "2026-03-02 10:00:00", "'2027-01-15'");
        p.Debt("D3", "Ana", 1, "3", "0", 5, "2026-03-01 10:00:00", "NULL");
        p.Debt("D4", "Ana", 1, "4", "0", 5, "2026-02-01 10:00:00", "'not a day'");
        p.Open();
        V dias = DebtsShell::Column(4);
        dias.resize(4);
        EXPECT_EQ(dias, c.dias);
    }
}

TEST(DebtSummary, RowLooksPicturesAndEvents) {
    DebtsShell p;
    p.Debt("A1", "Ana", 1, "100", "0", 10);
    p.Debt("A2", "Ana", 0, "30", "0", 5, "2026-03-01 10:00:00", "NULL", "CAT-2");
    p.Debt("B1", "Bea", 0, "45", "0", 1);
    p.Open();
    auto* g = DebtsShell::Grid();
    // Rows: A2 (priority 5), A1 (10), subtotal, B1, totals heading, three totals.
    ASSERT_EQ(g->RowCount(), 9);
    const QColor verde(0, 128, 0), rojo(255, 0, 0), azul(0, 0, 255);
    const std::vector<QColor> colores = {rojo, verde, verde, rojo, QColor(), verde, rojo, azul};
    for (int r = 1; r < g->RowCount(); ++r) {
        SCOPED_TRACE(r);
        const QColor esperado = colores[size_t(r - 1)].isValid() ? colores[size_t(r - 1)]
                                                                 : g->palette().color(QPalette::Text);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(g->CellLook(c, r).fontColor, esperado) << c;
        EXPECT_EQ(g->CellLook(3, r).font.bold(), true);
        EXPECT_EQ(g->CellLook(2, r).font.bold(), false);
    }
    EXPECT_EQ(g->CellLook(3, 0).font.bold(), true);  // the heading is bold of its own
    EXPECT_EQ((std::vector<int>{g->RowHeight(1), g->RowHeight(2), g->RowHeight(3), g->RowHeight(4)}),
              (std::vector<int>{40, 40, 30, 40}));
    // Priority balls in column 0 (medium, high, low), the category in column 1.
    auto picture = [g](int c, int r) { return g->item(r, c)->data(Qt::DecorationRole).value<QPixmap>().toImage(); };
    auto* lista = MainForm->ImageListIconosPetit;
    EXPECT_EQ(picture(0, 1), lista->Picture(2).toImage());
    EXPECT_EQ(picture(0, 2), lista->Picture(0).toImage());
    EXPECT_EQ(picture(0, 4), lista->Picture(1).toImage());
    EXPECT_EQ(picture(1, 1), lista->Picture(MainForm->IndiceIcono("icono_casa")).toImage());
    EXPECT_EQ(picture(1, 2), lista->Picture(MainForm->IndiceIcono("icono_comer")).toImage());
    for (int r : {3, 5, 6, 7, 8}) EXPECT_FALSE(g->HasCellPicture(0, r) || g->HasCellPicture(1, r)) << r;

    Qt::Alignment h, v;
    for (int r : {0, 1, 3}) {
        for (int c = 0; c < 5; ++c) {
            MainForm->GridOpMenuDeudasResumenGetAlignment(g, r, c, h, v);
            EXPECT_EQ(h, r > 0 && c == 3 ? Qt::AlignRight : Qt::AlignHCenter) << r << "," << c;
            EXPECT_EQ(v, Qt::AlignVCenter);
        }
    }
    // Lines above and below the subtotal only.
    for (int r = 0; r < g->RowCount(); ++r) {
        QPen pen;
        Qt::Edges bordes = Qt::LeftEdge;
        MainForm->GridOpMenuDeudasResumenGetCellBorder(g, r, 2, pen, bordes);
        EXPECT_EQ(bordes, r == 3 ? (Qt::TopEdge | Qt::BottomEdge) : Qt::Edges()) << r;
        if (r == 3) { EXPECT_EQ(pen, QPen(Qt::black, 2)); }
    }
    // Column 2 wraps past 25 characters.
    bool w = true;
    for (const std::string& corto : {std::string(25, 'x'), std::string("ñññññññññññññ")}) {
        g->SetCell(2, 1, corto);
        MainForm->GridOpMenuDeudasResumenGetWordWrap(g, 2, 1, w);
        EXPECT_FALSE(w) << corto;
    }
    g->SetCell(2, 1, std::string(24, 'x') + "ñé");
    MainForm->GridOpMenuDeudasResumenGetWordWrap(g, 2, 1, w);
    EXPECT_TRUE(w);
    MainForm->GridOpMenuDeudasResumenGetWordWrap(g, 3, 1, w);
    EXPECT_FALSE(w);

    // A click keeps the row's colour in the selection.
    for (int r : {1, 4, 8}) {
        g->SelectRow(r);
        MainForm->GridOpMenuDeudasResumenClick(g);
        EXPECT_EQ(g->palette().color(QPalette::HighlightedText), g->CellLook(0, r).fontColor) << r;
    }
}

TEST(DebtSummary, EditActsOnDebtRowsOnly) {
    DebtsShell p;
    p.Debt("A1", "Ana", 1, "100", "0", 10);
    p.Debt("A2", "Ana", 0, "30");
    p.Open();
    auto* g = DebtsShell::Grid();
    ASSERT_EQ(g->Cell(kColDeudaId, 2), "A1");
    for (int r : {3, 4, 6}) {  // subtotal, totals heading, a total
        g->SelectRow(r);
        MainForm->ButtonOpDeudasEditar->Click();
        EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasResumen) << r;
    }
    g->SelectRow(2);
    emit g->cellDoubleClicked(2, 2);  // as the user's double click
    EXPECT_EQ(MainForm->PagerOpDeudas->ActivePage(), MainForm->PaginaOpDeudasAnadirDeuda);
    EXPECT_EQ(MainForm->LabelMenuDeudasAnadirIdSel->Caption(), "A1");
    EXPECT_EQ(p.shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST(DebtSummary, Screenshot) {
    DebtsShell p;
    p.Debt("A1", "Ana García", 1, "250", "100", 10, "2026-02-10 10:00:00", "'2026-03-20'");
    p.Debt("A2", "Ana García", 0, "80", "0", 5, "2026-02-20 10:00:00", "NULL", "CAT-2");
    p.Debt("B1", "Bruno Díaz", 0, "1234.56", "0", 1, "2026-01-05 10:00:00", "'2027-01-31'");
    p.Open();
    MainForm->resize(1100, 700);
    Shell::Pump(50);
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/debts-summary.png";
    ASSERT_TRUE(MainForm->PaginaOpDeudas->grab().save(path, "PNG")) << path.toStdString();
}
