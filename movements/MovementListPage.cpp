// The form design of the movement list page: the period pickers, the order,
// add, edit and transfer buttons, the report buttons and the list grid.
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// Gives the page's buttons one look: a 22-pixel icon in a button at least 34 pixels high, so their
// row stays even. The handler is left to the caller, which sets OnClick on the returned button.
TButton* BotonLista(QWidget* padre, const std::string& nombre, QStyle::StandardPixmap imagen,
                    const std::string& texto) {
    auto* b = new TButton(padre, nombre, texto);
    b->setIcon(platform::StandardIcon(imagen));
    b->setIconSize(QSize(22, 22));
    b->setMinimumHeight(34);
    return b;
}

}  // namespace

// Makes the controls first, lays them out, and wires the handlers last, because the wiring goes
// through the member pointers assigned here. It has to run before ButtonMenuOpIngrGastAtrasClick
// can reload the list, since that reads both date pickers and fills the grid made here.
void MainFormMovements::CrearPaginaListaMovimientos(TPage* pagina) {
    // The period and the order on the left, what can be done on the right.
    auto* barra = new QHBoxLayout;
    auto* etiquetaIni = new TLabel(pagina, "LabelGastIngrResumenFechaIni", "Start date:");
    DTOpGastIngrResumenFechaIni = new TDateTimePicker(pagina, "DTOpGastIngrResumenFechaIni");
    auto* etiquetaFin = new TLabel(pagina, "LabelGastIngrResumenFechaFin", "End date:");
    DTOpGastIngrResumenFechaFin = new TDateTimePicker(pagina, "DTOpGastIngrResumenFechaFin");
    ButtonGastIngrOpCambiarOrden =
        BotonLista(pagina, "ButtonGastIngrOpCambiarOrden", QStyle::SP_ArrowDown, "Change order");
    ButtonMenuGastIngrAnadir = BotonLista(pagina, "ButtonMenuGastIngrAnadir", QStyle::SP_FileIcon, "New");
    ButtonMenuGastIngrEditar =
        BotonLista(pagina, "ButtonMenuGastIngrEditar", QStyle::SP_FileDialogDetailedView, "Edit");
    ButtonOpGastIngrTransferencia =
        BotonLista(pagina, "ButtonOpGastIngrTransferencia", QStyle::SP_CommandLink, "Transfer");
    // The list to the spreadsheet file or the printer; the reports' part of
    // the window answers them and keeps them.
    auto* hoja = BotonLista(pagina, "ButtonGastIngrResumenConvExcel", QStyle::SP_DialogSaveButton, "Spreadsheet");
    auto* imprimir = BotonLista(pagina, "ButtonGastIngrResumenImprimir", QStyle::SP_FileDialogContentsView, "Print");
    // Both lambdas capture nothing and read MainForm at the moment of the click. The main window
    // need not be set while this page is being built, but it must be by the time either button is
    // pressed.
    hoja->OnClick = [](QObject* s) { MainForm->ButtonGastIngrResumenConvExcelClick(s); };
    imprimir->OnClick = [](QObject* s) { MainForm->ButtonGastIngrResumenImprimirClick(s); };
    barra->addWidget(etiquetaIni);
    barra->addWidget(DTOpGastIngrResumenFechaIni);
    barra->addSpacing(8);
    barra->addWidget(etiquetaFin);
    barra->addWidget(DTOpGastIngrResumenFechaFin);
    barra->addSpacing(8);
    barra->addWidget(ButtonGastIngrOpCambiarOrden);
    // The stretch takes the spare width, so whatever is added after it is pushed to the right
    // edge.
    barra->addStretch(1);
    for (TButton* b : {ButtonMenuGastIngrAnadir, ButtonMenuGastIngrEditar, ButtonOpGastIngrTransferencia, hoja, imprimir})
        barra->addWidget(b);
    // The bar was made without a parent; addLayout hands it to the page's layout, which owns it
    // from here on.
    pagina->Layout()->addLayout(barra);

    // Read-only, one cell selected at a time, columns and rows resizable by
    // the user; the icons are the small ones.
    GridMenuGastIngrResumen = new TAdvStringGrid(pagina, "GridMenuGastIngrResumen", 5, 3);
    GridMenuGastIngrResumen->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridMenuGastIngrResumen->setSelectionMode(QAbstractItemView::SingleSelection);
    GridMenuGastIngrResumen->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GridMenuGastIngrResumen->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GridMenuGastIngrResumen->setIconSize(QSize(32, 32));
    // The same 3 as kFilasFijasMovimientos, just as the 5 columns above match
    // kColumnasMovimientos: rows 0 to 2 are fixed and the first movement goes in row 3. The
    // figures are written out here, so a change to either side must be made in both.
    GridMenuGastIngrResumen->SetFixedRows(3);
    // With stretch 1 against the bar's 0, the grid takes the height the bar leaves.
    pagina->Layout()->addWidget(GridMenuGastIngrResumen, 1);

    // Both pickers share the start date's two handlers, so a change to either handler affects the
    // end date as well.
    for (TDateTimePicker* p : {DTOpGastIngrResumenFechaIni, DTOpGastIngrResumenFechaFin}) {
        p->OnCloseUp = [this](QObject* s) { DTOpGastIngrResumenFechaIniCloseUp(s); };
        BindKeyUp(p, [this](QObject* s) { DTOpGastIngrResumenFechaIniKeyUp(s); });
    }
    ButtonGastIngrOpCambiarOrden->OnClick = [this](QObject* s) { ButtonGastIngrOpCambiarOrdenClick(s); };
    // The editor's own file answers these two.
    ButtonMenuGastIngrAnadir->OnClick = [this](QObject* s) { ButtonMenuGastIngrAnadirClick(s); };
    ButtonMenuGastIngrEditar->OnClick = [this](QObject* s) { ButtonMenuGastIngrEditarClick(s); };
    TAdvStringGrid* grid = GridMenuGastIngrResumen;
    grid->OnClickCell = [this](QObject* s, int, int) { GridMenuGastIngrResumenClick(s); };
    // This Qt signal carries just the row and column, so the lambda captures the grid to pass it
    // on as the sender. The connection has no context object and lasts as long as the grid, so the
    // form must not go before it.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked,
                     [this, grid](int, int) { GridMenuGastIngrResumenDblClick(grid); });
    // The handler answers through the references h and v.
    grid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridMenuGastIngrResumenGetAlignment(s, r, c, h, v);
    };
    grid->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridMenuGastIngrResumenGetCellColor(s, r, c, b, f, fc);
    };
    // Column comes before row here, unlike the two callbacks above: row 4, column 1 arrives as (1,
    // 4), not (4, 1).
    grid->OnGetWordWrap = [this](QObject* s, int c, int r, bool& w) { GridMenuGastIngrResumenGetWordWrap(s, c, r, w); };
}
