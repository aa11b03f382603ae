// The form design of the search's filter and results pages, and the binding
// of their handlers. The design captions are English; the language's texts
// replace them.
#include <QAbstractItemView>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "reports/MainFormReports.h"

using namespace platform;

namespace {

// Builds the search's two pages as Qt widgets and connects them to their handlers.
// CrearPaginasBusqueda works from top to bottom: it creates the controls and stores them in
// members, lays them out, and binds the handlers last, when all the pointers are set. The helpers
// return plain pointers that need no delete, as each widget belongs to the parent it is given. The
// names passed at creation are the ones the text table uses to replace the English captions. In
// use, control goes from the search button to the results page and returns through the back
// button.
TButton* Boton(QWidget* padre, const char* nombre, const char* texto, QStyle::StandardPixmap icono, int ancho) {
    auto* b = new TButton(padre, nombre, texto);
    b->setIcon(platform::StandardIcon(icono));
    b->setIconSize(QSize(20, 20));
    b->setMinimumSize(ancho, 36);
    return b;
}

// Makes a page heading. The label's font is copied, changed and set again, so family and other
// traits stay as they were; the size is in pixels, not points, and does not follow the screen's
// font resolution.
TLabel* Titulo(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new TLabel(padre, nombre, texto);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(18);
    l->setFont(f);
    return l;
}

// The amount bounds take digits and either decimal separator from the
// keyboard; the number as a whole is checked when the search runs.
void SoloImporte(QObject*, char32_t& key) {
    // Codes 8 and 127 are backspace and delete, let through so that a bound can be corrected. Any
    // other key becomes 0: "a" (97) is refused, and so is a minus sign, while a second separator
    // as in "1.2,3" passes here and is left to the check of the whole number.
    const bool pasa = (key >= U'0' && key <= U'9') || key == U'.' || key == U',' || key == 8 || key == 127;
    if (!pasa) key = 0;
}

}  // namespace

// Needs PaginaBusquedaFiltros and PaginaBusquedaResultados to exist with their layouts. It is
// meant to run once: another call would create a second set of controls and point the members at
// those.
void MainFormReports::CrearPaginasBusqueda() {
    // The filters: the days and the values on the left, the categories on
    // the right, what can be done along the bottom.
    TPage* filtros = PaginaBusquedaFiltros;
    filtros->Layout()->setContentsMargins(16, 12, 16, 12);
    filtros->Layout()->setSpacing(10);
    filtros->Layout()->addWidget(Titulo(filtros, "LabelBuscarTitulo", "Movement search"));

    auto* columnas = new QHBoxLayout;
    columnas->setSpacing(24);
    auto* valores = new TGroupBox(filtros, "GroupBoxBuscarFiltros", "Filters");
    auto* rejilla = new QGridLayout(valores);
    rejilla->setHorizontalSpacing(12);
    rejilla->setVerticalSpacing(10);
    // Qt's Tab key visits widgets in the order they were created, so these eight lines follow the
    // order of the rows below; a field added in the middle belongs in the middle in both places.
    DTPicketOpBuscarFechaIni = new TDateTimePicker(valores, "DTPicketOpBuscarFechaIni");
    DTPicketOpBuscarFechaFin = new TDateTimePicker(valores, "DTPicketOpBuscarFechaFin");
    EditBuscarFiltrCantMinima = new TEdit(valores, "EditBuscarFiltrCantMinima");
    EditBuscarFiltrCantMaxima = new TEdit(valores, "EditBuscarFiltrCantMaxima");
    EditBuscarFiltroNombreContiene = new TEdit(valores, "EditBuscarFiltroNombreContiene");
    EditBuscarFiltroNotasContiene = new TEdit(valores, "EditBuscarFiltroNotasContiene");
    CBBuscarFiltroTipo = new TComboBox(valores, "CBBuscarFiltroTipo");
    CBBuscarFiltroTieneFoto = new TComboBox(valores, "CBBuscarFiltroTieneFoto");
    struct Fila {
        const char* etiqueta;
        const char* texto;
        QWidget* control;
    };
    // The array copies the control pointers as they are now, so the controls must be created above
    // it. The position in the array is the row on the page.
    const Fila filas[] = {
        {"LabelBuscarFechaIni", "Start date", DTPicketOpBuscarFechaIni},
        {"LabelBuscarFechaFin", "End date", DTPicketOpBuscarFechaFin},
        {"LabelBuscarCantMinima", "Minimum amount", EditBuscarFiltrCantMinima},
        {"LabelBuscarCantMaxima", "Maximum amount", EditBuscarFiltrCantMaxima},
        {"LabelBuscarNombre", "Name contains", EditBuscarFiltroNombreContiene},
        {"LabelBuscarNotas", "Notes contain", EditBuscarFiltroNotasContiene},
        {"LabelBuscarTipo", "Type", CBBuscarFiltroTipo},
        {"LabelBuscarFoto", "Has a photo", CBBuscarFiltroTieneFoto},
    };
    int r = 0;
    for (const Fila& f : filas) {
        auto* etiqueta = new TLabel(valores, f.etiqueta, f.texto);
        etiqueta->setMinimumWidth(140);
        f.control->setMinimumSize(220, 30);
        rejilla->addWidget(etiqueta, r, 0);
        rejilla->addWidget(f.control, r, 1);
        ++r;
    }
    // After the loop r is 8, one past the last field (rows 0 to 7). That empty row takes all the
    // spare height, which keeps the fields together at the top.
    rejilla->setRowStretch(r, 1);
    for (TEdit* e : {EditBuscarFiltroNombreContiene, EditBuscarFiltroNotasContiene}) e->setMaxLength(30);
    for (TEdit* e : {EditBuscarFiltrCantMinima, EditBuscarFiltrCantMaxima}) e->OnKeyPress = SoloImporte;
    columnas->addWidget(valores);

    auto* categorias = new TGroupBox(filtros, "GroupBoxBuscarCategorias", "Categories");
    auto* caja = new QVBoxLayout(categorias);
    GridBuscarFiltrCats = new TAdvStringGrid(categorias, "GridBuscarFiltrCats", 2, 2);
    GridBuscarFiltrCats->setMinimumWidth(380);
    GridBuscarFiltrCats->setShowGrid(false);
    // This grid only displays the filter: nothing in it can be selected, and changes go through
    // the button beneath it.
    GridBuscarFiltrCats->setSelectionMode(QAbstractItemView::NoSelection);
    GridBuscarFiltrCats->horizontalHeader()->setStretchLastSection(true);
    GridBuscarFiltrCats->setIconSize(QSize(32, 32));
    caja->addWidget(GridBuscarFiltrCats, 1);
    ButtonBuscarFiltroCategorias = Boton(categorias, "ButtonBuscarFiltroCategorias", "Edit filter",
                                         QStyle::SP_FileDialogContentsView, 140);
    caja->addWidget(ButtonBuscarFiltroCategorias, 0, Qt::AlignRight);
    // The categories have stretch 1 and the values box none, so extra width goes to the
    // categories.
    columnas->addWidget(categorias, 1);
    filtros->Layout()->addLayout(columnas, 1);

    auto* acciones = new QHBoxLayout;
    ButtonOpBuscarPlantilla =
        Boton(filtros, "ButtonOpBuscarPlantilla", "Templates", QStyle::SP_FileDialogListView, 140);
    ButtonOpBuscarLimpiar =
        Boton(filtros, "ButtonOpBuscarLimpiar", "Clear the filters", QStyle::SP_DialogResetButton, 160);
    ButtonBuscarRealizarBusqueda =
        Boton(filtros, "ButtonBuscarRealizarBusqueda", "Search", QStyle::SP_FileDialogContentsView, 160);
    QFont negrita = ButtonBuscarRealizarBusqueda->font();
    negrita.setBold(true);
    ButtonBuscarRealizarBusqueda->setFont(negrita);
    ButtonBuscarRealizarBusqueda->setDefault(true);
    acciones->addWidget(ButtonOpBuscarPlantilla);
    acciones->addWidget(ButtonOpBuscarLimpiar);
    // The stretch separates the two groups: templates and clearing stay on the left, the search
    // button at the right edge.
    acciones->addStretch(1);
    acciones->addWidget(ButtonBuscarRealizarBusqueda);
    filtros->Layout()->addLayout(acciones);

    // The results: back to the filters, the report buttons, the grid.
    TPage* resultados = PaginaBusquedaResultados;
    resultados->Layout()->setContentsMargins(8, 8, 8, 8);
    auto* barra = new QHBoxLayout;
    ButtonOpBuscarResultadosVolver =
        Boton(resultados, "ButtonOpBuscarResultadosVolver", "Back to the filters", QStyle::SP_ArrowBack, 170);
    ButtonBuscarResultadosImprimir =
        Boton(resultados, "ButtonBuscarResultadosImprimir", "Print", QStyle::SP_FileDialogDetailedView, 120);
    ButtonBuscarResultadosConvExcel =
        Boton(resultados, "ButtonBuscarResultadosConvExcel", "Spreadsheet", QStyle::SP_FileIcon, 140);
    barra->addWidget(ButtonOpBuscarResultadosVolver);
    barra->addSpacing(12);
    barra->addWidget(Titulo(resultados, "LabelBuscarResultadosTitulo", "Movement search"));
    barra->addStretch(1);
    barra->addWidget(ButtonBuscarResultadosImprimir);
    barra->addWidget(ButtonBuscarResultadosConvExcel);
    resultados->Layout()->addLayout(barra);

    // Read-only, one cell selected at a time on a light band that keeps the
    // row's colour; the icons are the small ones.
    GridOpBuscarResultadosGrid = new TAdvStringGrid(resultados, "GridOpBuscarResultadosGrid", 5, 2);
    TAdvStringGrid* grid = GridOpBuscarResultadosGrid;
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setIconSize(QSize(32, 32));
    // Row 0 is the header; the search writes its titles there and the movements from row 1 on.
    grid->SetFixedRows(1);
    // A copy of the palette is changed and set back, so only this grid gets the new band. Its
    // colour (220, 232, 246) is pale enough for the green, red and blue row texts, which
    // GridOpBuscarResultadosGridClick applies to the selected row.
    QPalette paleta = grid->palette();
    paleta.setColor(QPalette::Highlight, QColor(0xDC, 0xE8, 0xF6));
    grid->setPalette(paleta);
    resultados->Layout()->addWidget(grid, 1);

    ButtonBuscarFiltroCategorias->OnClick = [this](QObject* s) { ButtonBuscarFiltroCategoriasClick(s); };
    ButtonBuscarRealizarBusqueda->OnClick = [this](QObject* s) { ButtonBuscarRealizarBusquedaClick(s); };
    ButtonOpBuscarPlantilla->OnClick = [this](QObject* s) { ButtonOpBuscarPlantillaClick(s); };
    ButtonOpBuscarLimpiar->OnClick = [this](QObject* s) { ButtonOpBuscarLimpiarClick(s); };
    ButtonOpBuscarResultadosVolver->OnClick = [this](QObject* s) { ButtonOpBuscarResultadosVolverClick(s); };
    ButtonBuscarResultadosImprimir->OnClick = [this](QObject* s) { ButtonBuscarResultadosImprimirClick(s); };
    ButtonBuscarResultadosConvExcel->OnClick = [this](QObject* s) { ButtonBuscarResultadosConvExcelClick(s); };
    // The clicked cell's position is dropped because the handler asks the grid for its current
    // row. That also lets the search call it directly after filling the grid.
    grid->OnClickCell = [this](QObject* s, int, int) { GridOpBuscarResultadosGridClick(s); };
    // Double clicks come from Qt's own signal, which carries no sender, so the grid is captured
    // and passed as one. The connection ends when the grid is destroyed.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked,
                     [this, grid](int, int) { GridOpBuscarResultadosGridDblClick(grid); });
    grid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridOpBuscarResultadosGridGetAlignment(s, r, c, h, v);
    };
    grid->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridOpBuscarResultadosGridGetCellColor(s, r, c, b, f, fc);
    };
    // Here the column comes before the row, the reverse of the alignment and colour callbacks
    // above. Swapping them would still compile, as both are int, but would test the wrong cell.
    grid->OnGetWordWrap = [this](QObject* s, int c, int r, bool& w) {
        GridOpBuscarResultadosGridGetWordWrap(s, c, r, w);
    };
    // The category filter looks as on the budget page.
    GridBuscarFiltrCats->OnGetAlignment = [](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        // These two callbacks use the global main form, not this object. While it is null they
        // change nothing, and the grid's own look stands.
        if (MainForm) MainForm->GridPresFiltroCategoriesGetAlignment(s, r, c, h, v);
    };
    GridBuscarFiltrCats->OnGetCellColor = [](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        if (MainForm) MainForm->GridPresFiltroCategoriesGetCellColor(s, r, c, b, f, fc);
    };
}
