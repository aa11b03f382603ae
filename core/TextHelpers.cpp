/*
 * Cuts texts and turns numbers into text and back, working on the characters themselves. Reading
 * and writing both take their separators from the current locale at each call, and a failed
 * reading is logged and answered with 0, not thrown on.
 */
#include "core/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "core/ErrorLog.h"
#include "platform/db/FloatText.h"
#include "platform/os/Locale.h"

// The caller's `partes` must hold `capacidad` texts; all are emptied first. An empty separator
// matches nothing, so the whole text goes to the first part and the answer is 1.
int Dividir(const std::string& texto, const std::string& separador, std::string* partes, int capacidad) {
    for (int i = 0; i < capacidad; ++i) partes[i].clear();
    int indice = 0;
    size_t posicion = 0;
    std::string retenido;
    auto anadir = [&](const std::string& s) {
        if (indice < capacidad) partes[indice] += s;
    };
    for (char c : texto) {
        if (posicion < separador.size() && c == separador[posicion]) {
            ++posicion;
            // Held back until the separator is complete or broken: with "::", "a::b" gives two
            // parts, while in "a:b" the held ":" goes back into the only part.
            retenido += c;
            if (posicion == separador.size()) {
                ++indice;
                posicion = 0;
                retenido.clear();
            }
        } else {
            anadir(retenido);
            anadir(std::string(1, c));
            retenido.clear();
            posicion = 0;
        }
    }
    return indice + 1;
}

// Tests characters, not form: a sign or a point is refused under both kinds, and an unknown kind
// is false even for the empty text.
bool EsNumero(const std::string& tipo, const std::string& texto) {
    const bool real = tipo == "REAL";
    if (!real && tipo != "ENTERO") return false;
    for (char c : texto) {
        if (c >= '0' && c <= '9') continue;
        if (real && c == ',') continue;
        return false;
    }
    return true;
}

double TextoADouble(const std::string& texto) {
    try {
        const auto& locale = platform::CurrentLocale();
        std::string limpio = texto;
        // An empty separator would be found at the same place forever, hence the test. With "."
        // for thousands, "1.234,5" is read as "1234,5".
        if (!locale.thousandSeparator.empty()) {
            size_t pos = 0;
            while ((pos = limpio.find(locale.thousandSeparator, pos)) != std::string::npos)
                limpio.erase(pos, locale.thousandSeparator.size());
        }
        double valor = 0;
        if (!platform::TextToFloat(limpio, locale.decimalSeparator, valor))
            throw std::invalid_argument("'" + texto + "' is not a valid floating point value");
        return valor;
    } catch (const std::exception& e) {
        // The caller cannot tell this 0 from a typed one.
        GuardarError("UG_11", e.what(), nullptr, "??");
        return 0;
    }
}

namespace {

// Adds one to the last digit of a text of decimal digits.
void SumarUno(std::string& digitos) {
    for (size_t i = digitos.size(); i-- > 0;) {
        if (digitos[i] != '9') {
            ++digitos[i];
            return;
        }
        digitos[i] = '0';
    }
    // Only nines: "99" is "00" by now and grows to "100".
    digitos.insert(digitos.begin(), '1');
}

}  // namespace

// The digits are rounded as decimal text, half away from zero, so 2.675
// shows as 2.68 and not as its binary neighbour would.
std::string NumeroConMiles(double valor, int decimales) {
    const platform::LocaleInfo& locale = platform::CurrentLocale();
    // A negative count would become a huge size in the casts below.
    decimales = std::clamp(decimales, 0, 15);

    // Ten significant digits at most: d.ddddddddde±x, with a point whatever
    // the C library's locale.
    char buffer[64];
    std::string texto(buffer, std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::scientific, 9).ptr);
    bool negativo = texto[0] == '-';
    if (negativo) texto.erase(0, 1);
    const size_t e = texto.find('e');
    std::string digitos = texto.substr(0, 1) + texto.substr(2, e - 2);
    const int exponente = std::atoi(texto.c_str() + e + 1);

    std::string entero, fraccion;
    if (exponente >= 0) {
        // The exponent places the point: 1234.5 has exponent 3, so four digits are whole. Beyond
        // ten digits zeros fill up: 12345678901 gives "12345678900".
        const size_t n = static_cast<size_t>(exponente) + 1;
        if (digitos.size() < n) digitos.append(n - digitos.size(), '0');
        entero = digitos.substr(0, n);
        fraccion = digitos.substr(n);
    } else {
        entero = "0";
        // 0.05 has exponent -2, so one zero goes before its digits.
        fraccion = std::string(static_cast<size_t>(-exponente - 1), '0') + digitos;
    }
    if (fraccion.size() > static_cast<size_t>(decimales)) {
        const bool subir = fraccion[static_cast<size_t>(decimales)] >= '5';
        fraccion.resize(static_cast<size_t>(decimales));
        if (subir) {
            // Joined so that a carry can cross the point: 9.996 with 2 decimals goes from "999" to
            // "1000", and cutting two digits off the end leaves "10" and "00".
            std::string todo = entero + fraccion;
            SumarUno(todo);
            entero = todo.substr(0, todo.size() - fraccion.size());
            fraccion = todo.substr(todo.size() - fraccion.size());
        }
    }
    fraccion.append(static_cast<size_t>(decimales) - fraccion.size(), '0');
    // A value that rounds to zero carries no sign.
    if ((entero + fraccion).find_first_not_of('0') == std::string::npos) negativo = false;

    std::string agrupado;
    for (size_t i = 0; i < entero.size(); ++i) {
        // Counts the digits still to come: 1234567 is parted before the 2 and the 5.
        if (i > 0 && (entero.size() - i) % 3 == 0) agrupado += locale.thousandSeparator;
        agrupado += entero[i];
    }
    std::string resultado = (negativo ? "-" : "") + agrupado;
    if (!fraccion.empty()) resultado += locale.decimalSeparator + fraccion;
    return resultado;
}
