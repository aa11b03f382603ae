// Object 0 of the three JSON uploads: the header that names the device, the
// request's access phrase and version, and what the upload is about.
#pragma once
#include <string>

#include "platform/os/StringList.h"

enum class TipoCabecera {
    Sincronizacion,  // Sincronitza/Realizar_sincronizacion.php
    Eliminaciones,   // Upload/Notificar_eliminaciones.php
    Errores,         // Upload/Notificar_errores.php
};

// What the three layouts take their values from; each uses only its own.
struct DatosCabecera {
    std::string idDispositivo;
    std::string frase;
    std::string usuario;      // the account's online user (sync, deletions)
    std::string password;     // its stored digest (sync, deletions)
    std::string idCuenta;     // deletions
    std::string versionPrograma;  // errors: version number ":" version text
};

// Appends the layout's key lines ("0:KEY") and values, in the wire order.
void CabeceraJson(TipoCabecera tipo, const DatosCabecera& datos, platform::TStringList& claves,
                  platform::TStringList& valores);
