// The header layouts of the JSON uploads.
#include "online/JsonHeaders.h"

#include <initializer_list>
#include <utility>

// The two lists run in parallel: each key's value sits at the same distance from where the header
// began. Both are appended to, never cleared, so earlier contents stay in front.
void CabeceraJson(TipoCabecera tipo, const DatosCabecera& d, platform::TStringList& claves,
                  platform::TStringList& valores) {
    using Par = std::pair<const char*, const std::string*>;
    // Named strings rather than literals, because the pairs hold addresses and these must live
    // until the values have been added.
    const std::string v2 = "2", v5 = "5", windows = "WINDOWS";
    auto anadir = [&](std::initializer_list<Par> pares) {
        for (const auto& [clave, valor] : pares) {
            claves.Add(std::string("0:") + clave);
            valores.Add(*valor);
        }
    };
    // The layouts differ in key names and order as well as content: the account's user is "USUARI"
    // in one and "usuario_ry" in another, so they cannot share one list.
    switch (tipo) {
        case TipoCabecera::Sincronizacion:
            anadir({{"USUARI", &d.usuario},
                    {"PASS_USUARI", &d.password},
                    {"ANDROID_ID", &d.idDispositivo},
                    {"PARAULA_CLAU", &d.frase},
                    {"VERSION", &v5}});
            break;
        case TipoCabecera::Eliminaciones:
            anadir({{"ANDROID_ID", &d.idDispositivo},
                    {"PARAULA_CLAU", &d.frase},
                    {"VERSION", &v2},
                    {"ID_CUENTA", &d.idCuenta},
                    {"usuario_ry", &d.usuario},
                    {"password_ry", &d.password}});
            break;
        case TipoCabecera::Errores:
            anadir({{"ANDROID_ID", &d.idDispositivo},
                    {"PARAULA_CLAU", &d.frase},
                    {"VERSION", &v2},
                    {"PROGRAMA", &windows},
                    {"VERSION_PROGRAMA", &d.versionPrograma}});
            break;
    }
}
