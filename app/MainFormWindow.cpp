// The shell's part of the main window: the menu button and the ribbon with
// its nine pages, the operations and options pagers, the first-start
// language page, the status bar with the version, the timers and the
// application menu with its actions.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StatusIndicator.h"
#include "platform/ui/Timer.h"

using namespace platform;

// TMainForm's constructor runs this before any facet's crearPaginas and before DoCreate(), so the
// pages and pagers made here already exist when facets add to them and when FormCreate runs. The
// name strings given to the controls matter beyond this function: the entries of TextosVentana()
// find their targets by them, so renaming a control here means renaming it there.
void TMainForm::CrearVentanaPrincipal() {
    SetCaption("Tallyro");
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // This row has no parent until raiz->addLayout takes it. The stretch of 1 given there hands
    // all spare height to the ribbon, while the status bar, added without stretch, keeps its own
    // height.
    auto* arriba = new QHBoxLayout;
    arriba->setContentsMargins(4, 4, 4, 0);
    ButtonMenu = new TButton(this, "ButtonMenu", "\u2630");
    ButtonMenu->setFixedSize(52, 50);
    arriba->addWidget(ButtonMenu, 0, Qt::AlignTop);
    PagerPrincipal = new TPager(this, "PagerPrincipal");
    arriba->addWidget(PagerPrincipal, 1);
    raiz->addLayout(arriba, 1);

    // The English captions are only starting values. The shell's text table has a TabCaption entry
    // for each of these pages except PaginaInterno.
    PaginaOpciones = PagerPrincipal->AddPage("PaginaOpciones", "Options");
    PaginaCuentas = PagerPrincipal->AddPage("PaginaCuentas", "Accounts");
    PaginaOperaciones = PagerPrincipal->AddPage("PaginaOperaciones", "Operations");
    PaginaEstadisticas = PagerPrincipal->AddPage("PaginaEstadisticas", "Statistics");
    PaginaInterno = PagerPrincipal->AddPage("PaginaInterno", "Internal");
    PaginaActualizar = PagerPrincipal->AddPage("PaginaActualizar", "Update");
    PaginaEscogerLenguaje = PagerPrincipal->AddPage("PaginaEscogerLenguaje", "Language");
    PaginaListaDeCompras = PagerPrincipal->AddPage("PaginaListaDeCompras", "Shopping lists");
    PaginaSeguridad = PagerPrincipal->AddPage("PaginaSeguridad", "Security");
    // Set after the nine pages exist, so adding them cannot call PagerPrincipalChange on a
    // half-built window.
    PagerPrincipal->OnChange = [this](QObject* s) { PagerPrincipalChange(s); };

    // Operations: the ribbon band and the inner pager, first page the
    // account information.
    ButtonOpInfo = new TButton(PaginaOperaciones, "ButtonOpInfo", "Information");
    PaginaOperaciones->AddToToolbar(ButtonOpInfo);
    ButtonOpInfo->OnClick = [this](QObject* s) { ButtonOpInfoClick(s); };
    PagerMenu = new TPager(PaginaOperaciones, "PagerMenu");
    PaginaOperaciones->Layout()->addWidget(PagerMenu, 1);
    PaginaInformacion = PagerMenu->AddPage("PaginaInformacion", "Information");

    // Options: the inner pager with the general page and its language combo.
    PagerOpciones = new TPager(PaginaOpciones, "PagerOpciones");
    PaginaOpciones->Layout()->addWidget(PagerOpciones, 1);
    PaginaOpcionesOpGenerales = PagerOpciones->AddPage("PaginaOpcionesOpGenerales", "General");
    auto* general = new QFormLayout;
    CBOpcionsLlenguatge = new TComboBox(PaginaOpcionesOpGenerales, "CBOpcionsLlenguatge");
    CBOpcionsLlenguatge->setMaxVisibleItems(25);
    // Filled before OnSelect is attached, so that filling the list cannot pass for a choice made
    // by the user.
    LlenarComboIdiomas(CBOpcionsLlenguatge);
    // The key travels by reference through the lambda as well; taking it by value here would lose
    // any change the handler makes to it.
    CBOpcionsLlenguatge->OnKeyPress = [this](QObject* s, char32_t& k) { CBOpcionsLlenguatgeKeyPress(s, k); };
    CBOpcionsLlenguatge->OnSelect = [this](QObject* s) { CBOpcionsLlenguatgeSelect(s); };
    // Named, so the language's own word for "Language" is written into it.
    general->addRow(new TLabel(PaginaOpcionesOpGenerales, "LabelOpcionsLlenguatge", "Language"), CBOpcionsLlenguatge);
    PaginaOpcionesOpGenerales->Layout()->addLayout(general);
    PaginaOpcionesOpGenerales->Layout()->addStretch(1);

    // The first-start page: the language combo and its accept button.
    auto* eleccion = new QWidget(PaginaEscogerLenguaje);
    auto* fila = new QHBoxLayout(eleccion);
    // Unlike the options combo, this one gets no OnSelect: picking an entry does nothing by
    // itself, and the click on ButtonLenguajeAceptar is what reaches a handler.
    CBLlenguatgeEscollir = new TComboBox(eleccion, "CBLlenguatgeEscollir");
    CBLlenguatgeEscollir->setMinimumWidth(220);
    CBLlenguatgeEscollir->setMaxVisibleItems(25);
    CBLlenguatgeEscollir->OnKeyPress = [this](QObject* s, char32_t& k) { CBOpcionsLlenguatgeKeyPress(s, k); };
    ButtonLenguajeAceptar = new TButton(eleccion, "ButtonLenguajeAceptar", "OK");
    ButtonLenguajeAceptar->OnClick = [this](QObject* s) { ButtonLenguajeAceptarClick(s); };
    fila->addStretch(1);
    fila->addWidget(CBLlenguatgeEscollir);
    fila->addWidget(ButtonLenguajeAceptar);
    fila->addStretch(1);
    // The stretches of 1 above and 2 below put the row a third of the way down the free height:
    // with 300 spare pixels, 100 go above it and 200 below.
    PaginaEscogerLenguaje->Layout()->addStretch(1);
    PaginaEscogerLenguaje->Layout()->addWidget(eleccion);
    PaginaEscogerLenguaje->Layout()->addStretch(2);

    StatusBar = new TStatusBar(this, "StatusBar", {160, 260, 0});
    // VersionTexto() answers this label's caption, so the literal is also the version the program
    // reports, not just a text on screen. Until the label exists, VersionTexto() falls back to
    // MainFormCore's.
    LabelVersionActual = new TLabel(StatusBar, "LabelVersionActual", "1.15");
    // Shown only once a check has found a newer version.
    StatusIndicatorVersion = new TStatusIndicator(StatusBar, "StatusIndicatorVersion");
    StatusIndicatorVersion->hide();
    StatusBar->addPermanentWidget(StatusIndicatorVersion);
    StatusBar->addPermanentWidget(LabelVersionActual);
    raiz->addWidget(StatusBar);

    TimerIniciaServicio = new TTimer(this, "TimerIniciaServicio", 10000);
    TimerIniciaServicio->OnTimer = [this](QObject* s) { TimerIniciaServicioTimer(s); };
    TimerCompruebaAct = new TTimer(this, "TimerCompruebaAct", 2000);

    // The actions are made before the menu because MenuItems takes their pointers as they are at
    // that moment. Only ActionSalir receives its OnExecute in this function.
    ActionMenuOpCategories = new TAction(this, "ActionMenuOpCategories", "Categories");
    ActionMenuOpGastIngr = new TAction(this, "ActionMenuOpGastIngr", "Expenses and income");
    ActionMenuOpDeudas = new TAction(this, "ActionMenuOpDeudas", "Debts");
    ActionMenuOpPres = new TAction(this, "ActionMenuOpPres", "Budgets");
    ActionMenuOpCupones = new TAction(this, "ActionMenuOpCupones", "Coupons");
    ActionMenuOpBuscar = new TAction(this, "ActionMenuOpBuscar", "Search");
    ActionSalir = new TAction(this, "ActionSalir", "Exit");
    ActionNuevaCuenta = new TAction(this, "ActionNuevaCuenta", "Account");
    // Exit closes the form instead of ending the process; the constructor ties the form's OnClose
    // to FormClose.
    ActionSalir->OnExecute = [this](QObject*) { Close(); };

    AdvPreviewMenu1 = new TAdvPreviewMenu(this, "AdvPreviewMenu1");
    // Order matters here, since the text table addresses entries by zero-based position. "1.3" is
    // the fourth entry under the second item, Budgets, and receives GENERAL_Presupuestos.
    // Inserting or moving an entry without renumbering TextosVentana() would put texts on the
    // wrong commands.
    AdvPreviewMenu1->MenuItems = {
        {"New", true, nullptr, {{"Account", ActionNuevaCuenta}}},
        {"Operations",
         true,
         nullptr,
         {{"Categories", ActionMenuOpCategories},
          {"Expenses and income", ActionMenuOpGastIngr},
          {"Debts", ActionMenuOpDeudas},
          {"Budgets", ActionMenuOpPres},
          {"Coupons", ActionMenuOpCupones},
          {"Search", ActionMenuOpBuscar}}},
        {"Exit", true, ActionSalir, {}},
    };
    ButtonMenu->OnClick = [this](QObject* s) { ButtonMenuClick(s); };
}
