// An HTTPS client object on libcurl: multipart form posts (quoted-printable
// text parts, one optional file part first), JSON posts and GETs into a file,
// with Basic credentials on every request, headers and cookies kept for the
// life of the object, a connect time-out per request and a read guard.
// Transfers are driven from our own loop (curl multi, short polls), and the
// progress event runs between polls, never inside a curl callback, so a
// handler that processes window messages there may start other transfers on
// other client objects.
// Failures throw EHttpError with a kind, so callers test kinds, not texts.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

enum class HttpFallo {
    HostNoEncontrado,   // the name does not resolve
    ConexionAgotada,    // no connection within the connect time-out
    ConexionRechazada,  // refused or reset before any reply
    Tls,                // handshake failed, certificate or host name not verified
    Estado,             // the reply's status is not 2xx (EHttpError::Estado holds it)
    LecturaDetenida,    // no byte for the read guard's time
    Transferencia,      // the connection broke during the transfer, or a truncated reply
    Configuracion,      // no host set, a bad address, a file that cannot be read or written
    RespuestaExcesiva,  // the reply's body went past AjustesHttp::maxRespuesta
};

class EHttpError : public std::runtime_error {
public:
    EHttpError(HttpFallo tipo, const std::string& mensaje, long estado = 0)
        : std::runtime_error(mensaje), Tipo(tipo), Estado(estado) {}
    HttpFallo Tipo;
    long Estado;  // the HTTP status for HttpFallo::Estado, else 0
};

// The message of each kind starts with the text callers of the old platform
// tested for ("Host not found", "Connect timed out", "HTTP/1.1 404 ...").
std::string TextoFallo(HttpFallo tipo);

// One part of a multipart form, in the order the caller adds them.
struct ParteFormulario {
    std::string nombre;
    std::string valor;          // text part: the value (sent quoted-printable)
    std::string fichero;        // file part: path of the local file; empty for a text part
    std::string nombreFichero;  // file part: the file name sent
    std::string tipoContenido;  // file part: its MIME type ("application/octet-stream" when empty)
    std::string juegoCaracteres;  // text part: a charset parameter ("utf-8"), empty for none
};

// What every request of the object sends and checks. Set before a request;
// kept for the next one.
struct AjustesHttp {
    std::string usuario;  // Basic credentials, sent with the first request
    std::string clave;
    bool basicAuth = true;
    std::string caFile;   // PEM file of trusted CAs; empty: the system's store
    std::string pin;      // optional "sha256//..." public-key pin
    long connectTimeoutMs = 5000;
    long readGuardMs = 30000;  // no byte for this long ends the request (LecturaDetenida)
    // Largest reply body kept, in memory or in a file; one byte more ends
    // the request (RespuestaExcesiva). 0 takes the default.
    static constexpr std::uint64_t kMaxRespuestaPorDefecto = 64ull * 1024 * 1024;
    std::uint64_t maxRespuesta = kMaxRespuestaPorDefecto;
};

class TIdHTTP {
public:
    TIdHTTP();
    ~TIdHTTP();
    TIdHTTP(const TIdHTTP&) = delete;
    TIdHTTP& operator=(const TIdHTTP&) = delete;

    AjustesHttp Ajustes;
    // Extra request headers ("Name: value"), kept for the next requests.
    std::vector<std::string> Cabeceras;
    // The content type a request declared last (read by tests and callers).
    std::string ContentType;

    // Progress: runs between polls of a transfer (at most every 20 ms), with
    // the mode (0 read, 1 write) and the bytes moved so far.
    std::function<void(int modo, long long cuenta)> OnWork;

    // POST of a multipart form; answers the reply body's bytes.
    std::string PostFormulario(const std::string& url, const std::vector<ParteFormulario>& partes);
    // POST of a JSON text (content type "application/json").
    std::string PostJson(const std::string& url, const std::string& json);
    // GET of a text answer.
    std::string Get(const std::string& url);
    // GET into a local file, readable by its owner only; a failure leaves
    // no partial file.
    void GetFichero(const std::string& url, const std::string& destino);

    // The status of the last reply (0 when none came).
    long UltimoEstado() const { return ultimoEstado_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    long ultimoEstado_ = 0;
};

// Quoted-printable form of a text (RFC 2045): "=" and bytes outside printable
// ASCII escaped, soft line breaks keep lines within 76 characters.
std::string CodificarQuotedPrintable(const std::string& texto);

}  // namespace platform
