// A string grid: ColCount columns by RowCount rows of texts, the first
// FixedRows rows drawn as headings and kept in sight while the other rows
// scroll. Every row also keeps texts in columns past ColCount, up to
// MaxColumns; columns from FirstHiddenColumn up are never shown, whatever
// ColCount says, so handlers keep row ids there.
//
// The texts and looks live in a compact store behind a table model; the
// view asks for the rows it paints, so a long list costs its texts, not a
// widget item per cell. The item-based half of QTableWidget is not used:
// only its cell signals, which the view's own signals drive.
#pragma once
#include <QColor>
#include <QFont>
#include <QTableWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How a colour cell's picker offers its colours: a list of named colours or
// a spectrum to choose any colour from.
enum class ColorPickerStyle { List, Spectrum };

class TFrozenRows;

class TAdvStringGrid : public QTableWidget {
public:
    static constexpr int MaxColumns = 300;
    static constexpr int FirstHiddenColumn = 24;

    TAdvStringGrid(QWidget* parent, const std::string& name, int colCount = 5, int rowCount = 5);
    ~TAdvStringGrid() override;

    // The view that keeps the fixed rows at the top; hidden without them.
    QTableView* FixedRowsView() const;
    // A data row brought into sight lands below the fixed rows; a fixed row
    // is always in sight and moves nothing up or down.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    int ColCount() const { return colCount_; }
    void SetColCount(int n);
    int RowCount() const;
    void SetRowCount(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);

    // Texts of any column below MaxColumns; outside the grid: "" / ignored.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    void SetColWidth(int col, int width);
    // The current row. A grid with data rows always has one: the first data
    // row until another is made current (-1 only without data rows).
    int Row() const { return currentRow(); }
    // The table widget's cell calls, answered from the grid's model.
    int rowCount() const;
    int columnCount() const;
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int row, int col);
    // A cell seen as a table item: it reads and writes the model, as the
    // view does (a box toggled through it is the user's toggle). Owned by
    // the grid; nullptr outside the grid.
    QTableWidgetItem* item(int row, int col) const;
    // Cells with a picture, by rows then columns.
    std::vector<std::pair<int, int>> PictureCells() const;
    // Bytes the grid's texts and looks take, for checks of its size.
    std::size_t StorageBytes() const;
    void SetRow(int row);
    // Empties every cell, keeping the size.
    void ClearCells();
    // Between these the grid is neither laid out nor drawn, so a long fill
    // costs no repaint or header walk per row; the last EndUpdate draws it
    // once. Pairs nest.
    void BeginUpdate();
    void EndUpdate();

    // Cell looks: colours, font, a picture (of Images, by number), merged
    // areas, row heights and word wrap (asked of OnGetWordWrap per cell).
    void SetCellColor(int col, int row, const QColor& background);
    void SetCellFontColor(int col, int row, const QColor& color);
    void SetCellFont(int col, int row, const QFont& font);
    void SetCellPicture(int col, int row, const QPixmap& picture);
    void RemoveCellPicture(int col, int row);
    bool HasCellPicture(int col, int row) const;
    void MergeCells(int col, int row, int colSpan, int rowSpan);
    void SplitAllCells();
    void SetRowHeight(int row, int height);
    int RowHeight(int row) const;
    // The height rows added from now on start with; rows there are keep
    // theirs. A list whose rows share a height sets it once, not per row.
    void SetDefaultRowHeight(int height);
    std::function<void(QObject*, int col, int row, bool& wordWrap)> OnGetWordWrap;
    bool CellWordWrap(int col, int row) const;
    std::function<void(QObject*, int row, int col)> OnClickCell;
    // Asked per cell as it is shown; starts from left and vertically centred.
    std::function<void(QObject*, int row, int col, Qt::Alignment& horizontal, Qt::Alignment& vertical)>
        OnGetAlignment;
    // Makes `row` the current row and the only selected one.
    void SelectRow(int row);
    // Rows with a selected cell, ascending.
    std::vector<int> SelectedRows() const;

    // A column whose cells are edited with a colour picker (-1: none). The
    // cell text is the colour as "#rrggbb" and the cell is painted with it.
    void SetColorPickerColumn(int col);
    int ColorPickerColumn() const { return colorColumn_; }
    void SetColorPickerStyle(ColorPickerStyle style) { colorStyle_ = style; }
    ColorPickerStyle GetColorPickerStyle() const { return colorStyle_; }

    // Colours and font asked of OnGetCellColor per cell as it is drawn, so
    // they follow the grid's texts; starts from the cell's own looks.
    struct CellLookState {
        QBrush background;
        QFont font;
        QColor fontColor;
    };
    std::function<void(QObject*, int row, int col, QBrush& background, QFont& font, QColor& fontColor)>
        OnGetCellColor;
    CellLookState CellLook(int col, int row) const;
    // The text colour a cell was given, or the grid's own when none (or no such cell).
    QColor ItemTextColor(int col, int row) const;
    // The selected row's text in this colour: a row keeps its own colour when selected.
    void SetSelectedTextColor(const QColor& color);

    // Check-box cells. A box toggled by the user runs OnCheckBoxClick with
    // its new state; boxes added or set by code run nothing.
    void AddCheckBox(int col, int row, bool state);
    bool HasCheckBox(int col, int row) const;
    bool GetCheckBoxState(int col, int row) const;
    void SetCheckBoxState(int col, int row, bool state);
    std::function<void(QObject*, int col, int row, bool state)> OnCheckBoxClick;
    // The user's toggle of a box, as a mouse click or the space key gives it.
    void ToggleCheckBoxByUser(int col, int row);

    struct Impl;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TFrozenRows* frozen_ = nullptr;
    std::unique_ptr<Impl> d_;
    // Makes the first data row current when no data row is.
    void KeepCurrentRow();
    // The shown cells drawn anew: their looks are read as they are painted.
    void Repaint();
    int VisibleColumns() const;
    int colCount_;
    int fixedRows_ = 1;
    int colorColumn_ = -1;
    ColorPickerStyle colorStyle_ = ColorPickerStyle::List;
};

}  // namespace platform
