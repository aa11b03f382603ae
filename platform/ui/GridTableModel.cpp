/*
 * Answers the views from the grid's store and check boxes, building each value when it is asked
 * for. The model has its own row and column counts, the ones the views were told of, and rows_ may
 * lag behind the store during a fill. RowsChanged, Sync and SetColumns bring the counts up to
 * date, each changing them between Qt's begin and end calls as the views require. Edits come back
 * through setData, which writes to the box states or to the grid.
 */
#include "platform/ui/GridTableModel.h"

namespace platform {

GridTableModel::GridTableModel(TAdvStringGrid* grid, TAdvStringGrid::Impl* d)
    : QAbstractTableModel(grid), grid_(grid), d_(d) {}

QVariant GridTableModel::CellData(int col, int row, int role) const {
    if (row < 0 || col < 0 || row >= d_->store.RowCount() || col >= cols_) return {};
    const CellLookAttr* look = d_->store.Look(col, row);
    const bool heading = row < grid_->FixedRows();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const std::string_view text = d_->store.Text(col, row);
            if (text.empty()) return {};
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        case Qt::TextAlignmentRole: {
            // These defaults stand when the grid has no OnGetAlignment handler.
            Qt::Alignment horizontal = Qt::AlignLeft, vertical = Qt::AlignVCenter;
            if (grid_->OnGetAlignment) grid_->OnGetAlignment(grid_, row, col, horizontal, vertical);
            return int(horizontal | vertical);
        }
        // A cell's own looks win over the headings' looks.
        case Qt::BackgroundRole:
            if (look && look->hasBackground) return look->background;
            if (heading) return grid_->palette().button();
            return {};
        case Qt::ForegroundRole:
            if (look && look->hasFontColor) return QBrush(look->fontColor);
            return {};
        case Qt::FontRole:
            if (look && look->hasFont) return look->font;
            if (heading) {
                QFont f = grid_->font();
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::DecorationRole:
            if (const QPixmap* picture = d_->store.Picture(col, row)) return *picture;
            return {};
        case Qt::CheckStateRole: {
            // An entry in the map means the cell has a box at all; an unchecked box is an entry
            // holding false, not a missing one.
            const auto it = d_->checks.find({row, col});
            if (it == d_->checks.end()) return {};
            return int(it->second ? Qt::Checked : Qt::Unchecked);
        }
        default:
            return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int row = index.row(), col = index.column();
    const bool check = d_->checks.count({row, col}) > 0;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // Fixed rows can be neither selected nor edited, but a box in them can still be toggled.
    if (row < grid_->FixedRows()) return check ? flags | Qt::ItemIsUserCheckable : flags;
    flags |= Qt::ItemIsSelectable;
    if (col == grid_->ColorPickerColumn()) flags |= Qt::ItemIsEditable;
    if (check) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int row = index.row(), col = index.column();
    if (role == Qt::CheckStateRole) {
        const auto found = d_->checks.find({row, col});
        if (found == d_->checks.end()) return false;
        const bool state = value.toInt() == Qt::Checked;
        // Setting the state a box already has succeeds without a signal or a click event, and
        // leaves the content tag alone.
        if (state == found->second) return true;
        d_->store.Touched();
        found->second = state;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        // Called last, when the new state is stored and announced, so the handler reads it and may
        // change the boxes itself. It is given column then row, while OnGetAlignment gets row then
        // column.
        if (grid_->OnCheckBoxClick) grid_->OnCheckBoxClick(grid_, col, row, state);
        return true;
    }
    if (role == Qt::EditRole) {
        // Converted to UTF-8, the encoding CellData reads back.
        grid_->SetCell(col, row, value.toString().toStdString());
        return true;
    }
    return false;
}

void GridTableModel::RowsChanged(bool now) {
    const int rows = d_->store.RowCount();
    if (rows < rows_) {
        // Going from 10 rows to 6 removes rows 6 to 9; the last index is inclusive and comes from
        // the old count, so rows_ changes afterwards.
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (now) Sync();
}

// However many rows a fill added, the views get one insertion: from 3 to 1000 rows it is 3 to 999.
// Nothing is sent when the counts agree.
void GridTableModel::Sync() {
    const int rows = d_->store.RowCount();
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        RowsChanged(false);
    }
}

// Only the columns shown change. The store keeps its full width, so texts in a hidden column are
// still there when it comes back.
void GridTableModel::SetColumns(int cols) {
    if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        cols_ = cols;
        endInsertColumns();
    } else if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        cols_ = cols;
        endRemoveColumns();
    }
}

void GridTableModel::Reset() {
    // A change signal rather than a model reset lets the views keep their selection and scroll
    // position. An empty grid has no corner cells to name, so it sends nothing.
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

}  // namespace platform
