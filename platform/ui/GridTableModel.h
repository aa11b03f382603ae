// The table model a string grid's views read: its store's texts and looks,
// with the alignment, heading looks, boxes and flags the grid gives each
// cell as it is asked for, so only the rows in sight are formatted.
#pragma once
#include <QAbstractTableModel>
#include <QTableWidgetItem>
#include <map>
#include <memory>
#include <utility>

#include "platform/ui/GridStore.h"
#include "platform/ui/StringGrid.h"

namespace platform {

class GridTableModel;

struct TAdvStringGrid::Impl {
    GridStore store{TAdvStringGrid::MaxColumns};
    std::map<std::pair<int, int>, bool> checks;  // (row, col) -> state
    GridTableModel* model = nullptr;
    // Items handed out by item(), made when first asked for.
    std::map<std::pair<int, int>, std::unique_ptr<QTableWidgetItem>> items;
    int updating = 0;
};

class GridTableModel : public QAbstractTableModel {
public:
    GridTableModel(TAdvStringGrid* grid, TAdvStringGrid::Impl* d);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override {
        return index.isValid() ? CellData(index.column(), index.row(), role) : QVariant();
    }
    // What the views are given of a cell, rows the views do not know yet too.
    QVariant CellData(int col, int row, int role) const;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The view's writes: a box toggled by the user, a text edited.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Tells the views of the store's rows: at once when they shrink, and
    // growth once `Sync` is called (a fill grows row by row).
    void RowsChanged(bool now);
    void Sync();
    void SetColumns(int cols);
    // Every cell read anew (after a change of many cells or of their flags).
    void Reset();
    GridStore& Store() { return d_->store; }

private:
    TAdvStringGrid* grid_;
    TAdvStringGrid::Impl* d_;
    int rows_ = 0;
    int cols_ = 0;
};

}  // namespace platform
