// The form design of one shopping list's pages: the grid of its items with
// the buttons that add, edit, move, delete and mark them, and the editor of
// one item. The design captions are English; the language's texts replace them.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>

#include "accounts/IconCatalogue.h"
#include "app/Principalform.h"
#include "planning/MainFormShopping.h"
#include "planning/PageParts.h"
#include "platform/ui/KeyUp.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

// A square button of the items page's bar: a picture and a hint.
TButton* BotonBarra(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono, const char* pista) {
    auto* b = new TButton(padre, nombre);
    b->setIcon(platform::StandardIcon(icono));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(42, 38);
    // The button has no caption, so this hint is the one text that says what it does.
    b->setToolTip(pista);
    return b;
}

// A button of the bar that marks every item: a check box picture, ticked or not.
TButton* BotonMarca(QWidget* padre, const char* nombre, const char* texto, bool marcado) {
    auto* b = new TButton(padre, nombre, texto);
    b->setIcon(platform::StandardIcon(marcado ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton));
    // A minimum height and no fixed size: the width follows the caption, whose length changes with
    // the language. The 38 matches the height of the square buttons.
    b->setMinimumHeight(38);
    return b;
}

}  // namespace

// Creates the widgets, lays them out and connects them last. The handlers and the loader use the
// members assigned here without testing them for null, so the page must be built before any of
// them runs.
void MainFormShopping::CrearPaginaValores(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    auto* cabecera = new QHBoxLayout;
    // Created without text; CargarValoresLista writes the list's name into it. Its stretch of 1 in
    // the header takes the free width and keeps the back button at the right edge.
    Label97 = new TLabel(pagina, "Label97");
    Label97->setFont(FuenteNegrita(Label97->font(), 20));
    // The open list's id; never shown.
    LabelListaCListaValoresId = new TLabel(pagina, "LabelListaCListaValoresId");
    // The label serves as storage: moving, deleting, marking and printing read its caption to know
    // which list to work on or reload.
    LabelListaCListaValoresId->hide();
    AdvGlowButton14 = BotonConIcono(pagina, "AdvGlowButton14", "Back to the lists", QStyle::SP_ArrowBack, 170);
    cabecera->addWidget(Label97, 1);
    cabecera->addWidget(AdvGlowButton14);
    raiz->addLayout(cabecera);

    // The bar: add, edit and delete, and the four moves.
    auto* barra = new QHBoxLayout;
    ButtonListaValoresAnadir = BotonConIcono(pagina, "ButtonListaValoresAnadir", "Add item", QStyle::SP_FileDialogNewFolder, 120);
    ButtonListaValoresEditar = BotonConIcono(pagina, "ButtonListaValoresEditar", "Edit", QStyle::SP_FileDialogDetailedView, 90);
    ButtonListaValoresEliminar = BotonConIcono(pagina, "ButtonListaValoresEliminar", "Delete", QStyle::SP_TrashIcon, 90);
    // The numbers do not follow the order on screen: 10 is top, 11 is up, 13 is down and 12 is
    // bottom. The bar and the handlers below list them in that same order, so keep 13 before 12.
    AdvGlowButton10 = BotonBarra(pagina, "AdvGlowButton10", QStyle::SP_ArrowUp, "To the top");
    AdvGlowButton11 = BotonBarra(pagina, "AdvGlowButton11", QStyle::SP_TitleBarShadeButton, "Up");
    AdvGlowButton13 = BotonBarra(pagina, "AdvGlowButton13", QStyle::SP_TitleBarUnshadeButton, "Down");
    AdvGlowButton12 = BotonBarra(pagina, "AdvGlowButton12", QStyle::SP_ArrowDown, "To the bottom");
    // The first two act on the done mark and the next two on the entered mark. Within each pair
    // the flag picks the picture, ticked for setting and crossed for clearing.
    AdvGlowButton15 = BotonMarca(pagina, "AdvGlowButton15", "All done", true);
    AdvGlowButton16 = BotonMarca(pagina, "AdvGlowButton16", "None done", false);
    AdvGlowButton17 = BotonMarca(pagina, "AdvGlowButton17", "All entered", true);
    AdvGlowButton18 = BotonMarca(pagina, "AdvGlowButton18", "None entered", false);
    ButtonListaComprasImprimirItems =
        BotonBarra(pagina, "ButtonListaComprasImprimirItems", QStyle::SP_FileDialogContentsView, "Print");
    ButtonListaComprasConvertirItems =
        BotonBarra(pagina, "ButtonListaComprasConvertirItems", QStyle::SP_DialogSaveButton, "Spreadsheet");
    // The order in these braces is the order on screen, not the order of creation.
    for (TButton* b : {ButtonListaValoresAnadir, ButtonListaValoresEditar, ButtonListaValoresEliminar}) barra->addWidget(b);
    barra->addSpacing(16);
    for (TButton* b : {AdvGlowButton10, AdvGlowButton11, AdvGlowButton13, AdvGlowButton12}) barra->addWidget(b);
    // The stretch takes the free width, which sends the print and spreadsheet buttons to the right
    // edge.
    barra->addStretch(1);
    barra->addWidget(ButtonListaComprasImprimirItems);
    barra->addWidget(ButtonListaComprasConvertirItems);
    raiz->addLayout(barra);

    // Sets the member and a short local name for it at once. Seven columns and two rows are also
    // what CargarValoresLista sets on each load; a new column has to be added in both places.
    auto* grid = GridListaComprasValoresGrid = new TAdvStringGrid(pagina, "GridListaComprasValoresGrid", 7, 2);
    // The notes are the last column and take the width that is left, so the 150 given by the
    // loader does not fix their size.
    grid->horizontalHeader()->setStretchLastSection(true);
    QPalette p = grid->palette();
    p.setColor(QPalette::Highlight, QColor(0xDC, 0xE8, 0xF6));
    // The highlight is a pale blue, so selected text takes the ordinary text colour. The usual
    // highlighted text is often white and would hardly be readable on it.
    p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    grid->setPalette(p);
    // The grid is the one part of the page with a stretch, so extra height goes to it and not to
    // the bars.
    raiz->addWidget(grid, 1);
    // Under the grid, the marks of every item.
    auto* marcas = new QHBoxLayout;
    for (TButton* b : {AdvGlowButton15, AdvGlowButton16, AdvGlowButton17, AdvGlowButton18}) marcas->addWidget(b);
    marcas->addStretch(1);
    raiz->addLayout(marcas);

    // The alignments are passed on by reference. Taken by value here, the handler's choices would
    // never reach the grid.
    grid->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridListaComprasValoresGridGetAlignment(s, r, c, h, v);
    };
    grid->OnGetCellColor = [this](QObject* s, int r, int c, QBrush& b, QFont& f, QColor& fc) {
        GridListaComprasValoresGridGetCellColor(s, r, c, b, f, fc);
    };
    // This event gives the column before the row, unlike the two above. Both are ints, so the
    // compiler would not notice a swap.
    grid->OnCheckBoxClick = [this](QObject* s, int c, int r, bool estado) {
        GridListaComprasValoresGridCheckBoxClick(s, c, r, estado);
    };
    // The row and column of the signal are dropped because the handler asks the grid for its
    // current row. The lambda holds a bare this, so the form must live at least as long as the
    // grid can send the signal.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked,
                     [this, grid](int, int) { GridListaComprasValoresGridDblClick(grid); });
    // These lambdas hold a bare this too, and each passes the sender on to the method that does
    // the work.
    ButtonListaValoresAnadir->OnClick = [this](QObject* s) { ButtonListaValoresAnadirClick(s); };
    ButtonListaValoresEditar->OnClick = [this](QObject* s) { ButtonListaValoresEditarClick(s); };
    ButtonListaValoresEliminar->OnClick = [this](QObject* s) { ButtonListaValoresEliminarClick(s); };
    AdvGlowButton10->OnClick = [this](QObject* s) { AdvGlowButton10Click(s); };
    AdvGlowButton11->OnClick = [this](QObject* s) { AdvGlowButton11Click(s); };
    AdvGlowButton13->OnClick = [this](QObject* s) { AdvGlowButton13Click(s); };
    AdvGlowButton12->OnClick = [this](QObject* s) { AdvGlowButton12Click(s); };
    AdvGlowButton14->OnClick = [this](QObject* s) { AdvGlowButton14Click(s); };
    AdvGlowButton15->OnClick = [this](QObject* s) { AdvGlowButton15Click(s); };
    AdvGlowButton16->OnClick = [this](QObject* s) { AdvGlowButton16Click(s); };
    AdvGlowButton17->OnClick = [this](QObject* s) { AdvGlowButton17Click(s); };
    AdvGlowButton18->OnClick = [this](QObject* s) { AdvGlowButton18Click(s); };
    ButtonListaComprasImprimirItems->OnClick = [this](QObject* s) { ButtonListaComprasImprimirItemsClick(s); };
    ButtonListaComprasConvertirItems->OnClick = [this](QObject* s) { ButtonListaComprasConvertirItemsClick(s); };
}

// Builds the editor on a grid with the field names in column 0 and the fields in columns 1 to 4.
// The counter fila moves on with the last widget of each row, so a new field has to leave fila++
// on the last widget of its own row. The buttons stand below the group box, and the key filters
// and handlers are set once the widgets exist.
void MainFormShopping::CrearPaginaEditorValor(TPage* pagina) {
    QVBoxLayout* raiz = pagina->Layout();
    auto* titulo = new TLabel(pagina, "LabelValorListaEditorTitulo", "Item");
    titulo->setFont(FuenteNegrita(titulo->font(), 20));
    raiz->addWidget(titulo);

    auto* datos = new TGroupBox(pagina, "GroupBoxValorListaDatos");
    auto* g = new QGridLayout(datos);
    g->setVerticalSpacing(12);
    // The number fields keep a number's width; what is left goes to the last column.
    g->setColumnStretch(4, 1);
    int fila = 0;
    g->addWidget(EtiquetaCampo(datos, "LabelListaValoresNombre", "Name"), fila, 0);
    // The name and its history button share one cell through a layout of their own, and the
    // stretch lets the text box take the width the button leaves.
    auto* nombre = new QHBoxLayout;
    EditListaCListaValoresAnNombre = new TEdit(datos, "EditListaCListaValoresAnNombre");
    EditListaCListaValoresAnNombre->setMaxLength(100);
    nombre->addWidget(EditListaCListaValoresAnNombre, 1);
    ButtonListaValorAnadirHistorico = new TButton(datos, "ButtonListaValorAnadirHistorico");
    ButtonListaValorAnadirHistorico->setIcon(platform::StandardIcon(QStyle::SP_FileDialogContentsView));
    ButtonListaValorAnadirHistorico->setToolTip("Recently typed values");
    nombre->addWidget(ButtonListaValorAnadirHistorico);
    // Spans the four columns right of the label, as the category, the notes and the two boxes do.
    // The increment here starts the next row.
    g->addLayout(nombre, fila++, 1, 1, 4);

    g->addWidget(EtiquetaCampo(datos, "LabelListaValoresCategoria", "Category"), fila, 0);
    CBListaValoresAnadirCategoria = new TImagePicker(datos, "CBListaValoresAnadirCategoria");
    // The assignment is made while the page is being built, so the image list must be set before
    // this method is called.
    CBListaValoresAnadirCategoria->Images = ImageListIconos;
    CBListaValoresAnadirCategoria->setMinimumHeight(56);
    g->addWidget(CBListaValoresAnadirCategoria, fila++, 1, 1, 4);

    // The common shape of the four number fields: at most 20 characters, aligned right, 170 pixels
    // wide. The same four are given the key filter further down, so a fifth one must be added
    // there by hand.
    auto numeroEdit = [&](const char* nombreEdit) {
        auto* e = new TEdit(datos, nombreEdit);
        e->setMaxLength(20);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(170);
        return e;
    };
    g->addWidget(EtiquetaCampo(datos, "LabelListaValoresCantidad", "Quantity"), fila, 0);
    EditListaValoresAnadirCantidad = numeroEdit("EditListaValoresAnadirCantidad");
    // No increment yet: the units stand on the same row in columns 2 and 3, and the row ends with
    // them.
    g->addWidget(EditListaValoresAnadirCantidad, fila, 1);
    g->addWidget(EtiquetaCampo(datos, "LabelListaValoresUnidad", "Units", 60), fila, 2, Qt::AlignRight);
    EditListaValoresAnadirUnidad = new TEdit(datos, "EditListaValoresAnadirUnidad");
    EditListaValoresAnadirUnidad->setMaxLength(10);
    EditListaValoresAnadirUnidad->setFixedWidth(120);
    g->addWidget(EditListaValoresAnadirUnidad, fila++, 3);

    // Kept in a member, unlike the other field labels, so it can still be reached after the page
    // is built.
    Label102 = EtiquetaCampo(datos, "Label102", "Quantity bought");
    g->addWidget(Label102, fila, 0);
    EditListaValoresAnadirCantidadHecha = numeroEdit("EditListaValoresAnadirCantidadHecha");
    g->addWidget(EditListaValoresAnadirCantidadHecha, fila++, 1);

    g->addWidget(EtiquetaCampo(datos, "LabelListaValoresPrecio", "Unit price"), fila, 0);
    EditListaValoresAnadirPreuXUnitat = numeroEdit("EditListaValoresAnadirPreuXUnitat");
    g->addWidget(EditListaValoresAnadirPreuXUnitat, fila++, 1);

    g->addWidget(EtiquetaCampo(datos, "LabelListaValoresDescuento", "Discount"), fila, 0);
    EditListaValoresAnadirDescompte = numeroEdit("EditListaValoresAnadirDescompte");
    g->addWidget(EditListaValoresAnadirDescompte, fila, 1);
    CBListaValoresAnadirTipoDescompte = new TComboBox(datos, "CBListaValoresAnadirTipoDescompte");
    CBListaValoresAnadirTipoDescompte->setMinimumWidth(80);
    // Shares the row of the discount, which it qualifies. The left alignment keeps the box at its
    // own width instead of filling the cell.
    g->addWidget(CBListaValoresAnadirTipoDescompte, fila++, 2, Qt::AlignLeft);

    g->addWidget(EtiquetaCampo(datos, "LabelListaValoresNotas", "Notes"), fila, 0);
    EditListaValoresAnadirNotas = new TEdit(datos, "EditListaValoresAnadirNotas");
    EditListaValoresAnadirNotas->setMaxLength(100);
    g->addWidget(EditListaValoresAnadirNotas, fila++, 1, 1, 4);

    CheckBoxListaValoresAnadirFinalizado = new TCheckBox(datos, "CheckBoxListaValoresAnadirFinalizado", "Done");
    g->addWidget(CheckBoxListaValoresAnadirFinalizado, fila++, 1, 1, 4);
    CheckBoxListaValoresAnadirFinalizadoAnotado =
        new TCheckBox(datos, "CheckBoxListaValoresAnadirFinalizadoAnotado", "Entered as a movement");
    g->addWidget(CheckBoxListaValoresAnadirFinalizadoAnotado, fila++, 1, 1, 4);
    // Nine rows are used, 0 to 8, so fila is 9 here. Giving the stretch to this empty row gathers
    // the spare height at the bottom and keeps the fields together at the top.
    g->setRowStretch(fila, 1);
    // The id of the item being edited; never shown.
    LabelListaCListaValoresAnadirId = new TLabel(datos, "LabelListaCListaValoresAnadirId");
    // ButtonListaValoresEditarClick writes the chosen item's id here before it loads the item's
    // values.
    LabelListaCListaValoresAnadirId->hide();
    raiz->addWidget(datos, 1);

    auto* acciones = new QHBoxLayout;
    ButtonListaValoresAnadirEliminar =
        BotonConIcono(pagina, "ButtonListaValoresAnadirEliminar", "Delete", QStyle::SP_TrashIcon, 120);
    ButtonListaCValoresPlantillas =
        BotonConIcono(pagina, "ButtonListaCValoresPlantillas", "Templates", QStyle::SP_FileDialogListView, 140);
    ButtonListaValoresAnadirValidar =
        BotonConIcono(pagina, "ButtonListaValoresAnadirValidar", "Save the item", QStyle::SP_DialogSaveButton, 170);
    ButtonListaValoresAnadirVolver =
        BotonConIcono(pagina, "ButtonListaValoresAnadirVolver", "Back", QStyle::SP_ArrowBack, 110);
    acciones->addWidget(ButtonListaValoresAnadirEliminar);
    // Keeps Delete alone at the left, away from the buttons used for saving and leaving.
    acciones->addStretch(1);
    acciones->addWidget(ButtonListaCValoresPlantillas);
    acciones->addWidget(ButtonListaValoresAnadirValidar);
    acciones->addWidget(ButtonListaValoresAnadirVolver);
    raiz->addLayout(acciones);

    // The number fields take the movement page's key filter; the pickers
    // are left to the mouse.
    for (TEdit* e : {EditListaValoresAnadirCantidad, EditListaValoresAnadirCantidadHecha,
                     EditListaValoresAnadirPreuXUnitat, EditListaValoresAnadirDescompte})
        e->OnKeyPress = [this](QObject* s, char32_t& k) {
            // The key goes on by reference, so a change made by the filter reaches the field. The
            // window is asked for at each key press, and without one the key passes as typed.
            // Name, units and notes are not in this loop and take free text.
            if (TMainForm* v = Ventana()) v->EditIngrGastCantidadKeyPress(s, k);
        };
    // The two pickers are bound through a helper instead of an OnKeyPress member. The category
    // uses the main window's handler, so it needs the same null test as above, while the discount
    // type is handled by this class.
    platform::BindKeyPress(CBListaValoresAnadirCategoria, [this](QObject* s, char32_t& k) {
        if (TMainForm* v = Ventana()) v->CBMenuGastIngrAnadirCategoriaKeyPress(s, k);
    });
    platform::BindKeyPress(CBListaValoresAnadirTipoDescompte,
                          [this](QObject* s, char32_t& k) { CBListaValoresAnadirTipoDescompteKeyPress(s, k); });
    // Connected last, when the fields these handlers work with have all been created.
    ButtonListaValoresAnadirValidar->OnClick = [this](QObject* s) { ButtonListaValoresAnadirValidarClick(s); };
    ButtonListaValoresAnadirVolver->OnClick = [this](QObject* s) { ButtonListaValoresAnadirVolverClick(s); };
    ButtonListaValoresAnadirEliminar->OnClick = [this](QObject* s) { ButtonListaValoresAnadirEliminarClick(s); };
    ButtonListaValorAnadirHistorico->OnClick = [this](QObject* s) { ButtonListaValorAnadirHistoricoClick(s); };
    ButtonListaCValoresPlantillas->OnClick = [this](QObject* s) { ButtonListaCValoresPlantillasClick(s); };
}
