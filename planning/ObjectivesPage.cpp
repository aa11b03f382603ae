// The form design of the objectives page: its ribbon button, the summary of
// the account's objectives and the editor of one objective with its two
// filters. The design captions are English; the language's texts replace them.
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "planning/MainFormObjectives.h"
#include "planning/PageParts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Builds the objectives pages once and wires their controls to the form's handlers. The outer page
// holds a pager of its own with a summary page and an editor page, each filled by its own method,
// and a ribbon button on the operations page is the way in. The controls are kept in the form's
// fields, so these methods must run before any code that uses those fields. The lambdas do almost
// nothing themselves: they forward each event to a method of this form or, for a few shared
// behaviours, to the main window.
void MainFormObjectives::CrearPaginasObjetivos() {
    PaginaObjetivos = PagerMenu->AddPage("PaginaObjetivos", "Objectives");
    PagerObjetivos = new TPager(PaginaObjetivos, "PagerObjetivos");
    PaginaObjetivos->Layout()->addWidget(PagerObjetivos, 1);
    PaginaObjetivosResumen = PagerObjetivos->AddPage("PaginaObjetivosResumen", "Objectives");
    CrearPaginaResumenObjetivos(PaginaObjetivosResumen);
    PaginaObjetivosAnadirEditar = PagerObjetivos->AddPage("PaginaObjetivosAnadirEditar", "Objective");
    CrearPaginaEditorObjetivo(PaginaObjetivosAnadirEditar);

    // A picture and a hint: the ribbon band has no room for another caption.
    ButtonOperacionesObjetivos = new TButton(PaginaOperaciones, "ButtonOperacionesObjetivos");
    // ImageListIconosPetit is read here, so it must already be set; without it, or without the
    // picture in the catalogue, the button shows "%" instead.
    PonerIconoCatalogo(ButtonOperacionesObjetivos, ImageListIconosPetit, "icono_porc", "%");
    // As narrow as the band's other picture buttons: the band is full.
    ButtonOperacionesObjetivos->setIconSize(QSize(22, 22));
    ButtonOperacionesObjetivos->setFixedWidth(28);
    ButtonOperacionesObjetivos->setToolTip("Savings goals");
    PaginaOperaciones->AddToToolbar(ButtonOperacionesObjetivos);
    ButtonOperacionesObjetivos->OnClick = [this](QObject* s) { ButtonOperacionesObjetivosClick(s); };
}

// Lays out a title row with the two buttons above the grid. The grid gets no rows of data here,
// only its look and its callbacks, which are asked for alignment, colours and wrapping as cells
// are drawn.
void MainFormObjectives::CrearPaginaResumenObjetivos(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    auto* cabecera = new QHBoxLayout;
    LabelObjetivosTitulo = new TLabel(pagina, "LabelObjetivosTitulo", "Savings goals");
    LabelObjetivosTitulo->setFont(FuenteNegrita(LabelObjetivosTitulo->font(), 20));
    BotonObjetivosAnadir = BotonConIcono(pagina, "BotonObjetivosAnadir", "Add goal", QStyle::SP_FileDialogNewFolder, 170);
    BotonObjetivosEditar = BotonConIcono(pagina, "BotonObjetivosEditar", "Edit goal", QStyle::SP_FileDialogDetailedView, 170);
    cabecera->addWidget(LabelObjetivosTitulo);
    // The stretch takes the spare width, which keeps the title on the left and both buttons on the
    // right.
    cabecera->addStretch(1);
    cabecera->addWidget(BotonObjetivosAnadir);
    cabecera->addWidget(BotonObjetivosEditar);
    raiz->addLayout(cabecera);

    // The local name is an alias of the field, so the settings below act on the grid the rest of
    // the form uses.
    auto* grid = GridObjetivosResumen = new TAdvStringGrid(pagina, "GridObjetivosResumen", 4, 2);
    grid->setShowGrid(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    // A selected row keeps its coloured figures readable on a light band.
    QPalette p = grid->palette();
    // Only the highlight colour changes in this copy of the palette; it has no effect until
    // setPalette hands the copy back.
    p.setColor(QPalette::Highlight, QColor(0xDC, 0xE8, 0xF6));
    grid->setPalette(p);
    raiz->addWidget(grid, 1);

    // This callback and the colour one receive the row before the column, while the word wrap
    // callback below receives the column first. Swapping them would still compile, since both are
    // int.
    grid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridObjetivosResumenGetAlignment(s, r, c, h, v);
    };
    grid->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridObjetivosResumenGetCellColor(s, r, c, b, f, fc);
    };
    // The budget summary's word wrap (long texts of column 1), and the
    // names, which would otherwise be cut at the column's width.
    grid->OnGetWordWrap = [](QObject* s, int c, int r, bool& wrap) {
        auto* g = dynamic_cast<TAdvStringGrid*>(s);
        // Row 0, the header, never wraps. Column 0 always does below it, and column 1 only beyond
        // 25 characters: a text of 25 stays on one line and one of 26 wraps. The length is taken
        // from the QString, so an accented letter that fills two bytes in UTF-8 counts once.
        wrap = g && r > 0 && (c == 0 || (c == 1 && QString::fromStdString(g->Cell(c, r)).size() > 25));
    };
    grid->OnClickCell = [this](QObject* s, int, int) { GridObjetivosResumenClick(s); };
    // The double click comes from the Qt signal, which carries no sender argument, so the grid is
    // captured and passed in its place.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked,
                     [this, grid](int, int) { GridObjetivosResumenDblClick(grid); });
    BotonObjetivosAnadir->OnClick = [this](QObject* s) { BotonObjetivosAnadirClick(s); };
    BotonObjetivosEditar->OnClick = [this](QObject* s) { BotonObjetivosEditarClick(s); };
}

// Fills the editor from top to bottom: the title, the columns with the record's box and the
// filters, then the action buttons. The grid of fields uses row 0 for the name, 1 for the amount,
// 2 and 3 for the dates and 4 for the information text, so a new field needs a free row and the
// later ones moved down.
void MainFormObjectives::CrearPaginaEditorObjetivo(TPage* pagina) {
    const MarcoEditor marco = CrearMarcoEditor(pagina, "LabelObjetivoEditorTitulo", "Savings goal", "GroupBoxObjetivoDatos",
                                               "LabelOpObjNombre", EditOpObjNombre, "EditOpObjNombre");
    TGroupBox* datos = marco.datos;
    QGridLayout* g = marco.campos;
    // Row 1 spreads over four columns: label, amount, currency and calculator. The strings in
    // braces follow the order of the fields of NombresImporte.
    CrearFilaImporte(g, 1,
                     {"LabelOpObjCantidad", "Target amount", "EditOpObjCantidad", "LabelOpObjMoneda",
                      "BotonOpObjCalculadora"},
                     ImageListIconosPetit, EditOpObjCantidad, LabelOpObjMoneda, BotonOpObjCalculadora);

    g->addWidget(EtiquetaCampo(datos, "LabelOpObjFechaIni", "Start date"), 2, 0);
    DTOpObjAnadirFechaIni = new TDateTimePicker(datos, "DTOpObjAnadirFechaIni");
    DTOpObjAnadirFechaIni->setMinimumWidth(140);
    g->addWidget(DTOpObjAnadirFechaIni, 2, 1, Qt::AlignLeft);
    g->addWidget(EtiquetaCampo(datos, "LabelOpObjFechaFin", "End date"), 3, 0);
    DTOpObjAnadirFechaFin = new TDateTimePicker(datos, "DTOpObjAnadirFechaFin");
    DTOpObjAnadirFechaFin->setMinimumWidth(140);
    g->addWidget(DTOpObjAnadirFechaFin, 3, 1, Qt::AlignLeft);

    LabelOpObjetivosAnadirInfo = new TLabel(datos, "LabelOpObjetivosAnadirInfo");
    LabelOpObjetivosAnadirInfo->setFont(FuenteNegrita(LabelOpObjetivosAnadirInfo->font(), 15));
    LabelOpObjetivosAnadirInfo->setStyleSheet("color: #1565C0;");
    LabelOpObjetivosAnadirInfo->setWordWrap(true);
    // Spans all four columns, so the wrapped text can use the full width of the box.
    g->addWidget(LabelOpObjetivosAnadirInfo, 4, 0, 1, 4);
    // Row 5 stays empty and takes the spare height, which keeps the fields together at the top.
    g->setRowStretch(5, 1);
    // The id of the objective being edited; never shown.
    LabelOpObjAnadirIdSel = new TLabel(datos, "LabelOpObjAnadirIdSel");
    LabelOpObjAnadirIdSel->hide();
    // CrearMarcoEditor leaves the box out of the columns, so it is added here, before the filters,
    // to stand on the left. Both sides get stretch 1 and share the width equally.
    marco.columnas->addWidget(datos, 1);

    // The two filters on the right, each a small grid and its button.
    auto* filtros = new QVBoxLayout;
    CrearCajaFiltro(pagina, filtros, "GroupBoxObjFiltroCats", "Categories", GridObjFiltroCats, "GridObjFiltroCats",
                    ButtonObjAnadirFiltroCats, "ButtonObjAnadirFiltroCats");
    CrearCajaFiltro(pagina, filtros, "GroupBoxObjFiltroCue", "Accounts", GridObjFiltroCue, "GridObjFiltroCue",
                    ButtonObjAnadirFiltroCue, "ButtonObjAnadirFiltroCue");
    marco.columnas->addLayout(filtros, 1);
    // The columns have no place on the page until this call. It must come after the title and
    // before the row of actions, because the page's layout stacks them in the order they are
    // added.
    pagina->Layout()->addLayout(marco.columnas, 1);

    CrearFilaAcciones(pagina, ButtonOpObjAnadirBorrar, "ButtonOpObjAnadirBorrar", ButtonOpObjAnadirValidar,
                      "ButtonOpObjAnadirValidar", "Save the goal", ButtonOpObjAnadirVolver, "ButtonOpObjAnadirVolver");

    // Shares the main window's key handler for amounts. The key goes by reference, so that handler
    // can change it; when Ventana() gives nothing, the key stays as typed.
    EditOpObjCantidad->OnKeyPress = [this](QObject* s, char32_t& k) {
        if (TMainForm* v = Ventana()) v->EditIngrGastCantidadKeyPress(s, k);
    };
    BindKeyUp(EditOpObjCantidad, [this](QObject* s) { EditOpObjCantidadKeyUp(s); });
    // Both date pickers use the handlers named after the start date, so those run for a change of
    // either date and can tell them apart only by the sender.
    for (TDateTimePicker* p : {DTOpObjAnadirFechaIni, DTOpObjAnadirFechaFin}) {
        p->OnCloseUp = [this](QObject* s) { DTOpObjAnadirFechaIniCloseUp(s); };
        BindKeyUp(p, [this](QObject* s) { DTOpObjAnadirFechaIniKeyUp(s); });
    }
    // Alignment is borrowed from the budget editor's category grid, so a change there shows here
    // too; the colours come from this form's own handler.
    GridObjFiltroCats->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        if (TMainForm* w = Ventana()) w->GridPresFiltroCategoriesGetAlignment(s, r, c, h, v);
    };
    GridObjFiltroCats->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridObjFiltroCatsGetCellColor(s, r, c, b, f, fc);
    };
    // The accounts grid sets only its alignment, again shared with the budget editor, and has no
    // colour handler.
    GridObjFiltroCue->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        if (TMainForm* w = Ventana()) w->GridPresFiltroCuentasGetAlignment(s, r, c, h, v);
    };
    BotonOpObjCalculadora->OnClick = [this](QObject* s) { BotonOpObjCalculadoraClick(s); };
    ButtonObjAnadirFiltroCats->OnClick = [this](QObject* s) { ButtonObjAnadirFiltroCatsClick(s); };
    ButtonObjAnadirFiltroCue->OnClick = [this](QObject* s) { ButtonObjAnadirFiltroCueClick(s); };
    ButtonOpObjAnadirValidar->OnClick = [this](QObject* s) { ButtonOpObjAnadirValidarClick(s); };
    ButtonOpObjAnadirBorrar->OnClick = [this](QObject* s) { ButtonOpObjAnadirBorrarClick(s); };
    ButtonOpObjAnadirVolver->OnClick = [this](QObject* s) { ButtonOpObjAnadirVolverClick(s); };
}
