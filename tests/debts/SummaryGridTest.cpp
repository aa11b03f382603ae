// What the debt and coupon summary grids do alike, on a grid of their own:
// emptied for a new fill with nothing of the last one left, a category's
// picture, the grid an event came from, and the selection in its row's colour.
#include <gtest/gtest.h>

#include <QPalette>
#include <QPixmap>

#include "core/Language.h"
#include "debts/SummaryGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StringGrid.h"
#include "tests/debts/DebtsShell.h"

namespace {

using platform::TAdvStringGrid;

// A grid as a fill leaves it: texts, a hidden id, a picture, colours and a merge.
struct Llena {
    TAdvStringGrid grid{nullptr, "Resumen", 4, 4};
    Llena() {
        grid.SetFixedRows(2);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) grid.SetCell(c, r, "old " + std::to_string(c) + std::to_string(r));
        grid.SetCell(25, 1, "ID-1");
        grid.SetCellPicture(0, 1, QPixmap(8, 8));
        ColorFila(&grid, 1, 4, QColor(255, 0, 0));
        grid.MergeCells(0, 0, 3, 2);
    }
};

}  // namespace

TEST(SummaryGrid, EmptyingForANewFillLeavesNothingOfTheLastOne) {
    DebtsShell p;
    const char* const titulos[] = {"", "GENERAL_Icono", "GENERAL_Importe"};
    for (int columnas : {1, 3}) {
        SCOPED_TRACE(columnas);
        Llena l;
        TAdvStringGrid& g = l.grid;
        VaciarResumen(&g, columnas, titulos);
        EXPECT_EQ(g.ColCount(), columnas);
        EXPECT_EQ(g.RowCount(), 2);
        EXPECT_EQ(g.FixedRows(), 1);
        // An empty key leaves its title empty; the others are the language's.
        EXPECT_EQ(g.Cell(0, 0), "");
        for (int c = 1; c < columnas; ++c) {
            EXPECT_EQ(g.Cell(c, 0), Traducir(titulos[c])) << c;
            EXPECT_NE(g.Cell(c, 0), titulos[c]) << c;
        }
        EXPECT_EQ(g.Cell(25, 1), "");
        for (int c = 0; c < columnas; ++c) {
            EXPECT_EQ(g.rowSpan(0, c), 1) << c;
            EXPECT_EQ(g.columnSpan(0, c), 1) << c;
            EXPECT_EQ(g.Cell(c, 1), "") << c;
            EXPECT_FALSE(g.HasCellPicture(c, 1)) << c;
            EXPECT_NE(g.CellLook(c, 1).fontColor, QColor(255, 0, 0)) << c;
            EXPECT_EQ(g.rowSpan(1, c), 1) << c;
            EXPECT_EQ(g.columnSpan(1, c), 1) << c;
        }
    }
}

TEST(SummaryGrid, ACategoryPictureGoesToItsColumnOnlyWithPictures) {
    DebtsShell p;
    const struct {
        const char* caso;
        platform::TImageList* lista;
        int col;
        bool conDibujo;
    } casos[] = {
        {"first column", MainForm->ImageListIconosPetit, 0, true},
        {"second column", MainForm->ImageListIconosPetit, 1, true},
        {"no pictures", nullptr, 1, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TAdvStringGrid g(nullptr, "Resumen", 3, 3);
        // The icon name is read from the hidden cell asked for, of the row asked for.
        g.SetCell(24, 1, "icono_comer");
        g.SetCell(25, 1, "ID-1");
        PonerIconoCategoria(&g, c.lista, 24, c.col, 1);
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(g.HasCellPicture(col, 1), c.conDibujo && col == c.col) << col;
            EXPECT_FALSE(g.HasCellPicture(col, 2)) << col;
        }
    }
}

TEST(SummaryGrid, AnEventFindsItsGrid) {
    DebtsShell p;
    TAdvStringGrid propio(nullptr, "Propio", 3, 2);
    TAdvStringGrid otro(nullptr, "Otro", 3, 2);
    QObject ajeno;
    const struct {
        QObject* emisor;
        TAdvStringGrid* esperado;
    } casos[] = {{&otro, &otro}, {&propio, &propio}, {&ajeno, &propio}, {nullptr, &propio}};
    for (const auto& c : casos) EXPECT_EQ(GridResumenDe(c.emisor, &propio), c.esperado);
}

TEST(SummaryGrid, TheSelectionKeepsTheColourOfItsRow) {
    DebtsShell p;
    TAdvStringGrid g(nullptr, "Resumen", 3, 4);
    ColorFila(&g, 1, 3, QColor(255, 0, 0));
    ColorFila(&g, 2, 3, QColor(0, 128, 0));
    const QColor texto = g.palette().color(QPalette::Text);
    const struct {
        int fila;
        QColor esperado;
    } casos[] = {{1, QColor(255, 0, 0)}, {2, QColor(0, 128, 0)}, {3, texto}, {1, QColor(255, 0, 0)}};
    for (const auto& c : casos) {
        g.SelectRow(c.fila);
        SeleccionConColorDeFila(&g);
        EXPECT_EQ(g.palette().color(QPalette::HighlightedText), c.esperado) << c.fila;
    }
    // A grid not built yet is left alone.
    SeleccionConColorDeFila(nullptr);
}
