// The form design of the budgets page: the summary with its month calendar
// and the editor of one budget with its two filters. The design captions are
// English; the language's texts replace them.
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "planning/BudgetPictures.h"
#include "planning/MainFormPlanning.h"
#include "planning/PageParts.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// A selected row keeps its coloured text readable on a light band.
void SeleccionClara(TAdvStringGrid* grid) {
    // Works on a copy of the palette, so nothing changes until it is set back. Highlighted text
    // takes the normal text colour in place of the style's usual one, which may be too pale for
    // this band.
    QPalette p = grid->palette();
    p.setColor(QPalette::Highlight, QColor(0xDC, 0xE8, 0xF6));
    p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    grid->setPalette(p);
}

}  // namespace

// Creates the summary's controls, lays them out and ties their events to this form. It must run
// before CargarResumenPresupuestos, which uses the grid, the calendar, the date label and the
// picture list without testing them. The rows and the date are filled in there, not here.
void MainFormPlanning::CrearPaginaResumenPresupuestos(TPage* pagina) {
    ImageListIconosPresupuestos = new TImageList(pagina, "ImageListIconosPresupuestos", 32, 32);
    // The order of the pictures is the order of the period codes: the summary asks for the picture
    // whose index is the digit in pres_tipo, so type 2 shows the third one added.
    for (const QPixmap& p : ImagenesTiposPresupuesto()) ImageListIconosPresupuestos->Add(p);

    // The title and the date shown, with the buttons on the right; the
    // grid takes the width the calendar leaves.
    QVBoxLayout* raiz = pagina->Layout();
    auto* cabecera = new QHBoxLayout;
    auto* titulo = new TLabel(pagina, "LabelPresupuestosTitulo", "Budgets");
    titulo->setFont(FuenteNegrita(titulo->font(), 20));
    LabelOpPresFechaVisual = new TLabel(pagina, "LabelOpPresFechaVisual");
    LabelOpPresFechaVisual->setFont(FuenteNegrita(LabelOpPresFechaVisual->font(), 16));
    LabelOpPresFechaVisual->setStyleSheet("color: #1565C0;");
    ButtonPresupuestosAnadir = BotonConIcono(pagina, "ButtonPresupuestosAnadir", "Add budget", QStyle::SP_FileDialogNewFolder, 170);
    ButtonPresupuestosEditar = BotonConIcono(pagina, "ButtonPresupuestosEditar", "Edit budget", QStyle::SP_FileDialogDetailedView, 170);
    cabecera->addWidget(titulo);
    cabecera->addSpacing(24);
    cabecera->addWidget(LabelOpPresFechaVisual);
    // The stretch takes all the spare width, which keeps the title and date at the left and the
    // four buttons at the right.
    cabecera->addStretch(1);
    cabecera->addWidget(ButtonPresupuestosAnadir);
    cabecera->addWidget(ButtonPresupuestosEditar);
    ButtonPresResumenConvertir =
        BotonConIcono(pagina, "ButtonPresResumenConvertir", "Spreadsheet", QStyle::SP_DialogSaveButton, 0);
    ButtonPresResumenImprimir =
        BotonConIcono(pagina, "ButtonPresResumenImprimir", "Print", QStyle::SP_FileDialogContentsView, 0);
    cabecera->addWidget(ButtonPresResumenConvertir);
    cabecera->addWidget(ButtonPresResumenImprimir);
    raiz->addLayout(cabecera);

    auto* cuerpo = new QHBoxLayout;
    GridOpMenuPresupuestosResumen = new TAdvStringGrid(pagina, "GridOpMenuPresupuestosResumen", 4, 2);
    GridOpMenuPresupuestosResumen->setShowGrid(false);
    GridOpMenuPresupuestosResumen->horizontalHeader()->setStretchLastSection(true);
    SeleccionClara(GridOpMenuPresupuestosResumen);
    cuerpo->addWidget(GridOpMenuPresupuestosResumen, 1);
    MonthCalendarPresupuestos = new platform::TMonthCalendar(pagina, "MonthCalendarPresupuestos");
    MonthCalendarPresupuestos->setFixedSize(290, 230);
    cuerpo->addWidget(MonthCalendarPresupuestos, 0, Qt::AlignTop);
    raiz->addLayout(cuerpo, 1);

    auto* grid = GridOpMenuPresupuestosResumen;
    grid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridOpMenuPresupuestosResumenGetAlignment(s, r, c, h, v);
    };
    // Long names wrap in the name column, as on the other summary grids.
    grid->OnGetWordWrap = [](QObject* s, int c, int r, bool& wrap) {
        // This event gives the column before the row, the reverse of the alignment event above.
        // The length is counted on the QString, where an accented letter is one character and not
        // two UTF-8 bytes: a name of 25 characters stays on one line and one of 26 wraps.
        auto* g = dynamic_cast<TAdvStringGrid*>(s);
        wrap = g && c == 1 && QString::fromStdString(g->Cell(c, r)).size() > 25;
    };
    // The cell's position is dropped because the handler reads the grid's current row itself,
    // which also lets the loader call it after filling the grid.
    grid->OnClickCell = [this](QObject* s, int, int) { GridOpMenuPresupuestosResumenClick(s); };
    // A double click presses the edit button, so both ways into the editor run the same handler.
    // The lambda holds this, so the form must outlive the grid.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked,
                     [this, grid](int, int) { GridOpMenuPresupuestosResumenDblClick(grid); });
    // Picking a day stores it as the summary's date and loads the summary again for the periods
    // that contain it.
    MonthCalendarPresupuestos->OnClick = [this](QObject* s) { MonthCalendarPresupuestosClick(s); };
    ButtonPresupuestosAnadir->OnClick = [this](QObject* s) { ButtonPresupuestosAnadirClick(s); };
    ButtonPresupuestosEditar->OnClick = [this](QObject* s) { ButtonPresupuestosEditarClick(s); };
    ButtonPresResumenConvertir->OnClick = [this](QObject* s) { ButtonPresResumenConvertirClick(s); };
    ButtonPresResumenImprimir->OnClick = [this](QObject* s) { ButtonPresResumenImprimirClick(s); };
}

// Builds the editor in two columns, the budget's data and its filters, with the action buttons
// below. The helpers create several controls and hand them back through the member pointers passed
// to them, so the event wiring has to stay at the end.
void MainFormPlanning::CrearPaginaEditorPresupuesto(TPage* pagina) {
    // The budget itself on the left.
    const MarcoEditor marco = CrearMarcoEditor(pagina, "LabelPresupuestoEditorTitulo", "Budget", "GroupBoxPresupuestoDatos",
                                               "LabelOpPresupuestoNombre", EditOpPresupuestoNombre,
                                               "EditOpPresupuestoNombre");
    TGroupBox* datos = marco.datos;
    QGridLayout* g = marco.campos;

    // The grid rows are numbered by hand: the frame has already placed the name field, the fields
    // here take rows 1 to 6 and row 7 holds the spare height. A field put in between means
    // renumbering those below it.
    g->addWidget(EtiquetaCampo(datos, "LabelOpPresupuestoTipoPres", "Period"), 1, 0);
    // The list is created without entries; they have to be added before a period can be chosen.
    CBOpPresupuestoTipoPres = new TComboBox(datos, "CBOpPresupuestoTipoPres");
    CBOpPresupuestoTipoPres->setMinimumWidth(180);
    g->addWidget(CBOpPresupuestoTipoPres, 1, 1, 1, 3, Qt::AlignLeft);

    // Row 2 comes from the shared amount helper, which sets the edit, the currency label and the
    // calculator button used further down.
    CrearFilaImporte(g, 2,
                     {"LabelOpPresupuestoCantidad", "Amount", "EditOpPresupuestoCantidad", "LabelOpPresupuestoMoneda",
                      "ButtonPresCalculadora"},
                     ImageListIconosPetit, EditOpPresupuestoCantidad, LabelOpPresupuestoMoneda, ButtonPresCalculadora);

    CBOpPresupuestoAdvertir = new TCheckBox(datos, "CBOpPresupuestoAdvertir", "Warn me near the limit");
    g->addWidget(CBOpPresupuestoAdvertir, 3, 0, 1, 4);
    Label48 = EtiquetaCampo(datos, "Label48", "Warning limit (%)");
    g->addWidget(Label48, 4, 0);
    EditOpPresupuestosLimite = new TEdit(datos, "EditOpPresupuestosLimite");
    // Four characters leave room for 100 and for limits above it, up to 9999. The store takes
    // unsigned whole numbers only, so 7,5 is refused when the budget is saved, while an empty
    // percentage is stored as 100.
    EditOpPresupuestosLimite->setMaxLength(4);
    EditOpPresupuestosLimite->setAlignment(Qt::AlignRight);
    EditOpPresupuestosLimite->setMaximumWidth(80);
    g->addWidget(EditOpPresupuestosLimite, 4, 1, Qt::AlignLeft);

    CBOpPresupuestoAcumula = new TCheckBox(datos, "CBOpPresupuestoAcumula", "Cumulative");
    g->addWidget(CBOpPresupuestoAcumula, 5, 0, 1, 4);
    Label92 = EtiquetaCampo(datos, "Label92", "Accumulate from");
    g->addWidget(Label92, 6, 0);
    DTOpPresFechaAcumStarts = new TDateTimePicker(datos, "DTOpPresFechaAcumStarts");
    DTOpPresFechaAcumStarts->setMinimumWidth(140);
    g->addWidget(DTOpPresFechaAcumStarts, 6, 1, Qt::AlignLeft);
    // The empty last row takes the extra height, so the fields stay together at the top of the box
    // when the window grows.
    g->setRowStretch(7, 1);
    // The id of the budget being edited; never shown.
    LabelMenuPresupuestosAnadirIdSel = new TLabel(datos, "LabelMenuPresupuestosAnadirIdSel");
    LabelMenuPresupuestosAnadirIdSel->hide();
    // The data box and the filter column both have a stretch of 1 and share the width equally.
    marco.columnas->addWidget(datos, 1);

    // The two filters on the right, each a small grid and its button.
    auto* filtros = new QVBoxLayout;
    // Both filter boxes go into one vertical layout, categories above accounts; each call sets the
    // grid and the button members that are wired below.
    CrearCajaFiltro(pagina, filtros, "GroupBoxPresFiltroCategorias", "Categories", GridPresFiltroCategories,
                    "GridPresFiltroCategories", ButtonOpPresFiltroCategorias, "ButtonOpPresFiltroCategorias");
    CrearCajaFiltro(pagina, filtros, "GroupBoxPresFiltroCuentas", "Accounts", GridPresFiltroCuentas,
                    "GridPresFiltroCuentas", ButtonOpPresFiltroCuentas, "ButtonOpPresFiltroCuentas");
    marco.columnas->addLayout(filtros, 1);
    pagina->Layout()->addLayout(marco.columnas, 1);

    CrearFilaAcciones(pagina, ButtonOpPresupuestosEliminar, "ButtonOpPresupuestosEliminar", ButtonOpPresupuestosValidar,
                      "ButtonOpPresupuestosValidar", "Save the budget", ButtonOpPresupuestoAtras,
                      "ButtonOpPresupuestoAtras");

    // The amount and the percentage take the movement page's key filter.
    for (TEdit* e : {EditOpPresupuestoCantidad, EditOpPresupuestosLimite})
        e->OnKeyPress = [this](QObject* s, char32_t& k) {
            // The main window is looked up at each key press, not when the page is built, so the
            // page can be created before it; without a window the key passes unfiltered. The key
            // travels by reference, which lets the filter change it.
            if (TMainForm* v = VentanaPrincipal()) v->EditIngrGastCantidadKeyPress(s, k);
        };
    CBOpPresupuestoTipoPres->OnKeyPress = [this](QObject* s, char32_t& k) { CBOpPresupuestoTipoPresKeyPress(s, k); };
    CBOpPresupuestoAdvertir->OnClick = [this](QObject* s) { CBOpPresupuestoAdvertirClick(s); };
    CBOpPresupuestoAcumula->OnClick = [this](QObject* s) { CBOpPresupuestoAcumulaClick(s); };
    GridPresFiltroCategories->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridPresFiltroCategoriesGetAlignment(s, r, c, h, v);
    };
    // Only the categories grid has a cell colour handler; the accounts grid keeps its default
    // colours.
    GridPresFiltroCategories->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridPresFiltroCategoriesGetCellColor(s, r, c, b, f, fc);
    };
    GridPresFiltroCuentas->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridPresFiltroCuentasGetAlignment(s, r, c, h, v);
    };
    ButtonPresCalculadora->OnClick = [this](QObject* s) { ButtonPresCalculadoraClick(s); };
    ButtonOpPresFiltroCategorias->OnClick = [this](QObject* s) { ButtonOpPresFiltroCategoriasClick(s); };
    ButtonOpPresFiltroCuentas->OnClick = [this](QObject* s) { ButtonOpPresFiltroCuentasClick(s); };
    ButtonOpPresupuestosValidar->OnClick = [this](QObject* s) { ButtonOpPresupuestosValidarClick(s); };
    ButtonOpPresupuestosEliminar->OnClick = [this](QObject* s) { ButtonOpPresupuestosEliminarClick(s); };
    ButtonOpPresupuestoAtras->OnClick = [this](QObject* s) { ButtonOpPresupuestoAtrasClick(s); };
}
