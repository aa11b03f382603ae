// The suggestion mail's rules, message and send.
#include "maintenance/SuggestionMail.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Installation.h"
#include "platform/net/SmtpClient.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"

namespace sugerencia {
namespace {

// One limit used twice in Enviar: for connecting and for waiting on the server's replies.
constexpr long kEsperaMs = 5000;
constexpr long long kMinutosEntreSugerencias = 60;

// The Date header of the message, in UTC.
std::string FechaCabecera(platform::TDateTime utc) {
    // Mail headers need the English names whatever the system's language, so they are fixed here
    // and not taken from the locale.
    static const char* const kDias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMeses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const platform::DateParts p = platform::DecodeDateTime(utc);
    char texto[64];
    // Weekdays count from 1 on Sunday and months from 1, while the tables start at 0: Tuesday is 3
    // and reads kDias[2]. The fixed +0000 is right only for a UTC moment, which is what Enviar
    // passes.
    std::snprintf(texto, sizeof texto, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDias[platform::DayOfWeek(utc) - 1],
                  p.day, kMeses[p.month - 1], p.year, p.hour, p.minute, p.second);
    return texto;
}

// Gives 0 for an empty setting, which Enviar lets through, and -1 for a non-digit or more than
// five characters, which it refuses. The length limit also keeps std::stol from overflowing.
long Puerto(const std::string& texto) {
    if (texto.empty() || texto.size() > 5) return texto.empty() ? 0 : -1;
    for (unsigned char c : texto)
        if (c < '0' || c > '9') return -1;
    return std::stol(texto);
}

}  // namespace

long long MinutosEntre(platform::TDateTime a, platform::TDateTime b) {
    // Moments are fractions of a day, so an exact hour may come out a hair under 3600000 ms.
    // Rounding to milliseconds first keeps it at 60 minutes; the divisions below then drop the
    // rest.
    const long long ms = std::llround(std::fabs(b - a) * 86400000.0);
    return ms / 1000 / 60;
}

bool Permitida(platform::TDateTime ultima, platform::TDateTime ahora) {
    // Whole minutes and a strict comparison: 60 minutes 59 seconds counts as 60 and is refused, 61
    // minutes passes.
    return MinutosEntre(ultima, ahora) > kMinutosEntreSugerencias;
}

platform::TDateTime LeerMomento(const std::string& texto) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char resto = 0;
    // The last %c catches trailing text: "10:20:30x" gives seven conversions and is refused. Three
    // mean a day alone, with the time left at midnight; four or five mean a time cut short.
    const int leidos = std::sscanf(texto.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &resto);
    if (leidos != 3 && leidos != 6) throw std::invalid_argument("not a stored moment: " + texto);
    return platform::EncodeDateTime(y, mo, d, h, mi, s);
}

std::string Asunto(platform::TDateTime ahora) {
    return "Suggestion Tallyro WIN " + platform::FormatDateTime(platform::CurrentLocale().shortDateFormat, ahora);
}

std::string Cuerpo(const std::string& memo, const std::string& responder) {
    return memo + "\n\r" + "RESPONDRE A:" + responder;
}

void Enviar(const std::string& cuerpo, platform::TDateTime ahora, const std::function<void()>& onWork) {
    platform::TIdSMTP cliente;
    cliente.OnWork = onWork;
    auto& a = cliente.Ajustes;
    a.servidor = AjusteInstalacion("mail.server");
    a.usuario = AjusteInstalacion("mail.user");
    a.clave = AjusteInstalacion("mail.password");
    a.caFile = AjusteInstalacion("mail.ca_file");
    a.connectTimeoutMs = kEsperaMs;
    a.respuestaMs = kEsperaMs;
    // Empty and "starttls" both leave tlsImplicito as it was. Any other word is refused, so a
    // misspelt setting cannot pass for one of the modes.
    const std::string seguridad = AjusteInstalacion("mail.security");
    if (seguridad == "tls") a.tlsImplicito = true;
    else if (!seguridad.empty() && seguridad != "starttls")
        throw platform::ESmtpError(platform::SmtpFallo::Configuracion, "unknown mail.security: " + seguridad);
    a.puerto = Puerto(AjusteInstalacion("mail.port"));
    if (a.puerto < 0) throw platform::ESmtpError(platform::SmtpFallo::Configuracion, "bad mail.port");

    platform::MensajeSmtp m;
    m.remitente = a.usuario;
    m.destinatario = AjusteInstalacion("mail.support");
    m.nombreDestinatario = kNombreSoporte;
    m.asunto = Asunto(ahora);
    m.cuerpo = cuerpo;
    if (a.servidor.empty() || a.usuario.empty() || a.clave.empty() || m.destinatario.empty())
        throw platform::ESmtpError(platform::SmtpFallo::Configuracion,
                                   platform::TextoFalloSmtp(platform::SmtpFallo::Configuracion));
    // Everything above only reads and checks settings. The header takes the current UTC time,
    // while the subject was made from the caller's moment.
    cliente.Enviar(m, FechaCabecera(platform::NowUtc()));
}

std::string TextoParaRegistro(const std::exception& e) {
    std::string texto = e.what();
    const std::string clave = AjusteInstalacion("mail.password");
    // An empty password would match everywhere and the loop would not end; one of one or two
    // characters would blot out ordinary letters of the message.
    if (clave.size() >= 3)
        for (std::size_t p = texto.find(clave); p != std::string::npos; p = texto.find(clave, p))
            texto.replace(p, clave.size(), "<hidden>");
    return texto;
}

}  // namespace sugerencia
