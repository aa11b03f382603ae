// The string grid's colour column: its picker in either style, the chosen
// colour written back as the cell's text and background, other columns left
// uneditable; and the chart colour grid as the start-up sequence sets it.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>

#include "app/Principalform.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

using platform::ColorPickerStyle;
using platform::TAdvStringGrid;

TEST(ColorPickerGrid, TheColourColumnIsEditedWithThePickerOfTheGridsStyle) {
    struct Case {
        ColorPickerStyle style;
        bool spectrum;
    };
    // Both styles go through the same steps, and each expects its own kind of editor and not the
    // other.
    for (const Case& c : {Case{ColorPickerStyle::List, false}, Case{ColorPickerStyle::Spectrum, true}}) {
        SCOPED_TRACE(c.spectrum);
        TAdvStringGrid grid(nullptr, "grid", 3, 2);
        grid.SetFixedRows(0);
        grid.SetColorPickerColumn(2);
        grid.SetColorPickerStyle(c.style);
        // `SetCell` and `Cell` take column before row, while the model's `index` and `item` take
        // row before column. Cell (2, 1) here is therefore index (1, 2) below.
        grid.SetCell(2, 1, "#008000");
        grid.show();

        grid.edit(grid.model()->index(1, 2));
        Shell::Pump(10);
        auto* picker = grid.findChild<QColorDialog*>();
        auto* list = grid.findChild<QComboBox*>();
        // These two checks also make sure that the pointer used as `editor` below is not null.
        ASSERT_EQ(picker != nullptr, c.spectrum);
        ASSERT_EQ(list != nullptr, !c.spectrum);
        QWidget* editor = c.spectrum ? static_cast<QWidget*>(picker) : list;
        // The editor starts on the cell's colour.
        if (c.spectrum) {
            EXPECT_EQ(picker->currentColor(), QColor("#008000"));
            picker->setCurrentColor(QColor("#12ab34"));
        } else {
            EXPECT_EQ(list->currentData().value<QColor>(), QColor("#008000"));
            list->setCurrentIndex(list->findText("red"));
        }
        // Hands the choice to the delegate directly, which commits it without needing a key press
        // or a change of focus.
        grid.itemDelegate()->setModelData(editor, grid.model(), grid.model()->index(1, 2));
        const std::string chosen = c.spectrum ? "#12ab34" : "#ff0000";
        EXPECT_EQ(grid.Cell(2, 1), chosen);
        // The cell's background has to follow its text: a background left at #008000 would show
        // the old colour beside the new value.
        EXPECT_EQ(grid.item(1, 2)->background().color(), QColor(QString::fromStdString(chosen)));
    }
}

TEST(ColorPickerGrid, OnlyTheColourColumnIsEditable) {
    TAdvStringGrid grid(nullptr, "grid", 3, 2);
    grid.SetFixedRows(0);
    // Until a colour column is set, no user action opens an editor anywhere in the grid.
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    grid.SetColorPickerColumn(2);
    EXPECT_NE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(bool(grid.item(0, col)->flags() & Qt::ItemIsEditable), col == 2) << col;
    // Rows added later follow the column too.
    grid.SetRowCount(4);
    EXPECT_TRUE(grid.item(3, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(3, 1)->flags() & Qt::ItemIsEditable);
    grid.show();
    // A call to `edit` from code is not held back by the edit triggers, so here it is the missing
    // editable flag on column 1 that keeps an editor from opening.
    grid.edit(grid.model()->index(0, 1));
    Shell::Pump(10);
    EXPECT_EQ(grid.findChild<QComboBox*>(), nullptr);
    EXPECT_EQ(grid.findChild<QColorDialog*>(), nullptr);
}

// Uses the main window after a full start-up, where the grid gets its spectrum picker on column 2
// and a single row numbered "1".
TEST(ColorPickerGrid, StartUpSetsTheChartColourGrid) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    TAdvStringGrid* grid = MainForm->GridOpColores;
    EXPECT_EQ(grid->GetColorPickerStyle(), ColorPickerStyle::Spectrum);
    EXPECT_EQ(grid->ColorPickerColumn(), 2);
    EXPECT_EQ(grid->columnWidth(0), 30);
    EXPECT_EQ(grid->columnWidth(1), 60);
    EXPECT_EQ(grid->Cell(0, 0), "1");
    EXPECT_EQ(grid->RowCount(), 1);
}
