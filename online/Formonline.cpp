// The online-user window: its pages, the menu, the login page and its
// button, the forgotten-password link and the wait window of its requests.
#include "online/Formonline.h"

#include <QApplication>
#include <cctype>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts/Forminputs.h"
#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/EmailCheck.h"
#include "core/NetHelpers.h"
#include "core/Unitgeneral.h"
#include "core/md5.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TcpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

// Builds the window for the user's online account and runs its login. The constructor makes the
// pages and CrearPaginas ties the controls to their handlers, which then drive the window by
// switching the active page. The menu choice is kept in the Tag of ButtonLoginLogin, 1 for a new
// user and 0 for an existing one, and the login handler and the forgotten-password link go by it.
// IdCuenta must be set before the window is shown, and Resultado tells whether a user was created.
// A wait window is shown around the requests.
TFormOnline* FormOnline = nullptr;

using namespace platform;

namespace {

// Key releases with their key code (13 for Enter), as the window's key
// handlers read them.
class SoltarTecla : public QObject {
public:
    // The control is the parent, so Qt deletes the filter together with it and nobody has to keep
    // the pointer.
    SoltarTecla(QWidget* control, std::function<void(QObject*, int)> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyRelease) return false;
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter have different Qt codes; both are passed on as 13, which
        // is what the handlers test. Other keys keep their Qt code.
        handler_(watched, tecla == Qt::Key_Return || tecla == Qt::Key_Enter ? 13 : tecla);
        return false;
    }

private:
    std::function<void(QObject*, int)> handler_;
};

// A label the user can click, drawn as a link.
class EtiquetaEnlace : public QObject {
public:
    EtiquetaEnlace(TLabel* label, std::function<void(QObject*)> handler) : QObject(label), handler_(std::move(handler)) {
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet("color: #1a5fb4; text-decoration: underline;");
        label->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            handler_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> handler_;
};

std::string Trim(const std::string& texto) { return S(Q(texto).trimmed()); }

void Aviso(const std::string& clave, BoxIcon icono) {
    Dialogs().ShowMessage(Traducir(clave), "", icono, BoxButtons::Ok);
}

void Registrar(const std::string& etiqueta, const std::exception& e) {
    GuardarError(etiqueta, e.what(), MainForm ? MainForm->LiteQueryErrores : nullptr,
                 MainForm ? MainForm->VersionTexto() : "??");
}

TButton* BotonGrande(QWidget* padre, const std::string& nombre) {
    auto* b = new TButton(padre, nombre);
    b->setMinimumSize(280, 64);
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    b->setFont(f);
    return b;
}

TButton* BotonIcono(QWidget* padre, const std::string& nombre, QStyle::StandardPixmap icono) {
    auto* b = new TButton(padre, nombre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setIconSize(QSize(32, 32));
    b->setMinimumSize(56, 48);
    return b;
}

}  // namespace

// The pages, both clients and OnShow are in place before DoCreate runs, so whatever it sets off
// finds a complete window.
TFormOnline::TFormOnline() : platform::TForm("FormOnline") {
    setWindowFlags(Qt::Tool);
    resize(700, 580);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PagerPrincipal = new TPager(this, "PagerPrincipal");
    // Without tabs the user has none to click, so a page is reached through a handler that calls
    // SetActivePage.
    PagerPrincipal->SetTabHeight(0);
    layout->addWidget(PagerPrincipal);
    CrearPaginas();

    IdHTTPLogin = new TIdHTTP;
    IdTCPClientInternet = new TTcpClient;

    OnShow = [this](TForm* s) { FormShow(s); };
    DoCreate();
}

TFormOnline::~TFormOnline() {
    // DoDestroy comes first, while both clients still exist.
    DoDestroy();
    delete IdHTTPLogin;
    delete IdTCPClientInternet;
}

// Makes the five pages and their controls first and connects the handlers last, when the controls
// they touch exist. Each page is handed to its controls as their parent.
void TFormOnline::CrearPaginas() {
    PaginaMenu = PagerPrincipal->AddPage("PaginaMenu", "");
    PaginaLogin = PagerPrincipal->AddPage("PaginaLogin", "");
    PaginaCuentasOnline = PagerPrincipal->AddPage("PaginaCuentasOnline", "");
    PaginaPedirCodigoConf = PagerPrincipal->AddPage("PaginaPedirCodigoConf", "");
    PaginaResetearPassword = PagerPrincipal->AddPage("PaginaResetearPassword", "");

    // Menu: the two ways in, and back.
    ButtonMenuNuevoUsuario = BotonGrande(PaginaMenu, "ButtonMenuNuevoUsuario");
    ButtonMenuUserExistente = BotonGrande(PaginaMenu, "ButtonMenuUserExistente");
    AdvGlowButton1 = BotonIcono(PaginaMenu, "AdvGlowButton1", QStyle::SP_ArrowBack);
    {
        QVBoxLayout* p = PaginaMenu->Layout();
        p->addStretch();
        for (TButton* b : {ButtonMenuNuevoUsuario, ButtonMenuUserExistente}) p->addWidget(b, 0, Qt::AlignHCenter);
        p->addStretch();
        p->addWidget(AdvGlowButton1, 0, Qt::AlignLeft);
    }

    // Login.
    LabelLoginTitulo = new TLabel(PaginaLogin, "LabelLoginTitulo");
    {
        QFont f = LabelLoginTitulo->font();
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        LabelLoginTitulo->setFont(f);
        LabelLoginTitulo->setAlignment(Qt::AlignCenter);
    }
    LabelLoginEmail = new TLabel(PaginaLogin, "LabelLoginEmail");
    LabelLoginPassword = new TLabel(PaginaLogin, "LabelLoginPassword");
    EditEmail = new TEdit(PaginaLogin, "EditEmail");
    EditLoginPassword = new TEdit(PaginaLogin, "EditLoginPassword");
    EditLoginPassword->SetPasswordChar(U'*');
    LabelOlvidadoPassword = new TLabel(PaginaLogin, "LabelOlvidadoPassword");
    ButtonLoginLogin = BotonIcono(PaginaLogin, "ButtonLoginLogin", QStyle::SP_DialogApplyButton);
    ButtonLoginLogin->setDefault(true);
    ButtonLoginAtras = BotonIcono(PaginaLogin, "ButtonLoginAtras", QStyle::SP_ArrowBack);
    {
        QVBoxLayout* p = PaginaLogin->Layout();
        p->addStretch();
        p->addWidget(LabelLoginTitulo);
        auto* campos = new QGridLayout;
        campos->addWidget(LabelLoginEmail, 0, 0);
        campos->addWidget(EditEmail, 0, 1);
        campos->addWidget(LabelLoginPassword, 1, 0);
        campos->addWidget(EditLoginPassword, 1, 1);
        campos->addWidget(LabelOlvidadoPassword, 2, 1, Qt::AlignRight);
        campos->setContentsMargins(60, 20, 60, 20);
        p->addLayout(campos);
        auto* botones = new QHBoxLayout;
        botones->addWidget(ButtonLoginAtras);
        botones->addStretch();
        botones->addWidget(ButtonLoginLogin);
        p->addStretch();
        p->addLayout(botones);
    }

    // The user's online accounts.
    Label1 = new TLabel(PaginaCuentasOnline, "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    GridCuentasOnlineDisp = new TAdvStringGrid(PaginaCuentasOnline, "GridCuentasOnlineDisp", 3, 2);
    GridCuentasOnlineDisp->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click goes to GridCuentasOnlineDispDblClick, so it must not open a cell for
    // editing.
    GridCuentasOnlineDisp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widths add up to 670, which leaves 30 of the window's 700 for borders and a scroll bar.
    GridCuentasOnlineDisp->SetColWidth(0, 420);
    GridCuentasOnlineDisp->SetColWidth(1, 110);
    GridCuentasOnlineDisp->SetColWidth(2, 140);
    ButtonCuentaDispSeleccionar = new TButton(PaginaCuentasOnline, "ButtonCuentaDispSeleccionar");
    ButtonCuentaOnlineDispCrear = new TButton(PaginaCuentasOnline, "ButtonCuentaOnlineDispCrear");
    ButtonEliminarCuentaOnline = new TButton(PaginaCuentasOnline, "ButtonEliminarCuentaOnline");
    for (TButton* b : {ButtonCuentaDispSeleccionar, ButtonCuentaOnlineDispCrear, ButtonEliminarCuentaOnline})
        b->setMinimumHeight(40);
    {
        QVBoxLayout* p = PaginaCuentasOnline->Layout();
        p->addWidget(Label1);
        p->addWidget(GridCuentasOnlineDisp, 1);
        auto* botones = new QHBoxLayout;
        botones->addWidget(ButtonEliminarCuentaOnline);
        botones->addStretch();
        botones->addWidget(ButtonCuentaOnlineDispCrear);
        botones->addWidget(ButtonCuentaDispSeleccionar);
        p->addLayout(botones);
    }

    // Asking for a reset code.
    Label2 = new TLabel(PaginaPedirCodigoConf, "Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = new TLabel(PaginaPedirCodigoConf, "Label3");
    EditEmailPedirCodigo = new TEdit(PaginaPedirCodigoConf, "EditEmailPedirCodigo");
    ButtonPedirCodigoPedir = new TButton(PaginaPedirCodigoConf, "ButtonPedirCodigoPedir");
    ButtonPedirCodigoPedir->setMinimumHeight(40);
    {
        QVBoxLayout* p = PaginaPedirCodigoConf->Layout();
        p->addStretch();
        p->addWidget(Label2);
        auto* campos = new QGridLayout;
        campos->addWidget(Label3, 0, 0);
        campos->addWidget(EditEmailPedirCodigo, 0, 1);
        campos->setContentsMargins(60, 20, 60, 20);
        p->addLayout(campos);
        p->addWidget(ButtonPedirCodigoPedir, 0, Qt::AlignHCenter);
        p->addStretch();
    }

    // Setting a new password with the code.
    Label4 = new TLabel(PaginaResetearPassword, "Label4");
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignCenter);
    Label5 = new TLabel(PaginaResetearPassword, "Label5");
    Label6 = new TLabel(PaginaResetearPassword, "Label6");
    EditResetPassConfCodigo = new TEdit(PaginaResetearPassword, "EditResetPassConfCodigo");
    EditResetPassNuevoPass = new TEdit(PaginaResetearPassword, "EditResetPassNuevoPass");
    EditResetPassNuevoPass->SetPasswordChar(U'*');
    ButtonResetPassReset = new TButton(PaginaResetearPassword, "ButtonResetPassReset");
    ButtonResetPassReset->setMinimumHeight(40);
    {
        QVBoxLayout* p = PaginaResetearPassword->Layout();
        p->addStretch();
        p->addWidget(Label4);
        auto* campos = new QGridLayout;
        campos->addWidget(Label5, 0, 0);
        campos->addWidget(EditResetPassConfCodigo, 0, 1);
        campos->addWidget(Label6, 1, 0);
        campos->addWidget(EditResetPassNuevoPass, 1, 1);
        campos->setContentsMargins(60, 20, 60, 20);
        p->addLayout(campos);
        p->addWidget(ButtonResetPassReset, 0, Qt::AlignHCenter);
        p->addStretch();
    }

    // E-mail fields take lower case, as the service keeps addresses.
    for (TEdit* e : {EditEmail, EditEmailPedirCodigo}) {
        // The character is changed through the reference: 'A' (65) becomes 'a' (97). Only ASCII is
        // passed to tolower, whose behaviour is undefined for values, other than EOF, outside the
        // range of an unsigned char.
        e->OnKeyPress = [](QObject*, char32_t& k) {
            if (k < 0x80) k = static_cast<char32_t>(std::tolower(static_cast<int>(k)));
        };
        new SoltarTecla(e, [this](QObject* s, int k) { EditEmailKeyUp(s, k); });
    }
    for (TEdit* e : {EditLoginPassword, EditResetPassNuevoPass})
        new SoltarTecla(e, [this](QObject* s, int k) { EditLoginPasswordKeyUp(s, k); });

    ButtonMenuNuevoUsuario->OnClick = [this](QObject* s) { ButtonMenuNuevoUsuarioClick(s); };
    ButtonMenuUserExistente->OnClick = [this](QObject* s) { ButtonMenuUserExistenteClick(s); };
    AdvGlowButton1->OnClick = [this](QObject* s) { ButtonLoginAtrasClick(s); };
    ButtonLoginAtras->OnClick = [this](QObject* s) { ButtonLoginAtrasClick(s); };
    ButtonLoginLogin->OnClick = [this](QObject* s) { ButtonLoginLoginClick(s); };
    new EtiquetaEnlace(LabelOlvidadoPassword, [this](QObject* s) { LabelOlvidadoPasswordClick(s); });
    ButtonPedirCodigoPedir->OnClick = [this](QObject* s) { ButtonPedirCodigoPedirClick(s); };
    ButtonResetPassReset->OnClick = [this](QObject* s) { ButtonResetPassResetClick(s); };
    ButtonCuentaDispSeleccionar->OnClick = [this](QObject* s) { ButtonCuentaDispSeleccionarClick(s); };
    ButtonCuentaOnlineDispCrear->OnClick = [this](QObject* s) { ButtonCuentaOnlineDispCrearClick(s); };
    ButtonEliminarCuentaOnline->OnClick = [this](QObject* s) { ButtonEliminarCuentaOnlineClick(s); };
    QObject::connect(GridCuentasOnlineDisp, &QTableWidget::cellDoubleClicked,
                     [this](int, int) { GridCuentasOnlineDispDblClick(GridCuentasOnlineDisp); });
}

// Can be called on any path, also twice or before the wait window exists: it acts only on a
// visible one. Its own standard exceptions are logged and go no further, so the message that
// follows the call is still shown.
void TFormOnline::CerrarEspera() {
    try {
        if (FormEspera && FormEspera->isVisible()) FormEspera->Close();
    } catch (const std::exception& e) {
        Registrar("ON_13", e);
    }
}

void TFormOnline::MostrarEspera(const std::string& clave, int posicion, bool procesar) {
    if (!FormEspera) return;
    FormEspera->Label1->SetCaption(Traducir(clave));
    FormEspera->Label2->SetCaption("");
    FormEspera->ProgressBar2->show();
    FormEspera->ProgressBar2->SetMax(100);
    FormEspera->ProgressBar2->SetPosition(posicion);
    FormEspera->Show();
    // Lets the wait window be painted before the caller goes on to a request that may keep the
    // event loop waiting.
    if (procesar && Application) Application->ProcessMessages();
}

// On success the wait window stays open for the requests that follow, and the caller must close it
// on each way out. On failure it is closed here, before the message, so the caller only has to
// return.
bool TFormOnline::HayInternetConAviso(const std::string& clave) {
    MostrarEspera(clave, 10, false);
    if (HayInternet(IdTCPClientInternet)) return true;
    CerrarEspera();
    Aviso("ERROR_es_necesario_tener_conexion_a_internet", BoxIcon::Error);
    return false;
}

// Puts the window back at its start each time it is shown: size, place, emptied results and the
// menu page. Anything not reset here may still hold its value from an earlier showing.
void TFormOnline::FormShow(TForm*) {
    try {
        resize(700, 580);
        PagerPrincipal->resize(700, 580);
        PagerPrincipal->SetTabHeight(0);
        // Centres over the main window when that is visible. With its centre at 960,540 and this
        // window at 700 by 580, whose own centre is 349,289, the corner goes to 611,251.
        if (QWidget* principal = MainForm; principal && principal->isVisible())
            move(principal->geometry().center() - rect().center());
        EmailReset.clear();
        Resultado.clear();
        // Without an account set beforehand the window closes at once and the menu page is not
        // made active.
        if (IdCuenta.empty()) {
            Close();
            return;
        }
        PagerPrincipal->SetActivePage(PaginaMenu);
    } catch (const std::exception& e) {
        Registrar("On_01", e);
    }
}

// Closes the whole window, from the menu and from the login page alike; it does not go back to the
// menu.
void TFormOnline::ButtonLoginAtrasClick(TObject*) { Close(); }

void TFormOnline::LimpiarLogin() {
    try {
        EditEmail->SetText("");
        EditLoginPassword->SetText("");
        // Reads the Tag, so the Tag must be set before this is called. A new user has no password
        // to recover and gets no link.
        LabelOlvidadoPassword->setVisible(ButtonLoginLogin->Tag == 0);
    } catch (const std::exception& e) {
        Registrar("ON_04", e);
    }
}

namespace {

// The login page for a new user (Tag 1) or an existing one (Tag 0), empty.
void AbrirPaginaLogin(TFormOnline& f, const char* titulo, const char* color, int tag) {
    f.LabelLoginTitulo->SetCaption(Traducir(titulo));
    f.LabelLoginTitulo->setStyleSheet(QString("color: %1;").arg(color));
    // Set before LimpiarLogin, which shows or hides the forgotten-password link by it. The login
    // button later chooses between creating a user and logging in by the same value.
    f.ButtonLoginLogin->Tag = tag;
    f.PagerPrincipal->SetActivePage(f.PaginaLogin);
    f.LimpiarLogin();
    f.EditEmail->setFocus();
}

}  // namespace

void TFormOnline::ButtonMenuNuevoUsuarioClick(TObject*) {
    try {
        AbrirPaginaLogin(*this, "ONLINE_Nuevo_usuario", "#1c62c8", 1);
    } catch (const std::exception& e) {
        Registrar("ON_02", e);
    }
}

void TFormOnline::ButtonMenuUserExistenteClick(TObject*) {
    try {
        AbrirPaginaLogin(*this, "ONLINE_Usuario_existente", "#2e8b3a", 0);
    } catch (const std::exception& e) {
        Registrar("ON_03", e);
    }
}

// Checks what was typed before any request is made, then follows the Tag: 1 creates the user,
// anything else logs in. Once the connection check has passed, each early return closes the wait
// window before its message is shown.
void TFormOnline::ButtonLoginLoginClick(TObject*) {
    try {
        const std::string email = Trim(EditEmail->Text());
        // Blanks alone count as missing, but the password is compared and digested as typed, so "
        // ab " keeps its blanks. The e-mail is used trimmed throughout.
        if (email.empty() || Trim(EditLoginPassword->Text()).empty()) {
            Aviso("ERROR_Faltan_datos", BoxIcon::Information);
            return;
        }
        if (!EmailValido(email)) {
            Aviso("ERROR_Email_incorrectamente_intr", BoxIcon::Information);
            return;
        }
        if (ButtonLoginLogin->Tag == 1) {
            FormInputs->Modo = "CONFIRMAR_PASSWORD";
            FormInputs->ShowModal();
            // Copied out and cleared at once, so the repeated password does not stay in the shared
            // window.
            const std::string confirmado = FormInputs->Resultado;
            FormInputs->Resultado.clear();
            if (confirmado != EditLoginPassword->Text()) {
                // An empty answer ends the attempt without a message; only a different, non-empty
                // one is called a mismatch.
                if (!confirmado.empty()) Aviso("ERROR_El_password_no_coincide", BoxIcon::Error);
                return;
            }
            if (!HayInternetConAviso("GENERAL_Comprobando_conexion_internet")) return;
            // Only the digest is kept: the typed text stays in the field.
            EmailOnline = email;
            PasswordOnline = CalcularMD5(EditLoginPassword->Text());
            // Only a clear NO EXISTE lets the creation go on; an unexpected answer stops it just
            // as EXISTE does. The login branch is strict the other way round and needs exactly
            // EXISTE.
            if (ComprobarUsuarioExiste(IdHTTPLogin, EmailOnline) != "NO EXISTE") {
                CerrarEspera();
                Aviso("ERROR_El_usuario_ya_existe", BoxIcon::Error);
                return;
            }
            MostrarEspera("ONLINE_Creando_usuario", 50, true);
            if (CrearUsuarioOnline(IdHTTPLogin, EmailOnline, PasswordOnline) != "CORRECTO") {
                CerrarEspera();
                Aviso("ERROR_al_crear_usuario", BoxIcon::Error);
                return;
            }
            // Runs only after the service has answered CORRECTO, so it is not reached for a user
            // the service refused.
            if (!RegistrarUsuarioOnline(MainForm->LiteQuery1)) {
                CerrarEspera();
                Aviso("ERROR_GENERAL", BoxIcon::Error);
                return;
            }
            CerrarEspera();
            // Set before Close, so that it is in place when the window's caller goes on. The
            // failing ways out of this branch leave it as it was.
            Resultado = "USUARIO_CREADO";
            Close();
        } else {
            if (!HayInternetConAviso("ONLINE_Comprobando_cuentas_existentes")) return;
            EmailOnline = email;
            PasswordOnline = CalcularMD5(EditLoginPassword->Text());
            if (ComprobarUsuarioExiste(IdHTTPLogin, EmailOnline) != "EXISTE") {
                CerrarEspera();
                Aviso("ERROR_Usuario_no_existe", BoxIcon::Error);
                return;
            }
            const std::string clave = LoginOnline(IdHTTPLogin, EmailOnline, PasswordOnline, false, "");
            // Any other non-blank answer counts as a login. The answer is only tested here, not
            // kept.
            if (clave == "PASSWORD_INCORRECTO" || clave == "ERROR" || Trim(clave).empty()) {
                CerrarEspera();
                Aviso(clave == "PASSWORD_INCORRECTO" ? "ERROR_Password_incorrecto" : "ERROR_GENERAL",
                      BoxIcon::Information);
                return;
            }
            // The accounts are asked for with the same address and digest that just passed the
            // login. Unlike the creation, this branch neither closes the window nor sets Resultado
            // itself.
            ObtenerCuentasOnline(IdHTTPLogin, EmailOnline, PasswordOnline);
        }
    } catch (const std::exception& e) {
        Registrar("ON_05", e);
    }
    // Reached after an error, after a login and after a creation. In the last case the wait window
    // is closed already and this does nothing; after an error it keeps the wait window from
    // staying up.
    CerrarEspera();
}

void TFormOnline::LabelOlvidadoPasswordClick(TObject*) {
    try {
        if (ButtonLoginLogin->Tag != 0) return;
        EditEmailPedirCodigo->SetText("");
        PagerPrincipal->SetActivePage(PaginaPedirCodigoConf);
        EditEmailPedirCodigo->setFocus();
    } catch (const std::exception& e) {
        Registrar("ON_15", e);
    }
}

// Enter moves on within the field's own page, so the reset page's fields do
// not act on the hidden login page.
void TFormOnline::EditEmailKeyUp(TObject* Sender, int Key) {
    if (Key != 13) return;
    // The page for asking a code has a single field, so Enter presses its button at once; on the
    // login page the password is still to be typed, so only the focus moves.
    if (Sender == EditEmailPedirCodigo)
        ButtonPedirCodigoPedir->Click();
    else
        EditLoginPassword->setFocus();
}

void TFormOnline::EditLoginPasswordKeyUp(TObject* Sender, int Key) {
    if (Key != 13) return;
    if (Sender == EditResetPassNuevoPass)
        ButtonResetPassReset->Click();
    else
        ButtonLoginLogin->Click();
}
