// The online-user window: links the account being edited to an online user
// of the web service (a new user, or an existing one and one of the user's
// online accounts), asks for a password-reset code and sets a new password,
// and deletes online accounts. The caller sets Modo and IdCuenta, shows it
// modally and reads Resultado and IdCuenta.
#pragma once
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

namespace platform {
class TIdHTTP;
class TLiteQuery;
class TTcpClient;
class TAdvStringGrid;
}  // namespace platform

class TFormOnline : public platform::TForm {
public:
    TFormOnline();
    ~TFormOnline() override;

    // The login button's e-mail and password (the password as typed until it
    // is digested, then its MD5 digest).
    std::string EmailOnline;
    std::string PasswordOnline;
    std::string EmailReset;
    std::string Modo;
    std::string IdCuenta;
    // "USUARIO_CREADO", "USUARIO_ENLAZADO" or "" (left without a link).
    std::string Resultado;

    platform::TPager* PagerPrincipal = nullptr;
    platform::TPage* PaginaMenu = nullptr;
    platform::TPage* PaginaLogin = nullptr;
    platform::TPage* PaginaCuentasOnline = nullptr;
    platform::TPage* PaginaPedirCodigoConf = nullptr;
    platform::TPage* PaginaResetearPassword = nullptr;

    platform::TButton* ButtonMenuNuevoUsuario = nullptr;
    platform::TButton* ButtonMenuUserExistente = nullptr;
    platform::TButton* AdvGlowButton1 = nullptr;

    platform::TLabel* LabelLoginTitulo = nullptr;
    platform::TLabel* LabelLoginEmail = nullptr;
    platform::TLabel* LabelLoginPassword = nullptr;
    platform::TEdit* EditEmail = nullptr;
    platform::TEdit* EditLoginPassword = nullptr;
    platform::TLabel* LabelOlvidadoPassword = nullptr;
    // Tag: 1 new user, 0 existing user.
    platform::TButton* ButtonLoginLogin = nullptr;
    platform::TButton* ButtonLoginAtras = nullptr;

    platform::TLabel* Label1 = nullptr;
    // Columns: name, currency, transactions; hidden column 25 the online id.
    platform::TAdvStringGrid* GridCuentasOnlineDisp = nullptr;
    static constexpr int kColIdOnline = 25;
    platform::TButton* ButtonCuentaDispSeleccionar = nullptr;
    platform::TButton* ButtonCuentaOnlineDispCrear = nullptr;
    platform::TButton* ButtonEliminarCuentaOnline = nullptr;

    platform::TLabel* Label2 = nullptr;
    platform::TLabel* Label3 = nullptr;
    platform::TEdit* EditEmailPedirCodigo = nullptr;
    platform::TButton* ButtonPedirCodigoPedir = nullptr;

    platform::TLabel* Label4 = nullptr;
    platform::TLabel* Label5 = nullptr;
    platform::TLabel* Label6 = nullptr;
    platform::TEdit* EditResetPassConfCodigo = nullptr;
    platform::TEdit* EditResetPassNuevoPass = nullptr;
    platform::TButton* ButtonResetPassReset = nullptr;

    // The client of every request of this window, and the internet check's.
    platform::TIdHTTP* IdHTTPLogin = nullptr;
    platform::TTcpClient* IdTCPClientInternet = nullptr;

    // Closes the wait window when it is visible.
    void CerrarEspera();
    void LimpiarLogin();

    // The user key; with `ultimaSync` the key, ";" and the service's
    // last-change date of the account; "PASSWORD_INCORRECTO" or "ERROR".
    std::string LoginOnline(platform::TIdHTTP* cliente, const std::string& email, const std::string& passwordMd5,
                            bool ultimaSync, const std::string& idCuenta);
    // "CORRECTO", the service's other answer unchanged, or "ERROR".
    std::string CrearUsuarioOnline(platform::TIdHTTP* cliente, const std::string& email,
                                   const std::string& passwordMd5);

    // The user's online accounts: shows the list, links at once when there
    // is none, or shows an error.
    void ObtenerCuentasOnline(platform::TIdHTTP* cliente, const std::string& email, const std::string& passwordMd5);
    void RellenarGridCuentas(const std::string& json, platform::TAdvStringGrid* grid);
    // Default categories and payment methods no row of the account uses,
    // and with "TODO" the initial balances and saved settings. Throws when a
    // statement fails, so a caller's transaction rolls back.
    void EliminarDatosPorDefecto(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& parte);
    // Moves account `viejo` with all its rows to `nuevo`; false after a
    // logged failure (the caller's transaction is then failed too).
    bool CambiarIdCuenta(platform::TLiteQuery* query, const std::string& tabla, const std::string& viejo,
                         const std::string& nuevo);
    // Stores the online user in account IdCuenta and marks its rows for
    // upload; false after a logged failure.
    bool RegistrarUsuarioOnline(platform::TLiteQuery* query);

    // Event handlers.
    void FormShow(platform::TForm* Sender);
    void ButtonLoginAtrasClick(platform::TObject* Sender);
    void ButtonMenuNuevoUsuarioClick(platform::TObject* Sender);
    void ButtonMenuUserExistenteClick(platform::TObject* Sender);
    void ButtonLoginLoginClick(platform::TObject* Sender);
    void LabelOlvidadoPasswordClick(platform::TObject* Sender);
    void ButtonPedirCodigoPedirClick(platform::TObject* Sender);
    void ButtonResetPassResetClick(platform::TObject* Sender);
    void EditEmailKeyUp(platform::TObject* Sender, int Key);
    void EditLoginPasswordKeyUp(platform::TObject* Sender, int Key);
    void ButtonCuentaDispSeleccionarClick(platform::TObject* Sender);
    void GridCuentasOnlineDispDblClick(platform::TObject* Sender);
    void ButtonCuentaOnlineDispCrearClick(platform::TObject* Sender);
    void ButtonEliminarCuentaOnlineClick(platform::TObject* Sender);

private:
    void CrearPaginas();
    // The wait window shown without blocking with one label and a position.
    void MostrarEspera(const std::string& clave, int posicion, bool procesar);
    // The internet check behind the wait window under `clave`; without a
    // connection the window closes and the user is told. False then.
    bool HayInternetConAviso(const std::string& clave);
    // Link steps of the account list, each all or nothing.
    bool EnlazarConCuentaOnline(const std::string& idOnline);
    bool EnlazarComoCuentaNueva();
};

extern TFormOnline* FormOnline;

// The main window's question whether the service knows the user: "EXISTE",
// "NO EXISTE" or "ERROR".
std::string ComprobarUsuarioExiste(platform::TIdHTTP* cliente, const std::string& email);
// A cleaned login answer read as LoginOnline answers it.
std::string LeerRespuestaLogin(const std::string& respuesta, bool ultimaSync);
// False for a user key holding "..", a path or field separator or a control
// character.
bool ClaveUsuarioValida(const std::string& clave);
// Moves account `viejo` with all its rows to `nuevo` (an account already
// there first moves to a fresh id); rows of other accounts that name it
// (transfers, budget and objective filters) follow. Every statement must
// succeed: the first failure throws, for the caller's transaction.
void MoverCuentaANuevoId(platform::TLiteQuery* query, const std::string& viejo, const std::string& nuevo);
