// The form design of the shopping-lists ribbon page: its inner pager, the
// grid of the account's lists and the editor of one list with its icon
// chooser. The design captions are English; the language's texts replace them.
#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "planning/MainFormShopping.h"
#include "planning/PageParts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Builds the page's inner pager and its four pages: the lists, the editor of one list, the items
// and the editor of one item. Each page is stored in a member before its builder fills it, and the
// handlers later switch between pages through those members. The builders also keep in members the
// controls that the handlers read, fill, show or hide, so this has to run before any list is
// loaded. No data is read here.
void MainFormShopping::CrearPaginasListasCompras() {
    PagerListaDeCompras = new TPager(PaginaListaDeCompras, "PagerListaDeCompras");
    PaginaListaDeCompras->Layout()->addWidget(PagerListaDeCompras, 1);
    PaginaListaDeComprasResumen = PagerListaDeCompras->AddPage("PaginaListaDeComprasResumen", "Shopping lists");
    CrearPaginaListas(PaginaListaDeComprasResumen);
    PaginaListaDeComprasAnadir = PagerListaDeCompras->AddPage("PaginaListaDeComprasAnadir", "Shopping list");
    CrearPaginaEditorLista(PaginaListaDeComprasAnadir);
    PaginaListaDeComprasValores = PagerListaDeCompras->AddPage("PaginaListaDeComprasValores", "Items");
    CrearPaginaValores(PaginaListaDeComprasValores);
    PaginaListaComprasValoresAnadir = PagerListaDeCompras->AddPage("PaginaListaComprasValoresAnadir", "Item");
    CrearPaginaEditorValor(PaginaListaComprasValoresAnadir);
}

// Lays out a title bar with the three list buttons above the grid, then ties their events to the
// handlers. The edit and open buttons are created visible; loading the lists decides whether they
// stay so.
void MainFormShopping::CrearPaginaListas(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    auto* cabecera = new QHBoxLayout;
    LabelListaComprasTitulo = new TLabel(pagina, "LabelListaComprasTitulo", "Shopping lists");
    LabelListaComprasTitulo->setFont(FuenteNegrita(LabelListaComprasTitulo->font(), 20));
    ButtonListaComprasListaAnadir =
        BotonConIcono(pagina, "ButtonListaComprasListaAnadir", "New list", QStyle::SP_FileDialogNewFolder, 150);
    ButtonListaComprasListaEditar =
        BotonConIcono(pagina, "ButtonListaComprasListaEditar", "Edit list", QStyle::SP_FileDialogDetailedView, 150);
    ButtonListaComprasListaSeleccionar =
        BotonConIcono(pagina, "ButtonListaComprasListaSeleccionar", "Open list", QStyle::SP_DialogOpenButton, 150);
    cabecera->addWidget(LabelListaComprasTitulo);
    // The stretch takes the free width, which keeps the title at the left and the buttons at the
    // right.
    cabecera->addStretch(1);
    for (TButton* b : {ButtonListaComprasListaAnadir, ButtonListaComprasListaEditar, ButtonListaComprasListaSeleccionar})
        cabecera->addWidget(b);
    raiz->addLayout(cabecera);

    // Six columns and two rows, the same shape that loading sets before it knows how many lists
    // there are.
    auto* grid = GridListaDeComprasLista = new TAdvStringGrid(pagina, "GridListaDeComprasLista", 6, 2);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Pictures of 48 pixels fit the row height of 51 that loading gives each list.
    grid->setIconSize(QSize(48, 48));
    QPalette p = grid->palette();
    // A pale selection with the ordinary text colour keeps the selected row readable; changing the
    // background alone could leave light text on it. The palette is a copy, so it takes effect
    // only when set back on the grid.
    p.setColor(QPalette::Highlight, QColor(0xDC, 0xE8, 0xF6));
    p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    grid->setPalette(p);
    raiz->addWidget(grid, 1);

    // The grid asks these two functions how to draw a cell. They hold a plain pointer to the form,
    // so the form must live as long as the grid can still paint.
    grid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridListaDeComprasListaGetAlignment(s, r, c, h, v);
    };
    grid->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridListaDeComprasListaGetCellColor(s, r, c, b, f, fc);
    };
    // The cell's position is dropped, because the handler works from the grid's current row.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked,
                     [this, grid](int, int) { GridListaDeComprasListaDblClick(grid); });
    ButtonListaComprasListaAnadir->OnClick = [this](QObject* s) { ButtonListaComprasListaAnadirClick(s); };
    ButtonListaComprasListaEditar->OnClick = [this](QObject* s) { ButtonListaComprasListaEditarClick(s); };
    ButtonListaComprasListaSeleccionar->OnClick = [this](QObject* s) { ButtonListaComprasListaSeleccionarClick(s); };
}

// Places the list's fields at the left, the icon chooser at the right and the buttons below. The
// fields start blank; clearing or loading the editor gives them their values.
void MainFormShopping::CrearPaginaEditorLista(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    auto* titulo = new TLabel(pagina, "LabelListaCompraEditorTitulo", "Shopping list");
    titulo->setFont(FuenteNegrita(titulo->font(), 20));
    raiz->addWidget(titulo);

    auto* columnas = new QHBoxLayout;
    auto* datos = new TGroupBox(pagina, "GroupBoxListaCompraDatos");
    auto* g = new QGridLayout(datos);
    g->setVerticalSpacing(12);
    // Column 1 takes the spare width. The name and the notes span columns 1 and 2, while the icon
    // and the date keep to the left of column 1.
    g->setColumnStretch(1, 1);
    g->addWidget(EtiquetaCampo(datos, "LabelListaCListaAnNombre", "Name"), 0, 0);
    EditListaCListaAnNombre = new TEdit(datos, "EditListaCListaAnNombre");
    EditListaCListaAnNombre->setMaxLength(100);
    g->addWidget(EditListaCListaAnNombre, 0, 1, 1, 2);

    g->addWidget(EtiquetaCampo(datos, "LabelListaComprasIcono", "Icon"), 1, 0);
    ImageListaComprasIcono = new TImage(datos, "ImageListaComprasIcono");
    // The size is fixed so that the layout does not jump when the picture is cleared. A 48-pixel
    // icon, the size used in the grids, leaves (56 - 48) / 2 = 4 pixels on each side, frame
    // included.
    ImageListaComprasIcono->setFixedSize(56, 56);
    ImageListaComprasIcono->setFrameShape(QFrame::StyledPanel);
    g->addWidget(ImageListaComprasIcono, 1, 1, Qt::AlignLeft);

    CBListaCListaAnEspecificarFecha = new TCheckBox(datos, "CBListaCListaAnEspecificarFecha", "Set a date");
    g->addWidget(CBListaCListaAnEspecificarFecha, 2, 0);
    DTListaComprasAnadirListaFecha = new TDateTimePicker(datos, "DTListaComprasAnadirListaFecha");
    DTListaComprasAnadirListaFecha->setMinimumWidth(140);
    g->addWidget(DTListaComprasAnadirListaFecha, 2, 1, Qt::AlignLeft);

    g->addWidget(EtiquetaCampo(datos, "LabelListaComprasNotas", "Notes"), 3, 0);
    EditListaComprasNotas = new TEdit(datos, "EditListaComprasNotas");
    EditListaComprasNotas->setMaxLength(100);
    g->addWidget(EditListaComprasNotas, 3, 1, 1, 2);
    g->setRowStretch(4, 1);
    // The id of the list being edited; never shown.
    LabelListaCListaAnadirIdMod = new TLabel(datos, "LabelListaCListaAnadirIdMod");
    // Its text decides what the buttons do: empty makes a save insert a new list and stops a
    // deletion, while an id makes the save update that row.
    LabelListaCListaAnadirIdMod->hide();
    columnas->addWidget(datos, 1);

    // The icon chooser: group combo over the icon grid.
    auto* iconos = new TGroupBox(pagina, "GroupBoxListaCIconos", "Icon");
    auto* v = new QVBoxLayout(iconos);
    CBCatFiltroListaCompras = new TComboBox(iconos, "CBCatFiltroListaCompras");
    CBCatFiltroListaCompras->setMaxVisibleItems(20);
    v->addWidget(CBCatFiltroListaCompras);
    // One cell is just a start. The grid gets its real rows and columns when a group is chosen,
    // including cells 24 and 25, which the click handler reads.
    GridListaCIconos = new TAdvStringGrid(iconos, "GridListaCIconos", 1, 1);
    GridListaCIconos->setMinimumWidth(184);
    QFont negrita = GridListaCIconos->font();
    negrita.setBold(true);
    negrita.setPixelSize(15);
    GridListaCIconos->setFont(negrita);
    GridListaCIconos->setIconSize(QSize(48, 48));
    // One whole row at a time, in keeping with the click handler, which takes the icon from the
    // current row whichever column was clicked.
    GridListaCIconos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridListaCIconos->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(GridListaCIconos, 1);
    // The chooser keeps 230 pixels and the data box, added with stretch 1, takes the rest. The
    // grid's minimum of 184 leaves 46 for margins and border.
    iconos->setFixedWidth(230);
    columnas->addWidget(iconos);
    raiz->addLayout(columnas, 1);

    auto* acciones = new QHBoxLayout;
    // Its visibility follows the editor's state: clearing hides it and loading a stored list shows
    // it.
    ButtonListaCListaAnadirEliminar =
        BotonConIcono(pagina, "ButtonListaCListaAnadirEliminar", "Delete", QStyle::SP_TrashIcon, 120);
    ButtonListaCListaAnadirValidar =
        BotonConIcono(pagina, "ButtonListaCListaAnadirValidar", "Save the list", QStyle::SP_DialogSaveButton, 180);
    ButtonListaCListaAnadirVolver = BotonConIcono(pagina, "ButtonListaCListaAnadirVolver", "Back", QStyle::SP_ArrowBack, 110);
    acciones->addWidget(ButtonListaCListaAnadirEliminar);
    // Keeps the delete button at the far left, apart from save and back.
    acciones->addStretch(1);
    acciones->addWidget(ButtonListaCListaAnadirValidar);
    acciones->addWidget(ButtonListaCListaAnadirVolver);
    raiz->addLayout(acciones);

    // The handlers are attached once the controls they use exist, so filling or changing a control
    // during construction cannot reach a member that is not yet set.
    CBCatFiltroListaCompras->OnChange = [this](QObject* s) { CBCatFiltroListaComprasChange(s); };
    GridListaCIconos->OnClickCell = [this](QObject* s, int r, int c) { GridListaCIconosClickCell(s, r, c); };
    GridListaCIconos->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& a) {
        // The main window's own rule for icon grids is reused, so this chooser aligns its cells
        // the same way. Without a main window the alignment passed in is left as it is.
        if (TMainForm* w = Ventana()) w->GridIconosGetAlignment(s, r, c, h, a);
    };
    CBListaCListaAnEspecificarFecha->OnClick = [this](QObject* s) { CBListaCListaAnEspecificarFechaClick(s); };
    ButtonListaCListaAnadirValidar->OnClick = [this](QObject* s) { ButtonListaCListaAnadirValidarClick(s); };
    ButtonListaCListaAnadirVolver->OnClick = [this](QObject* s) { ButtonListaCListaAnadirVolverClick(s); };
    ButtonListaCListaAnadirEliminar->OnClick = [this](QObject* s) { ButtonListaCListaAnadirEliminarClick(s); };
}
