// A string grid: ColCount columns by RowCount rows of texts, the first
// FixedRows rows drawn as headings. Every row also keeps texts in columns
// past ColCount, up to MaxColumns; columns from FirstHiddenColumn up are
// never shown, whatever ColCount says, so handlers keep row ids there.
#pragma once
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class TAdvStringGrid : public QTableWidget {
public:
    static constexpr int MaxColumns = 300;
    static constexpr int FirstHiddenColumn = 24;

    TAdvStringGrid(QWidget* parent, const std::string& name, int colCount = 5, int rowCount = 5);

    int ColCount() const { return colCount_; }
    void SetColCount(int n);
    int RowCount() const { return static_cast<int>(cells_.size()); }
    void SetRowCount(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);

    // Texts of any column below MaxColumns; outside the grid: "" / ignored.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    void SetColWidth(int col, int width);
    // The current row (-1 when none).
    int Row() const { return currentRow(); }
    void SetRow(int row);
    // Empties every cell, keeping the size.
    void ClearCells();

private:
    void Show(int col, int row);
    int VisibleColumns() const;
    int colCount_;
    int fixedRows_ = 1;
    std::vector<std::vector<std::string>> cells_;
};

}  // namespace platform
