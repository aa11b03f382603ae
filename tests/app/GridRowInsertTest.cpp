// Opening a row in a page's string grid moves the hidden columns too.
#include <gtest/gtest.h>

#include "core/GridHelpers.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

TEST(InsertarFilaGridOnAStringGrid, MovesVisibleAndHiddenColumns) {
    Shell shell;
    platform::TAdvStringGrid grid(nullptr, "GridPrueba", 3, 3);
    // The grid shows three columns, so 25 and 299 lie outside them. Each text carries its starting
    // row, which makes a shift visible.
    for (int r = 0; r < 3; ++r) {
        grid.SetCell(0, r, "v" + std::to_string(r));
        grid.SetCell(25, r, "id" + std::to_string(r));
        grid.SetCell(299, r, "end" + std::to_string(r));
    }
    // Row 0 stays, row 1 becomes empty, and the former rows 1 and 2 move to 2 and 3.
    InsertarFilaGrid(1, &grid);
    ASSERT_EQ(grid.RowCount(), 4);
    const char* visible[] = {"v0", "", "v1", "v2"};
    const char* hidden[] = {"id0", "", "id1", "id2"};
    const char* last[] = {"end0", "", "end1", "end2"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(grid.Cell(0, r), visible[r]) << r;
        EXPECT_EQ(grid.Cell(25, r), hidden[r]) << r;
        EXPECT_EQ(grid.Cell(299, r), last[r]) << r;
    }
    // Row 9 lies beyond the last row, 3, and the call leaves the row count alone.
    InsertarFilaGrid(9, &grid);
    EXPECT_EQ(grid.RowCount(), 4);
}
