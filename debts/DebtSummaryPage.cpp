// The form design of the debt summary page: its buttons, the finished-debts
// box and the grid with its events, and the lines drawn round subtotal rows.
#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

#include "debts/DebtRecords.h"
#include "debts/MainFormDebts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// Paints every cell as the grid's own painter does, then the lines the
// page asks for round it.
class BordesCelda : public QAbstractItemDelegate {
public:
    using Pregunta = std::function<void(int fila, int columna, QPen& pluma, Qt::Edges& bordes)>;
    // The painter handed in is borrowed and has to live as long as this object, which belongs to
    // `padre`. The question is asked again at every painting of a cell, so it has to be quick and
    // must not change the grid.
    BordesCelda(QAbstractItemDelegate* propio, Pregunta pregunta, QObject* padre)
        : QAbstractItemDelegate(padre), propio_(propio), pregunta_(std::move(pregunta)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cell goes first, since its background would otherwise cover the lines.
        propio_->paint(painter, option, index);
        QPen pluma;
        Qt::Edges bordes;
        // Pen and edges start at their defaults; a question that leaves the edges empty ends the
        // work here.
        pregunta_(index.row(), index.column(), pluma, bordes);
        if (!bordes) return;
        // One painter serves many cells, so the pen is put back afterwards, or the next cells
        // would be drawn with it.
        painter->save();
        painter->setPen(pluma);
        const QRect r = option.rect;
        // Half the pen's width moves the lines inside the cell. For a pen of 2 and a cell 30 high
        // from y = 100, bottom() is 129 and the lines go to y = 101 and y = 129, covering pixels
        // 100 to 101 and 128 to 129, so no neighbour is painted over.
        const int medio = pluma.width() / 2;
        if (bordes & Qt::TopEdge) painter->drawLine(r.left(), r.top() + medio, r.right(), r.top() + medio);
        if (bordes & Qt::BottomEdge)
            painter->drawLine(r.left(), r.bottom() - medio + 1, r.right(), r.bottom() - medio + 1);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Sizes stay those of the grid's own delegate; the lines take no extra room.
        return propio_->sizeHint(option, index);
    }

private:
    QAbstractItemDelegate* propio_;
    Pregunta pregunta_;
};

}  // namespace

// Builds the buttons, the box and the grid, then ties their events to the form. The grid is left
// without debts; CargarResumenDeudas fills it when the page is opened or the box is clicked.
void MainFormDebts::CrearPaginaResumenDeudas(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    auto* arriba = new QHBoxLayout;
    ButtonOpDeudasAnadir = new TButton(pagina, "ButtonOpDeudasAnadir", "Add a debt");
    ButtonOpDeudasAnadir->setIcon(platform::StandardIcon(QStyle::SP_FileIcon));
    ButtonOpDeudasAnadir->setMinimumHeight(36);
    ButtonOpDeudasEditar = new TButton(pagina, "ButtonOpDeudasEditar", "Edit the debt");
    ButtonOpDeudasEditar->setIcon(platform::StandardIcon(QStyle::SP_FileDialogDetailedView));
    ButtonOpDeudasEditar->setMinimumHeight(36);
    CheckBoxOpDeudasMostrarFin = new TCheckBox(pagina, "CheckBoxOpDeudasMostrarFin", "Show finished?");
    arriba->addWidget(ButtonOpDeudasAnadir);
    arriba->addWidget(ButtonOpDeudasEditar);
    arriba->addSpacing(20);
    arriba->addWidget(CheckBoxOpDeudasMostrarFin);
    arriba->addStretch(1);
    raiz->addLayout(arriba);

    GridOpMenuDeudasResumen = new TAdvStringGrid(pagina, "GridOpMenuDeudasResumen", kColumnasResumenDeudas, 2);
    raiz->addWidget(GridOpMenuDeudasResumen, 1);
    auto* grid = GridOpMenuDeudasResumen;
    // The present delegate is read before the new one takes its place, so BordesCelda wraps the
    // grid's own painter and not itself. Qt neither deletes the old delegate nor takes over the
    // new one, hence the grid as its parent.
    grid->setItemDelegate(new BordesCelda(
        grid->itemDelegate(),
        [this, grid](int fila, int columna, QPen& pluma, Qt::Edges& bordes) {
            GridOpMenuDeudasResumenGetCellBorder(grid, fila, columna, pluma, bordes);
        },
        grid));
    grid->OnClickCell = [this](QObject* s, int, int) { GridOpMenuDeudasResumenClick(s); };
    // A double click is taken from Qt's own signal; its row and column are dropped, as the handler
    // only presses Edit.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked,
                     [this, grid](int, int) { GridOpMenuDeudasResumenDblClick(grid); });
    grid->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridOpMenuDeudasResumenGetCellColor(s, r, c, b, f, fc);
    };
    grid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridOpMenuDeudasResumenGetAlignment(s, r, c, h, v);
    };
    // The wrap event gives the column first and the handler expects it so; swapping them to match
    // the events above would test the wrong cell.
    grid->OnGetWordWrap = [this](QObject* s, int c, int r, bool& w) { GridOpMenuDeudasResumenGetWordWrap(s, c, r, w); };

    ButtonOpDeudasAnadir->OnClick = [this](QObject* s) { ButtonOpDeudasAnadirClick(s); };
    ButtonOpDeudasEditar->OnClick = [this](QObject* s) { ButtonOpDeudasEditarClick(s); };
    CheckBoxOpDeudasMostrarFin->OnClick = [this](QObject* s) { CheckBoxOpDeudasMostrarFinClick(s); };
}
