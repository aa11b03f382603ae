#include "platform/ui/StringGrid.h"

#include <QHeaderView>

namespace platform {

TAdvStringGrid::TAdvStringGrid(QWidget* parent, const std::string& name, int colCount, int rowCount)
    : QTableWidget(parent), colCount_(0) {
    setObjectName(QString::fromStdString(name));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetColCount(colCount);
    SetRowCount(rowCount);
}

int TAdvStringGrid::VisibleColumns() const { return std::min(colCount_, FirstHiddenColumn); }

void TAdvStringGrid::SetColCount(int n) {
    colCount_ = std::clamp(n, 1, MaxColumns);
    setColumnCount(VisibleColumns());
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < VisibleColumns(); ++c) Show(c, r);
}

void TAdvStringGrid::SetRowCount(int n) {
    n = std::max(n, 0);
    cells_.resize(size_t(n));
    setRowCount(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < VisibleColumns(); ++c) Show(c, r);
}

void TAdvStringGrid::SetFixedRows(int n) {
    fixedRows_ = std::max(n, 0);
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < VisibleColumns(); ++c) Show(c, r);
}

std::string TAdvStringGrid::Cell(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= MaxColumns) return "";
    const auto& r = cells_[size_t(row)];
    return size_t(col) < r.size() ? r[size_t(col)] : "";
}

void TAdvStringGrid::SetCell(int col, int row, const std::string& text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= MaxColumns) return;
    auto& r = cells_[size_t(row)];
    if (size_t(col) >= r.size()) r.resize(size_t(col) + 1);
    r[size_t(col)] = text;
    if (col < VisibleColumns()) Show(col, row);
}

void TAdvStringGrid::Show(int col, int row) {
    auto* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    it->setText(QString::fromStdString(Cell(col, row)));
    if (row < fixedRows_) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
        QFont f = font();
        f.setBold(true);
        it->setFont(f);
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setBackground(QBrush());
        it->setFont(font());
    }
}

void TAdvStringGrid::SetColWidth(int col, int width) {
    if (col >= 0 && col < VisibleColumns()) setColumnWidth(col, width);
}

void TAdvStringGrid::SetRow(int row) {
    if (row >= 0 && row < RowCount()) setCurrentCell(row, 0);
}

void TAdvStringGrid::ClearCells() {
    for (auto& r : cells_) r.clear();
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < VisibleColumns(); ++c) Show(c, r);
}

}  // namespace platform
