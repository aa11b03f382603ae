// The online user's login: the user key (and the service's last-change date of
// an account) or the refusal. Used by the online-user window, the
// synchronisation and the attachment pass.
#include <string>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/TextHelpers.h"
#include "online/Formonline.h"
#include "online/WebRequest.h"

namespace {

constexpr int kMaxCamposLogin = 10;

}  // namespace

// The key later names the user's folder on the service: nothing that could
// step out of it or break a line.
bool ClaveUsuarioValida(const std::string& clave) {
    if (clave.find("..") != std::string::npos) return false;
    for (unsigned char c : clave)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ';') return false;
    return true;
}

std::string LeerRespuestaLogin(const std::string& respuesta, bool ultimaSync) {
    if (respuesta.size() <= 7 || respuesta.compare(0, 7, "CORRECT") != 0) return "PASSWORD_INCORRECTO";
    if (respuesta.find(';') == std::string::npos) return "ERROR";
    std::vector<std::string> campos(kMaxCamposLogin);
    Dividir(respuesta, ";", campos.data(), kMaxCamposLogin);
    if (!ClaveUsuarioValida(campos[1])) return "ERROR";
    return ultimaSync ? campos[1] + ";" + campos[2] : campos[1];
}

std::string TFormOnline::LoginOnline(platform::TIdHTTP* cliente, const std::string& email,
                                     const std::string& passwordMd5, bool ultimaSync, const std::string& idCuenta) {
    try {
        std::vector<web::Campo> campos{{"android_email", email},
                                       {"android_password", passwordMd5},
                                       {"android_quelto_guapo", web::FraseAcceso(web::kLogin)},
                                       {"android_version", "4"}};
        if (ultimaSync) {
            campos.push_back({"enviar_last_sync", "SI"});
            campos.push_back({"id_cuenta", idCuenta});
        } else {
            campos.push_back({"enviar_last_sync", "NO"});
        }
        campos.push_back({"android_id", MainForm->IdDispositivo});
        const std::string resultado =
            LeerRespuestaLogin(web::PeticionFormulario(*cliente, web::kLogin, campos), ultimaSync);
        if (resultado == "ERROR") GuardarError("ON_06", "login answer without a usable user key", MainForm->LiteQueryErrores, MainForm->VersionTexto());
        return resultado;
    } catch (const std::exception& e) {
        GuardarError("ON_06", web::TextoParaRegistro(e), MainForm->LiteQueryErrores, MainForm->VersionTexto());
        return "ERROR";
    }
}
