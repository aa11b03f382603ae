// The quoted-printable form of a form field's value (RFC 2045).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform {
namespace {

constexpr std::size_t kLongitudLinea = 76;  // "=" of a soft break included

bool Literal(unsigned char c) { return (c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t'; }

}  // namespace

// Line breaks in a value are escaped (=0D, =0A) rather than sent as hard
// breaks, so the value comes back byte for byte whatever the receiver does
// with line endings.
std::string CodificarQuotedPrintable(const std::string& texto) {
    static const char* const kHex = "0123456789ABCDEF";
    std::vector<std::string> piezas;
    piezas.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        const bool ultimo = i + 1 == texto.size();
        // Blanks at the very end would be dropped by a receiver.
        if (Literal(c) && !(ultimo && (c == ' ' || c == '\t'))) {
            piezas.emplace_back(1, static_cast<char>(c));
        } else {
            piezas.push_back({'=', kHex[c >> 4], kHex[c & 15]});
        }
    }
    // What is left from each piece to the end, to know whether the rest still
    // fits on the current line without a soft break.
    std::vector<std::size_t> resto(piezas.size() + 1, 0);
    for (std::size_t i = piezas.size(); i-- > 0;) resto[i] = resto[i + 1] + piezas[i].size();

    std::string salida;
    salida.reserve(resto[0] + resto[0] / (kLongitudLinea - 1) * 3);
    std::size_t linea = 0;
    for (std::size_t i = 0; i < piezas.size(); ++i) {
        const bool cabeElResto = linea + resto[i] <= kLongitudLinea;
        if (!cabeElResto && linea + piezas[i].size() > kLongitudLinea - 1) {
            salida += "=\r\n";
            linea = 0;
        }
        salida += piezas[i];
        linea += piezas[i].size();
    }
    return salida;
}

}  // namespace platform
