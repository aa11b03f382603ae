// The templates dialog: its two pages, the list of the account's templates
// of one kind with apply and delete, and the create page with its icon picker.
#include "movements/Formplantillas.h"

#include <QFont>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "accounts/IconCatalogue.h"
#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

// Lets the user apply, delete or create templates for one account and one kind. FormActivate opens
// on the list page, which CargarPlantillas fills; the create page is prepared afresh by
// PrepararCreacion each time it is entered. The outcome travels in Resultado: a template's id when
// one is applied, "CREACION_OK" when one was created, empty otherwise. The caller has to set
// IdCuenta and Tipo before the showing, and Datos before a template is created from it. Database
// work goes through the main window's LiteQuery1, and the handlers that can fail log their own
// error code.
TFormPlantillas* FormPlantillas = nullptr;

namespace {

constexpr int kAncho = 630;
constexpr int kAlto = 570;
constexpr int kColIcono = 0;
constexpr int kColNombre = 1;
// Hidden columns of the list and of the icon grid.
constexpr int kColNombreIcono = 24;
// The two hidden columns mean different things in each grid. In the template list 24 holds the
// icon's name and 25 the template's _id; in the icon grid 24 holds the image's index and 25 the
// icon's name.
constexpr int kColId = 25;
constexpr int kAltoFila = 40;

// Used in the catch blocks, which must work even when the error is the missing main window itself;
// that is why these do not go through Ventana.
std::string VersionVentana() { return MainForm ? MainForm->VersionTexto() : "??"; }
TLiteQuery* QueryErrores() { return MainForm ? MainForm->LiteQueryErrores : nullptr; }

// Throws rather than returning null, so callers can use the reference directly. They call it
// inside a try block, which turns a missing window into a log entry.
TMainForm& Ventana() {
    if (!MainForm) throw std::runtime_error("No main window for the templates");
    return *MainForm;
}

// Group key of a position of the group combo: all, then the catalogue's
// groups in catalogue order; "" for any other position.
std::string ClaveGrupo(int posicion) {
    // Position 0 is the entry for all groups, so the catalogue is shifted by one: position 1 is
    // GruposIconos[0], and position NumGruposIconos the last one. A combo without a selection, -1,
    // falls through to "".
    if (posicion == 0) return ClaveTodosGrupos;
    if (posicion >= 1 && posicion <= NumGruposIconos) return GruposIconos[posicion - 1].clave;
    return "";
}

// Gives the buttons of both pages the same icon size and height; an empty text leaves a button
// with its icon alone.
TButton* Boton(QWidget* padre, const std::string& nombre, const std::string& texto, QStyle::StandardPixmap icono) {
    auto* b = new TButton(padre, nombre, texto);
    b->setIcon(platform::StandardIcon(icono));
    b->setIconSize(QSize(24, 24));
    b->setMinimumHeight(40);
    return b;
}

}  // namespace

TFormPlantillas::TFormPlantillas() : TForm("FormPlantillas") {
    setWindowFlags(Qt::Tool);
    resize(kAncho, kAlto);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PagerPlantillas = new TPager(this, "PagerPlantillas");
    raiz->addWidget(PagerPlantillas);

    // The list page.
    PaginaPlantillasDisponibles = PagerPlantillas->AddPage("PaginaPlantillasDisponibles", "Templates");
    {
        QWidget* p = PaginaPlantillasDisponibles;
        auto* l = PaginaPlantillasDisponibles->Layout();
        Label1 = new TLabel(p, "Label1", "Available templates");
        QFont titulo = Label1->font();
        titulo.setPointSizeF(titulo.pointSizeF() * 1.3);
        titulo.setBold(true);
        Label1->setFont(titulo);
        l->addWidget(Label1);

        auto* fila = new QHBoxLayout;
        GridPlantillasDisp = new TAdvStringGrid(p, "GridPlantillasDisp", 2, 2);
        GridPlantillasDisp->SetFixedRows(1);
        GridPlantillasDisp->setIconSize(QSize(32, 32));
        // The two columns and the frame: no room left unused beside them.
        GridPlantillasDisp->setFixedWidth(85 + 250 + 2 * GridPlantillasDisp->frameWidth() + 20);
        fila->addWidget(GridPlantillasDisp);

        auto* acciones = new QVBoxLayout;
        ButtonPlantillaSeleccionar =
            Boton(p, "ButtonPlantillaSeleccionar", "Apply the selected template", QStyle::SP_DialogOkButton);
        ButtonCrearPlantilla =
            Boton(p, "ButtonCrearPlantilla", "Create one from the current data", QStyle::SP_FileDialogNewFolder);
        ButtonEliminarPlantilla = Boton(p, "ButtonEliminarPlantilla", "", QStyle::SP_TrashIcon);
        ButtonEliminarPlantilla->setToolTip("Delete");
        acciones->addWidget(ButtonPlantillaSeleccionar);
        acciones->addWidget(ButtonCrearPlantilla);
        acciones->addSpacing(16);
        acciones->addWidget(ButtonEliminarPlantilla, 0, Qt::AlignLeft);
        acciones->addStretch(1);
        fila->addLayout(acciones, 1);
        l->addLayout(fila, 1);

        auto* abajo = new QHBoxLayout;
        ButtonVolver = Boton(p, "ButtonVolver", "", QStyle::SP_ArrowBack);
        abajo->addWidget(ButtonVolver);
        abajo->addStretch(1);
        l->addLayout(abajo);
    }

    // The create page: name and icon on the left, the icon picker on the right.
    PaginaCreacionPlantilla = PagerPlantillas->AddPage("PaginaCreacionPlantilla", "New template");
    {
        QWidget* p = PaginaCreacionPlantilla;
        auto* fila = new QHBoxLayout;
        auto* campos = new QVBoxLayout;
        Label2 = new TLabel(p, "Label2", "Name");
        EditPlantillaCrearnombre = new TEdit(p, "EditPlantillaCrearnombre");
        // Caps the name at 50 characters while typing; ButtonCrearPlantillaAnadirClick checks no
        // length itself.
        EditPlantillaCrearnombre->setMaxLength(50);
        Label3 = new TLabel(p, "Label3", "Icon");
        ImageCatIconoActual = new TImage(p, "ImageCatIconoActual");
        ImageCatIconoActual->setFixedSize(56, 56);
        ImageCatIconoActual->setFrameShape(QFrame::StyledPanel);
        campos->addWidget(Label2);
        campos->addWidget(EditPlantillaCrearnombre);
        campos->addSpacing(12);
        campos->addWidget(Label3);
        campos->addWidget(ImageCatIconoActual);
        campos->addStretch(1);
        auto* botones = new QHBoxLayout;
        ButtonCrearPlantVolver = Boton(p, "ButtonCrearPlantVolver", "", QStyle::SP_ArrowBack);
        ButtonCrearPlantillaAnadir = Boton(p, "ButtonCrearPlantillaAnadir", "", QStyle::SP_DialogApplyButton);
        ButtonCrearPlantillaAnadir->setToolTip("Add");
        botones->addWidget(ButtonCrearPlantVolver);
        botones->addStretch(1);
        botones->addWidget(ButtonCrearPlantillaAnadir);
        campos->addLayout(botones);
        fila->addLayout(campos, 1);

        GroupBoxCatIconosDisponibles = new TGroupBox(p, "GroupBoxCatIconosDisponibles", "Available icons");
        auto* iconos = new QVBoxLayout(GroupBoxCatIconosDisponibles);
        CBCatFiltros = new TComboBox(GroupBoxCatIconosDisponibles, "CBCatFiltros");
        CBCatFiltros->setMaxVisibleItems(20);
        iconos->addWidget(CBCatFiltros);
        GridIconos = new TAdvStringGrid(GroupBoxCatIconosDisponibles, "GridIconos", 1, 1);
        GridIconos->setMinimumWidth(184);
        // Its one column fills the group box, so the group titles fit.
        GridIconos->horizontalHeader()->setStretchLastSection(true);
        iconos->addWidget(GridIconos, 1);
        GroupBoxCatIconosDisponibles->setFixedWidth(260);
        QFont negrita = GridIconos->font();
        negrita.setBold(true);
        negrita.setPixelSize(15);
        GridIconos->setFont(negrita);
        CBCatFiltros->setFont(negrita);
        fila->addWidget(GroupBoxCatIconosDisponibles);
        PaginaCreacionPlantilla->Layout()->addLayout(fila, 1);
    }
    // With no tabs to click, the page changes only through SetActivePage in the handlers, so
    // entering the create page always passes through PrepararCreacion.
    PagerPlantillas->SetTabHeight(0);
    PaginaPlantillasDisponibles->SetTabVisible(false);
    PaginaCreacionPlantilla->SetTabVisible(false);

    ButtonPlantillaSeleccionar->OnClick = [this](QObject* s) { ButtonPlantillaSeleccionarClick(s); };
    ButtonEliminarPlantilla->OnClick = [this](QObject* s) { ButtonEliminarPlantillaClick(s); };
    ButtonCrearPlantilla->OnClick = [this](QObject* s) { ButtonCrearPlantillaClick(s); };
    ButtonVolver->OnClick = [this](QObject* s) { ButtonVolverClick(s); };
    ButtonCrearPlantVolver->OnClick = [this](QObject* s) { ButtonCrearPlantVolverClick(s); };
    ButtonCrearPlantillaAnadir->OnClick = [this](QObject* s) { ButtonCrearPlantillaAnadirClick(s); };
    // The clicked cell is ignored; the handler goes by the grid's current row.
    QObject::connect(GridPlantillasDisp, &QTableWidget::cellDoubleClicked,
                     [this](int, int) { GridPlantillasDispDblClick(GridPlantillasDisp); });
    GridPlantillasDisp->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridPlantillasDispGetAlignment(s, r, c, h, v);
    };
    CBCatFiltros->OnChange = [this](QObject* s) { CBCatFiltrosChange(s); };
    CBCatFiltros->OnKeyPress = [this](QObject* s, char32_t& k) { CBCatFiltrosKeyPress(s, k); };
    GridIconos->OnClickCell = [this](QObject* s, int r, int c) { GridIconosClickCell(s, r, c); };
    GridIconos->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridIconosGetAlignment(s, r, c, h, v);
    };
    // Prepared at every showing, not at each activation: a message box
    // closing over the dialog must not take the user off the create page.
    OnShow = [this](TForm* s) { FormActivate(s); };
    DoCreate();
}

TFormPlantillas::~TFormPlantillas() { DoDestroy(); }

// Puts the dialog back on the list page, since an earlier showing may have ended on the create
// page.
void TFormPlantillas::FormActivate(TForm*) {
    try {
        resize(kAncho, kAlto);
        PagerPlantillas->resize(kAncho, kAlto);
        PagerPlantillas->SetActivePage(PaginaPlantillasDisponibles);
        PagerPlantillas->SetTabHeight(0);
        // Emptied before anything else can fail or the user can close the frame, so an old answer
        // is not taken for a new one.
        Resultado.clear();
        CargarPlantillas(Ventana().LiteQuery1, GridPlantillasDisp);
        GridPlantillasDisp->viewport()->update();
    } catch (const std::exception& e) {
        // Each handler logs a code of its own, here PL4, so an entry in the log points to one
        // method. A new handler needs a code not yet used in this file.
        GuardarError("PL4", e.what(), QueryErrores(), VersionVentana());
    }
}

// Runs at each showing and again after a delete. It reads the rows first, closes the query, and
// only then sets heights and pictures from the icon names kept in the hidden column.
void TFormPlantillas::CargarPlantillas(TLiteQuery* query, TAdvStringGrid* grid) {
    try {
        // No rows kept: their pictures would outlive the texts.
        grid->SplitAllCells();
        grid->SetRowCount(0);
        grid->SetColCount(2);
        // These two widths, 85 and 250, are also added up in the constructor to fix the grid's
        // width. Changing one place alone would cut the columns or leave a gap.
        grid->SetColWidth(kColIcono, 85);
        grid->SetColWidth(kColNombre, 250);
        // Hidden from the start and shown again only at the very end, so an empty list or a
        // failure on the way leaves no button that acts on a template.
        ButtonEliminarPlantilla->hide();
        ButtonPlantillaSeleccionar->hide();

        LimpiarSQL(query);
        query->SQL.Add("SELECT _id,plant_nombre,plant_icono FROM PLANTILLAS WHERE id_cuenta=" + TextoSQL(IdCuenta) +
                       " AND plant_tipo=" + TextoSQL(Tipo) + " ORDER BY plant_nombre");
        // A failed read is told apart from an empty result: it goes to the log, while the message
        // below is for an account that has no templates of this kind.
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("The templates could not be read");
        if (query->Eof()) {
            // The message is spread over both columns and two rows. No id is written, which keeps
            // the selecting and deleting handlers from acting on it.
            grid->SetRowCount(2);
            grid->SetCell(0, 0, Traducir("PLANTILLA_No_hay_plantilla_creada"));
            grid->MergeCells(0, 0, grid->ColCount(), 2);
            CerrarConsulta(query);
            return;
        }
        // One extra row for the heading: 3 templates make 4 rows, with the data in 1 to 3.
        grid->SetRowCount(query->RecordCount() + 1);
        grid->SetCell(kColIcono, 0, Traducir("GENERAL_Icono"));
        grid->SetCell(kColNombre, 0, Traducir("GENERAL_Nombre"));
        for (int fila = 1; !query->Eof(); ++fila, query->Next()) {
            grid->SetCell(kColId, fila, query->Fields(0).AsString());
            grid->SetCell(kColNombre, fila, query->Fields(1).AsString());
            grid->SetCell(kColNombreIcono, fila, query->Fields(2).AsString());
        }
        CerrarConsulta(query);
        TMainForm& m = Ventana();
        for (int fila = 1; fila < grid->RowCount(); ++fila) {
            grid->SetRowHeight(fila, kAltoFila);
            // A negative index means the icon's name was not found; the template is then listed
            // without a picture and can still be applied.
            const int imagen = m.IndiceIcono(grid->Cell(kColNombreIcono, fila));
            if (imagen >= 0 && m.ImageListIconosPetit)
                grid->SetCellPicture(kColIcono, fila, m.ImageListIconosPetit->Picture(imagen));
        }
        ButtonEliminarPlantilla->show();
        ButtonPlantillaSeleccionar->show();
    } catch (const std::exception& e) {
        GuardarError("PL7", e.what(), QueryErrores(), VersionVentana());
    }
}

// Hands back the id alone; loading the template is left to the caller.
void TFormPlantillas::ButtonPlantillaSeleccionarClick(QObject*) {
    try {
        const std::string id = GridPlantillasDisp->Cell(kColId, GridPlantillasDisp->Row());
        // The heading row and the message of an empty list carry no id, so choosing them does
        // nothing and the dialog stays open.
        if (id.empty()) return;
        Resultado = id;
        ModalResult = mrOk;
        Close();
    } catch (const std::exception& e) {
        GuardarError("PL8", e.what(), QueryErrores(), VersionVentana());
    }
}

// Works even while the button is hidden; the check for an empty id in the called method covers the
// empty list.
void TFormPlantillas::GridPlantillasDispDblClick(QObject* Sender) { ButtonPlantillaSeleccionarClick(Sender); }

// The id is read before the question is asked, so the answer applies to the row that was selected
// at that moment.
void TFormPlantillas::ButtonEliminarPlantillaClick(QObject*) {
    try {
        const std::string id = GridPlantillasDisp->Cell(kColId, GridPlantillasDisp->Row());
        if (id.empty()) return;
        if (Dialogs().ShowMessage(Traducir("PLANTILLA_Esta_seguro_de_querer_eliminar_plant_sel"), "",
                                  BoxIcon::Warning, BoxButtons::YesNo) != BoxAnswer::Yes)
            return;
        TMainForm& m = Ventana();
        TLiteQuery* q = m.LiteQuery1;
        {
            // The row, its entry for the service and the data-changed mark
            // are one change.
            TTransaction cambio(q->Connection);
            LimpiarSQL(q);
            // The account is part of the condition, so an id belonging to another account deletes
            // nothing.
            q->SQL.Add("DELETE FROM PLANTILLAS WHERE _id=" + TextoSQL(id) + " AND id_cuenta=" + TextoSQL(IdCuenta));
            EjecutarSQL(q, "ERROR al eliminar la plantilla", true);
            // Uses the same query, and so the same connection, as the DELETE. That is what makes
            // this entry and the mark after it part of the transaction.
            m.AnotarASubir(q, "PLANTILLAS", id, "ELIMINAR", IdCuenta);
            m.MarcarCopiaPendiente(q, IdCuenta);
            cambio.Commit();
        }
        // Outside the block on purpose: the transaction object is gone before the same query is
        // used again. Reading the list anew shows what is really stored, and brings up the message
        // and hides the buttons when the last template went.
        CargarPlantillas(q, GridPlantillasDisp);
    } catch (const std::exception& e) {
        GuardarError("PL10", e.what(), QueryErrores(), VersionVentana());
    }
}

// Resultado may hold nothing yet, but clearing it here keeps the rule that a cancel returns an
// empty answer.
void TFormPlantillas::ButtonVolverClick(QObject*) {
    Resultado.clear();
    ModalResult = mrCancel;
    Close();
}

// Entering the page resets its fields each time, so a name or icon left from an abandoned attempt
// does not come back.
void TFormPlantillas::ButtonCrearPlantillaClick(QObject*) {
    PagerPlantillas->SetActivePage(PaginaCreacionPlantilla);
    PrepararCreacion();
    EditPlantillaCrearnombre->setFocus();
}

// The list is not read again: a successful creation closes the dialog, so coming back this way
// finds the same templates as before.
void TFormPlantillas::ButtonCrearPlantVolverClick(QObject*) {
    PagerPlantillas->SetActivePage(PaginaPlantillasDisponibles);
}

// Sets up the picker so that what is seen and what is stored agree: no picture, no name, IconoSel
// at its mark for none, the first entry of the combo and the icons of all groups to match it.
void TFormPlantillas::PrepararCreacion() {
    try {
        TMainForm& m = Ventana();
        ImageCatIconoActual->Clear();
        m.LlenarComboGruposIconos(CBCatFiltros);
        CBCatFiltros->SetItemIndex(0);
        EditPlantillaCrearnombre->SetText("");
        // "-1" stands for no icon chosen, and ButtonCrearPlantillaAnadirClick tests for this exact
        // text. It is set before the grid is filled because the filling is given IconoSel.
        IconoSel = "-1";
        m.LlenarGridIconos(GridIconos, ClaveTodosGrupos, IconoSel, true);
    } catch (const std::exception& e) {
        GuardarError("PL5", e.what(), QueryErrores(), VersionVentana());
    }
}

// Changing the group only changes which icons are listed. IconoSel and its picture stay, so an
// icon picked in one group is still the choice while another is being looked at.
void TFormPlantillas::CBCatFiltrosChange(QObject*) {
    try {
        const std::string clave = ClaveGrupo(CBCatFiltros->ItemIndex());
        // No valid position, for instance none selected: the icons on show are left alone.
        if (clave.empty()) return;
        Ventana().LlenarGridIconos(GridIconos, clave, IconoSel, true);
    } catch (const std::exception& e) {
        GuardarError("PL2", e.what(), QueryErrores(), VersionVentana());
    }
}

// Drops typed characters, so the group is picked from the list and not by writing.
void TFormPlantillas::CBCatFiltrosKeyPress(QObject*, char32_t& Key) { Key = 0; }

// Takes the icon from the grid's current row, not from the row and column passed in. The picture
// shown comes from ImageListIconos, while the template list draws from ImageListIconosPetit.
void TFormPlantillas::GridIconosClickCell(QObject*, int, int) {
    try {
        const int fila = GridIconos->Row();
        const std::string imagen = GridIconos->Cell(kColNombreIcono, fila);
        const std::string nombre = GridIconos->Cell(kColId, fila);
        // Group titles are rows of the same grid, marked by MarcaEncabezado in the name column; a
        // click on one must not become the chosen icon.
        if (fila < 0 || nombre == MarcaEncabezado || imagen.empty() || nombre.empty()) return;
        // Converted before IconoSel changes: if the text is no number, stoi throws, the catch logs
        // it and the previous choice stays whole. With "12" in the cell, image 12 is shown.
        const int indice = std::stoi(imagen);
        IconoSel = nombre;
        ImageCatIconoActual->Clear();
        // Without the image list the icon still counts as chosen; only its picture is missing.
        if (MainForm && MainForm->ImageListIconos)
            ImageCatIconoActual->SetPicture(MainForm->ImageListIconos->Picture(indice));
    } catch (const std::exception& e) {
        GuardarError("PL1", e.what(), QueryErrores(), VersionVentana());
    }
}

// The vertical alignment is left as it came in, unlike in the template list below.
void TFormPlantillas::GridIconosGetAlignment(QObject*, int, int, Qt::Alignment& HAlign, Qt::Alignment&) {
    HAlign = Qt::AlignHCenter;
}

// Applies to all rows, so the heading, the names and the message of an empty list are centred
// alike.
void TFormPlantillas::GridPlantillasDispGetAlignment(QObject*, int, int, Qt::Alignment& HAlign,
                                                     Qt::Alignment& VAlign) {
    HAlign = Qt::AlignHCenter;
    VAlign = Qt::AlignVCenter;
}

// Checks the input, stores the record inside a transaction and closes only when that worked. On
// each early return the page keeps the name and the icon, so the user can try again without
// retyping.
void TFormPlantillas::ButtonCrearPlantillaAnadirClick(QObject*) {
    try {
        const std::string nombre = EditPlantillaCrearnombre->Text();
        // Both are needed, and the same message serves for either. The dialog stays open with
        // whatever was already filled in.
        if (IconoSel == "-1" || nombre.empty()) {
            Dialogs().ShowMessage(Traducir("ERROR_Faltan_datos"), "", BoxIcon::Information, BoxButtons::Ok);
            return;
        }
        // The braces start the record with empty values, so a field not assigned below holds no
        // leftovers.
        RegistroPlantilla datos{};
        datos[kPlantTipo] = Tipo;
        datos[kPlantNombre] = nombre;
        datos[kPlantIcono] = IconoSel;
        // The content comes from the caller through Datos; this page adds only the name and the
        // icon.
        datos[kPlantDatos] = Datos;
        TMainForm& m = Ventana();
        TLiteQuery* q = m.LiteQuery1;
        {
            // The template, the old one it replaces and the data-changed
            // mark are one change; a failure keeps the create page.
            TTransaction cambio(q->Connection);
            // An empty answer means the template was not stored. Returning here leaves the block
            // before Commit is reached.
            if (GuardarPlantilla(q, "", datos, IdCuenta).empty()) return;
            // The order counts: the mark has to be written before the commit to be part of it, and
            // when the mark fails the commit is not attempted.
            if (!m.MarcarCopiaPendiente(q, IdCuenta) || !cambio.Commit()) return;
        }
        // Set only once the commit has succeeded. The fixed text tells the caller that a template
        // was created, where an applied one would give its id.
        Resultado = "CREACION_OK";
        ModalResult = mrOk;
        Close();
    } catch (const std::exception& e) {
        GuardarError("PL6", e.what(), QueryErrores(), VersionVentana());
    }
}
