// The online-user requests besides the login: creating a user, asking
// whether one exists, the reset code, the password change with it, and the
// deletion of one of the user's online accounts.
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/NetHelpers.h"
#include "core/QueryHelpers.h"
#include "core/Unitgeneral.h"
#include "core/md5.h"
#include "online/Formonline.h"
#include "online/MainFormOnline.h"
#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

namespace {

std::string Trim(const std::string& texto) { return S(Q(texto).trimmed()); }

// Takes the icon as a parameter because the handlers here report refusals, errors and successes
// alike.
void Aviso(const std::string& clave, BoxIcon icono) {
    Dialogs().ShowMessage(Traducir(clave), "", icono, BoxButtons::Ok);
}

void Registrar(const std::string& etiqueta, const std::exception& e) {
    GuardarError(etiqueta, web::TextoParaRegistro(e), MainForm->LiteQueryErrores, MainForm->VersionTexto());
}


}  // namespace

// Returns the service's answer untouched, so telling success from refusal is up to the caller. A
// request that throws is logged and gives "ERROR".
std::string TFormOnline::CrearUsuarioOnline(TIdHTTP* cliente, const std::string& email,
                                            const std::string& passwordMd5) {
    try {
        const std::vector<web::Campo> campos{{"android_email", email},
                                             {"android_password", passwordMd5},
                                             {"android_quelto_guapo", web::FraseAcceso(web::kCrearUsuario)},
                                             {"android_version", "3"},
                                             {"android_id", MainForm->IdDispositivo}};
        return web::PeticionFormulario(*cliente, web::kCrearUsuario, campos);
    } catch (const std::exception& e) {
        Registrar("ON_10", e);
        return "ERROR";
    }
}

// Reduces the answer to three values. Exactly "EXISTE" is kept and any other reply becomes "NO
// EXISTE"; an exception gives "ERROR", which lets the caller tell a failed request from a missing
// user.
std::string ComprobarUsuarioExiste(TIdHTTP* cliente, const std::string& email) {
    try {
        const std::vector<web::Campo> campos{
            {"frase_clau", web::FraseAcceso(web::kUsuarioExiste)}, {"version", "2"}, {"usuario", email}};
        return web::PeticionFormulario(*cliente, web::kUsuarioExiste, campos) == "EXISTE" ? "EXISTE" : "NO EXISTE";
    } catch (const std::exception& e) {
        GuardarError("92", web::TextoParaRegistro(e), MainForm->LiteQueryErrores, MainForm->VersionTexto());
        return "ERROR";
    }
}

// First half of the password reset: asks the service to mail a confirmation code, then opens the
// page where the code and the new password are typed.
void TFormOnline::ButtonPedirCodigoPedirClick(TObject*) {
    try {
        // Kept in the member because the second half, ButtonResetPassResetClick, sends the same
        // address with the code and uses it to find the local accounts.
        EmailReset = Trim(EditEmailPedirCodigo->Text());
        if (EmailReset.empty()) {
            Aviso("ERROR_Faltan_datos", BoxIcon::Warning);
            return;
        }
        // Tested before the wait window opens, so this return leaves nothing to close.
        if (!HayInternetConAviso("GENERAL_Comprobando_conexion_internet")) return;
        MostrarEspera("ONLINE_Pidiendo_codigo_conf", 10, true);
        const std::string codigo = Traducir("ONLINE_Confirmation_code");
        // The wording of the mail travels with the request, in the user's language. If codigo is
        // "Code", the subject is "Tallyro:Code" and the label before the code is "Code :".
        const std::vector<web::Campo> campos{
            {"version", "2"},
            {"android_email", EmailReset},
            {"frase_clau", web::FraseAcceso(web::kCodigoReset)},
            {"sujeto", "Tallyro:" + codigo},
            {"texto", ""},
            {"str_codigo_conf", codigo + " :"},
            {"explicacion_inicial", Traducir("Comptes_Online_reset_pass_email_mensaje_explicacion_ini")}};
        const std::string respuesta = web::PeticionFormulario(*IdHTTPLogin, web::kCodigoReset, campos);
        CerrarEspera();
        if (respuesta == "USUARIO_NO_EXISTE") {
            Aviso("ERROR_Usuario_no_existe", BoxIcon::Warning);
        } else if (respuesta == "ERROR_CONEXION") {
            // A connection error reported by the service in its answer, unlike a request that
            // throws, which ends in the handler below.
            Aviso("ERROR_Web_caida", BoxIcon::Warning);
        } else if (respuesta == "EMAIL_OK" || respuesta == "EMAIL_YA_HABIA_SIDO_ENV") {
            // A code sent earlier leads to the same page as a new one; just the notice differs.
            // The fields are emptied so that nothing from a previous attempt is left in them.
            EditResetPassConfCodigo->SetText("");
            EditResetPassNuevoPass->SetText("");
            PagerPrincipal->SetActivePage(PaginaResetearPassword);
            Aviso(respuesta == "EMAIL_OK" ? "ONLINE_Email_enviado" : "ONLINE_Email_ya_fue_enviado",
                  BoxIcon::Information);
        }
    } catch (const std::exception& e) {
        Registrar("ON_16", e);
        // A request that throws skips the CerrarEspera above, and the wait window would stay open
        // without this one.
        CerrarEspera();
    }
}

// Second half of the reset: sends the code and the new password for EmailReset, and after
// acceptance brings the local accounts into line and returns to the login page.
void TFormOnline::ButtonResetPassResetClick(TObject*) {
    try {
        // The trimmed password serves just for this test: one made of blanks is refused, while "
        // ab " is sent with its blanks as typed.
        if (EditResetPassConfCodigo->Text().empty() || Trim(EditResetPassNuevoPass->Text()).empty()) {
            Aviso("ERROR_Faltan_datos", BoxIcon::Warning);
            return;
        }
        if (!HayInternetConAviso("GENERAL_Comprobando_conexion_internet")) return;
        MostrarEspera("GENERAL_Reseteando_password", 10, true);
        // The service takes the new password itself, over the verified TLS
        // of the client; the request frame logs no body.
        const std::string nuevo = EditResetPassNuevoPass->Text();
        const std::vector<web::Campo> campos{{"version", "2"},
                                             {"android_email", EmailReset},
                                             {"frase_clau", web::FraseAcceso(web::kCambioPassword)},
                                             {"codi_confirmacio", EditResetPassConfCodigo->Text()},
                                             {"nova_contrasena", nuevo}};
        const std::string respuesta = web::PeticionFormulario(*IdHTTPLogin, web::kCambioPassword, campos);
        CerrarEspera();
        if (respuesta == "USUARIO_NO_EXISTE") {
            Aviso("ERROR_Usuario_no_existe", BoxIcon::Warning);
        } else if (respuesta == "ERROR_CONEXION") {
            Aviso("ERROR_Web_caida", BoxIcon::Warning);
        } else if (respuesta == "CORRECTEE") {
            TLiteQuery* q = MainForm->LiteQuery1;
            LimpiarSQL(q);
            // Updates each local account linked to this email, not just the open one: with two
            // accounts under the same user both take the new password. The column holds the MD5
            // form, and sync_mod=0 marks the rows as changed.
            q->SQL.Add("UPDATE COMPTES SET compt_pass_online=:pass_online,sync_mod=0 WHERE compt_user_online=:usuario");
            q->ParamByName("pass_online").SetString(CalcularMD5(nuevo));
            q->ParamByName("usuario").SetString(EmailReset);
            EjecutarSQL(q, "", true);
            // Emptied once they have served, so the password does not stay in the box after the
            // page changes.
            EditResetPassNuevoPass->SetText("");
            EditResetPassConfCodigo->SetText("");
            PagerPrincipal->SetActivePage(PaginaLogin);
            Aviso("ONLINE_Reseteo_ok", BoxIcon::Information);
        }
    } catch (const std::exception& e) {
        Registrar("ON_17", e);
        CerrarEspera();
    }
}

void TFormOnline::ButtonEliminarCuentaOnlineClick(TObject*) {
    TButton* botones[] = {ButtonCuentaDispSeleccionar, ButtonCuentaOnlineDispCrear, ButtonEliminarCuentaOnline};
    // Keeps the three account buttons from starting another action during the question and the
    // request. They are enabled again after the try block, so a return added inside it would leave
    // them disabled.
    for (TButton* b : botones) b->setEnabled(false);
    try {
        TAdvStringGrid* g = GridCuentasOnlineDisp;
        const int fila = g->Row();
        // Read before the question, so the id sent is that of the row selected at the click. The
        // test for the heading row follows in the condition below.
        const std::string idOnline = g->Cell(kColIdOnline, fila);
        if (fila >= 1 && Dialogs().ShowMessage(Traducir("LISTA_COMPRAS_VAL_Eliminar"), "", BoxIcon::Warning,
                                               BoxButtons::YesNo) == BoxAnswer::Yes) {
            // EmailOnline and PasswordOnline identify the user; id_cuenta_del names the one
            // account to delete.
            const std::vector<web::Campo> campos{{"android_email", EmailOnline},
                                                 {"android_password", PasswordOnline},
                                                 {"android_quelto_guapo", web::FraseAcceso(web::kEliminarUsuario)},
                                                 {"android_version", "2"},
                                                 {"id_cuenta_del", idOnline},
                                                 {"android_id", MainForm->IdDispositivo}};
            // The grid changes just on an exact "CORRECTO", so the list keeps showing an account
            // whose deletion was not confirmed.
            if (web::PeticionFormulario(*IdHTTPLogin, web::kEliminarUsuario, campos) == "CORRECTO") {
                // The row goes with its hidden columns: the rows below move up.
                for (int r = fila; r + 1 < g->RowCount(); ++r)
                    for (int c = 0; c < TAdvStringGrid::MaxColumns; ++c) g->SetCell(c, r, g->Cell(c, r + 1));
                // After the shift the last row is a leftover. With 4 rows and row 2 deleted, row 3
                // is copied onto row 2 and the count drops to 3; if the last row was the deleted
                // one, nothing is copied and it is simply cut off.
                g->SetRowCount(g->RowCount() - 1);
                // One row left is the heading alone. The grid and the two buttons that need a
                // selected account are hidden, while the button that links as a new account stays.
                if (g->RowCount() <= 1) {
                    g->hide();
                    ButtonCuentaDispSeleccionar->hide();
                    ButtonEliminarCuentaOnline->hide();
                }
            } else {
                Aviso("ERROR_GENERAL", BoxIcon::Error);
            }
        }
    } catch (const std::exception& e) {
        Registrar("ON_19", e);
    }
    // Runs after success, refusal, a "no" to the question and a logged exception alike.
    for (TButton* b : botones) b->setEnabled(true);
}
