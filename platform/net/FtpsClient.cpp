/*
 * Fetches files, or only their size, from an FTP server over TLS with curl. Direccion turns the
 * settings and a file name into a URL, Ejecutar runs one transfer on fresh handles in a polling
 * loop, and curl hands the bytes to Escribir, which puts them in a file or a text through a
 * Destino. Escribir only notes what went wrong; Ejecutar throws it once curl has returned. The
 * default CA path and the error buffer belong to the object and are shared by its calls, so these
 * must run one at a time.
 */
#include "platform/net/FtpsClient.h"
#include "platform/net/NetText.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>

namespace platform {

namespace {

using Reloj = std::chrono::steady_clock;
constexpr int kSondeoMs = 20;  // longest wait between two progress events

[[noreturn]] void Fallar(HttpFallo tipo, const std::string& detalle) {
    throw EHttpError(tipo, TextoFallo(tipo) + ": " + detalle);
}

// Only printable ASCII of curl's own messages reaches a log.
[[noreturn]] void FallarPorCurl(CURLcode codigo, const char* detalleCurl) {
    const std::string detalle = platform::net::Imprimible(detalleCurl && *detalleCurl ? detalleCurl : curl_easy_strerror(codigo), 200);
    // Fallar does not return, so no case runs into the next. A server that will not start TLS
    // gives CURLE_USE_SSL_FAILED and counts as a TLS failure, not as a refused connection.
    switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST: Fallar(HttpFallo::HostNoEncontrado, detalle);
        case CURLE_OPERATION_TIMEDOUT: Fallar(HttpFallo::ConexionAgotada, detalle);
        case CURLE_COULDNT_CONNECT:
        case CURLE_GOT_NOTHING: Fallar(HttpFallo::ConexionRechazada, detalle);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_USE_SSL_FAILED: Fallar(HttpFallo::Tls, detalle);
        case CURLE_LOGIN_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_REMOTE_ACCESS_DENIED: Fallar(HttpFallo::Estado, detalle);
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_BAD_FUNCTION_ARGUMENT: Fallar(HttpFallo::Configuracion, detalle);
        default: Fallar(HttpFallo::Transferencia, detalle);
    }
}

void IniciarCurl() {
    static std::once_flag una;
    // Several threads may make their first client at once; the flag lets one of them initialise
    // curl while the others wait.
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the bytes of a transfer go: an open file, or a text with a ceiling.
struct Destino {
    int fd = -1;
    std::string* texto = nullptr;
    std::size_t maximo = 0;
    bool excedido = false;
    bool fallo = false;
    std::exception_ptr excepcion;  // raised here, thrown again after curl returns
};

// curl's write callback. A count other than the one offered makes curl abort the transfer, so 0
// stops it and a field of Destino keeps the reason. It is noexcept because an exception must not
// pass through curl's C code.
size_t Escribir(char* datos, size_t tam, size_t n, void* usuario) noexcept {
    auto* d = static_cast<Destino*>(usuario);
    const size_t total = tam * n;
    if (d->texto) {
        // With maximo 10 and 8 bytes held, 2 more fit exactly, while 3 make 11 and are refused
        // whole.
        if (d->texto->size() + total > d->maximo) {
            d->excedido = true;
            return 0;
        }
        try {
            d->texto->append(datos, total);
        } catch (...) {
            d->excepcion = std::current_exception();
            return 0;
        }
        return total;
    }
    size_t hecho = 0;
    while (hecho < total) {
        // write() may take a part: if 60 of 100 bytes go, the next round starts at 60 and asks for
        // the other 40.
        const ssize_t w = ::write(d->fd, datos + hecho, total - hecho);
        if (w <= 0) {
            d->fallo = true;
            return 0;
        }
        hecho += static_cast<size_t>(w);
    }
    return total;
}

// The server's replies are not wanted as text: without this curl prints
// what it learnt (size, date) on the standard output.
size_t Descartar(char*, size_t tam, size_t n, void*) noexcept { return tam * n; }

struct Easy {
    CURL* e = curl_easy_init();
    ~Easy() {
        if (e) curl_easy_cleanup(e);
    }
};

struct Multi {
    CURLM* m = curl_multi_init();
    ~Multi() {
        if (m) curl_multi_cleanup(m);
    }
};

std::string Direccion(const AjustesFtp& a, const std::string& ruta) {
    if (a.host.empty()) Fallar(HttpFallo::Configuracion, "no host set");
    // The name ends up in an FTP command, and a line break there would end that command early.
    if (ruta.empty() || ruta.find_first_of("\r\n") != std::string::npos)
        Fallar(HttpFallo::Configuracion, "bad file name");
    if (a.port <= 0 || a.port > 65535) Fallar(HttpFallo::Configuracion, "bad port");
    CURLU* u = curl_url();
    if (!u) throw std::bad_alloc();
    struct Liberar {
        CURLU* u;
        ~Liberar() { curl_url_cleanup(u); }
    } liberar{u};
    // Each part is set on its own, so no setting can add a scheme, a user or
    // a query to the address.
    const std::string puerto = std::to_string(a.port);
    // The encoding flag lets a name hold spaces: "a b.txt" gives the path "/a%20b.txt".
    if (curl_url_set(u, CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK ||
        curl_url_set(u, CURLUPART_HOST, a.host.c_str(), 0) != CURLUE_OK ||
        curl_url_set(u, CURLUPART_PORT, puerto.c_str(), 0) != CURLUE_OK ||
        curl_url_set(u, CURLUPART_PATH, ("/" + ruta).c_str(), CURLU_URLENCODE) != CURLUE_OK)
        Fallar(HttpFallo::Configuracion, "bad address");
    char* texto = nullptr;
    if (curl_url_get(u, CURLUPART_URL, &texto, 0) != CURLUE_OK || !texto) Fallar(HttpFallo::Configuracion, "bad address");
    std::string url = texto;
    curl_free(texto);
    return url;
}

}  // namespace

struct TIdFTP::Impl {
    std::string caPorDefecto;
    char error[CURL_ERROR_SIZE] = {};
};

TIdFTP::TIdFTP() : impl_(std::make_unique<Impl>()) {
    IniciarCurl();
    Easy probe;
    // Asks curl for its built-in CA file once, because Ejecutar sets the CA option on each call
    // and needs this path when the settings name none.
    char* ca = nullptr;
    if (probe.e && curl_easy_getinfo(probe.e, CURLINFO_CAINFO, &ca) == CURLE_OK && ca) impl_->caPorDefecto = ca;
}

TIdFTP::~TIdFTP() = default;

namespace {

// One request on a fresh handle: TLS on both connections, verification on,
// credentials through options. `soloTamano` asks only for the size.
int64_t Ejecutar(const AjustesFtp& a, const std::string& caPorDefecto, char* error, const std::string& url,
                 Destino* destino, bool soloTamano, const std::function<void(long long)>& onWork) {
    // Checked before connecting, so a wrong path shows as a settings error and not as a TLS
    // failure.
    if (!a.caFile.empty() && !platform::net::FicheroLegible(a.caFile)) Fallar(HttpFallo::Configuracion, "the CA file cannot be read");
    Easy easy;
    Multi multi;
    if (!easy.e || !multi.m) throw std::bad_alloc();
    CURL* e = easy.e;
    error[0] = '\0';
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    // CURLUSESSL_ALL fails the transfer if either connection cannot use TLS; the "try" level would
    // go on in plain text.
    curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(e, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(e, CURLOPT_FTP_SSL_CCC, static_cast<long>(CURLFTPSSL_CCC_NONE));
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string& ca = a.caFile.empty() ? caPorDefecto : a.caFile;
    curl_easy_setopt(e, CURLOPT_CAINFO, ca.empty() ? nullptr : ca.c_str());
    curl_easy_setopt(e, CURLOPT_USERNAME, a.usuario.c_str());
    curl_easy_setopt(e, CURLOPT_PASSWORD, a.clave.c_str());
    // Passive mode, and the data connection goes to the control's address
    // whatever address the server's answer names.
    curl_easy_setopt(e, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(e, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    // Binary mode: text mode may change line ends, and the byte counts compared later would not
    // agree.
    curl_easy_setopt(e, CURLOPT_TRANSFERTEXT, 0L);
    // A negative setting becomes 0, which curl reads as its own default and not as no wait.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(0L, a.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, Descartar);
    if (soloTamano) {
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Descartar);
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Escribir);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, destino);
    }

    CURLM* m = multi.m;
    if (curl_multi_add_handle(m, e) != CURLM_OK) Fallar(HttpFallo::Configuracion, "the transfer cannot start");
    // Made last and so destroyed first: the easy handle leaves the multi before either is cleaned
    // up, on a throw too.
    struct Quitar {
        CURLM* m;
        CURL* e;
        ~Quitar() { curl_multi_remove_handle(m, e); }
    } quitar{m, e};

    // Zero or less means 10000 ms. With that guard, 5000 bytes seen at 3 s and still 5000 at 13 s
    // stop the transfer; one more byte restarts the time.
    const auto guardia = std::chrono::milliseconds(a.readGuardMs > 0 ? a.readGuardMs : 10000L);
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
        // Leaves before onWork, so the bytes of the last pass are not announced through it.
        if (terminado) break;
        curl_off_t bajados = 0, conectado = 0;
        curl_easy_getinfo(e, CURLINFO_SIZE_DOWNLOAD_T, &bajados);
        curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &conectado);
        const auto ahora = Reloj::now();
        // The guard starts once the connection is made; the connect time-out
        // bounds the wait until then. The dialogue of the control
        // connection moves no counted byte, so it gets the guard's time too.
        if (conectado == 0 || bajados != movidos) {
            movidos = bajados;
            ultimoMovimiento = ahora;
        } else if (ahora - ultimoMovimiento >= guardia) {
            detenido = true;
            break;
        }
        if (onWork) onWork(static_cast<long long>(bajados));
        // Returns early when a socket is ready; the wait is bounded so progress and the guard go
        // on during silence.
        curl_multi_poll(m, nullptr, 0, kSondeoMs, nullptr);
    }
    // These reasons come before curl's code: a callback that answered 0 reaches curl as a plain
    // write error, which would hide the cause.
    if (destino && destino->excepcion) std::rethrow_exception(destino->excepcion);
    if (detenido) Fallar(HttpFallo::LecturaDetenida, "no data for " + std::to_string(guardia.count()) + " ms");
    if (destino && destino->excedido) Fallar(HttpFallo::Transferencia, "the file is larger than expected");
    if (destino && destino->fallo) Fallar(HttpFallo::Configuracion, "the file cannot be written");
    if (resultado != CURLE_OK) FallarPorCurl(resultado, error);
    // -1 stands for a size that is not known; the download methods compare only when it is 0 or
    // more.
    curl_off_t tam = -1;
    if (curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tam) != CURLE_OK) tam = -1;
    return static_cast<int64_t>(tam);
}

}  // namespace

int64_t TIdFTP::Tamano(const std::string& ruta) {
    return Ejecutar(Ajustes, impl_->caPorDefecto, impl_->error, Direccion(Ajustes, ruta), nullptr, true, nullptr);
}

void TIdFTP::Descargar(const std::string& ruta, const std::string& destino, int64_t esperado) {
    // Built before the unlink, so a bad setting leaves an existing file in place.
    const std::string url = Direccion(Ajustes, ruta);
    ::unlink(destino.c_str());
    // Owner read and write only: nothing downloaded is runnable until it is checked.
    const int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) Fallar(HttpFallo::Configuracion, "the file cannot be written");
    // Closes the file on every way out and removes it unless guardado is set, so a failed or short
    // download leaves nothing under the final name.
    struct Fichero {
        int fd;
        const std::string& ruta;
        bool guardado = false;
        ~Fichero() {
            ::close(fd);
            if (!guardado) ::unlink(ruta.c_str());
        }
    } fichero{fd, destino};
    Destino d;
    d.fd = fd;
    int64_t anunciado = Ejecutar(Ajustes, impl_->caPorDefecto, impl_->error, url, &d, false, OnWork);
    // The caller's size wins over the server's; when neither is known, the length goes unchecked.
    if (esperado >= 0) anunciado = esperado;
    // A write error may show up only when the data goes to disk, so this comes before the file is
    // accepted.
    if (::fsync(fd) != 0) Fallar(HttpFallo::Configuracion, "the file cannot be written");
    const off_t tam = ::lseek(fd, 0, SEEK_END);
    if (anunciado >= 0 && tam != anunciado)
        Fallar(HttpFallo::Transferencia, "received " + std::to_string(tam) + " of " + std::to_string(anunciado) + " bytes");
    // Set before OnWorkEnd, so a handler that throws does not cost the finished file.
    fichero.guardado = true;
    if (OnWorkEnd) OnWorkEnd();
}

std::string TIdFTP::DescargarTexto(const std::string& ruta, std::size_t maximo) {
    std::string texto;
    Destino d;
    d.texto = &texto;
    d.maximo = maximo;
    const int64_t anunciado = Ejecutar(Ajustes, impl_->caPorDefecto, impl_->error, Direccion(Ajustes, ruta), &d, false, nullptr);
    // A size of -1 skips this check; a text over maximo has already thrown in Ejecutar.
    if (anunciado >= 0 && static_cast<int64_t>(texto.size()) != anunciado)
        Fallar(HttpFallo::Transferencia, "the file arrived cut short");
    return texto;
}

}  // namespace platform
