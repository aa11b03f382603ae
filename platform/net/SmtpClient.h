// Mail submission on libcurl: one message to one recipient, over TLS only
// (STARTTLS required on smtp://, or TLS from the first byte on smtps://),
// the server's certificate verified, credentials given only once TLS is up.
// There is no switch for a plain or unverified connection.
// Transfers are driven from our own loop (curl multi, short polls) and the
// progress event runs between polls, never inside a curl callback.
// Failures throw ESmtpError with a kind, so callers test kinds, not texts.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

enum class SmtpFallo {
    Configuracion,      // no server, a bad address or port, a CA file that cannot be read
    HostNoEncontrado,   // the name does not resolve
    ConexionAgotada,    // no connection, or no answer, within the time-outs
    ConexionRechazada,  // refused or closed before the server greeted
    Tls,                // no STARTTLS offered, handshake failed, certificate not verified
    Autenticacion,      // the server refused the login
    Rechazado,          // the server refused the sender, the recipient or the message
    Transferencia,      // the connection broke on the way
};

class ESmtpError : public std::runtime_error {
public:
    ESmtpError(SmtpFallo tipo, const std::string& mensaje) : std::runtime_error(mensaje), Tipo(tipo) {}
    SmtpFallo Tipo;
};

std::string TextoFalloSmtp(SmtpFallo tipo);

struct AjustesSmtp {
    std::string servidor;       // host name or IPv4 address
    long puerto = 0;            // 0: 587, or 465 with tlsImplicito
    bool tlsImplicito = false;  // smtps://: TLS before the greeting
    std::string usuario;        // empty: no login
    std::string clave;
    std::string caFile;         // PEM file of trusted CAs; empty: the system's store
    long connectTimeoutMs = 5000;
    long respuestaMs = 5000;    // longest wait for one reply of the server
};

// A plain-text message. Addresses are bare ("name@host"); the texts are
// UTF-8. Header values never carry a line break: the composer drops them.
struct MensajeSmtp {
    std::string remitente;
    std::string destinatario;
    std::string nombreDestinatario;
    std::string asunto;
    std::string cuerpo;  // any line breaks; sent as CRLF lines
};

// The message as it goes after DATA: headers, a blank line and the body in
// quoted-printable UTF-8 text. `fecha` is the Date header's value.
std::string ComponerMensaje(const MensajeSmtp& mensaje, const std::string& fecha);

// True for an address the envelope and the headers can carry as it is:
// one "@", no blanks, controls, angle brackets, quotes or commas.
bool DireccionCorreoValida(const std::string& direccion);

class TIdSMTP {
public:
    AjustesSmtp Ajustes;
    // Progress: runs between polls of a send (at most every 20 ms).
    std::function<void()> OnWork;

    // Connects, sends one message and disconnects. `fecha` as for
    // ComponerMensaje. Throws ESmtpError.
    void Enviar(const MensajeSmtp& mensaje, const std::string& fecha);
};

}  // namespace platform
