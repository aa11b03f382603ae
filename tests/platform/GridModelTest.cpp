// What the string grid's views, reports and pages read of its cells comes
// from one model over compact storage: texts kept once, looks read as cells
// are asked for, rows told to the views once per fill.
#include <QAbstractItemModel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "platform/ui/GridExport.h"
#include "platform/ui/GridStore.h"
#include "platform/ui/StringGrid.h"

namespace {

using platform::TAdvStringGrid;

// Row comes before column here, as in QAbstractItemModel::index, while SetCell, Cell and the other
// grid calls in these tests take the column first. A position outside the model gives an invalid
// index, whose data is an invalid QVariant.
QVariant At(const TAdvStringGrid& grid, int row, int col, int role) {
    return grid.model()->index(row, col).data(role);
}

TEST(GridModel, ShowsOnlyTheVisibleColumnsAndKeepsTheHiddenTexts) {
    TAdvStringGrid grid(nullptr, "G", 30, 3);
    // Column 1, row 1. The grid is made with 30 columns and 3 rows, but the model stops at
    // FirstHiddenColumn, so the text put in column 25 below can be read through Cell and not
    // through an index.
    grid.SetCell(1, 1, "shown");
    grid.SetCell(25, 1, "id-7");
    EXPECT_EQ(grid.model()->columnCount(), TAdvStringGrid::FirstHiddenColumn);
    EXPECT_EQ(At(grid, 1, 1, Qt::DisplayRole).toString(), "shown");
    EXPECT_FALSE(grid.model()->index(1, 25).isValid());
    EXPECT_FALSE(At(grid, 2, 1, Qt::DisplayRole).isValid());  // an empty cell
    // Narrowing to 3 changes what the model shows and must not cut the storage: column 25 lies far
    // outside the new count and still holds its text.
    grid.SetColCount(3);
    EXPECT_EQ(grid.model()->columnCount(), 3);
    EXPECT_EQ(grid.Cell(25, 1), "id-7");
    EXPECT_EQ(At(grid, 1, 1, Qt::DisplayRole).toString(), "shown");
    // One row left means row 0 alone, so rows 1 and 2 go. Growing back to 3 has to bring an empty
    // row 1, not the old one with "id-7" in it.
    grid.SetRowCount(1);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Cell(25, 1), "");  // a row that went takes its texts along
}

TEST(GridModel, ACellsOwnLooksWinOverTheHeadingsAndStayWhenTheRowIsNoLongerFixed) {
    TAdvStringGrid grid(nullptr, "G", 3, 3);
    grid.SetFixedRows(1);
    // Row 0 is the one fixed row: it takes the palette's button brush and a bold font and can't be
    // selected, though none of its cells was given a look. Row 1 below it answers no background at
    // all.
    EXPECT_EQ(At(grid, 0, 1, Qt::BackgroundRole).value<QBrush>(), grid.palette().button());
    EXPECT_TRUE(At(grid, 0, 1, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(1, 1)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(At(grid, 1, 1, Qt::BackgroundRole).isValid());

    // Cell (0, 0) lies in the fixed row, so its yellow competes with the button brush and must
    // win. The red goes to an ordinary cell, to be read back three ways: the model's role,
    // ItemTextColor and CellLook.
    grid.SetCellColor(0, 0, Qt::yellow);
    grid.SetCellFontColor(1, 1, Qt::red);
    EXPECT_EQ(At(grid, 0, 0, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_EQ(At(grid, 1, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(grid.ItemTextColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(grid.CellLook(1, 1).fontColor, QColor(Qt::red));
    // Column 2 of the same row has no colour of its own, so the answer falls back to the palette's
    // text colour.
    EXPECT_EQ(grid.ItemTextColor(2, 1), grid.palette().color(QPalette::Text));

    // With no fixed rows the heading look must vanish from column 1 of row 0, which it would not
    // do had it been written into the cells. The yellow of column 0 was set on the cell itself and
    // stays.
    grid.SetFixedRows(0);
    EXPECT_FALSE(At(grid, 0, 1, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(At(grid, 0, 1, Qt::FontRole).isValid());
    EXPECT_EQ(At(grid, 0, 0, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsSelectable);
}

// A long fill formats nothing: the alignment handler runs for the cells
// read, as they are read.
TEST(GridModel, AlignmentIsAskedOnlyOfTheCellsRead) {
    TAdvStringGrid grid(nullptr, "G", 4, 1);
    int asked = 0;
    // The handler gets both alignments by reference and may leave them alone. Column 2 changes the
    // horizontal one and keeps the vertical centring it was handed; the other columns keep left
    // and centre.
    grid.OnGetAlignment = [&](QObject*, int, int col, Qt::Alignment& h, Qt::Alignment&) {
        ++asked;
        if (col == 2) h = Qt::AlignRight;
    };
    grid.BeginUpdate();
    grid.SetRowCount(2001);
    for (int r = 1; r <= 2000; ++r)
        for (int c = 0; c < 4; ++c) grid.SetCell(c, r, std::to_string(r * c));
    grid.EndUpdate();
    // The fill wrote 2,000 rows of 4 cells, 8,000 texts, without one call of the handler. The two
    // reads that follow must cost exactly one call apiece.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(At(grid, 1500, 2, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(At(grid, 1500, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(asked, 2);
}

TEST(GridModel, RowsAddedWithinAnUpdateReachTheViewsOnceYetAnswerAtOnce) {
    TAdvStringGrid grid(nullptr, "G", 2, 1);
    grid.SetFixedRows(1);
    int inserted = 0;
    QObject::connect(grid.model(), &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    grid.BeginUpdate();
    // The grid grows by a row at a time, 499 times, and writes into the row just added. SetCell
    // therefore has to work on rows the views will hear of at EndUpdate.
    for (int n = 2; n <= 500; ++n) {
        grid.SetRowCount(n);
        grid.SetCell(0, n - 1, "row " + std::to_string(n - 1));
    }
    grid.SetRowHeight(400, 33);  // a row the views have not heard of yet
    EXPECT_EQ(grid.RowHeight(400), 33);
    // The current row is already the first one under the fixed row, although the update is still
    // open.
    EXPECT_EQ(grid.Row(), 1);
    grid.EndUpdate();
    // A few insertions are allowed, but not one for each of the 499 SetRowCount calls.
    EXPECT_LE(inserted, 3);
    EXPECT_EQ(grid.model()->rowCount(), 500);
    EXPECT_EQ(At(grid, 499, 0, Qt::DisplayRole).toString(), "row 499");
    // The height given to row 400 while the update was open must outlive the moment the views
    // receive their rows.
    EXPECT_EQ(grid.RowHeight(400), 33);
    // Rows that go leave the views at once, within an update too.
    grid.BeginUpdate();
    grid.SetRowCount(10);
    EXPECT_EQ(grid.model()->rowCount(), 10);
    grid.EndUpdate();
}

// A list whose rows share a height gives it once: rows there keep theirs
// (the fixed rows' view too), rows added later, within an update or not,
// come at it.
TEST(GridModel, ADefaultRowHeightIsForRowsAddedLater) {
    TAdvStringGrid grid(nullptr, "G", 2, 3);
    grid.SetFixedRows(1);
    // Three kinds of row exist before the default changes: fixed row 0, row 1 with a height of its
    // own, and row 2 at the old default.
    grid.SetRowHeight(1, 55);
    const int fixed = grid.RowHeight(0), plain = grid.RowHeight(2);
    // Were the old default already 40, the checks below could not tell a row that kept its height
    // from one that took the new default.
    ASSERT_NE(plain, 40);
    grid.SetDefaultRowHeight(40);
    EXPECT_EQ(grid.RowHeight(0), fixed);
    EXPECT_EQ(grid.RowHeight(1), 55);
    EXPECT_EQ(grid.RowHeight(2), plain);
    EXPECT_EQ(grid.FixedRowsView()->rowHeight(0), fixed);
    // Rows 3 and 4 are new here and rows 5 to 8 in the update further down. Both ways of adding
    // must give 40, while row 2 keeps its earlier height.
    grid.SetRowCount(5);
    EXPECT_EQ(grid.RowHeight(4), 40);
    grid.BeginUpdate();
    grid.SetRowCount(9);
    grid.EndUpdate();
    EXPECT_EQ(grid.RowHeight(8), 40);
    EXPECT_EQ(grid.RowHeight(2), plain);
}

TEST(GridModel, ABoxToggledThroughTheModelIsTheUsersToggleAndOneSetByCodeIsNot) {
    TAdvStringGrid grid(nullptr, "G", 2, 3);
    std::vector<std::pair<int, bool>> clicks;
    // The event passes the column first and the row second; the recorded pairs hold row and new
    // state.
    grid.OnCheckBoxClick = [&](QObject*, int, int row, bool state) { clicks.push_back({row, state}); };
    grid.AddCheckBox(0, 1, false);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(1, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(At(grid, 1, 0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(At(grid, 2, 0, Qt::CheckStateRole).isValid());

    // Unchecked becomes checked, so this call fires the event. The same call repeated changes
    // nothing and must stay silent.
    grid.model()->setData(grid.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    grid.model()->setData(grid.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);  // no change
    // Code unchecks the box without an event. It also makes the later setCheckState a real change,
    // since the box would otherwise still be checked.
    grid.SetCheckBoxState(0, 1, false);
    // Row 2 has no box, so the model refuses the check state instead of creating one.
    EXPECT_FALSE(grid.model()->setData(grid.model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    grid.item(1, 0)->setCheckState(Qt::Checked);
    // Two entries out of four calls on this box: the first setData and the item's setCheckState.
    // Both count as the user's toggle.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, bool>>{{1, true}, {1, true}}));
    EXPECT_TRUE(grid.GetCheckBoxState(0, 1));
}

TEST(GridModel, TheCellSignalsFollowTheViewsIndexes) {
    TAdvStringGrid grid(nullptr, "G", 3, 4);
    std::vector<std::pair<int, int>> doubles, clicks;
    std::vector<int> current;
    QObject::connect(&grid, &QTableWidget::cellDoubleClicked, [&](int r, int c) { doubles.push_back({r, c}); });
    QObject::connect(&grid, &QTableWidget::cellClicked, [&](int r, int c) { clicks.push_back({r, c}); });
    QObject::connect(&grid, &QTableWidget::currentCellChanged, [&](int r, int, int, int) { current.push_back(r); });
    // The view's own signals are emitted by hand, without mouse events, so this checks just the
    // step from a model index to the row and column that the QTableWidget signals carry.
    emit grid.doubleClicked(grid.model()->index(2, 1));
    emit grid.clicked(grid.model()->index(3, 2));
    // Moving the current row from code must also raise currentCellChanged. The last row reported
    // is compared, so steps in between are allowed.
    grid.SetRow(3);
    EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 2}}));
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), 3);
    EXPECT_EQ(grid.currentRow(), 3);
    // Row 9 is past the 4 rows, and asking for its item gives null.
    EXPECT_EQ(grid.item(9, 0), nullptr);
}

TEST(GridModel, ReportsFindTheCellPicturesOfTheShownColumnsThroughTheModel) {
    TAdvStringGrid grid(nullptr, "G", 3, 4);
    QPixmap picture(8, 8);
    picture.fill(Qt::blue);
    // Column 2, row 3. Cutting the grid to 2 columns below hides this picture, which leaves the
    // one in column 0, row 1 for the report.
    grid.SetCellPicture(2, 3, picture);
    grid.SetCellPicture(0, 1, picture);
    grid.SetColCount(2);
    platform::ReportExtras extras;
    extras.titleRows.push_back({{"title"}, {}, 0});
    const auto pictures = platform::ReportPictures(grid, extras);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].col, 0);
    // Grid row 1 moves down by the one title row: 1 + 1 = 2.
    EXPECT_EQ(pictures[0].row, 2);  // under the title row
    EXPECT_EQ(pictures[0].image.pixelColor(4, 4), QColor(Qt::blue));
}

// A list row costs its texts' numbers and the texts that are its own, and
// its icons a number each: a long list of movements stays a few hundred
// bytes a row.
TEST(GridModel, AListRowTakesAFewHundredBytes) {
    constexpr int kRows = 100000;
    QPixmap iconos[3];
    for (int i = 0; i < 3; ++i) {
        iconos[i] = QPixmap(32, 32);
        iconos[i].fill(QColor(40 * i, 0, 0));
    }
    TAdvStringGrid grid(nullptr, "G", 26, 1);
    grid.SetFixedRows(1);
    grid.BeginUpdate();
    grid.SetRowCount(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        // Dates repeat after 84 rows, the common period of 12 and 28, and there are 500 shops, 40
        // categories and 20 accounts. Columns 3, 4 and 24 hold texts that differ from row to row,
        // so these carry most of the text cost.
        grid.SetCell(0, r, "2026-" + std::to_string(1 + r % 12) + "-" + std::to_string(1 + r % 28));
        grid.SetCell(1, r, "Purchase at shop number " + std::to_string(r % 500));
        grid.SetCell(2, r, "Category " + std::to_string(r % 40));
        grid.SetCell(3, r, std::to_string(r) + ".37");
        grid.SetCell(4, r, std::to_string(r * 3) + ".11");
        grid.SetCell(24, r, "mov" + std::to_string(r));
        grid.SetCell(25, r, "acc" + std::to_string(r % 20));
        if (r % 2) grid.SetCellFontColor(3, r, Qt::red);
        grid.SetCellPicture(1, r, iconos[r % 3]);
        // Rows divisible by 5 get no picture in column 4, which leaves 80,000 there beside the
        // 100,000 of column 1.
        if (r % 5) grid.SetCellPicture(4, r, iconos[(r + 1) % 3]);
    }
    grid.EndUpdate();
    const double perRow = double(grid.StorageBytes()) / kRows;
    EXPECT_LT(perRow, 300.0) << perRow;
    // 777 % 500 is 277. The same row is odd, hence red in column 3, and 777 % 3 is 0, hence the
    // first icon; row 778 is even and keeps the palette's colour.
    EXPECT_EQ(grid.Cell(1, 777), "Purchase at shop number 277");
    EXPECT_EQ(grid.Cell(24, kRows), "mov" + std::to_string(kRows));
    EXPECT_EQ(grid.ItemTextColor(3, 777), QColor(Qt::red));
    EXPECT_EQ(grid.ItemTextColor(3, 778), grid.palette().color(QPalette::Text));
    // Equal cache keys mean that the cell hands back the very pixmap it was given, not a redrawn
    // copy.
    EXPECT_EQ(grid.model()->index(777, 1).data(Qt::DecorationRole).value<QPixmap>().cacheKey(), iconos[0].cacheKey());
    EXPECT_FALSE(grid.HasCellPicture(4, 780));
    const auto cells = grid.PictureCells();
    ASSERT_EQ(cells.size(), size_t(kRows + kRows * 4 / 5));
    // The pairs are row then column, in row order and by column within a row. The last row,
    // 100,000, is divisible by 5, so the list ends with its column 1.
    EXPECT_EQ(cells[0], std::make_pair(1, 1));
    EXPECT_EQ(cells[1], std::make_pair(1, 4));
    EXPECT_EQ(cells.back(), std::make_pair(kRows, 1));
    grid.RemoveCellPicture(1, 1);
    EXPECT_EQ(grid.PictureCells().front(), std::make_pair(1, 4));
    // Dropping the rows must give their memory back too: what remains has to fit in 64 KiB.
    grid.SetRowCount(1);
    EXPECT_TRUE(grid.PictureCells().empty());
    EXPECT_LT(grid.StorageBytes(), 64u * 1024);
}

// At the end 5,001 different texts are in use: "same" and one for each row of column 1. The limit
// is four times that, 20,004, against the 50,001 different texts written over the run, so storage
// that merely appends would fail.
TEST(GridStore, TextsOverwrittenManyTimesReadBackRightAndTheirPoolIsMadeAnew) {
    platform::GridStore store(3);
    store.SetRowCount(5000);
    for (int r = 0; r < 5000; ++r) store.SetText(0, r, "same");
    for (int round = 0; round < 10; ++round)
        for (int r = 0; r < 5000; ++r) store.SetText(1, r, "text " + std::to_string(round) + "/" + std::to_string(r));
    // Steps of 499 sample eleven rows, from 0 to 4,990. The shared text is checked along with the
    // overwritten one, because remaking the pool must keep both cells pointing at the right text.
    for (int r = 0; r < 5000; r += 499) {
        EXPECT_EQ(store.Text(0, r), "same");
        EXPECT_EQ(store.Text(1, r), "text 9/" + std::to_string(r));
        EXPECT_EQ(store.Text(2, r), "");
    }
    // Ten rounds of 5,000 texts, but the pool is made anew from the cells
    // long before it holds them all.
    EXPECT_LE(store.TextsKept(), 4u * 5001);
    // An empty text clears the cell and reads back like one that was not written. Column 3 and row
    // 5,000 below are each one past the end and must read as empty, not fail.
    store.SetText(1, 42, "");
    EXPECT_EQ(store.Text(1, 42), "");
    EXPECT_EQ(store.Text(3, 0), "");  // outside the store
    EXPECT_EQ(store.Text(0, 5000), "");
}

}  // namespace
