#include "platform/ui/StringGrid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ui/FrozenRows.h"

namespace platform {

namespace {

// Draws a cell's text wrapped or not as the grid's handler answers.
class WrapDelegate : public QStyledItemDelegate {
public:
    explicit WrapDelegate(TAdvStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The cell is painted as CellLook answers, so what code reads of a
        // cell's looks is what the user sees.
        const auto look = grid_->CellLook(index.column(), index.row());
        option->backgroundBrush = look.background;
        option->font = look.font;
        if (look.fontColor != option->palette.color(QPalette::Text)) option->palette.setColor(QPalette::Text, look.fontColor);
        if (grid_->CellWordWrap(index.column(), index.row())) {
            option->features |= QStyleOptionViewItem::WrapText;
        } else {
            option->features &= ~QStyleOptionViewItem::WrapText;
        }
    }

    // Cells of the colour column get the picker of the grid's style; other
    // cells are never edited.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        if (index.column() != grid_->ColorPickerColumn()) return nullptr;
        if (grid_->GetColorPickerStyle() == ColorPickerStyle::Spectrum) {
            auto* picker = new QColorDialog(parent);
            picker->setWindowFlags(Qt::Widget);
            picker->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
            picker->setAutoFillBackground(true);
            return picker;
        }
        auto* list = new QComboBox(parent);
        for (const QString& name : QColor::colorNames()) {
            list->addItem(name, QColor(name));
            list->setItemData(list->count() - 1, QColor(name), Qt::DecorationRole);
        }
        return list;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QColor color(QString::fromStdString(grid_->Cell(index.column(), index.row())));
        if (auto* picker = qobject_cast<QColorDialog*>(editor)) {
            if (color.isValid()) picker->setCurrentColor(color);
        } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const int i = color.isValid() ? list->findData(color) : -1;
            list->setCurrentIndex(std::max(i, 0));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        QColor color;
        if (auto* picker = qobject_cast<QColorDialog*>(editor)) color = picker->currentColor();
        else if (auto* list = qobject_cast<QComboBox*>(editor)) color = list->currentData().value<QColor>();
        if (!color.isValid()) return;
        grid_->SetCell(index.column(), index.row(), color.name().toStdString());
        grid_->SetCellColor(index.column(), index.row(), color);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The spectrum needs more room than a cell.
        if (qobject_cast<QColorDialog*>(editor)) {
            editor->move(option.rect.topLeft());
            editor->resize(editor->sizeHint());
        } else {
            editor->setGeometry(option.rect);
        }
    }

private:
    TAdvStringGrid* grid_;
};

}  // namespace

template <class F>
void TAdvStringGrid::Quietly(F&& change) {
    {
        const QSignalBlocker quieto(model());
        change();
    }
    viewport()->update();
    if (frozen_ && frozen_->isVisible()) frozen_->viewport()->update();
}

void TAdvStringGrid::BeginUpdate() {
    if (updating_++ == 0) setUpdatesEnabled(false);
}

void TAdvStringGrid::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0) setUpdatesEnabled(true);
}

TAdvStringGrid::TAdvStringGrid(QWidget* parent, const std::string& name, int colCount, int rowCount)
    : QTableWidget(parent), colCount_(0) {
    setObjectName(QString::fromStdString(name));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Sizes the program gives hold whatever the font: Qt's least section
    // size follows the font's height.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setItemDelegate(new WrapDelegate(this));
    QObject::connect(this, &QTableWidget::itemChanged, [this](QTableWidgetItem* it) { CheckChangedByView(it); });
    QObject::connect(this, &QTableWidget::cellClicked, [this](int row, int col) {
        if (OnClickCell) OnClickCell(this, row, col);
    });
    frozen_ = new TFrozenRows(this);
    SetColCount(colCount);
    SetRowCount(rowCount);
    frozen_->SetCount(fixedRows_);
}

// The fixed rows' view goes first: it shares the model, selection and
// painter that the table's own teardown deletes.
TAdvStringGrid::~TAdvStringGrid() { delete frozen_; }

QTableView* TAdvStringGrid::FixedRowsView() const { return frozen_; }

void TAdvStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int cover = frozen_ ? frozen_->Cover() : 0;
    if (cover <= 0 || !index.isValid()) {
        QTableWidget::scrollTo(index, hint);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    if (index.row() < frozen_->Count()) {
        // Only the horizontal part: a click on a heading keeps the rows
        // the user scrolled to.
        const int keep = bar->value();
        QTableWidget::scrollTo(index, hint);
        bar->setValue(keep);
        return;
    }
    QTableWidget::scrollTo(index, hint);
    const int top = visualRect(index).top();
    // Without room below the fixed rows the row stays where Qt put it.
    if (top >= cover || viewport()->height() - cover < visualRect(index).height()) return;
    if (verticalScrollMode() == ScrollPerPixel) {
        bar->setValue(bar->value() - (cover - top));
        return;
    }
    // A step is a row: as many as it takes to clear the fixed rows.
    int first = bar->value();
    for (int room = top; first > bar->minimum() && room < cover;)
        room += rowHeight(verticalHeader()->logicalIndex(--first));
    bar->setValue(first);
}

QModelIndex TAdvStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // Keys that go from the data rows up into the headings show the rows
    // right below them.
    const int fixed = frozen_->Count();
    if (next.isValid() && frozen_->Cover() > 0 && next.row() < fixed && currentIndex().row() >= fixed)
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    return next;
}

void TAdvStringGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    if (frozen_) frozen_->Follow();
}

void TAdvStringGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    if (frozen_) frozen_->Follow();
}

// The fixed rows lie over the viewport, so a repaint of the viewport alone
// (a page's own viewport()->update()) never reaches them: pass it on.
void TAdvStringGrid::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    if (frozen_->isVisible()) frozen_->viewport()->update();
}

int TAdvStringGrid::VisibleColumns() const { return std::min(colCount_, FirstHiddenColumn); }

void TAdvStringGrid::SetColCount(int n) {
    colCount_ = std::clamp(n, 1, MaxColumns);
    setColumnCount(VisibleColumns());
    Quietly([&] {
        for (int r = 0; r < RowCount(); ++r)
            for (int c = 0; c < VisibleColumns(); ++c) ShowNow(c, r);
    });
}

void TAdvStringGrid::SetRowCount(int n) {
    n = std::max(n, 0);
    const int before = RowCount();
    for (auto it = checks_.begin(); it != checks_.end();) it = it->first.first >= n ? checks_.erase(it) : std::next(it);
    cells_.resize(size_t(n));
    setRowCount(n);
    frozen_->Follow();
    // Rows that stay keep their texts and looks; only new rows are drawn, so
    // a list grown one row at a time costs one row per step.
    Quietly([&] {
        for (int r = before; r < n; ++r)
            for (int c = 0; c < VisibleColumns(); ++c) ShowNow(c, r);
    });
    KeepCurrentRow();
}

void TAdvStringGrid::KeepCurrentRow() {
    if (RowCount() > fixedRows_ && currentRow() < fixedRows_) setCurrentCell(fixedRows_, 0);
}

void TAdvStringGrid::SetFixedRows(int n) {
    fixedRows_ = std::max(n, 0);
    frozen_->SetCount(fixedRows_);
    Quietly([&] {
        for (int r = 0; r < RowCount(); ++r)
            for (int c = 0; c < VisibleColumns(); ++c) ShowNow(c, r);
    });
    KeepCurrentRow();
}

std::string TAdvStringGrid::Cell(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= MaxColumns) return "";
    const auto& r = cells_[size_t(row)];
    return size_t(col) < r.size() ? r[size_t(col)] : "";
}

void TAdvStringGrid::SetCell(int col, int row, const std::string& text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= MaxColumns) return;
    auto& r = cells_[size_t(row)];
    // An empty text past the row's stored texts is what Cell answers already.
    if (size_t(col) < r.size()) r[size_t(col)] = text;
    else if (!text.empty()) {
        r.resize(size_t(col) + 1);
        r[size_t(col)] = text;
    }
    if (col < VisibleColumns()) Show(col, row);
}

void TAdvStringGrid::SetColorPickerColumn(int col) {
    colorColumn_ = col;
    setEditTriggers(col < 0 ? QAbstractItemView::NoEditTriggers
                            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    Quietly([&] {
        for (int r = 0; r < RowCount(); ++r)
            for (int c = 0; c < VisibleColumns(); ++c) ShowNow(c, r);
    });
}

void TAdvStringGrid::Show(int col, int row) { Quietly([&] { ShowNow(col, row); }); }

void TAdvStringGrid::ShowNow(int col, int row) {
    auto* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    it->setText(QString::fromStdString(Cell(col, row)));
    Qt::Alignment horizontal = Qt::AlignLeft, vertical = Qt::AlignVCenter;
    if (OnGetAlignment) OnGetAlignment(this, row, col, horizontal, vertical);
    it->setTextAlignment(horizontal | vertical);
    // Heading looks are given to fixed rows and taken back only from cells
    // that had them, so a cell's own colours and font stay.
    constexpr int kHeading = Qt::UserRole + 1;
    if (row < fixedRows_) {
        if (it->flags() != Qt::ItemIsEnabled) it->setFlags(Qt::ItemIsEnabled);
        if (!it->data(kHeading).toBool()) {
            it->setData(kHeading, true);
            it->setBackground(palette().button());
            QFont f = font();
            f.setBold(true);
            it->setFont(f);
        }
    } else {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (col == colorColumn_) flags |= Qt::ItemIsEditable;
        const bool check = HasCheckBox(col, row);
        if (check) flags |= Qt::ItemIsUserCheckable;
        // Flags set only when they change: each change is an itemChanged signal.
        if (it->flags() != flags) {
            settingCheck_ = true;
            it->setFlags(flags);
            settingCheck_ = false;
        }
        if (check) ShowCheckNow(col, row);
        if (it->data(kHeading).toBool()) {
            it->setData(kHeading, false);
            it->setBackground(QBrush());
            it->setFont(font());
        }
    }
}

void TAdvStringGrid::SetColWidth(int col, int width) {
    if (col >= 0 && col < VisibleColumns()) setColumnWidth(col, width);
}

void TAdvStringGrid::SetRow(int row) {
    if (row >= 0 && row < RowCount()) setCurrentCell(row, 0);
}

void TAdvStringGrid::SelectRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    clearSelection();
    setCurrentCell(row, 0);
    selectRow(row);
}

std::vector<int> TAdvStringGrid::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TAdvStringGrid::ClearCells() {
    for (auto& r : cells_) r.clear();
    Quietly([&] {
        for (int r = 0; r < RowCount(); ++r)
            for (int c = 0; c < VisibleColumns(); ++c) ShowNow(c, r);
    });
}

}  // namespace platform

namespace platform {

namespace {
QTableWidgetItem* Ensure(QTableWidget* grid, int col, int row) {
    auto* it = grid->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        grid->setItem(row, col, it);
    }
    return it;
}
}  // namespace

void TAdvStringGrid::SetCellColor(int col, int row, const QColor& background) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    Quietly([&] { Ensure(this, col, row)->setBackground(background); });
}

void TAdvStringGrid::SetCellFontColor(int col, int row, const QColor& color) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    Quietly([&] { Ensure(this, col, row)->setForeground(color); });
}

void TAdvStringGrid::SetCellFont(int col, int row, const QFont& f) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    Quietly([&] { Ensure(this, col, row)->setFont(f); });
}

void TAdvStringGrid::SetCellPicture(int col, int row, const QPixmap& picture) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    // The same picture again (a list drawn anew) changes nothing.
    auto* it = Ensure(this, col, row);
    const QVariant antes = it->data(Qt::DecorationRole);
    if (antes.typeId() == QMetaType::QPixmap && antes.value<QPixmap>().cacheKey() == picture.cacheKey()) return;
    Quietly([&] { it->setData(Qt::DecorationRole, picture); });
    if (!picture.isNull()) {
        if (rowHeight(row) < picture.height() + 4) setRowHeight(row, picture.height() + 4);
        if (columnWidth(col) < picture.width() + 4) setColumnWidth(col, picture.width() + 4);
        if (row < fixedRows_) frozen_->Follow();
    }
}

void TAdvStringGrid::RemoveCellPicture(int col, int row) {
    if (auto* it = item(row, col)) Quietly([&] { it->setData(Qt::DecorationRole, QVariant()); });
}

bool TAdvStringGrid::HasCellPicture(int col, int row) const {
    const auto* it = item(row, col);
    return it && it->data(Qt::DecorationRole).isValid();
}

void TAdvStringGrid::MergeCells(int col, int row, int colSpan, int rowSpan) {
    if (row < 0 || col < 0 || row >= RowCount() || col >= VisibleColumns()) return;
    colSpan = std::clamp(colSpan, 1, VisibleColumns() - col);
    rowSpan = std::clamp(rowSpan, 1, RowCount() - row);
    if (colSpan == 1 && rowSpan == 1) return;
    setSpan(row, col, rowSpan, colSpan);
    // Only the fixed rows' merges are shown there: a long list merges many.
    if (row < fixedRows_) frozen_->setSpan(row, col, rowSpan, colSpan);
}

void TAdvStringGrid::SplitAllCells() {
    clearSpans();
    frozen_->clearSpans();
}

void TAdvStringGrid::SetRowHeight(int row, int height) {
    height = std::max(height, 0);
    // Each resize walks the header: only real changes.
    if (row < 0 || row >= RowCount() || rowHeight(row) == height) return;
    setRowHeight(row, height);
    // Other rows' sizes reach the fixed rows' view only through its layout.
    if (row < fixedRows_) frozen_->Follow();
}

bool TAdvStringGrid::CellWordWrap(int col, int row) const {
    bool wrap = false;
    if (OnGetWordWrap) OnGetWordWrap(const_cast<TAdvStringGrid*>(this), col, row, wrap);
    return wrap;
}

}  // namespace platform

namespace platform {

QColor TAdvStringGrid::ItemTextColor(int col, int row) const {
    const auto* it = row >= 0 && col >= 0 ? item(row, col) : nullptr;
    return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : palette().color(QPalette::Text);
}

void TAdvStringGrid::SetSelectedTextColor(const QColor& color) {
    QPalette p = palette();
    if (p.color(QPalette::HighlightedText) == color) return;
    p.setColor(QPalette::HighlightedText, color);
    setPalette(p);
}

TAdvStringGrid::CellLookState TAdvStringGrid::CellLook(int col, int row) const {
    CellLookState look;
    const auto* it = item(row, col);
    look.background = it ? it->background() : QBrush();
    // A cell's own font fills what it leaves unset from the grid's.
    look.font = it && it->data(Qt::FontRole).isValid() ? it->font().resolve(font()) : font();
    look.fontColor = it && it->foreground().style() != Qt::NoBrush ? it->foreground().color()
                                                                    : palette().color(QPalette::Text);
    if (OnGetCellColor)
        OnGetCellColor(const_cast<TAdvStringGrid*>(this), row, col, look.background, look.font, look.fontColor);
    return look;
}

void TAdvStringGrid::AddCheckBox(int col, int row, bool state) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    checks_[{row, col}] = state;
    ShowCheck(col, row);
}

bool TAdvStringGrid::HasCheckBox(int col, int row) const { return checks_.count({row, col}) > 0; }

bool TAdvStringGrid::GetCheckBoxState(int col, int row) const {
    const auto it = checks_.find({row, col});
    return it != checks_.end() && it->second;
}

void TAdvStringGrid::SetCheckBoxState(int col, int row, bool state) {
    const auto it = checks_.find({row, col});
    if (it == checks_.end()) return;
    it->second = state;
    ShowCheck(col, row);
}

void TAdvStringGrid::ToggleCheckBoxByUser(int col, int row) {
    const auto it = checks_.find({row, col});
    if (it == checks_.end()) return;
    it->second = !it->second;
    ShowCheck(col, row);
    if (OnCheckBoxClick) OnCheckBoxClick(this, col, row, it->second);
}

void TAdvStringGrid::ShowCheck(int col, int row) {
    Quietly([&] { ShowCheckNow(col, row); });
}

void TAdvStringGrid::ShowCheckNow(int col, int row) {
    auto* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    const Qt::ItemFlags flags = it->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    const Qt::CheckState state = GetCheckBoxState(col, row) ? Qt::Checked : Qt::Unchecked;
    settingCheck_ = true;
    if (it->flags() != flags) it->setFlags(flags);
    if (it->data(Qt::CheckStateRole).isNull() || it->checkState() != state) it->setCheckState(state);
    settingCheck_ = false;
}

// The view toggled a box: only the user's toggles reach here.
void TAdvStringGrid::CheckChangedByView(QTableWidgetItem* it) {
    if (settingCheck_ || !it || checks_.empty()) return;
    const auto found = checks_.find({it->row(), it->column()});
    if (found == checks_.end()) return;
    const bool state = it->checkState() == Qt::Checked;
    if (state == found->second) return;
    found->second = state;
    if (OnCheckBoxClick) OnCheckBoxClick(this, it->column(), it->row(), state);
}

}  // namespace platform
