// The values of an imported line.
#include "maintenance/ImportValues.h"

#include "core/DateHelpers.h"
#include "platform/db/FloatText.h"
#include "platform/os/DateTime.h"

namespace {

// Empty text is refused too, so the callers can convert what passes.
bool SoloDigitos(const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

// Control characters count as blanks. The unsigned cast keeps the bytes of accented UTF-8 letters,
// negative in a signed char, from being trimmed.
std::string Recortar(const std::string& texto) {
    size_t a = 0, b = texto.size();
    while (a < b && static_cast<unsigned char>(texto[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(texto[b - 1]) <= ' ') --b;
    return texto.substr(a, b - a);
}

size_t ColumnaImportar(const std::string& texto) {
    const std::string t = Recortar(texto);
    // Nine digits at most, 999999999, fit an unsigned long even of 32 bits, so stoul cannot throw.
    // A typed 0 gives 0 as well, the same as bad text.
    if (!SoloDigitos(t) || t.size() > 9) return 0;
    return static_cast<size_t>(std::stoul(t));
}

std::string DiaImportado(const std::string& texto, int orden) {
    std::string p[10];
    DividirFechaHora(Recortar(texto), p);
    // Row 1 is {2, 0, 1}: for 03/04/2024 the year is part 2, the month part 0 and the day part 1,
    // giving 2024-03-04.
    static const int kOrden[3][3] = {{0, 1, 2}, {2, 0, 1}, {2, 1, 0}};  // where year, month, day are
    if (orden < 0 || orden > 2) return "";
    const std::string& a = p[kOrden[orden][0]];
    const std::string& m = p[kOrden[orden][1]];
    const std::string& d = p[kOrden[orden][2]];
    // Digits only and four at most, so stoi cannot throw and the year fits the four places of the
    // output.
    for (const std::string* s : {&a, &m, &d})
        if (!SoloDigitos(*s) || s->size() > 4) return "";
    const int ano = std::stoi(a), mes = std::stoi(m), dia = std::stoi(d);
    if (ano < 1 || !platform::IsValidDate(ano, mes, dia)) return "";
    // Ten characters and the closing null.
    char out[11];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", ano, mes, dia);
    return out;
}

// Takes off the sign, splits at the decimal separator, then checks the whole part's groups. With a
// comma for decimals and a point for thousands, 1.234,56 becomes 1234.56, while 12.34 is refused
// because its last group has two digits. negativa is set even when the result is empty.
std::string CantidadImportada(const std::string& texto, const platform::LocaleInfo& locale, bool& negativa) {
    std::string t = Recortar(texto);
    negativa = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negativa = t[0] == '-';
        t.erase(0, 1);
    }
    const std::string& dec = locale.decimalSeparator;
    const std::string& miles = locale.thousandSeparator;
    std::string entera = t, fraccion;
    bool conDecimales = false;
    if (!dec.empty()) {
        if (const size_t pos = t.find(dec); pos != std::string::npos) {
            entera = t.substr(0, pos);
            fraccion = t.substr(pos + dec.size());
            conDecimales = true;
            if (!SoloDigitos(fraccion)) return "";
        }
    }
    // Thousands separators only between groups of three digits.
    std::string digitos;
    // Text without any thousands separator skips the group check, so 1234 is accepted as typed.
    if (!miles.empty() && miles != dec && entera.find(miles) != std::string::npos) {
        size_t inicio = 0;
        bool primero = true;
        while (true) {
            const size_t pos = entera.find(miles, inicio);
            const std::string grupo = entera.substr(inicio, pos == std::string::npos ? std::string::npos : pos - inicio);
            if (!SoloDigitos(grupo) || (primero ? grupo.size() > 3 : grupo.size() != 3)) return "";
            digitos += grupo;
            primero = false;
            if (pos == std::string::npos) break;
            inicio = pos + miles.size();
        }
    } else {
        if (!SoloDigitos(entera) && !(conDecimales && entera.empty())) return "";
        digitos = entera;
    }
    // A bare fraction such as ,5 becomes 0.5.
    if (digitos.empty()) digitos = "0";
    if (digitos.size() > 15) return "";  // more than a double keeps
    std::string plano = conDecimales ? digitos + "." + fraccion : digitos;
    // A value too small for a double ("0." and hundreds of zeros before a
    // digit) cannot be stored as written.
    double valor = 0;
    if (!platform::TextToFloat(plano, ".", valor)) return "";
    return plano;
}

// For example 50%_a becomes 50\%\_a. The backslash is escaped as well, or one in the text would
// act as the escape for the character after it.
std::string PatronLike(const std::string& texto) {
    std::string out;
    for (char c : texto) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out;
}
