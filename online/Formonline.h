// The online-user window; its contents come with the online issues.
#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/Pager.h"

#include <string>

namespace platform {
class TIdHTTP;
}

class TFormOnline : public platform::TForm {
public:
    TFormOnline();
    ~TFormOnline() override;
    // Closes the wait window when it is visible.
    void CerrarEspera();
    // The user key; with `ultimaSync` the key, ";" and the service's
    // last-change date of the account; "PASSWORD_INCORRECTO" or "ERROR".
    std::string LoginOnline(platform::TIdHTTP* cliente, const std::string& email, const std::string& passwordMd5,
                            bool ultimaSync, const std::string& idCuenta);
};

extern TFormOnline* FormOnline;

// A cleaned login answer read as LoginOnline answers it.
std::string LeerRespuestaLogin(const std::string& respuesta, bool ultimaSync);
// False for a user key holding "..", a path or field separator or a control
// character.
bool ClaveUsuarioValida(const std::string& clave);
