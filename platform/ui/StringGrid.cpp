#include "platform/ui/StringGrid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ui/FrozenRows.h"
#include "platform/ui/GridTableModel.h"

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

namespace {

// A cell as a table item: every read and write goes to the grid's model.
class CellItem : public QTableWidgetItem {
public:
    CellItem(GridTableModel* model, int row, int col) : model_(model), row_(row), col_(col) {}
    QVariant data(int role) const override { return model_->CellData(col_, row_, role); }
    void setData(int role, const QVariant& value) override {
        model_->Sync();
        model_->setData(model_->index(row_, col_), value, role);
    }

private:
    GridTableModel* model_;
    int row_, col_;
};

}  // namespace

void TAdvStringGrid::Repaint() {
    // Within an update the last EndUpdate draws everything once.
    if (d_->updating > 0) return;
    viewport()->update();
    if (frozen_ && frozen_->isVisible()) frozen_->viewport()->update();
}

void TAdvStringGrid::BeginUpdate() {
    if (d_->updating++ == 0) setUpdatesEnabled(false);
}

void TAdvStringGrid::EndUpdate() {
    if (d_->updating > 0 && --d_->updating == 0) {
        d_->model->Sync();
        d_->store.Trim();
        frozen_->Follow();
        setUpdatesEnabled(true);
        Repaint();
    }
}

TAdvStringGrid::TAdvStringGrid(QWidget* parent, const std::string& name, int colCount, int rowCount)
    : QTableWidget(parent), d_(std::make_unique<Impl>()), colCount_(0) {
    setObjectName(QString::fromStdString(name));
    d_->model = new GridTableModel(this, d_.get());
    // The views read our model; the widget's own (item) model stays empty.
    QItemSelectionModel* itemSelection = selectionModel();
    QTableView::setModel(d_->model);
    delete itemSelection;
    // The widget's cell signals of the current cell and the selection
    // followed the item model's selection: they follow ours now.
    QObject::connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& now, const QModelIndex& before) {
                         emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
                     });
    QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     &QTableWidget::itemSelectionChanged);
    // The widget's own handlers of the view's signals look the cell up in
    // its item model: the cell signals are ours to give.
    for (auto signal : {&QAbstractItemView::pressed, &QAbstractItemView::clicked, &QAbstractItemView::doubleClicked,
                        &QAbstractItemView::activated, &QAbstractItemView::entered})
        QObject::disconnect(this, signal, this, nullptr);
    const auto cellSignal = [this](void (QTableWidget::*cell)(int, int)) {
        return [this, cell](const QModelIndex& i) { (this->*cell)(i.row(), i.column()); };
    };
    QObject::connect(this, &QAbstractItemView::pressed, this, cellSignal(&QTableWidget::cellPressed));
    QObject::connect(this, &QAbstractItemView::clicked, this, cellSignal(&QTableWidget::cellClicked));
    QObject::connect(this, &QAbstractItemView::doubleClicked, this, cellSignal(&QTableWidget::cellDoubleClicked));
    QObject::connect(this, &QAbstractItemView::activated, this, cellSignal(&QTableWidget::cellActivated));
    QObject::connect(this, &QAbstractItemView::entered, this, cellSignal(&QTableWidget::cellEntered));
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
    QObject::connect(this, &QTableWidget::cellClicked, [this](int row, int col) {
        if (OnClickCell) OnClickCell(this, row, col);
    });
    frozen_ = new TFrozenRows(this);
    SetColCount(colCount);
    SetRowCount(rowCount);
    frozen_->SetCount(fixedRows_);
}

// The fixed rows' view goes first: it shares the model, selection and
// painter that the table's own teardown deletes. The model goes before the
// store it reads.
TAdvStringGrid::~TAdvStringGrid() {
    delete frozen_;
    frozen_ = nullptr;
    delete d_->model;
    d_->model = nullptr;
}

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

int TAdvStringGrid::RowCount() const { return d_->store.RowCount(); }

int TAdvStringGrid::rowCount() const {
    d_->model->Sync();
    return d_->model->rowCount();
}

int TAdvStringGrid::columnCount() const { return d_->model->columnCount(); }

void TAdvStringGrid::setCurrentCell(int row, int col) {
    d_->model->Sync();
    setCurrentIndex(d_->model->index(row, col));
}

QTableWidgetItem* TAdvStringGrid::item(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return nullptr;
    auto& it = d_->items[{row, col}];
    if (!it) it = std::make_unique<CellItem>(d_->model, row, col);
    // Flags are the item's own field, not a role: taken afresh when asked.
    d_->model->Sync();
    it->setFlags(d_->model->flags(d_->model->index(row, col)));
    return it.get();
}

std::vector<std::pair<int, int>> TAdvStringGrid::PictureCells() const { return d_->store.PictureCells(); }

std::size_t TAdvStringGrid::StorageBytes() const { return d_->store.Bytes(); }

void TAdvStringGrid::SetColCount(int n) {
    d_->store.Touched();
    colCount_ = std::clamp(n, 1, MaxColumns);
    d_->model->SetColumns(VisibleColumns());
    Repaint();
}

void TAdvStringGrid::SetRowCount(int n) {
    n = std::max(n, 0);
    for (auto it = d_->checks.begin(); it != d_->checks.end();)
        it = it->first.first >= n ? d_->checks.erase(it) : std::next(it);
    d_->items.erase(d_->items.lower_bound({n, 0}), d_->items.end());
    // Rows that stay keep their texts and looks. Within an update the views
    // hear of new rows once, at its end (or when a row must be in them).
    d_->store.SetRowCount(n);
    d_->model->RowsChanged(d_->updating == 0);
    // Within an update the fixed rows follow once, at its end.
    if (d_->updating == 0) frozen_->Follow();
    Repaint();
    KeepCurrentRow();
}

void TAdvStringGrid::KeepCurrentRow() {
    if (RowCount() > fixedRows_ && currentRow() < fixedRows_) setCurrentCell(fixedRows_, 0);
}

void TAdvStringGrid::SetFixedRows(int n) {
    d_->store.Touched();
    fixedRows_ = std::max(n, 0);
    frozen_->SetCount(fixedRows_);
    Repaint();
    KeepCurrentRow();
}

std::string TAdvStringGrid::Cell(int col, int row) const { return std::string(d_->store.Text(col, row)); }

void TAdvStringGrid::SetCell(int col, int row, const std::string& text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= MaxColumns) return;
    d_->store.SetText(col, row, text);
    if (col < VisibleColumns()) Repaint();
}

void TAdvStringGrid::SetColorPickerColumn(int col) {
    colorColumn_ = col;
    setEditTriggers(col < 0 ? QAbstractItemView::NoEditTriggers
                            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    Repaint();
}

void TAdvStringGrid::SetColWidth(int col, int width) {
    if (col >= 0 && col < VisibleColumns()) setColumnWidth(col, width);
}

void TAdvStringGrid::SetRow(int row) {
    if (row >= 0 && row < RowCount()) setCurrentCell(row, 0);
}

void TAdvStringGrid::SelectRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    d_->model->Sync();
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
    d_->store.ClearTexts();
    Repaint();
}

void TAdvStringGrid::SetCellColor(int col, int row, const QColor& background) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    d_->store.SetBackground(col, row, QBrush(background));
    Repaint();
}

void TAdvStringGrid::SetCellFontColor(int col, int row, const QColor& color) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    d_->store.SetFontColor(col, row, color);
    Repaint();
}

void TAdvStringGrid::SetCellFont(int col, int row, const QFont& f) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    d_->store.SetFont(col, row, f);
    Repaint();
}

void TAdvStringGrid::SetCellPicture(int col, int row, const QPixmap& picture) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    // The same picture again (a list drawn anew) changes nothing.
    const QPixmap* before = d_->store.Picture(col, row);
    if (before && before->cacheKey() == picture.cacheKey()) return;
    d_->store.SetPicture(col, row, picture);
    Repaint();
    if (!picture.isNull()) {
        d_->model->Sync();
        if (rowHeight(row) < picture.height() + 4) setRowHeight(row, picture.height() + 4);
        if (columnWidth(col) < picture.width() + 4) setColumnWidth(col, picture.width() + 4);
        if (row < fixedRows_) frozen_->Follow();
    }
}

void TAdvStringGrid::RemoveCellPicture(int col, int row) {
    if (!d_->store.Picture(col, row)) return;
    d_->store.RemovePicture(col, row);
    Repaint();
}

bool TAdvStringGrid::HasCellPicture(int col, int row) const { return d_->store.Picture(col, row) != nullptr; }

void TAdvStringGrid::MergeCells(int col, int row, int colSpan, int rowSpan) {
    if (row < 0 || col < 0 || row >= RowCount() || col >= VisibleColumns()) return;
    colSpan = std::clamp(colSpan, 1, VisibleColumns() - col);
    rowSpan = std::clamp(rowSpan, 1, RowCount() - row);
    if (colSpan == 1 && rowSpan == 1) return;
    d_->store.Touched();
    d_->model->Sync();
    setSpan(row, col, rowSpan, colSpan);
    // Only the fixed rows' merges are shown there: a long list merges many.
    if (row < fixedRows_) frozen_->setSpan(row, col, rowSpan, colSpan);
}

void TAdvStringGrid::SplitAllCells() {
    d_->store.Touched();
    clearSpans();
    frozen_->clearSpans();
}

void TAdvStringGrid::SetRowHeight(int row, int height) {
    height = std::max(height, 0);
    if (row < 0 || row >= RowCount()) return;
    d_->model->Sync();
    // Each resize walks the header: only real changes.
    if (rowHeight(row) == height) return;
    d_->store.Touched();
    setRowHeight(row, height);
    // Other rows' sizes reach the fixed rows' view only through its layout.
    if (row < fixedRows_) frozen_->Follow();
}

void TAdvStringGrid::SetDefaultRowHeight(int height) {
    QHeaderView* rows = verticalHeader();
    height = std::max(height, 0);
    if (rows->defaultSectionSize() == height) return;
    d_->model->Sync();
    // The header gives the new default to every row it has: theirs come back.
    std::vector<int> kept(std::size_t(rows->count()), -1);
    for (int r = 0; r < rows->count(); ++r)
        if (!rows->isSectionHidden(r)) kept[std::size_t(r)] = rows->sectionSize(r);
    rows->setDefaultSectionSize(height);
    for (int r = 0; r < rows->count(); ++r)
        if (kept[std::size_t(r)] >= 0 && rows->sectionSize(r) != kept[std::size_t(r)])
            rows->resizeSection(r, kept[std::size_t(r)]);
    frozen_->Follow();
}

int TAdvStringGrid::RowHeight(int row) const {
    d_->model->Sync();
    return rowHeight(row);
}

bool TAdvStringGrid::CellWordWrap(int col, int row) const {
    bool wrap = false;
    if (OnGetWordWrap) OnGetWordWrap(const_cast<TAdvStringGrid*>(this), col, row, wrap);
    return wrap;
}

QColor TAdvStringGrid::ItemTextColor(int col, int row) const {
    const QVariant v = d_->model->CellData(col, row, Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : palette().color(QPalette::Text);
}

void TAdvStringGrid::SetSelectedTextColor(const QColor& color) {
    QPalette p = palette();
    if (p.color(QPalette::HighlightedText) == color) return;
    p.setColor(QPalette::HighlightedText, color);
    setPalette(p);
}

TAdvStringGrid::CellLookState TAdvStringGrid::CellLook(int col, int row) const {
    CellLookState look;
    const QVariant background = d_->model->CellData(col, row, Qt::BackgroundRole);
    look.background = background.isValid() ? background.value<QBrush>() : QBrush();
    // A cell's own font fills what it leaves unset from the grid's.
    const QVariant f = d_->model->CellData(col, row, Qt::FontRole);
    look.font = f.isValid() ? f.value<QFont>().resolve(font()) : font();
    look.fontColor = ItemTextColor(col, row);
    if (OnGetCellColor)
        OnGetCellColor(const_cast<TAdvStringGrid*>(this), row, col, look.background, look.font, look.fontColor);
    return look;
}

void TAdvStringGrid::AddCheckBox(int col, int row, bool state) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= VisibleColumns()) return;
    d_->store.Touched();
    d_->checks[{row, col}] = state;
    Repaint();
}

bool TAdvStringGrid::HasCheckBox(int col, int row) const { return d_->checks.count({row, col}) > 0; }

bool TAdvStringGrid::GetCheckBoxState(int col, int row) const {
    const auto it = d_->checks.find({row, col});
    return it != d_->checks.end() && it->second;
}

void TAdvStringGrid::SetCheckBoxState(int col, int row, bool state) {
    const auto it = d_->checks.find({row, col});
    if (it == d_->checks.end()) return;
    d_->store.Touched();
    it->second = state;
    Repaint();
}

void TAdvStringGrid::ToggleCheckBoxByUser(int col, int row) {
    const auto it = d_->checks.find({row, col});
    if (it == d_->checks.end()) return;
    d_->store.Touched();
    it->second = !it->second;
    Repaint();
    if (OnCheckBoxClick) OnCheckBoxClick(this, col, row, it->second);
}

}  // namespace platform
