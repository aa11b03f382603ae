// Inserting a row into the texts of a grid, hidden columns included.
#include "core/GridHelpers.h"

namespace {

// Rows of 30 columns (past the hidden ones); each cell holds "column:row".
platform::GridModel Rejilla(int filas) {
    platform::GridModel grid(30, filas);
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < grid.ColCount(); ++c) grid.SetCell(c, r, std::to_string(c) + ":" + std::to_string(r));
    return grid;
}

}  // namespace

// Inserting at 2 in five rows: rows 0 and 1 stay, row 2 becomes empty, and old rows 2 to 4 land on
// 3 to 5. Every column is compared, so a column left out of the shift would show.
TEST(InsertarFilaGrid, OpensAnEmptyRowAndMovesTheRestDown) {
    auto grid = Rejilla(5);
    InsertarFilaGrid(2, &grid);
    ASSERT_EQ(grid.RowCount(), 6);
    for (int c = 0; c < grid.ColCount(); ++c) {
        const std::string col = std::to_string(c) + ":";
        EXPECT_EQ(grid.Cell(c, 0), col + "0");
        EXPECT_EQ(grid.Cell(c, 1), col + "1");
        EXPECT_EQ(grid.Cell(c, 2), "") << c;
        EXPECT_EQ(grid.Cell(c, 3), col + "2");
        EXPECT_EQ(grid.Cell(c, 4), col + "3");
        EXPECT_EQ(grid.Cell(c, 5), col + "4");
    }
}

TEST(InsertarFilaGrid, AtTheTopAndAfterTheLastRow) {
    auto grid = Rejilla(2);
    InsertarFilaGrid(0, &grid);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(25, 0), "");
    EXPECT_EQ(grid.Cell(25, 1), "25:0");
    EXPECT_EQ(grid.Cell(25, 2), "25:1");
    // A row equal to the row count is still valid and appends; the grid without rows below is the
    // same case at its smallest.
    InsertarFilaGrid(3, &grid);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(25, 2), "25:1");
    EXPECT_EQ(grid.Cell(25, 3), "");

    platform::GridModel vacia(3, 0);
    InsertarFilaGrid(0, &vacia);
    EXPECT_EQ(vacia.RowCount(), 1);
}

TEST(InsertarFilaGrid, ARowOutsideTheGridChangesNothing) {
    // With five rows the valid places are 0 to 5, so 6 is the first one refused on the far side.
    for (int fila : {-1, 6, 1000}) {
        auto grid = Rejilla(5);
        InsertarFilaGrid(fila, &grid);
        EXPECT_EQ(grid.RowCount(), 5) << fila;
        EXPECT_EQ(grid.Cell(4, 4), "4:4") << fila;
    }
    InsertarFilaGrid(0, static_cast<platform::GridModel*>(nullptr));
}

TEST(GridModel, KeepsTextsWhenResizedAndRefusesWritesOutside) {
    auto grid = Rejilla(3);
    grid.SetColCount(40);
    grid.SetRowCount(4);
    EXPECT_EQ(grid.Cell(29, 2), "29:2");
    EXPECT_EQ(grid.Cell(39, 3), "");
    // Narrowing drops the cells from column 2 on. Reading outside the grid answers an empty text,
    // while writing there throws, so callers must size the grid before they fill it.
    grid.SetColCount(2);
    EXPECT_EQ(grid.Cell(1, 1), "1:1");
    EXPECT_EQ(grid.Cell(2, 1), "");
    EXPECT_EQ(grid.Cell(-1, 0), "");
    EXPECT_THROW(grid.SetCell(2, 0, "x"), std::out_of_range);
    EXPECT_THROW(grid.SetCell(0, 4, "x"), std::out_of_range);
}
