// The web-service request frame on the HTTPS client object.
#include "online/WebRequest.h"

#include <initializer_list>

#include "core/Installation.h"
#include "core/Json.h"
#include "platform/net/HttpClient.h"

using platform::EHttpError;
using platform::HttpFallo;

namespace web {

namespace {

// Counted in bytes, not in characters.
constexpr std::size_t kLargoRegistro = 200;
constexpr long kGuardaLecturaMs = 30000;
constexpr long kGuardaLecturaMinimaMs = 100;

// Uses the failure kind of an unknown host, so EsSinConexion answers true for missing settings
// too.
[[noreturn]] void NoConfigurado() {
    throw EHttpError(HttpFallo::HostNoEncontrado,
                     platform::TextoFallo(HttpFallo::HostNoEncontrado) + ": the web service is not configured");
}

// "host" or "host:port" only: anything that could change the address's path,
// user or scheme is refused.
bool HostValido(const std::string& host) {
    // The bytes are read as unsigned so that those from 0x80 up count as above 0x7f and are
    // refused. A colon passes, which is what allows a port.
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (c <= ' ' || c >= 0x7f || c == '/' || c == '\\' || c == '@' || c == '?' || c == '#' || c == '%')
            return false;
    return true;
}

std::string Direccion(const std::string& ruta) {
    const std::string host = AjusteInstalacion("webservice.host");
    // The host is checked before the address is put together, and the scheme is fixed here, so the
    // setting cannot choose another.
    if (!HostValido(host)) NoConfigurado();
    return "https://" + host + "/Tallyro_Segur/" + ruta;
}

// The installation may shorten the read guard, never lengthen or end it;
// 0 when it says nothing usable, and the client keeps its own (30 s).
long GuardaLectura() {
    const std::string texto = AjusteInstalacion("webservice.read_guard_ms");
    // At most five digits reach stol, so it can neither fail to parse nor overflow. "5000" gives
    // 5000, while "50" and "60000" fall outside 100 to 30000 and give 0.
    if (texto.empty() || texto.size() > 5) return 0;
    for (unsigned char c : texto)
        if (c < '0' || c > '9') return 0;
    const long ms = std::stol(texto);
    return ms >= kGuardaLecturaMinimaMs && ms <= kGuardaLecturaMs ? ms : 0;
}

// Steps every request repeats: time-outs, the reply cap, Basic credentials
// from the first request on, and the trust settings.
void Preparar(platform::TIdHTTP& cliente, long esperaConexionMs) {
    // Set again for each request, because the same client may serve endpoints with different
    // connect time-outs. The read guard is touched only when the setting gave a usable value.
    cliente.Ajustes.connectTimeoutMs = esperaConexionMs;
    if (const long guarda = GuardaLectura()) cliente.Ajustes.readGuardMs = guarda;
    cliente.Ajustes.maxRespuesta = TopeRespuestaWeb();
    cliente.Ajustes.basicAuth = true;
    cliente.Ajustes.usuario = AjusteInstalacion("webservice.user");
    cliente.Ajustes.clave = AjusteInstalacion("webservice.password");
    cliente.Ajustes.caFile = AjusteInstalacion("webservice.ca_file");
    cliente.Ajustes.pin = AjusteInstalacion("webservice.pin");
}

void Reemplazar(std::string& texto, const std::string& secreto) {
    // An empty text would match at every position and the loop would not end; one or two
    // characters would blot out ordinary parts of the message.
    if (secreto.size() < 3) return;
    for (std::size_t p = texto.find(secreto); p != std::string::npos; p = texto.find(secreto, p))
        texto.replace(p, secreto.size(), "<hidden>");
}

}  // namespace

std::string FraseAcceso(const Endpoint& endpoint) {
    // The key comes from the endpoint: kLogin and kCrearUsuario both read "phrases.login" and so
    // share one phrase.
    std::string frase = AjusteInstalacion(std::string("phrases.") + endpoint.frase);
    if (frase.empty()) NoConfigurado();
    return frase;
}

std::string PeticionFormulario(platform::TIdHTTP& cliente, const Endpoint& endpoint,
                               const std::vector<Campo>& campos, const std::string& juegoCaracteres) {
    // The address is built first, so a missing or refused host throws before the client's settings
    // are changed. The other request functions keep the same order.
    const std::string url = Direccion(endpoint.ruta);
    Preparar(cliente, endpoint.esperaConexionMs);
    std::vector<platform::ParteFormulario> partes;
    partes.reserve(campos.size());
    for (const Campo& c : campos) {
        platform::ParteFormulario p;
        p.nombre = c.nombre;
        p.valor = c.valor;
        p.juegoCaracteres = juegoCaracteres;
        partes.push_back(std::move(p));
    }
    return LimpiarRespuesta(cliente.PostFormulario(url, partes));
}

std::string PeticionFormularioFichero(platform::TIdHTTP& cliente, const Endpoint& endpoint,
                                      const platform::ParteFormulario& fichero, const std::vector<Campo>& campos) {
    const std::string url = Direccion(endpoint.ruta);
    Preparar(cliente, endpoint.esperaConexionMs);
    std::vector<platform::ParteFormulario> partes;
    partes.reserve(campos.size() + 1);
    // The file goes in ahead of the text fields, which then follow in the order of `campos`; the
    // extra place reserved above is for it.
    partes.push_back(fichero);
    for (const Campo& c : campos) {
        platform::ParteFormulario p;
        p.nombre = c.nombre;
        p.valor = c.valor;
        partes.push_back(std::move(p));
    }
    return LimpiarRespuesta(cliente.PostFormulario(url, partes));
}

std::string PeticionJson(platform::TIdHTTP& cliente, const Endpoint& endpoint, const std::string& json) {
    const std::string url = Direccion(endpoint.ruta);
    Preparar(cliente, endpoint.esperaConexionMs);
    return LimpiarRespuesta(cliente.PostJson(url, json));
}

void DescargarFichero(platform::TIdHTTP& cliente, const std::string& ruta, const std::string& destino) {
    const std::string url = Direccion(ruta);
    // A download has no Endpoint, so its connect time-out comes from the shared constant.
    Preparar(cliente, kEsperaDescargaMs);
    cliente.GetFichero(url, destino);
}

bool EsSinConexion(const std::exception& e) {
    // An exception of another type, such as a database error, gives a null pointer here and counts
    // as a real failure. Among HTTP failures, just the four kinds below mean unreachable; the rest
    // answer false.
    const auto* h = dynamic_cast<const EHttpError*>(&e);
    if (!h) return false;
    switch (h->Tipo) {
        case HttpFallo::HostNoEncontrado:
        case HttpFallo::ConexionAgotada:
        case HttpFallo::ConexionRechazada:
        case HttpFallo::Tls:
            return true;
        default:
            return false;
    }
}

// Secrets are replaced before the text is shortened. The other way round, a secret lying across
// the cut would lose its end, no longer match, and leave its beginning in the log.
std::string TextoParaRegistro(const std::exception& e) {
    std::string texto = e.what();
    Reemplazar(texto, AjusteInstalacion("webservice.password"));
    // These keys mirror the `frase` values of the endpoints in the header. An endpoint with a new
    // phrase key needs that key here as well, or its phrase would stay readable in logged texts.
    for (const char* clave : {"login", "check_user", "reset_code", "change_password", "delete_user", "accounts",
                              "version", "statistics", "errors", "select_total", "confirm", "deletions", "download",
                              "sync", "last_change", "sync_time", "file_upload"})
        Reemplazar(texto, AjusteInstalacion(std::string("phrases.") + clave));
    // UTF-8 continuation bytes have the form 10xxxxxx, and the loop steps back over them to the
    // character's first byte. If a three-byte character occupies bytes 198 to 200, n goes from 200
    // to 198 and the whole character is dropped.
    if (texto.size() > kLargoRegistro) {
        // Cut on a character boundary of the UTF-8 text.
        std::size_t n = kLargoRegistro;
        while (n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80) --n;
        texto.resize(n);
    }
    return texto;
}

}  // namespace web
