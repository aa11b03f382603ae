// The text of a plain mail message: headers made safe and the body as
// quoted-printable CRLF lines.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/SmtpClient.h"

namespace platform {
namespace {

// A header value on one line: every CR and LF becomes a blank, other
// controls go.
std::string UnaLinea(const std::string& texto) {
    std::string salida;
    salida.reserve(texto.size());
    for (unsigned char c : texto) {
        if (c == '\r' || c == '\n' || c == '\t') salida += ' ';
        else if (c >= 0x20 && c != 0x7f) salida += static_cast<char>(c);
    }
    return salida;
}

bool SoloAsciiImprimible(const std::string& texto) {
    for (unsigned char c : texto)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

std::string Base64(const std::string& bytes) {
    static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string salida;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        salida += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        salida += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        salida += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
    }
    return salida;
}

// A header text outside printable ASCII as RFC 2047 encoded words, cut on
// UTF-8 character boundaries so each word stays short.
std::string PalabrasCodificadas(const std::string& texto) {
    constexpr std::size_t kTrozo = 45;
    std::string salida;
    std::size_t desde = 0;
    while (desde < texto.size()) {
        std::size_t hasta = std::min(texto.size(), desde + kTrozo);
        while (hasta < texto.size() && hasta > desde && (static_cast<unsigned char>(texto[hasta]) & 0xC0) == 0x80)
            --hasta;
        if (hasta == desde) hasta = std::min(texto.size(), desde + kTrozo);
        if (!salida.empty()) salida += "\r\n ";
        salida += "=?UTF-8?B?" + Base64(texto.substr(desde, hasta - desde)) + "?=";
        desde = hasta;
    }
    return salida;
}

std::string TextoCabecera(const std::string& texto) {
    const std::string linea = UnaLinea(texto);
    return SoloAsciiImprimible(linea) ? linea : PalabrasCodificadas(linea);
}

// A display name: plain words as they are, anything else quoted or encoded.
std::string NombreMostrado(const std::string& nombre) {
    const std::string linea = UnaLinea(nombre);
    if (!SoloAsciiImprimible(linea)) return PalabrasCodificadas(linea);
    std::string salida = "\"";
    for (char c : linea) {
        if (c == '"' || c == '\\') salida += '\\';
        salida += c;
    }
    return salida + "\"";
}

// The body's lines, whatever breaks they had (CRLF, LF CR, LF or CR), each
// encoded on its own so the breaks travel as the CRLF of a text message.
std::string CuerpoCodificado(const std::string& cuerpo) {
    std::vector<std::string> lineas(1);
    for (std::size_t i = 0; i < cuerpo.size(); ++i) {
        const char c = cuerpo[i];
        if (c == '\r' || c == '\n') {
            const char otro = c == '\r' ? '\n' : '\r';
            if (i + 1 < cuerpo.size() && cuerpo[i + 1] == otro) ++i;
            lineas.emplace_back();
        } else {
            lineas.back() += c;
        }
    }
    std::string salida;
    for (const std::string& l : lineas) salida += CodificarQuotedPrintable(l) + "\r\n";
    return salida;
}

}  // namespace

bool DireccionCorreoValida(const std::string& direccion) {
    const auto arroba = direccion.find('@');
    if (arroba == std::string::npos || arroba == 0 || arroba + 1 >= direccion.size()) return false;
    if (direccion.find('@', arroba + 1) != std::string::npos) return false;
    if (direccion.size() > 254) return false;
    for (unsigned char c : direccion)
        if (c <= ' ' || c >= 0x7f || c == '<' || c == '>' || c == '"' || c == ',' || c == ';' || c == '\\' ||
            c == '(' || c == ')')
            return false;
    return true;
}

std::string ComponerMensaje(const MensajeSmtp& m, const std::string& fecha) {
    std::string texto;
    texto += "Date: " + UnaLinea(fecha) + "\r\n";
    texto += "From: <" + UnaLinea(m.remitente) + ">\r\n";
    texto += "To: " + (m.nombreDestinatario.empty() ? "" : NombreMostrado(m.nombreDestinatario) + " ") + "<" +
             UnaLinea(m.destinatario) + ">\r\n";
    texto += "Subject: " + TextoCabecera(m.asunto) + "\r\n";
    texto += "MIME-Version: 1.0\r\n";
    texto += "Content-Type: text/plain; charset=UTF-8\r\n";
    texto += "Content-Transfer-Encoding: quoted-printable\r\n";
    texto += "\r\n";
    texto += CuerpoCodificado(m.cuerpo);
    return texto;
}

}  // namespace platform
