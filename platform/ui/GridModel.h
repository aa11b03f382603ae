// The texts of a string grid without any widget: columns by rows of cells,
// addressed (column, row) as grids are. A grid widget can keep one of these
// as its content; code that only moves texts around works on it directly.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class GridModel {
public:
    GridModel(int colCount = 0, int rowCount = 0) {
        SetColCount(colCount);
        SetRowCount(rowCount);
    }

    int ColCount() const { return cols_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }

    // Texts of cells that stay inside are kept; new cells are empty.
    void SetColCount(int count) {
        cols_ = count < 0 ? 0 : count;
        for (auto& row : rows_) row.resize(static_cast<size_t>(cols_));
    }
    void SetRowCount(int count) {
        rows_.resize(static_cast<size_t>(count < 0 ? 0 : count), std::vector<std::string>(static_cast<size_t>(cols_)));
    }

    // A cell outside the grid reads as empty.
    const std::string& Cell(int col, int row) const {
        static const std::string empty;
        return Inside(col, row) ? rows_[static_cast<size_t>(row)][static_cast<size_t>(col)] : empty;
    }
    // Writing outside the grid throws std::out_of_range.
    void SetCell(int col, int row, std::string text) {
        if (!Inside(col, row))
            throw std::out_of_range("Grid cell (" + std::to_string(col) + ", " + std::to_string(row) + ") is outside");
        rows_[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
    }

private:
    bool Inside(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < RowCount(); }

    int cols_ = 0;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace platform
