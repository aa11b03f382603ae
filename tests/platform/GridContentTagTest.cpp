// A filler's mark on a grid stays while nobody changes the grid and goes at
// the first change of any kind, whoever makes it.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/GridContentTag.h"
#include "platform/ui/StringGrid.h"

namespace {

using platform::TAdvStringGrid;

// Checks the mark a filler leaves on a grid: SetGridContentTag stores a text, and GridContentTag
// gives it back until the grid changes, then gives an empty string. Every entry of the table runs
// on a grid of its own and goes through the same steps: starting content, mark, reads, one change,
// check. A shared grid would not do, because the mark goes at the first change and later entries
// would find it already gone.
TEST(GridContentTag, StaysWhileTheGridIsOnlyReadAndGoesAtAnyChange) {
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    struct Change {
        const char* what;
        std::function<void(TAdvStringGrid&)> make;
    };
    const Change changes[] = {
        {"a visible text", [](TAdvStringGrid& g) { g.SetCell(1, 2, "x"); }},
        {"a hidden text", [](TAdvStringGrid& g) { g.SetCell(30, 2, "id"); }},
        {"an emptied cell", [](TAdvStringGrid& g) { g.SetCell(0, 1, ""); }},
        {"all cells emptied", [](TAdvStringGrid& g) { g.ClearCells(); }},
        {"a row more", [](TAdvStringGrid& g) { g.SetRowCount(g.RowCount() + 1); }},
        {"a row less", [](TAdvStringGrid& g) { g.SetRowCount(g.RowCount() - 1); }},
        {"the columns", [](TAdvStringGrid& g) { g.SetColCount(4); }},
        {"the fixed rows", [](TAdvStringGrid& g) { g.SetFixedRows(2); }},
        {"a colour", [](TAdvStringGrid& g) { g.SetCellColor(1, 1, Qt::blue); }},
        {"a text colour", [](TAdvStringGrid& g) { g.SetCellFontColor(1, 1, Qt::blue); }},
        {"a font", [](TAdvStringGrid& g) { g.SetCellFont(1, 1, QFont("Serif")); }},
        {"a picture", [&](TAdvStringGrid& g) { g.SetCellPicture(1, 1, picture); }},
        {"a picture taken away", [](TAdvStringGrid& g) { g.RemoveCellPicture(0, 1); }},
        {"a merge", [](TAdvStringGrid& g) { g.MergeCells(0, 1, 2, 1); }},
        {"merges split", [](TAdvStringGrid& g) { g.SplitAllCells(); }},
        {"a row height", [](TAdvStringGrid& g) { g.SetRowHeight(1, 55); }},
        {"a box", [](TAdvStringGrid& g) { g.AddCheckBox(2, 1, true); }},
        {"a box set", [](TAdvStringGrid& g) { g.SetCheckBoxState(2, 2, true); }},
        {"a box toggled by the user", [](TAdvStringGrid& g) { g.ToggleCheckBoxByUser(2, 2); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        TAdvStringGrid grid(nullptr, "G", 5, 4);
        // The starting content gives the later changes something to act on: a text to empty, a
        // picture to take away at column 0, row 1, a merge to split, and a box at column 2, row 2
        // that starts unticked, so that setting it to true is a real change.
        grid.SetCell(0, 1, "kept");
        grid.SetCellPicture(0, 1, picture);
        grid.MergeCells(3, 0, 2, 1);
        grid.AddCheckBox(2, 2, false);
        EXPECT_EQ(platform::GridContentTag(&grid), "");
        platform::SetGridContentTag(&grid, "list of March");
        // Reading, selecting and drawing change nothing.
        (void)grid.Cell(0, 1);
        (void)grid.CellLook(0, 1);
        (void)grid.model()->index(1, 0).data(Qt::DisplayRole);
        grid.SelectRow(2);
        // A column's width does not count as content, so the mark outlives it, while a row's
        // height is among the changes that take the mark.
        grid.SetColWidth(1, 120);
        EXPECT_EQ(platform::GridContentTag(&grid), "list of March");
        c.make(grid);
        EXPECT_EQ(platform::GridContentTag(&grid), "");
    }
}

}  // namespace
