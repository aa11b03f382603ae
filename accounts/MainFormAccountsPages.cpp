// The accounts subsystem's pages of the main window: the accounts list, the
// account editor, and the operations page's logout and edit buttons. The
// design captions are English; the language's texts replace them.
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>
#include <initializer_list>

#include "accounts/MainFormAccounts.h"
#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StandardIcon.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/Theme.h"

using namespace platform;

namespace {

// Builds the widgets of the accounts list and the account editor in one pass, adds two buttons to
// the operations toolbar, and hooks their events to handlers of the window. PaginaCuentas,
// PaginaOperaciones and ActionNuevaCuenta must exist before CrearPaginasCuentas runs, because it
// uses them at once. Events pass through lambdas that capture this object; most call its own
// handlers, while two go through Ventana() to TMainForm. The closing lines hide the optional
// controls and set the starting values of the editor, so they must come after the widgets are
// made.
QFont Negrita(QFont f, int pixels) {
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

// The parent owns the box, but the caller still has to place it in a layout. The caption is read
// as UTF-8, and an empty one gives a frame without a title.
QGroupBox* Grupo(QWidget* parent, const char* name, const char* caption) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
    g->setObjectName(name);
    return g;
}

}  // namespace

// The cast is checked at run time and gives null while the object is not yet a complete TMainForm,
// for instance inside a base class constructor. The lambdas below therefore call it when the event
// arrives instead of keeping its result.
TMainForm* MainFormAccounts::Ventana() { return dynamic_cast<TMainForm*>(this); }

// Meant to run once: a second call would add another pager and more toolbar buttons, and point the
// members at the new widgets while the old ones stayed on screen. Within each part a widget is
// created first, then placed, then hooked up, since the later steps use the member pointers.
void MainFormAccounts::CrearPaginasCuentas() {
    PagerCuentas = new TPager(PaginaCuentas, "PagerCuentas");
    PaginaCuentas->Layout()->addWidget(PagerCuentas, 1);
    PaginaCuentasMostrar = PagerCuentas->AddPage("PaginaCuentasMostrar", "Accounts");
    PaginaCuentasAnadir = PagerCuentas->AddPage("PaginaCuentasAnadir", "Account");

    // The list: the grid with its buttons in a group box; beside it the
    // notes about donations and the phone edition.
    auto* lista = new QHBoxLayout;
    // The grid and its three buttons are children of this box, so hiding or showing the box takes
    // them all with it. The side notes and the empty-state widgets belong to the page and are not
    // affected.
    GroupBoxMostrarCuentas = Grupo(PaginaCuentasMostrar, "GroupBoxMostrarCuentas", "");
    auto* caja = new QVBoxLayout(GroupBoxMostrarCuentas);
    GridCuentas = new TAdvStringGrid(GroupBoxMostrarCuentas, "GridCuentas", 3, 2);
    GridCuentas->setMinimumWidth(700);
    GridCuentas->verticalHeader()->hide();
    GridCuentas->setFont(Negrita(GridCuentas->font(), 15));
    // Cells cannot be edited in place, which leaves the double click free for GridCuentasDblClick.
    GridCuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The stretch of 1 gives the grid the spare height; the row of buttons below keeps its natural
    // height.
    caja->addWidget(GridCuentas, 1);
    auto* botonesLista = new QHBoxLayout;
    ButtonCuentasAnadir = new TButton(GroupBoxMostrarCuentas, "ButtonCuentasAnadir", "Add account");
    ButtonMostrarCuentasEditar =
        new TButton(GroupBoxMostrarCuentas, "ButtonMostrarCuentasEditar", "Edit selected account");
    ButtonMostrarCuentaSeleccionar = new TButton(GroupBoxMostrarCuentas, "ButtonMostrarCuentaSeleccionar", "SELECT");
    ButtonMostrarCuentaSeleccionar->setFont(Negrita(ButtonMostrarCuentaSeleccionar->font(), 14));
    ButtonMostrarCuentaSeleccionar->setMinimumSize(180, 40);
    ButtonCuentasAnadir->setMinimumHeight(40);
    ButtonMostrarCuentasEditar->setMinimumHeight(40);
    botonesLista->addWidget(ButtonCuentasAnadir);
    botonesLista->addWidget(ButtonMostrarCuentasEditar);
    botonesLista->addStretch(1);
    botonesLista->addWidget(ButtonMostrarCuentaSeleccionar);
    caja->addLayout(botonesLista);
    lista->addWidget(GroupBoxMostrarCuentas, 1);

    auto* lado = new QVBoxLayout;
    LabelCuentasAndroid = new TLabel(PaginaCuentasMostrar, "LabelCuentasAndroid", "Tallyro for Android");
    LabelCuentasDonar = new TLabel(PaginaCuentasMostrar, "LabelCuentasDonar", "Donate");
    for (TLabel* l : {LabelCuentasAndroid, LabelCuentasDonar}) {
        l->setWordWrap(true);
        l->setMaximumWidth(200);
        lado->addWidget(l);
    }
    lado->addStretch(1);
    lista->addLayout(lado);

    // Shown only while no account exists.
    auto* vacio = new QVBoxLayout;
    // Child of the page, not of the group box, so it can be visible while the box is hidden. It
    // starts without a caption, as does the button under it.
    LabelCuentasSinCuentas = new TLabel(PaginaCuentasMostrar, "LabelCuentasSinCuentas");
    LabelCuentasSinCuentas->setAlignment(Qt::AlignCenter);
    LabelCuentasSinCuentas->setFont(Negrita(LabelCuentasSinCuentas->font(), 18));
    ButtonCuentasAnadir2 = new TButton(PaginaCuentasMostrar, "ButtonCuentasAnadir2");
    ButtonCuentasAnadir2->setMinimumSize(220, 50);
    vacio->addStretch(1);
    vacio->addWidget(LabelCuentasSinCuentas);
    vacio->addWidget(ButtonCuentasAnadir2, 0, Qt::AlignHCenter);
    // One part of stretch above and two below put the message and its button a third of the way
    // down the free space: with 300 spare pixels, 100 go above and 200 below.
    vacio->addStretch(2);
    LabelCuentasSinCuentas->hide();
    ButtonCuentasAnadir2->hide();
    PaginaCuentasMostrar->Layout()->addLayout(vacio);
    // The empty-state column was added without stretch and the list with 1, so the list takes the
    // spare height of the page.
    PaginaCuentasMostrar->Layout()->addLayout(lista, 1);

    // The two alignments are passed by reference, so what the handler writes into them goes back
    // to the grid.
    GridCuentas->OnGetAlignment = [this](QObject* s, int r, int c, Qt::Alignment& h, Qt::Alignment& v) {
        GridCuentasGetAlignment(s, r, c, h, v);
    };
    // The clicked row and column are dropped here, so the handler has to ask the grid for its
    // current cell.
    GridCuentas->OnClickCell = [this](QObject* s, int, int) { GridCuentasClick(s); };
    // This signal comes for moves with the arrow keys and for changes made by code as well as for
    // clicks, so the selection colour follows all of them. The connection has no context object
    // and lasts as long as the grid; this object must therefore still be alive whenever the grid
    // emits.
    QObject::connect(GridCuentas, &QTableWidget::currentCellChanged,
                     [this](int, int, int, int) { ColorSeleccionCuentas(); });
    // The signal carries just the cell, so the grid itself is passed as the sender the handler
    // expects.
    QObject::connect(GridCuentas, &QTableWidget::cellDoubleClicked,
                     [this](int, int) { GridCuentasDblClick(GridCuentas); });
    ButtonMostrarCuentaSeleccionar->OnClick = [this](QObject* s) { ButtonMostrarCuentaSeleccionarClick(s); };
    ButtonMostrarCuentasEditar->OnClick = [this](QObject* s) { ButtonMostrarCuentasEditarClick(s); };
    ButtonCuentasAnadir->OnClick = [this](QObject* s) { ButtonCuentasAnadirClick(s); };
    // The empty-state button shares the handler of the button under the grid, so a change there
    // affects both.
    ButtonCuentasAnadir2->OnClick = [this](QObject* s) { ButtonCuentasAnadirClick(s); };
    ActionNuevaCuenta->OnExecute = [this](QObject* s) { ActionNuevaCuentaExecute(s); };

    // The operations page's buttons for the open account.
    ButtonMenuLogout = new TButton(PaginaOperaciones, "ButtonMenuLogout");
    // Drawn in the button's text colour: the style's own picture is dark on every theme.
    SetCloseMark(ButtonMenuLogout);
    // The button has a drawn mark and no caption, so the tooltip is its only text; the same goes
    // for the edit button below.
    ButtonMenuLogout->setToolTip("Log out");
    ButtonEditarCuenta = new TButton(PaginaOperaciones, "ButtonEditarCuenta");
    platform::SetProfileMark(ButtonEditarCuenta);
    ButtonEditarCuenta->setToolTip("Edit profile");
    PaginaOperaciones->AddToToolbar(ButtonMenuLogout);
    PaginaOperaciones->AddToToolbar(ButtonEditarCuenta);
    ButtonMenuLogout->OnClick = [this](QObject* s) { ButtonMenuLogoutClick(s); };
    ButtonEditarCuenta->OnClick = [this](QObject* s) { ButtonEditarCuentaClick(s); };

    // The editor: a title, the account's settings on the left, security and
    // automatic date ranges on the right, the actions along the bottom.
    QWidget* ed = PaginaCuentasAnadir;
    QVBoxLayout* edl = PaginaCuentasAnadir->Layout();
    LabelEditCuentaTitulo = new TLabel(ed, "LabelEditCuentaTitulo", "Insert account");
    LabelEditCuentaTitulo->setFont(Negrita(LabelEditCuentaTitulo->font(), 20));
    // Hidden and placed in no layout, so it takes no room on the page and can only hold a text for
    // code to read.
    LabelCompteInsId = new TLabel(ed, "LabelCompteInsId");
    LabelCompteInsId->hide();
    edl->addWidget(LabelEditCuentaTitulo);

    auto* columnas = new QHBoxLayout;
    // The box is kept in no member; other code can reach it through its children or its object
    // name.
    auto* datos = Grupo(ed, "GroupBoxCuentasDatos", "");
    auto* g = new QGridLayout(datos);
    g->setVerticalSpacing(10);
    // Column 0 holds the captions, column 1 the fields and takes the spare width, column 2 a small
    // extra button. The currency row uses all three; rows without a button of their own span
    // columns 1 and 2, which is the final "1, 2" in their calls.
    g->setColumnStretch(1, 1);
    // Takes the member pointer by reference so that the new label is stored in it. The row passed
    // here has to match the row given to the field afterwards, or caption and field part ways.
    auto etiqueta = [&](TLabel*& l, const char* name, const char* caption, int row) {
        l = new TLabel(datos, name, caption);
        g->addWidget(l, row, 0);
    };
    etiqueta(LabelCuentasEditarNombre, "LabelCuentasEditarNombre", "Name", 0);
    EditEditCuentaNombre = new TEdit(datos, "EditEditCuentaNombre");
    // The limit also cuts texts set by code: a name of 35 characters would show, and be read back,
    // as its first 30.
    EditEditCuentaNombre->setMaxLength(30);
    g->addWidget(EditEditCuentaNombre, 0, 1, 1, 2);

    etiqueta(LabelCuentasEditarTipo, "LabelCuentasEditarTipo", "Type", 1);
    auto* tipo = new QHBoxLayout;
    LabelCuentaTipo = new TLabel(datos, "LabelCuentaTipo", "LOCAL");
    LabelCuentaTipo->setFont(Negrita(LabelCuentaTipo->font(), 14));
    LabelCuentaOnlineUsuario = new TLabel(datos, "LabelCuentaOnlineUsuario");
    ButtonCuentasBotonCambiarOnline = new TButton(datos, "ButtonCuentasBotonCambiarOnline");
    ButtonCuentasEditarInfo = new TButton(datos, "ButtonCuentasEditarInfo");
    ButtonCuentasEditarInfo->setIcon(platform::StandardIcon(QStyle::SP_MessageBoxInformation));
    tipo->addWidget(LabelCuentaTipo);
    tipo->addWidget(LabelCuentaOnlineUsuario);
    tipo->addStretch(1);
    tipo->addWidget(ButtonCuentasBotonCambiarOnline);
    tipo->addWidget(ButtonCuentasEditarInfo);
    g->addLayout(tipo, 1, 1, 1, 2);

    etiqueta(LabelCuentasEditarDivisa, "LabelCuentasEditarDivisa", "Currency", 2);
    // Editable only so that a free symbol can stand in it; no key reaches it.
    CBEditCuentaDivisa = new TComboBox(datos, "CBEditCuentaDivisa", true);
    CBEditCuentaDivisa->setMaxVisibleItems(25);
    CBEditCuentaDivisa->setContextMenuPolicy(Qt::NoContextMenu);
    // The inner line edit has a context menu of its own, with a paste command that would get round
    // the key handler. Turning it off on the combo alone would not be enough.
    CBEditCuentaDivisa->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    // Without this, pressing Enter in an editable combo could add the typed text to the list of
    // currencies.
    CBEditCuentaDivisa->setInsertPolicy(QComboBox::NoInsert);
    ButtonCuentasEditarDivisa = new TButton(datos, "ButtonCuentasEditarDivisa", "...");
    g->addWidget(CBEditCuentaDivisa, 2, 1);
    g->addWidget(ButtonCuentasEditarDivisa, 2, 2);

    etiqueta(LabelCuentasEditarSaldoIni, "LabelCuentasEditarSaldoIni", "Initial balance", 3);
    EditCuentasEditarSaldoIniIni = new TEdit(datos, "EditCuentasEditarSaldoIniIni");
    EditCuentasEditarSaldoIniIni->setMaxLength(30);
    ButtonCuentasEditarBalanceIni = new TButton(datos, "ButtonCuentasEditarBalanceIni", "Edit initial balance");
    auto* saldo = new QHBoxLayout;
    saldo->addWidget(EditCuentasEditarSaldoIniIni, 1);
    saldo->addWidget(ButtonCuentasEditarBalanceIni);
    g->addLayout(saldo, 3, 1, 1, 2);

    etiqueta(LabelCuentasEditarFormatoFecha, "LabelCuentasEditarFormatoFecha", "Date format", 4);
    // This combo, like those for the currency and the order of categories, leaves this method
    // without items, so it has to be filled before an index is selected in it.
    CBEditarCuentaFormatoFecha = new TComboBox(datos, "CBEditarCuentaFormatoFecha");
    g->addWidget(CBEditarCuentaFormatoFecha, 4, 1, 1, 2);
    etiqueta(LabelCuentasEditarMesStarts, "LabelCuentasEditarMesStarts", "Month starts on", 5);
    CBEditarCuentaMesStarts = new TComboBox(datos, "CBEditarCuentaMesStarts");
    // Stops at 28 because February may have no more days, so each day offered exists in every
    // month. The index is the day minus one: day 15 is index 14.
    for (int d = 1; d <= 28; ++d) CBEditarCuentaMesStarts->AddItem(std::to_string(d));
    g->addWidget(CBEditarCuentaMesStarts, 5, 1, 1, 2);
    etiqueta(LabelCuentasEditarNDecimales, "LabelCuentasEditarNDecimales", "Decimals to show", 6);
    CBEditarCuentaNDecimales = new TComboBox(datos, "CBEditarCuentaNDecimales");
    // The item index equals the number of decimals, so the order and the start at 0 matter to code
    // that works with the index.
    for (const char* n : {"0", "1", "2", "3"}) CBEditarCuentaNDecimales->AddItem(n);
    g->addWidget(CBEditarCuentaNDecimales, 6, 1, 1, 2);
    etiqueta(LabelCuentasEditarOrdenCat, "LabelCuentasEditarOrdenCat", "Order of categories", 7);
    CBEditarCuentaOrdenCat = new TComboBox(datos, "CBEditarCuentaOrdenCat");
    g->addWidget(CBEditarCuentaOrdenCat, 7, 1, 1, 2);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(datos);
    // The stretch absorbs the extra height, so the box stays at the top instead of growing; the
    // right column does the same.
    izquierda->addStretch(1);
    // The columns share the width 3 to 2: of 1000 pixels about 600 go to the settings and 400 to
    // the right side, as far as their minimum sizes allow.
    columnas->addLayout(izquierda, 3);

    auto* derecha = new QVBoxLayout;
    GroupBoxCuentasSeguridad = Grupo(ed, "GroupBoxCuentasSeguridad", "Security");
    auto* seg = new QVBoxLayout(GroupBoxCuentasSeguridad);
    CheckBoxEditarCuentaProteger = new TCheckBox(GroupBoxCuentasSeguridad, "CheckBoxEditarCuentaProteger",
                                                 "Protect with a password?");
    auto* clave = new QHBoxLayout;
    EditEditarCuentaPassword = new TEdit(GroupBoxCuentasSeguridad, "EditEditarCuentaPassword");
    EditEditarCuentaPassword->setMaxLength(30);
    EditEditarCuentaPassword->setEchoMode(QLineEdit::Password);
    // The property takes a character code; 35 is "#", so the field shows one "#" for each
    // character typed.
    EditEditarCuentaPassword->setStyleSheet("lineedit-password-character: 35;");
    ButtonCuentasInsCambiar = new TButton(GroupBoxCuentasSeguridad, "ButtonCuentasInsCambiar", "Change");
    clave->addWidget(EditEditarCuentaPassword, 1);
    clave->addWidget(ButtonCuentasInsCambiar);
    CheckCuentasEditarSeguridadSel = new TCheckBox(GroupBoxCuentasSeguridad, "CheckCuentasEditarSeguridadSel",
                                                   "Can be selected in filters");
    CheckCuentasEditarSeguridadShowSaldoFin = new TCheckBox(
        GroupBoxCuentasSeguridad, "CheckCuentasEditarSeguridadShowSaldoFin", "Show the final balance in the menu");
    seg->addWidget(CheckBoxEditarCuentaProteger);
    seg->addLayout(clave);
    seg->addWidget(CheckCuentasEditarSeguridadSel);
    seg->addWidget(CheckCuentasEditarSeguridadShowSaldoFin);
    derecha->addWidget(GroupBoxCuentasSeguridad);

    GroupBoxCuentasCambioFechas =
        Grupo(ed, "GroupBoxCuentasCambioFechas", "Automatic change of the date range");
    auto* fechas = new QVBoxLayout(GroupBoxCuentasCambioFechas);
    CheckBoxCambioFechasGastos =
        new TCheckBox(GroupBoxCuentasCambioFechas, "CheckBoxCambioFechasGastos", "Expenses and income section");
    CheckBoxCambioFechasEstadisticas =
        new TCheckBox(GroupBoxCuentasCambioFechas, "CheckBoxCambioFechasEstadisticas", "Statistics section");
    fechas->addWidget(CheckBoxCambioFechasGastos);
    fechas->addWidget(CheckBoxCambioFechasEstadisticas);
    derecha->addWidget(GroupBoxCuentasCambioFechas);
    derecha->addStretch(1);
    columnas->addLayout(derecha, 2);
    edl->addLayout(columnas, 1);

    auto* acciones = new QHBoxLayout;
    ButtonCuentasEliminar = new TButton(ed, "ButtonCuentasEliminar", "Delete account");
    ButtonCuentasEliminar->setIcon(platform::StandardIcon(QStyle::SP_TrashIcon));
    ButtonEditarCuentaValidar = new TButton(ed, "ButtonEditarCuentaValidar", "Insert");
    ButtonEditarCuentaValidar->setIcon(platform::StandardIcon(QStyle::SP_DialogSaveButton));
    ButtonEditarCuentaValidar->setMinimumSize(180, 40);
    ButtonEditarCuentaValidar->setDefault(true);
    ButtonCuentasCancelar = new TButton(ed, "ButtonCuentasCancelar");
    ButtonCuentasCancelar->setIcon(platform::StandardIcon(QStyle::SP_DialogCancelButton));
    ButtonCuentasCancelar->setMinimumSize(60, 40);
    acciones->addWidget(ButtonCuentasEliminar);
    // The stretch pushes the delete button to the far left, away from the save and cancel buttons
    // on the right.
    acciones->addStretch(1);
    acciones->addWidget(ButtonEditarCuentaValidar);
    acciones->addWidget(ButtonCuentasCancelar);
    edl->addLayout(acciones);

    ButtonCuentasBotonCambiarOnline->OnClick = [this](QObject* s) {
        Ventana()->ButtonCuentasBotonCambiarOnlineClick(s);
    };
    ButtonCuentasEditarInfo->OnClick = [this](QObject* s) { ButtonCuentasEditarInfoClick(s); };
    ButtonCuentasEditarDivisa->OnClick = [this](QObject* s) { ButtonCuentasEditarDivisaClick(s); };
    ButtonCuentasEditarBalanceIni->OnClick = [this](QObject* s) { ButtonCuentasEditarBalanceIniClick(s); };
    CheckBoxEditarCuentaProteger->OnClick = [this](QObject* s) { CheckBoxEditarCuentaProtegerClick(s); };
    ButtonCuentasInsCambiar->OnClick = [this](QObject* s) { ButtonCuentasInsCambiarClick(s); };
    // The key is passed by reference, so the handler can change it before the field takes it.
    EditEditarCuentaPassword->OnKeyPress = [this](QObject* s, char32_t& k) { EditEditarCuentaPasswordKeyPress(s, k); };
    // A password pasted in is typed too.
    EditEditarCuentaPassword->OnChange = [this](QObject*) { PasswordEditado = true; };
    // The amount field borrows the key handler of another amount field, so a change to that
    // handler changes what can be typed here too.
    EditCuentasEditarSaldoIniIni->OnKeyPress = [this](QObject* s, char32_t& k) {
        Ventana()->EditIngrGastCantidadKeyPress(s, k);
    };
    // All five combos share one key handler, although it is named after the currency one; a rule
    // added for currencies would apply to the days and decimals as well.
    for (TComboBox* c : {CBEditCuentaDivisa, CBEditarCuentaFormatoFecha, CBEditarCuentaMesStarts,
                         CBEditarCuentaNDecimales, CBEditarCuentaOrdenCat})
        c->OnKeyPress = [this](QObject* s, char32_t& k) { CBEditCuentaDivisaKeyPress(s, k); };
    ButtonCuentasEliminar->OnClick = [this](QObject* s) { ButtonCuentasEliminarClick(s); };
    ButtonEditarCuentaValidar->OnClick = [this](QObject* s) { ButtonEditarCuentaValidarClick(s); };
    ButtonCuentasCancelar->OnClick = [this](QObject* s) { ButtonCuentasCancelarClick(s); };
    // What a cleared editor hides; its texts come with the language.
    for (QWidget* w : std::initializer_list<QWidget*>{EditEditarCuentaPassword, ButtonCuentasInsCambiar,
                                                      ButtonCuentasEditarBalanceIni, LabelCuentaOnlineUsuario,
                                                      ButtonCuentasBotonCambiarOnline, ButtonCuentasEliminar})
        w->hide();
    // Indexes count from zero: 0 selects day "1" here, while 1 in the next line selects "1"
    // decimal. Both combos must already have their items.
    CBEditarCuentaMesStarts->SetItemIndex(0);
    CBEditarCuentaNDecimales->SetItemIndex(1);
    // These four options start ticked, while the password box is not in the list and is left as it
    // was created, in keeping with the hidden password field.
    for (TCheckBox* c : {CheckCuentasEditarSeguridadSel, CheckCuentasEditarSeguridadShowSaldoFin,
                         CheckBoxCambioFechasGastos, CheckBoxCambioFechasEstadisticas})
        c->SetChecked(true);
    EditCuentasEditarSaldoIniIni->SetText("0");
    ButtonEditarCuentaValidar->Tag = 1;
}
