// The category administration page of the main window: the list, the
// editor with its icon picker, the copy from another account; and the
// hidden grid of the whole icon catalogue.
#include <QAbstractItemView>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts/MainFormCategories.h"
#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// A tool button of the page: a standard picture and, for the list's own
// buttons, a short caption.
TButton* BotonPagina(QWidget* padre, const std::string& nombre, QStyle::StandardPixmap imagen,
                     const std::string& texto = "") {
    // The parent takes ownership, so nothing here deletes the button. The caller still has to
    // place it in a layout and give it its OnClick.
    auto* b = new TButton(padre, nombre, texto);
    b->setIcon(platform::StandardIcon(imagen));
    b->setIconSize(QSize(24, 24));
    // At this minimum height a 24-pixel icon keeps 6 pixels free above and below.
    b->setMinimumHeight(36);
    return b;
}

}  // namespace

// Builds the three pages of PagerOpCategories one block at a time, each creating its controls,
// laying them out and only then attaching the handlers. PagerMenu, PaginaInterno and
// PaginaOperaciones must exist before the call, since controls are hung on them. The handlers
// capture this, so the object has to outlive the controls.
void MainFormCategories::CrearPaginaCategorias() {
    PaginaMenuAdminCategorias = PagerMenu->AddPage("PaginaMenuAdminCategorias", "Categories");
    PagerOpCategories = new TPager(PaginaMenuAdminCategorias, "PagerOpCategories");
    PaginaMenuAdminCategorias->Layout()->addWidget(PagerOpCategories, 1);

    // The list: the two lists to choose from, the page's buttons, the grid.
    PaginaOpCategoriesResumen = PagerOpCategories->AddPage("PaginaOpCategoriesResumen", "List");
    {
        // Parent of the page's controls; the layouts only position them.
        QWidget* p = PaginaOpCategoriesResumen;
        auto* barra = new QHBoxLayout;
        RadioMenuCategoriasCategorias = new TRadioButton(p, "RadioMenuCategoriasCategorias", "Categories");
        RadioMenuCategoriasFormasDePago = new TRadioButton(p, "RadioMenuCategoriasFormasDePago", "Payment methods");
        // Checked before OnClick is assigned further down, so this initial choice can't run the
        // click handler while the grid doesn't exist yet.
        RadioMenuCategoriasCategorias->SetChecked(true);
        barra->addWidget(RadioMenuCategoriasCategorias);
        barra->addWidget(RadioMenuCategoriasFormasDePago);
        // Takes up the spare width, which keeps the radio buttons at the left end and the buttons
        // at the right.
        barra->addStretch(1);
        ButtonMenuCatAnadir = BotonPagina(p, "ButtonMenuCatAnadir", QStyle::SP_FileDialogNewFolder, "+");
        ButtonMenuCatEditar = BotonPagina(p, "ButtonMenuCatEditar", QStyle::SP_FileDialogDetailedView);
        ButtonOpCatsImprimirGrid = BotonPagina(p, "ButtonOpCatsImprimirGrid", QStyle::SP_FileDialogContentsView);
        ButtonOpCatsConvertirGrid = BotonPagina(p, "ButtonOpCatsConvertirGrid", QStyle::SP_DialogSaveButton);
        ButtonMenuCatCopiarCategorias =
            BotonPagina(p, "ButtonMenuCatCopiarCategorias", QStyle::SP_ArrowDown, "");
        // The order of this list is the order of the buttons from left to right.
        for (TButton* b : {ButtonMenuCatAnadir, ButtonMenuCatEditar, ButtonOpCatsImprimirGrid, ButtonOpCatsConvertirGrid,
                           ButtonMenuCatCopiarCategorias})
            barra->addWidget(b);
        PaginaOpCategoriesResumen->Layout()->addLayout(barra);

        // The 2 by 2 size is only a start; no cell is filled here.
        GridMenuCategories = new TAdvStringGrid(p, "GridMenuCategories", 2, 2);
        // Together with single selection, a click on any cell marks exactly one whole row, so the
        // handlers can treat the selection as one record.
        GridMenuCategories->setSelectionBehavior(QAbstractItemView::SelectRows);
        GridMenuCategories->setSelectionMode(QAbstractItemView::SingleSelection);
        // Interactive lets the user drag the sizes; in this mode Qt doesn't fit columns or rows to
        // their contents by itself.
        GridMenuCategories->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        GridMenuCategories->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        GridMenuCategories->setIconSize(QSize(48, 48));
        PaginaOpCategoriesResumen->Layout()->addWidget(GridMenuCategories, 1);
        // The label shares the layout with the grid and has the same stretch of 1. Hidden it takes
        // no room; if it is shown while the grid stays visible, the two split the height, so
        // showing one goes with hiding the other.
        LabelMenuCatNinguna = new TLabel(p, "LabelMenuCatNinguna");
        LabelMenuCatNinguna->setAlignment(Qt::AlignCenter);
        QFont grande = LabelMenuCatNinguna->font();
        grande.setPixelSize(18);
        grande.setBold(true);
        LabelMenuCatNinguna->setFont(grande);
        LabelMenuCatNinguna->hide();
        PaginaOpCategoriesResumen->Layout()->addWidget(LabelMenuCatNinguna, 1);

        // Both radio buttons lead to one handler, which therefore has to find out from the sender
        // or the checked state which list is wanted.
        RadioMenuCategoriasCategorias->OnClick = [this](QObject* s) { RadioMenuCategoriasCategoriasClick(s); };
        RadioMenuCategoriasFormasDePago->OnClick = [this](QObject* s) { RadioMenuCategoriasCategoriasClick(s); };
        ButtonMenuCatAnadir->OnClick = [this](QObject* s) { ButtonMenuCatAnadirClick(s); };
        ButtonMenuCatEditar->OnClick = [this](QObject* s) { ButtonMenuCatEditarClick(s); };
        // Printing and the spreadsheet export belong to the reports.
        ButtonOpCatsImprimirGrid->OnClick = [](QObject* s) { MainForm->ButtonOpCatsImprimirGridClick(s); };
        // Like the print handler, this one captures nothing: MainForm is read at the moment of the
        // click, so it needs to be set by then but not while the page is being built.
        ButtonOpCatsConvertirGrid->OnClick = [](QObject* s) { MainForm->ButtonOpCatsConvertirGridClick(s); };
        ButtonMenuCatCopiarCategorias->OnClick = [this](QObject* s) { ButtonMenuCatCopiarCategoriasClick(s); };
        // The brush, font and text colour arrive by reference, and the handler answers by changing
        // them in place. The cell comes as row, then column.
        GridMenuCategories->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
            GridMenuCategoriesGetCellColor(s, r, c, b, f, fc);
        };
        GridMenuCategories->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
            GridMenuCategoriesGetAlignment(s, r, c, h, v);
        };
        // Here the column comes before the row, the reverse of the colour and alignment callbacks;
        // swapping them would compile without a warning, as both are int.
        GridMenuCategories->OnGetWordWrap = [](QObject* s, int c, int r, bool& w) {
            MainForm->GridMenuCategoriesGetWordWrap(s, c, r, w);
        };
        // The clicked row and column are dropped, so the handler has to take the row from the grid
        // itself.
        GridMenuCategories->OnClickCell = [this](QObject* s, int, int) { GridMenuCategoriesClick(s); };
        // The double click uses Qt's own signal. The connection has no context object, so it ends
        // only with the grid, and the grid is passed by hand as the sender.
        QObject::connect(GridMenuCategories, &QTableWidget::cellDoubleClicked,
                         [this](int, int) { GridMenuCategoriesDblClick(GridMenuCategories); });
    }

    // The editor: the row's fields on the left, the icon picker on the right.
    PaginaOpCategoriesAnadir = PagerOpCategories->AddPage("PaginaOpCategoriesAnadir", "Editor");
    {
        QWidget* p = PaginaOpCategoriesAnadir;
        // Outer row of the editor: the column campos takes the free width, and the icon box beside
        // it keeps a fixed one. Inside campos come the label grid, the options box, the check
        // boxes and the buttons.
        auto* fila = new QHBoxLayout;
        auto* campos = new QVBoxLayout;
        auto* rejilla = new QGridLayout;
        // Belongs to no layout, so it has to stay hidden; shown, it would lie over the other
        // controls in the page's corner.
        LabelMenuCatIdSel = new TLabel(p, "LabelMenuCatIdSel");
        LabelMenuCatIdSel->hide();
        LabelMenuCatTipo = new TLabel(p, "LabelMenuCatTipo", "TYPE");
        CBMenuCatTipo = new TComboBox(p, "CBMenuCatTipo");
        LabelMenuCatNombre = new TLabel(p, "LabelMenuCatNombre", "NAME");
        EditMenuCatNombre = new TEdit(p, "EditMenuCatNombre");
        // The limit also holds for text set by code, since a QLineEdit cuts whatever is longer
        // than its maximum length.
        EditMenuCatNombre->setMaxLength(50);
        // The object name is "Label3", not the member's name. The table in CategoryTexts.cpp lists
        // the caption under that object name, so the two must change together; the same goes for
        // "Label1" and "Label2" below.
        LabelCatIcono = new TLabel(p, "Label3", "ICON");
        ImageCatIconoActual = new TLabel(p, "ImageCatIconoActual");
        // A 48-pixel picture, the icon size of the list, leaves 2 pixels on each side for the
        // frame. The fixed size keeps the form still when the picture changes or is empty.
        ImageCatIconoActual->setFixedSize(52, 52);
        ImageCatIconoActual->setAlignment(Qt::AlignCenter);
        ImageCatIconoActual->setFrameShape(QFrame::StyledPanel);
        rejilla->addWidget(LabelMenuCatTipo, 0, 0);
        rejilla->addWidget(CBMenuCatTipo, 0, 1);
        rejilla->addWidget(LabelMenuCatNombre, 1, 0);
        rejilla->addWidget(EditMenuCatNombre, 1, 1);
        rejilla->addWidget(LabelCatIcono, 2, 0);
        rejilla->addWidget(ImageCatIconoActual, 2, 1, Qt::AlignLeft);
        // Only the second column grows, so the labels stay narrow and the inputs take the width.
        rejilla->setColumnStretch(1, 1);
        campos->addLayout(rejilla);

        // The group, transaction type and data type controls are children of this box, so hiding
        // or disabling the box acts on all of them at once.
        GroupBoxMenuCatOpcionesCategoria = Named(new QGroupBox(p), "GroupBoxMenuCatOpcionesCategoria");
        // Passing the box to the constructor installs the layout on it; no setLayout call is
        // needed.
        auto* opciones = new QGridLayout(GroupBoxMenuCatOpcionesCategoria);
        LabelCatGrupo = new TLabel(GroupBoxMenuCatOpcionesCategoria, "Label1", "GROUP");
        CBMenuCatGrupo = new TImagePicker(GroupBoxMenuCatOpcionesCategoria, "CBMenuCatGrupo");
        CBMenuCatGrupo->setMinimumHeight(51);
        LabelCatTipoTransaccion = new TLabel(GroupBoxMenuCatOpcionesCategoria, "Label2", "TRANSACTION TYPE");
        CBMenuCatTipoTransaccion = new TImagePicker(GroupBoxMenuCatOpcionesCategoria, "CBMenuCatTipoTransaccion");
        Label128 = new TLabel(GroupBoxMenuCatOpcionesCategoria, "Label128", "Data type");
        CBMenuCatTipoDatos = new TComboBox(GroupBoxMenuCatOpcionesCategoria, "CBMenuCatTipoDatos");
        opciones->addWidget(LabelCatGrupo, 0, 0);
        opciones->addWidget(CBMenuCatGrupo, 0, 1);
        opciones->addWidget(LabelCatTipoTransaccion, 1, 0);
        opciones->addWidget(CBMenuCatTipoTransaccion, 1, 1);
        opciones->addWidget(Label128, 2, 0);
        opciones->addWidget(CBMenuCatTipoDatos, 2, 1);
        opciones->setColumnStretch(1, 1);
        campos->addWidget(GroupBoxMenuCatOpcionesCategoria);

        // Both check boxes are children of the page, not of the options box, so they keep their
        // own visibility when that box is hidden.
        CheckBoxCatAnadirTodasCategorias = new TCheckBox(p, "CheckBoxCatAnadirTodasCategorias", "Create in every account");
        CheckBoxAnadirFormadePagoDef = new TCheckBox(p, "CheckBoxAnadirFormadePagoDef", "Default payment method");
        campos->addWidget(CheckBoxCatAnadirTodasCategorias);
        campos->addWidget(CheckBoxAnadirFormadePagoDef);
        // Pushes the button row to the bottom of the column, whatever the height of the controls
        // above.
        campos->addStretch(1);
        auto* botones = new QHBoxLayout;
        ButtonMenuCatAnadirCancelar = BotonPagina(p, "ButtonMenuCatAnadirCancelar", QStyle::SP_ArrowBack);
        ButtonOpCatAnadirEliminar = BotonPagina(p, "ButtonOpCatAnadirEliminar", QStyle::SP_TrashIcon);
        ButtonCatInsertar = BotonPagina(p, "ButtonCatInsertar", QStyle::SP_DialogApplyButton);
        botones->addWidget(ButtonMenuCatAnadirCancelar);
        // Keeps the back button at the left, away from delete and accept at the right.
        botones->addStretch(1);
        botones->addWidget(ButtonOpCatAnadirEliminar);
        botones->addWidget(ButtonCatInsertar);
        campos->addLayout(botones);
        fila->addLayout(campos, 1);

        // The icon picker: group combo over the icon grid.
        GroupBoxCatIconosDisponibles = Named(new QGroupBox(p), "GroupBoxCatIconosDisponibles");
        // The filter combo keeps its natural height and the grid below, with stretch 1, takes the
        // rest.
        auto* iconos = new QVBoxLayout(GroupBoxCatIconosDisponibles);
        CBCatFiltros = new TComboBox(GroupBoxCatIconosDisponibles, "CBCatFiltros");
        CBCatFiltros->setMaxVisibleItems(20);
        iconos->addWidget(CBCatFiltros);
        GridIconos = new TAdvStringGrid(GroupBoxCatIconosDisponibles, "GridIconos", 1, 1);
        // Its height follows the page, so the window keeps its size.
        GridIconos->setMinimumWidth(184);
        iconos->addWidget(GridIconos, 1);
        // Of the 230 pixels, 184 are the grid's minimum width, which leaves 46 for the margins and
        // frame of the box. A wider window therefore gives its extra width to the fields.
        GroupBoxCatIconosDisponibles->setFixedWidth(230);
        fila->addWidget(GroupBoxCatIconosDisponibles);
        PaginaOpCategoriesAnadir->Layout()->addLayout(fila, 1);

        // Type and data type share one change handler, so it has to work out the state of the
        // editor from both combos, not just from the one that changed.
        CBMenuCatTipo->OnChange = [this](QObject* s) { CBMenuCatTipoChange(s); };
        CBMenuCatTipoDatos->OnChange = [this](QObject* s) { CBMenuCatTipoChange(s); };
        // The character is passed by reference, so the handler can replace it before the combo
        // uses it.
        CBMenuCatTipo->OnKeyPress = [this](QObject* s, char32_t& k) { CBMenuCatTipoTransaccionKeyPress(s, k); };
        CBMenuCatTipoDatos->OnKeyPress = [this](QObject* s, char32_t& k) { CBMenuCatTipoTransaccionKeyPress(s, k); };
        CBCatFiltros->OnChange = [this](QObject* s) { CBCatFiltrosChange(s); };
        CBCatFiltros->OnKeyPress = [this](QObject* s, char32_t& k) { CBCatFiltrosKeyPress(s, k); };
        // Unlike the list's click handler, this one gets the row and column, because the cell
        // clicked is itself the choice.
        GridIconos->OnClickCell = [this](QObject* s, int r, int c) { GridIconosClickCell(s, r, c); };
        ButtonCatInsertar->OnClick = [this](QObject* s) { ButtonCatInsertarClick(s); };
        ButtonOpCatAnadirEliminar->OnClick = [this](QObject* s) { ButtonOpCatAnadirEliminarClick(s); };
        ButtonMenuCatAnadirCancelar->OnClick = [this](QObject* s) { ButtonMenuCatAnadirCancelarClick(s); };
    }

    // The copy from another account.
    PaginaCategoriesCopiarCats = PagerOpCategories->AddPage("PaginaCategoriesCopiarCats", "Copy");
    {
        QWidget* p = PaginaCategoriesCopiarCats;
        auto* l = PaginaCategoriesCopiarCats->Layout();
        // This stretch of 1 and the closing one of 2 place the content above the middle: with 300
        // spare pixels, 100 go above it and 200 below.
        l->addStretch(1);
        Image45 = new TLabel(p, "Image45");
        Image45->setPixmap(platform::StandardIcon(QStyle::SP_FileDialogNewFolder).pixmap(64, 64));
        Image45->setAlignment(Qt::AlignCenter);
        l->addWidget(Image45);
        Label118 = new TLabel(p, "Label118", "Copy categories from another account");
        Label118->setAlignment(Qt::AlignCenter);
        Label118->setWordWrap(true);
        l->addWidget(Label118);
        CBCatsCopiarCatsCuentasDisp = new TComboBox(p, "CBCatsCopiarCatsCuentasDisp");
        CBCatsCopiarCatsCuentasDisp->setMinimumWidth(300);
        l->addWidget(CBCatsCopiarCatsCuentasDisp, 0, Qt::AlignHCenter);
        // A second combo that is hidden and in no layout, so the user can't pick in it; only code
        // can fill or read it.
        CBCatsCopiarCatsCuentasDispCodigoOculto = new TComboBox(p, "CBCatsCopiarCatsCuentasDispCodigoOculto");
        CBCatsCopiarCatsCuentasDispCodigoOculto->hide();
        auto* botones = new QHBoxLayout;
        ButtonCatCopiarCatsAtras = BotonPagina(p, "ButtonCatCopiarCatsAtras", QStyle::SP_ArrowBack);
        ButtonCatCopiarCatsSiguiente = BotonPagina(p, "ButtonCatCopiarCatsSiguiente", QStyle::SP_ArrowForward);
        botones->addStretch(1);
        botones->addWidget(ButtonCatCopiarCatsAtras);
        botones->addWidget(ButtonCatCopiarCatsSiguiente);
        botones->addStretch(1);
        l->addLayout(botones);
        l->addStretch(2);

        // In spite of the handler's name this is the key press event, so it receives a character
        // and not a key code.
        CBCatsCopiarCatsCuentasDisp->OnKeyPress = [this](QObject* s, char32_t& k) {
            CBCatsCopiarCatsCuentasDispKeyDown(s, k);
        };
        ButtonCatCopiarCatsSiguiente->OnClick = [this](QObject* s) { ButtonCatCopiarCatsSiguienteClick(s); };
        // Going back shares the editor's cancel handler, so any change to that handler has to suit
        // both pages.
        ButtonCatCopiarCatsAtras->OnClick = [this](QObject* s) { ButtonMenuCatAnadirCancelarClick(s); };
    }

    // The catalogue grid lives on PaginaInterno, outside the category pager.
    GridIconosGlobal = new TAdvStringGrid(PaginaInterno, "GridIconosGlobal", 1, 1);
    PaginaInterno->Layout()->addWidget(GridIconosGlobal, 1);
    // Runs after both grids exist. They get the same font, selection and alignment handler, so
    // what holds for one grid's look holds for the other.
    for (TAdvStringGrid* g : {GridIconos, GridIconosGlobal}) {
        // A widget's font can't be edited in place: it is copied, changed and set again.
        QFont f = g->font();
        f.setBold(true);
        f.setPixelSize(15);
        g->setFont(f);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
            GridIconosGetAlignment(s, r, c, h, v);
        };
    }
    // The filter combo gets the same weight and size as the icon grids but starts from its own
    // font, so its family is kept.
    QFont negrita = CBCatFiltros->font();
    negrita.setBold(true);
    negrita.setPixelSize(15);
    CBCatFiltros->setFont(negrita);

    ButtonMenuAdminCategoriaGrupos = new TButton(PaginaOperaciones, "ButtonMenuAdminCategoriaGrupos", "Categories");
    // The button is created with the page as parent, but it is this call that puts it in the
    // page's toolbar.
    PaginaOperaciones->AddToToolbar(ButtonMenuAdminCategoriaGrupos);
    ButtonMenuAdminCategoriaGrupos->OnClick = [this](QObject* s) { ButtonMenuAdminCategoriaGruposClick(s); };
}
