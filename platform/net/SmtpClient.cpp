// Mail submission on libcurl: the connection's rules (TLS required, peer
// verified), the send driven by our own loop, and failures by kind.
#include "platform/net/SmtpClient.h"
#include "platform/net/NetText.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace platform {
namespace {

// An upper bound, not a rate: curl_multi_poll returns earlier when a socket has work, so this caps
// the idle gap between two OnWork calls.
constexpr int kSondeoMs = 20;
// Beyond the per-reply waits, a whole send never takes longer than this.
constexpr long kEnvioMaximoMs = 120000;

// Joins kind and detail, so a port of 70000 ends as "Mail not configured: bad port". Being
// noreturn, it lets the cases of FallarPorCurl stand without a break.
[[noreturn]] void Fallar(SmtpFallo tipo, const std::string& detalle = "") {
    std::string mensaje = TextoFalloSmtp(tipo);
    if (!detalle.empty()) mensaje += ": " + detalle;
    throw ESmtpError(tipo, mensaje);
}

// A host name or an IPv4 address only: nothing that could add a user, a
// path or another scheme to the address.
bool ServidorValido(const std::string& servidor) {
    // 253 characters is the longest name DNS allows in text form. An IPv6 address fails below
    // because of its colons, and so does "mail:25": the port comes only from Ajustes.puerto.
    if (servidor.empty() || servidor.size() > 253) return false;
    for (unsigned char c : servidor)
        if (!(std::isalnum(c) || c == '.' || c == '-')) return false;
    return true;
}

// Turns curl's result into one of our kinds and does not return. Several codes share a kind, so
// the detail text is what still tells them apart.
[[noreturn]] void FallarPorCurl(CURLcode codigo, const char* detalleCurl) {
    // The error buffer stays empty when curl has nothing specific to say; the generic text of the
    // code then stands in. The buffer can quote the server's reply, hence the filter and the cut
    // at 160 characters.
    const std::string detalle = platform::net::Imprimible(detalleCurl && *detalleCurl ? detalleCurl : curl_easy_strerror(codigo), 160);
    switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST: Fallar(SmtpFallo::HostNoEncontrado, detalle);
        // The connect limit, the reply wait, the stalled-transfer guard and the limit on the whole
        // send all end with this code, so the kind does not tell which one expired.
        case CURLE_OPERATION_TIMEDOUT: Fallar(SmtpFallo::ConexionAgotada, detalle);
        case CURLE_COULDNT_CONNECT:
        case CURLE_GOT_NOTHING: Fallar(SmtpFallo::ConexionRechazada, detalle);
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS: Fallar(SmtpFallo::Tls, detalle);
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR: Fallar(SmtpFallo::Autenticacion, detalle);
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: Fallar(SmtpFallo::Transferencia, detalle);
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_BAD_FUNCTION_ARGUMENT: Fallar(SmtpFallo::Configuracion, detalle);
        // A refused sender, recipient or message ends with the server's code.
        default: Fallar(SmtpFallo::Rechazado, detalle);
    }
}

// Read position within the composed message. The text is borrowed, so it has to outlive the
// transfer.
struct Lectura {
    const std::string* texto;
    std::size_t posicion = 0;
};

// Hands curl the next piece of the message. With 10 bytes left and room for 4, successive calls
// give 4, 4, 2 and then 0, which curl takes as the end of the data. It is noexcept because an
// exception must not cross curl's C frames.
size_t LeerMensaje(char* destino, size_t tam, size_t n, void* usuario) noexcept {
    auto* l = static_cast<Lectura*>(usuario);
    const size_t quedan = l->texto->size() - l->posicion;
    const size_t parte = std::min(quedan, tam * n);
    std::copy_n(l->texto->data() + l->posicion, parte, destino);
    l->posicion += parte;
    return parte;
}

// Claims every byte as taken: a smaller count would make curl abort the transfer with a write
// error. Without this callback curl would write the data to standard output.
size_t Descartar(char*, size_t tam, size_t n, void*) noexcept { return tam * n; }

// Owns what one send needs from curl, so each throw in Enviar releases it. Either handle may be
// null after construction; Enviar tests both before use.
struct Manejadores {
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* destinatarios = nullptr;
    ~Manejadores() {
        // The easy handle leaves the multi handle before either is cleaned up, the order libcurl
        // asks for. The recipient list goes last because the easy handle keeps a pointer to it,
        // not a copy.
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (multi) curl_multi_cleanup(multi);
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(destinatarios);
    }
};

}  // namespace

std::string TextoFalloSmtp(SmtpFallo tipo) {
    switch (tipo) {
        case SmtpFallo::Configuracion: return "Mail not configured";
        case SmtpFallo::HostNoEncontrado: return "Host not found";
        case SmtpFallo::ConexionAgotada: return "Connect timed out";
        case SmtpFallo::ConexionRechazada: return "Connection refused";
        case SmtpFallo::Tls: return "TLS required and not established";
        case SmtpFallo::Autenticacion: return "Login refused";
        case SmtpFallo::Rechazado: return "Message refused";
        case SmtpFallo::Transferencia: return "Connection broken";
    }
    return "Mail failure";
}

void TIdSMTP::Enviar(const MensajeSmtp& mensaje, const std::string& fecha) {
    static std::once_flag una;
    // Global set-up runs once for the process, even when several objects send their first message
    // at the same time from different threads.
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    // The settings and addresses are checked before any handle exists, so these failures come
    // without touching the network.
    if (!ServidorValido(Ajustes.servidor)) Fallar(SmtpFallo::Configuracion, "no valid server name");
    if (Ajustes.puerto < 0 || Ajustes.puerto > 65535) Fallar(SmtpFallo::Configuracion, "bad port");
    if (!DireccionCorreoValida(mensaje.remitente) || !DireccionCorreoValida(mensaje.destinatario))
        Fallar(SmtpFallo::Configuracion, "bad sender or recipient address");
    if (!Ajustes.caFile.empty() && !platform::net::FicheroLegible(Ajustes.caFile))
        Fallar(SmtpFallo::Configuracion, "the CA file cannot be read");

    Manejadores h;
    if (!h.easy || !h.multi) throw std::bad_alloc();
    CURL* e = h.easy;
    char error[CURL_ERROR_SIZE] = {};
    // Port 0 picks the usual submission port: 465 with TLS from the first byte, 587 with STARTTLS.
    // A positive port is kept as given in either mode.
    const long puerto = Ajustes.puerto > 0 ? Ajustes.puerto : (Ajustes.tlsImplicito ? 465 : 587);
    const std::string url =
        std::string(Ajustes.tlsImplicito ? "smtps://" : "smtp://") + Ajustes.servidor + ":" + std::to_string(puerto);
    const std::string texto = ComponerMensaje(mensaje, fecha);
    Lectura lectura{&texto};
    const std::string de = "<" + mensaje.remitente + ">";
    // The append copies the string, so the temporary may go; the list node itself must last as
    // long as the easy handle.
    h.destinatarios = curl_slist_append(nullptr, ("<" + mensaje.destinatario + ">").c_str());
    if (!h.destinatarios) throw std::bad_alloc();

    // Keeps curl from using signals for its time-outs, which would disturb other threads of the
    // process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (curl_easy_setopt(e, CURLOPT_URL, url.c_str()) != CURLE_OK) Fallar(SmtpFallo::Configuracion, "bad address");
    // STARTTLS or nothing: curl gives up before any login or message when
    // the server does not offer it, and logs in only over TLS.
    curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // This is the lowest version accepted, so TLS 1.3 can still be negotiated.
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host in the address; the peer check above
    // covers only its chain of trust.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!Ajustes.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, Ajustes.caFile.c_str());
    if (!Ajustes.usuario.empty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, Ajustes.usuario.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, Ajustes.clave.c_str());
    }
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, de.c_str());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, h.destinatarios);
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, LeerMensaje);
    curl_easy_setopt(e, CURLOPT_READDATA, &lectura);
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(texto.size()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Descartar);
    // At least 1 ms, because curl reads 0 as its own default of several minutes.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, Ajustes.connectTimeoutMs));
    // This option counts whole seconds, so the wait is rounded up: 5000 ms gives 5, 5001 gives 6,
    // and 0 gives 1 rather than switching the limit off.
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, (Ajustes.respuestaMs + 999) / 1000));
    // The read guard of the message itself: no byte moved for the reply wait.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, (Ajustes.respuestaMs + 999) / 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, kEnvioMaximoMs);

    if (curl_multi_add_handle(h.multi, e) != CURLM_OK) Fallar(SmtpFallo::Configuracion, "the send cannot start");
    CURLcode resultado = CURLE_OK;
    // Each round lets curl work, looks for the end, runs OnWork and then waits. An exception from
    // OnWork leaves through here and abandons the send, with h releasing the handles.
    for (bool terminado = false; !terminado;) {
        int activos = 0;
        curl_multi_perform(h.multi, &activos);
        int quedan = 0;
        while (CURLMsg* msg = curl_multi_info_read(h.multi, &quedan)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
                // Copied out at once, since the message belongs to the multi handle and does not
                // outlast it.
                resultado = msg->data.result;
                terminado = true;
            }
        }
        // Leaves before OnWork, so the handler is not run again once the result is known.
        if (terminado) break;
        if (OnWork) OnWork();
        curl_multi_poll(h.multi, nullptr, 0, kSondeoMs, nullptr);
    }
    if (resultado != CURLE_OK) FallarPorCurl(resultado, error);
}

}  // namespace platform
