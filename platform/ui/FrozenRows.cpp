#include "platform/ui/FrozenRows.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace platform {

TFrozenRows::TFrozenRows(QTableView* table) : QTableView(table), table_(table) {
    setObjectName(table->objectName() + "FixedRows");
    hide();
    setModel(table->model());
    // Deleting the selection model made by setModel: the table's is shared.
    QItemSelectionModel* own = selectionModel();
    setSelectionModel(table->selectionModel());
    delete own;
    setItemDelegate(table->itemDelegate());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false);
    // Keys always go to the table; a click here focuses the table, as a click
    // on its own rows did.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(table);

    // The user's mouse on a kept row is the table's: its signals (and so the
    // cell signals of a table widget) fire as if the table had been clicked.
    connect(this, &QAbstractItemView::pressed, table, &QAbstractItemView::pressed);
    connect(this, &QAbstractItemView::clicked, table, &QAbstractItemView::clicked);
    connect(this, &QAbstractItemView::doubleClicked, table, &QAbstractItemView::doubleClicked);
    connect(this, &QAbstractItemView::activated, table, &QAbstractItemView::activated);
    connect(this, &QAbstractItemView::entered, table, &QAbstractItemView::entered);

    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int width) { setColumnWidth(col, width); });
    auto* along = table->horizontalScrollBar();
    connect(along, &QScrollBar::valueChanged, this, [this](int v) { horizontalScrollBar()->setValue(v); });
    // Our range is worked out after the table's: take its place again then.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this, along] { horizontalScrollBar()->setValue(along->value()); });
}

void TFrozenRows::SetCount(int rows) {
    rows = std::max(rows, 0);
    if (rows != count_) {
        count_ = rows;
        TakeSpans();
    }
    Follow();
}

// A cell starts a merged area when neither the cell above nor the one to its
// left lies in the same area (cells of one area share its rectangle).
void TFrozenRows::TakeSpans() {
    clearSpans();
    const int rows = std::min(count_, table_->model()->rowCount());
    const int cols = table_->model()->columnCount();
    const auto cell = [this](int r, int c) { return table_->model()->index(r, c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int down = table_->rowSpan(r, c), across = table_->columnSpan(r, c);
            if (down == 1 && across == 1) continue;
            const QRect area = table_->visualRect(cell(r, c));
            if (r > 0 && table_->visualRect(cell(r - 1, c)) == area) continue;
            if (c > 0 && table_->visualRect(cell(r, c - 1)) == area) continue;
            setSpan(r, c, down, across);
        }
}

int TFrozenRows::Cover() const { return isHidden() ? 0 : height(); }

void TFrozenRows::FollowLooks() {
    if (itemDelegate() != table_->itemDelegate()) setItemDelegate(table_->itemDelegate());
    if (showGrid() != table_->showGrid()) setShowGrid(table_->showGrid());
    if (gridStyle() != table_->gridStyle()) setGridStyle(table_->gridStyle());
    if (wordWrap() != table_->wordWrap()) setWordWrap(table_->wordWrap());
    if (iconSize() != table_->iconSize()) setIconSize(table_->iconSize());
    if (textElideMode() != table_->textElideMode()) setTextElideMode(table_->textElideMode());
    if (selectionMode() != table_->selectionMode()) setSelectionMode(table_->selectionMode());
    if (selectionBehavior() != table_->selectionBehavior()) setSelectionBehavior(table_->selectionBehavior());
    if (alternatingRowColors() != table_->alternatingRowColors())
        setAlternatingRowColors(table_->alternatingRowColors());
    if (horizontalScrollMode() != table_->horizontalScrollMode())
        setHorizontalScrollMode(table_->horizontalScrollMode());
    const bool stretch = table_->horizontalHeader()->stretchLastSection();
    if (horizontalHeader()->stretchLastSection() != stretch) horizontalHeader()->setStretchLastSection(stretch);
}

void TFrozenRows::Follow() {
    FollowLooks();
    const int rows = std::min(count_, table_->model()->rowCount());
    int cover = 0;
    for (int r = 0; r < rows; ++r) {
        const bool hidden = table_->isRowHidden(r);
        if (isRowHidden(r) != hidden) setRowHidden(r, hidden);
        const int h = table_->rowHeight(r);
        if (!hidden && rowHeight(r) != h) setRowHeight(r, h);
        cover += hidden ? 0 : h;
    }
    const int cols = table_->model()->columnCount();
    for (int c = 0; c < cols; ++c) {
        const bool hidden = table_->isColumnHidden(c);
        if (isColumnHidden(c) != hidden) setColumnHidden(c, hidden);
        if (!hidden) setColumnWidth(c, table_->columnWidth(c));
    }
    const QRect area = table_->viewport()->geometry();
    cover = std::min(cover, area.height());
    if (cover <= 0) {
        hide();
        return;
    }
    setGeometry(area.x(), area.y(), area.width(), cover);
    horizontalScrollBar()->setValue(table_->horizontalScrollBar()->value());
    if (verticalScrollBar()->value() != 0) verticalScrollBar()->setValue(0);
    if (isHidden()) {
        show();
        raise();
    }
}

void TFrozenRows::scrollTo(const QModelIndex&, ScrollHint) {}

void TFrozenRows::paintEvent(QPaintEvent* event) {
    FollowLooks();
    QTableView::paintEvent(event);
}

void TFrozenRows::mousePressEvent(QMouseEvent* event) {
    FollowLooks();
    QTableView::mousePressEvent(event);
}

// The wheel scrolls the table, never these rows.
void TFrozenRows::wheelEvent(QWheelEvent* event) { QCoreApplication::sendEvent(table_->viewport(), event); }

}  // namespace platform
