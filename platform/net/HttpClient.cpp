// The HTTPS client object on libcurl: one easy handle (its connection, TLS
// session and cookies) and one multi handle per object, kept for its life,
// so keep-alive works and a request started from the progress event on
// another object runs on its own handles.
#include "platform/net/HttpClient.h"
#include "platform/net/NetText.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

namespace platform {
namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kSondeoMs = 20;  // longest wait between two progress events

void IniciarCurl() {
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

[[noreturn]] void Fallar(HttpFallo tipo, const std::string& detalle = "", long estado = 0) {
    std::string mensaje = TextoFallo(tipo);
    if (!detalle.empty()) mensaje += ": " + detalle;
    throw EHttpError(tipo, mensaje, estado);
}

bool EmpiezaSinMayusculas(const std::string& texto, const std::string& prefijo) {
    if (texto.size() < prefijo.size()) return false;
    for (std::size_t i = 0; i < prefijo.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(texto[i])) != prefijo[i]) return false;
    }
    return true;
}

std::string NombreBase(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

std::string Carpeta(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

struct ListaCabeceras {
    curl_slist* lista = nullptr;
    ~ListaCabeceras() { curl_slist_free_all(lista); }
    void Anadir(const std::string& linea) {
        curl_slist* nueva = curl_slist_append(lista, linea.c_str());
        if (!nueva) throw std::bad_alloc();
        lista = nueva;
    }
};

struct Mime {
    curl_mime* mime = nullptr;
    ~Mime() { curl_mime_free(mime); }
};

// Where the reply body goes: memory, or an open temporary file, up to a cap.
// Nothing may be thrown through curl's C code: a callback that fails keeps
// the exception, answers curl a short count so the transfer ends, and the
// exception is thrown again once curl has returned.
struct Destino {
    std::string* texto = nullptr;
    FILE* fichero = nullptr;
    std::uint64_t maximo = AjustesHttp::kMaxRespuestaPorDefecto;
    std::uint64_t recibidos = 0;
    bool excedido = false;
    std::exception_ptr fallo;
};

size_t EscribirCuerpo(char* datos, size_t tam, size_t n, void* usuario) noexcept {
    auto* destino = static_cast<Destino*>(usuario);
    const size_t total = tam * n;
    if (total > destino->maximo - destino->recibidos) {
        destino->excedido = true;
        return 0;
    }
    destino->recibidos += total;
    try {
        if (destino->fichero) return std::fwrite(datos, 1, total, destino->fichero);
        if (destino->texto) destino->texto->append(datos, total);
        return total;
    } catch (...) {
        destino->fallo = std::current_exception();
        return 0;
    }
}

// The last status line (every one replaces the last: a "100 Continue" comes
// first), or the exception that reading it raised.
struct Cabecera {
    std::string lineaEstado;
    std::exception_ptr fallo;
};

size_t LeerCabecera(char* datos, size_t tam, size_t n, void* usuario) noexcept {
    auto* cabecera = static_cast<Cabecera*>(usuario);
    const size_t total = tam * n;
    try {
        if (total >= 5 && std::memcmp(datos, "HTTP/", 5) == 0) cabecera->lineaEstado.assign(datos, total);
        return total;
    } catch (...) {
        cabecera->fallo = std::current_exception();
        return 0;
    }
}

// Reads back the request's own Content-Type header (the multipart boundary
// is chosen by curl). Nothing is printed; a failure only loses the read-back.
int Depurar(CURL*, curl_infotype tipo, char* datos, size_t tam, void* usuario) noexcept try {
    if (tipo != CURLINFO_HEADER_OUT) return 0;
    const std::string cabeceras(datos, tam);
    std::size_t inicio = 0;
    while (inicio < cabeceras.size()) {
        std::size_t fin = cabeceras.find("\r\n", inicio);
        if (fin == std::string::npos) fin = cabeceras.size();
        const std::string linea = cabeceras.substr(inicio, fin - inicio);
        if (EmpiezaSinMayusculas(linea, "content-type:")) {
            std::size_t valor = 13;
            while (valor < linea.size() && linea[valor] == ' ') ++valor;
            *static_cast<std::string*>(usuario) = linea.substr(valor);
        }
        inicio = fin + 2;
    }
    return 0;
} catch (...) {
    return 0;
}

// Called before each attempt to send the request. curl sends a request again
// by itself when a kept-alive connection closes before any reply; for a POST
// the service may have acted on the first one, so it is not sent twice.
struct Intentos {
    int cuenta = 0;
    bool esPost = false;
    bool reenvioRehusado = false;
};

int AntesDeEnviar(void* usuario, char*, char*, int, int) noexcept {
    auto* intentos = static_cast<Intentos*>(usuario);
    if (++intentos->cuenta > 1 && intentos->esPost) {
        intentos->reenvioRehusado = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

// The status code and reason of a status line, for the message of a failure.
std::string TextoEstado(long estado, const std::string& lineaEstado) {
    std::string razon;
    const auto primero = lineaEstado.find(' ');
    if (primero != std::string::npos) {
        const auto segundo = lineaEstado.find(' ', primero + 1);
        if (segundo != std::string::npos) razon = platform::net::Imprimible(lineaEstado.substr(segundo + 1), 120);
    }
    std::string texto = "HTTP/1.1 " + std::to_string(estado);
    if (!razon.empty()) texto += " " + razon;
    return texto;
}

[[noreturn]] void FallarPorCurl(CURLcode codigo, const char* detalleCurl) {
    const std::string detalle = platform::net::Imprimible(detalleCurl && *detalleCurl ? detalleCurl : curl_easy_strerror(codigo), 120);
    switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST: Fallar(HttpFallo::HostNoEncontrado, detalle);
        // No overall time-out is set, so a time-out is the connect one.
        case CURLE_OPERATION_TIMEDOUT: Fallar(HttpFallo::ConexionAgotada, detalle);
        case CURLE_COULDNT_CONNECT:
        case CURLE_GOT_NOTHING: Fallar(HttpFallo::ConexionRechazada, detalle);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED: Fallar(HttpFallo::Tls, detalle);
        case CURLE_READ_ERROR:
        case CURLE_WRITE_ERROR:
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_BAD_FUNCTION_ARGUMENT: Fallar(HttpFallo::Configuracion, detalle);
        default: Fallar(HttpFallo::Transferencia, detalle);
    }
}

// The handles and the per-request state of one client object.
struct Manejadores {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    bool ocupado = false;
    Cabecera cabecera;
    std::string tipoEnviado;
    std::string caPorDefecto;  // curl's own CA bundle, put back when no CA file is set
    Intentos intentos;
    char error[CURL_ERROR_SIZE] = {};

    ~Manejadores() {
        if (multi) curl_multi_cleanup(multi);
        if (easy) curl_easy_cleanup(easy);
    }
};

// The handles are made by the first request: curl's global start loads the
// TLS library, which a program that never goes online should not pay for.
void AbrirManejadores(Manejadores& m) {
    if (m.easy && m.multi) return;
    IniciarCurl();
    if (!m.easy) m.easy = curl_easy_init();
    if (!m.multi) m.multi = curl_multi_init();
    if (!m.easy || !m.multi) throw std::bad_alloc();
    CURL* e = m.easy;
    char* ca = nullptr;
    if (curl_easy_getinfo(e, CURLINFO_CAINFO, &ca) == CURLE_OK && ca) m.caPorDefecto = ca;
    // What every request of the object keeps.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");  // in-memory cookies of this object only
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m.error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, EscribirCuerpo);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, LeerCabecera);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &m.cabecera);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, Depurar);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &m.tipoEnviado);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, AntesDeEnviar);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &m.intentos);
}

}  // namespace

struct TIdHTTP::Impl : Manejadores {};

TIdHTTP::TIdHTTP() : impl_(std::make_unique<Impl>()) {}

TIdHTTP::~TIdHTTP() = default;

namespace {

// One request on the object's handles: the options every request sets, the
// transfer driven by our loop, and the failure mapped to its kind.
class Transferencia {
public:
    Transferencia(Manejadores& impl, const AjustesHttp& ajustes, long& ultimoEstado,
                  const std::function<void(int, long long)>& onWork)
        : impl_(impl), ajustes_(ajustes), ultimoEstado_(ultimoEstado), onWork_(onWork) {
        if (impl_.ocupado) Fallar(HttpFallo::Configuracion, "the client is already sending a request");
        AbrirManejadores(impl_);
        impl_.ocupado = true;
    }
    ~Transferencia() {
        CURL* e = impl_.easy;
        curl_easy_setopt(e, CURLOPT_MIMEPOST, nullptr);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, nullptr);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, nullptr);
        impl_.ocupado = false;
    }

    void Preparar(const std::string& url, const std::vector<std::string>& cabeceras, bool esPost) {
        if (!EmpiezaSinMayusculas(url, "https://")) Fallar(HttpFallo::Configuracion, "only https:// addresses are allowed");
        if (!ajustes_.caFile.empty() && !platform::net::FicheroLegible(ajustes_.caFile))
            Fallar(HttpFallo::Configuracion, "the CA file cannot be read");
        CURL* e = impl_.easy;
        impl_.error[0] = '\0';
        impl_.cabecera = Cabecera{};
        impl_.tipoEnviado.clear();
        impl_.intentos = Intentos{0, esPost, false};
        ultimoEstado_ = 0;
        if (curl_easy_setopt(e, CURLOPT_URL, url.c_str()) != CURLE_OK)
            Fallar(HttpFallo::Configuracion, "bad address");
        if (ajustes_.basicAuth) {
            curl_easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(e, CURLOPT_USERNAME, ajustes_.usuario.c_str());
            curl_easy_setopt(e, CURLOPT_PASSWORD, ajustes_.clave.c_str());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_NONE));
            curl_easy_setopt(e, CURLOPT_USERNAME, nullptr);
            curl_easy_setopt(e, CURLOPT_PASSWORD, nullptr);
        }
        const std::string& ca = ajustes_.caFile.empty() ? impl_.caPorDefecto : ajustes_.caFile;
        curl_easy_setopt(e, CURLOPT_CAINFO, ca.empty() ? nullptr : ca.c_str());
        curl_easy_setopt(e, CURLOPT_PINNEDPUBLICKEY, ajustes_.pin.empty() ? nullptr : ajustes_.pin.c_str());
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(0L, ajustes_.connectTimeoutMs));
        for (const auto& linea : cabeceras) cabeceras_.Anadir(linea);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, cabeceras_.lista);
    }

    void Cuerpo(std::string* texto, FILE* fichero) {
        destino_ = Destino{};
        destino_.texto = texto;
        destino_.fichero = fichero;
        if (ajustes_.maxRespuesta > 0) destino_.maximo = ajustes_.maxRespuesta;
        curl_easy_setopt(impl_.easy, CURLOPT_WRITEDATA, &destino_);
    }

    // Runs the transfer to its end; throws EHttpError on any failure or a
    // status that is not 2xx.
    void Ejecutar() {
        CURL* e = impl_.easy;
        CURLM* m = impl_.multi;
        if (curl_multi_add_handle(m, e) != CURLM_OK) Fallar(HttpFallo::Configuracion, "the transfer cannot start");
        struct Quitar {
            CURLM* m;
            CURL* e;
            ~Quitar() { curl_multi_remove_handle(m, e); }
        } quitar{m, e};

        // The guard is never off: without a value it keeps its 30 s.
        const auto guardia = std::chrono::milliseconds(ajustes_.readGuardMs > 0 ? ajustes_.readGuardMs : 30000L);
        auto ultimoMovimiento = Reloj::now();
        curl_off_t movidos = -1;
        CURLcode resultado = CURLE_OK;
        bool terminado = false;
        bool detenido = false;
        while (true) {
            int activos = 0;
            curl_multi_perform(m, &activos);
            int quedan = 0;
            while (CURLMsg* msg = curl_multi_info_read(m, &quedan)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
                    resultado = msg->data.result;
                    terminado = true;
                }
            }
            if (terminado) break;

            curl_off_t subidos = 0, bajados = 0, preparado = 0;
            curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &subidos);
            curl_easy_getinfo(e, CURLINFO_SIZE_DOWNLOAD_T, &bajados);
            curl_easy_getinfo(e, CURLINFO_PRETRANSFER_TIME_T, &preparado);
            const auto ahora = Reloj::now();
            // The guard starts once the connection is made: until then the
            // connect time-out bounds the wait.
            if (preparado == 0 || subidos + bajados != movidos) {
                movidos = subidos + bajados;
                ultimoMovimiento = ahora;
            } else if (ahora - ultimoMovimiento >= guardia) {
                detenido = true;
                break;
            }
            if (onWork_) {
                if (bajados > 0 || subidos == 0) onWork_(0, static_cast<long long>(bajados));
                else onWork_(1, static_cast<long long>(subidos));
            }
            curl_multi_poll(m, nullptr, 0, kSondeoMs, nullptr);
        }

        long estado = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &estado);
        ultimoEstado_ = estado;
        if (destino_.fallo) std::rethrow_exception(destino_.fallo);
        if (impl_.cabecera.fallo) std::rethrow_exception(impl_.cabecera.fallo);
        if (destino_.excedido)
            Fallar(HttpFallo::RespuestaExcesiva, "more than " + std::to_string(destino_.maximo) + " bytes");
        if (detenido) Fallar(HttpFallo::LecturaDetenida, "no data for " + std::to_string(guardia.count()) + " ms");
        if (impl_.intentos.reenvioRehusado)
            Fallar(HttpFallo::ConexionRechazada, "the connection closed before a reply; the request is not sent again");
        if (resultado != CURLE_OK) FallarPorCurl(resultado, impl_.error);
        if (estado < 200 || estado > 299)
            throw EHttpError(HttpFallo::Estado, TextoEstado(estado, impl_.cabecera.lineaEstado), estado);
    }

    ListaCabeceras& Cabeceras() { return cabeceras_; }

private:
    Manejadores& impl_;
    const AjustesHttp& ajustes_;
    long& ultimoEstado_;
    const std::function<void(int, long long)>& onWork_;
    ListaCabeceras cabeceras_;
    Destino destino_;
};

// The parts in the order they are sent: a file part first, the text parts
// after it in the caller's order.
std::vector<const ParteFormulario*> OrdenDeEnvio(const std::vector<ParteFormulario>& partes) {
    std::vector<const ParteFormulario*> orden;
    for (const auto& parte : partes)
        if (!parte.fichero.empty()) orden.push_back(&parte);
    for (const auto& parte : partes)
        if (parte.fichero.empty()) orden.push_back(&parte);
    return orden;
}

void AnadirParte(curl_mime* mime, const ParteFormulario& parte) {
    curl_mimepart* p = curl_mime_addpart(mime);
    if (!p) throw std::bad_alloc();
    curl_mime_name(p, parte.nombre.c_str());
    ListaCabeceras cabeceras;
    if (!parte.fichero.empty()) {
        if (!platform::net::FicheroLegible(parte.fichero)) Fallar(HttpFallo::Configuracion, "the file to send cannot be read");
        // Streamed from disk during the transfer.
        if (curl_mime_filedata(p, parte.fichero.c_str()) != CURLE_OK)
            Fallar(HttpFallo::Configuracion, "the file to send cannot be read");
        const std::string nombre = parte.nombreFichero.empty() ? NombreBase(parte.fichero) : parte.nombreFichero;
        curl_mime_filename(p, nombre.c_str());
        curl_mime_type(p, parte.tipoContenido.empty() ? "application/octet-stream" : parte.tipoContenido.c_str());
        cabeceras.Anadir("Content-Transfer-Encoding: binary");
    } else {
        const std::string valor = CodificarQuotedPrintable(parte.valor);
        curl_mime_data(p, valor.data(), valor.size());
        const std::string tipo =
            parte.juegoCaracteres.empty() ? "text/plain" : "text/plain; charset=" + parte.juegoCaracteres;
        curl_mime_type(p, tipo.c_str());
        cabeceras.Anadir("Content-Transfer-Encoding: quoted-printable");
    }
    curl_mime_headers(p, cabeceras.lista, 1);  // the part owns the list now
    cabeceras.lista = nullptr;
}

}  // namespace

std::string TIdHTTP::PostFormulario(const std::string& url, const std::vector<ParteFormulario>& partes) {
    Transferencia t(*impl_, Ajustes, ultimoEstado_, OnWork);
    t.Preparar(url, Cabeceras, true);
    Mime mime;
    mime.mime = curl_mime_init(impl_->easy);
    if (!mime.mime) throw std::bad_alloc();
    for (const ParteFormulario* parte : OrdenDeEnvio(partes)) AnadirParte(mime.mime, *parte);
    curl_easy_setopt(impl_->easy, CURLOPT_MIMEPOST, mime.mime);
    std::string respuesta;
    t.Cuerpo(&respuesta, nullptr);
    ContentType = "multipart/form-data";
    try {
        t.Ejecutar();
    } catch (...) {
        if (!impl_->tipoEnviado.empty()) ContentType = impl_->tipoEnviado;
        curl_easy_setopt(impl_->easy, CURLOPT_MIMEPOST, nullptr);
        throw;
    }
    if (!impl_->tipoEnviado.empty()) ContentType = impl_->tipoEnviado;
    curl_easy_setopt(impl_->easy, CURLOPT_MIMEPOST, nullptr);
    return respuesta;
}

std::string TIdHTTP::PostJson(const std::string& url, const std::string& json) {
    Transferencia t(*impl_, Ajustes, ultimoEstado_, OnWork);
    std::vector<std::string> cabeceras = Cabeceras;
    cabeceras.emplace_back("Content-Type: application/json");
    t.Preparar(url, cabeceras, true);
    curl_easy_setopt(impl_->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl_easy_setopt(impl_->easy, CURLOPT_POSTFIELDS, json.data());
    std::string respuesta;
    t.Cuerpo(&respuesta, nullptr);
    ContentType = "application/json";
    t.Ejecutar();
    return respuesta;
}

std::string TIdHTTP::Get(const std::string& url) {
    Transferencia t(*impl_, Ajustes, ultimoEstado_, OnWork);
    t.Preparar(url, Cabeceras, false);
    curl_easy_setopt(impl_->easy, CURLOPT_HTTPGET, 1L);
    std::string respuesta;
    t.Cuerpo(&respuesta, nullptr);
    t.Ejecutar();
    return respuesta;
}

void TIdHTTP::GetFichero(const std::string& url, const std::string& destino) {
    Transferencia t(*impl_, Ajustes, ultimoEstado_, OnWork);
    t.Preparar(url, Cabeceras, false);
    if (destino.empty() || destino.back() == '/') Fallar(HttpFallo::Configuracion, "no file name to write");
    // Written beside the destination under a temporary name, so the rename
    // at the end stays on one file system.
    std::string plantilla = Carpeta(destino) + "/." + NombreBase(destino) + ".XXXXXX";
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) Fallar(HttpFallo::Configuracion, "the file cannot be written");
    // The downloaded file is its owner's alone, whatever mkstemp or the umask gave.
    ::fchmod(fd, 0600);
    FILE* fichero = ::fdopen(fd, "wb");
    if (!fichero) {
        ::close(fd);
        ::unlink(plantilla.c_str());
        Fallar(HttpFallo::Configuracion, "the file cannot be written");
    }
    struct Temporal {
        std::string ruta;
        FILE* f;
        bool guardado = false;
        ~Temporal() {
            if (f) std::fclose(f);
            if (!guardado) ::unlink(ruta.c_str());
        }
    } temporal{plantilla, fichero};

    curl_easy_setopt(impl_->easy, CURLOPT_HTTPGET, 1L);
    t.Cuerpo(nullptr, fichero);
    t.Ejecutar();
    const bool escrito = std::fflush(fichero) == 0 && ::fsync(::fileno(fichero)) == 0;
    const bool cerrado = std::fclose(fichero) == 0;
    temporal.f = nullptr;
    if (!escrito || !cerrado) Fallar(HttpFallo::Configuracion, "the file cannot be written");
    if (::rename(plantilla.c_str(), destino.c_str()) != 0) Fallar(HttpFallo::Configuracion, "the file cannot be written");
    temporal.guardado = true;
}

}  // namespace platform
