// The frame of every request to the web service: the address under the
// service host, Basic credentials, trust settings and the access phrase from
// the installation settings, form and JSON posts and the file download on a
// given client, and the cleaned answer. Failures are platform::EHttpError;
// a service that is not configured fails as an unreachable one, before
// anything is sent.
#pragma once
#include <exception>
#include <string>
#include <vector>

namespace platform {
class TIdHTTP;
struct ParteFormulario;
}

namespace web {

// One endpoint: its path under Tallyro_Segur/, the installation key of its
// access phrase ("phrases.<key>") and its connect time-out.
struct Endpoint {
    const char* ruta;
    const char* frase;
    long esperaConexionMs;
};

inline constexpr Endpoint kLogin{"Login/login.php", "login", 5000};
inline constexpr Endpoint kCrearUsuario{"Login/crear_usuari.php", "login", 5000};
inline constexpr Endpoint kUsuarioExiste{"Selects/Check_user_existe.php", "check_user", 5000};
inline constexpr Endpoint kCodigoReset{"Login/pedir_codigo_reset.php", "reset_code", 5000};
inline constexpr Endpoint kCambioPassword{"Login/canvi_de_paraula_entrada.php", "change_password", 5000};
inline constexpr Endpoint kEliminarUsuario{"Login/eliminar_usuari.php", "delete_user", 5000};
inline constexpr Endpoint kCuentasOnline{"Sincronitza/Obtener_cuentas_y_estadisticas.php", "accounts", 5000};
inline constexpr Endpoint kUltimaVersion{"Selects/Windows_es_ultima_version.php", "version", 1000};
inline constexpr Endpoint kEstadisticas{"Upload/Notificar_estadisticas.php", "statistics", 2000};
inline constexpr Endpoint kErrores{"Upload/Notificar_errores.php", "errors", 5000};
inline constexpr Endpoint kSelectTotal{"Sincronitza/Select_total.php", "select_total", 5000};
inline constexpr Endpoint kConfirmar{"Sincronitza/Confirma_valores.php", "confirm", 3000};
inline constexpr Endpoint kEliminaciones{"Upload/Notificar_eliminaciones.php", "deletions", 5000};
inline constexpr Endpoint kDescarga{"Sincronitza/Select_totes_taules.php", "download", 5000};
inline constexpr Endpoint kSincronizacion{"Sincronitza/Realizar_sincronizacion.php", "sync", 5000};
inline constexpr Endpoint kUltimoCambio{"Sincronitza/Notificar_ultimo_cambio.php", "last_change", 3000};
inline constexpr Endpoint kTiempoSync{"Sincronitza/Notificar_tiempo_sync.php", "sync_time", 3000};
inline constexpr Endpoint kSubirFichero{"Upload/pujar_fitxer.php", "file_upload", 4000};
inline constexpr long kEsperaDescargaMs = 4000;

// One text field of a form, in the writer's order.
struct Campo {
    std::string nombre;
    std::string valor;
};

// The endpoint's access phrase; an unset one throws as an unreachable
// service, so nothing is sent.
std::string FraseAcceso(const Endpoint& endpoint);

// Form request: one quoted-printable text part per field, in order;
// `juegoCaracteres` names a charset on every part ("utf-8"), "" for none.
std::string PeticionFormulario(platform::TIdHTTP& cliente, const Endpoint& endpoint,
                               const std::vector<Campo>& campos, const std::string& juegoCaracteres = "");
// Form request whose first part is the file `fichero` (the attachment upload).
std::string PeticionFormularioFichero(platform::TIdHTTP& cliente, const Endpoint& endpoint,
                                      const platform::ParteFormulario& fichero, const std::vector<Campo>& campos);
// JSON request of a CrearJson body.
std::string PeticionJson(platform::TIdHTTP& cliente, const Endpoint& endpoint, const std::string& json);
// GET of a file under Tallyro_Segur/ into `destino`.
void DescargarFichero(platform::TIdHTTP& cliente, const std::string& ruta, const std::string& destino);

// A failure that means the service cannot be reached (no host, no
// connection, refused, TLS): the writers log none of these.
bool EsSinConexion(const std::exception& e);
// The failure's text as it may be logged: settings' secrets removed, at
// most 200 characters.
std::string TextoParaRegistro(const std::exception& e);

}  // namespace web
