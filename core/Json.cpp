/*
 * Writes and reads flat arrays of objects as text, with a scanner of its own instead of a general
 * JSON parser. CrearJson joins numbered key lines and their values, passing both through
 * LimpiarValorJson, which takes out the sequences LeerJson would split a value on. LeerJson walks
 * an answer once and fills the caller's table with pairs tagged by object index; JsonValor then
 * searches that table by index and key. Writer, cleaner and reader share the same separators, so a
 * change to one of them has to be made in all three.
 */
#include "core/Json.h"

#include <stdexcept>
#include <string_view>

#include "core/ErrorLog.h"
#include "platform/db/FloatText.h"
#include "platform/os/Locale.h"
#include "platform/ui/Dialogs.h"

namespace {

// One pass from left to right that does not look again at what a removal joins: taking "},{" out
// of "},},{{" leaves "},{". An empty sequence would match without advancing and never end.
std::string QuitarTodas(const std::string& texto, std::string_view secuencia) {
    std::string out;
    out.reserve(texto.size());
    size_t i = 0;
    while (i < texto.size()) {
        if (texto.compare(i, secuencia.size(), secuencia) == 0) {
            i += secuencia.size();
        } else {
            out += texto[i++];
        }
    }
    return out;
}

// The object number of a key line: plain decimal digits before the first ":".
int NumeroObjeto(const std::string& linea) {
    const size_t dosPuntos = linea.find(':');
    const std::string numero = linea.substr(0, dosPuntos);
    // Nine digits at most, so the largest number, 999999999, stays within the range of stoi.
    if (dosPuntos == std::string::npos || numero.empty() || numero.size() > 9 ||
        numero.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("'" + numero + "' is not a valid integer value");
    return std::stoi(numero);
}

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IgualesSinMayusculas(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    return true;
}

// Called when a pair ends and not before: the reader needs the raw quotes to tell a quoted value
// from a bare null and to see whether a value was closed.
void CerrarPar(DatoJson& dato) {
    dato.clave = QuitarComillas(dato.clave);
    dato.valor = QuitarComillas(dato.valor);
}

// Whether a "}" that ends the text closes the object the wire form's way. A
// quoted value must have got its closing quote: an answer cut inside a value
// holding "}]" would otherwise pass for a whole one.
bool CierraObjeto(const DatoJson& dato, bool enClave) {
    const std::string& v = enClave ? dato.clave : dato.valor;
    const size_t abre = v.find_first_not_of(" \t\r\n");
    if (abre == std::string::npos || v[abre] != '"') return true;  // null, or an unquoted word
    // Two characters at least, so that a lone opening quote is not taken for its own closing one;
    // an empty value, "", passes.
    return v.size() - abre >= 2 && v.back() == '"';
}

bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string LimpiarValorJson(const std::string& texto) {
    // Only what the reader would split on once the text stands between its
    // two quotes: a line break or a quote at either end is carried as typed.
    // Repeated until nothing changes: a removal can join the neighbours into
    // a new "," that the reader would split on.
    std::string actual = texto;
    while (true) {
        std::string limpio = QuitarTodas(actual, "\",\"");
        limpio = QuitarTodas(limpio, "},{");
        // Against the opening or the closing quote a comma and a quote split too.
        if (limpio == ",") limpio.clear();
        // Only the comma goes and the typed quote stays. A value that begins with a comma and a
        // quote would, after its opening quote, read as the end of one pair and the start of the
        // next.
        if (limpio.compare(0, 2, ",\"") == 0) limpio.erase(0, 1);
        if (limpio.size() >= 2 && limpio.compare(limpio.size() - 2, 2, "\",") == 0) limpio.pop_back();
        if (limpio == actual) return limpio;
        actual = std::move(limpio);
    }
}

std::string CrearJson(const platform::TStringList& lineasClave, const platform::TStringList& valores) {
    std::string out = "[";
    bool abierto = false;
    int previo = -1;
    for (int i = 0; i < lineasClave.Count(); ++i) {
        const std::string& linea = lineasClave[i];
        const int numero = NumeroObjeto(linea);
        if (i >= valores.Count()) throw std::out_of_range("No value for the key line '" + linea + "'");
        bool nuevo = false;
        // Only a change of number opens an object, so the lines of one object must stand together:
        // numbers 1, 1, 2, 1 give three objects. The start value -1 matches no line, since a sign
        // is refused.
        if (numero != previo) {
            if (abierto) out += "}";
            abierto = false;
            nuevo = true;
            previo = numero;
        }
        if (nuevo) {
            out += out.back() == '}' ? ",{" : "{";
            abierto = true;
        } else {
            out += ",";
        }
        out += "\"" + LimpiarValorJson(linea.substr(linea.find(':') + 1)) + "\":\"" + LimpiarValorJson(valores[i]) +
               "\"";
    }
    if (abierto) out += "}";
    out += "]";
    return out == "[]" ? std::string() : out;
}

std::string QuitarComillas(const std::string& texto) {
    // Only the framing quotes go: a value that starts or ends with a quote of
    // its own keeps it.
    try {
        size_t desde = 0, hasta = texto.size();
        if (hasta > desde && texto[desde] == '"') ++desde;
        // Tested against the moved start, so a text that is a single quote loses it once and
        // becomes empty.
        if (hasta > desde && texto[hasta - 1] == '"') --hasta;
        return texto.substr(desde, hasta - desde);
    } catch (...) {
        platform::Dialogs().ShowMessage("Fallo Quitar comillas", "", platform::BoxIcon::Error, platform::BoxButtons::Ok);
        return "";
    }
}

int LeerJson(const std::string& modo, const std::string& texto, TablaJson& tabla) {
    bool entera = false;
    return LeerJson(modo, texto, tabla, entera);
}

int LeerJson(const std::string& modo, const std::string& texto, TablaJson& tabla, bool& entera) {
    entera = false;
    // Items left from an earlier answer would carry valid object indexes and be found by
    // JsonValor.
    for (DatoJson& dato : tabla) {
        dato.objeto = -1;
        dato.clave.clear();
        dato.valor.clear();
    }
    if (modo != "SIMPLE") return -1;

    // The stage reached, kept only for the log entry written when an exception is caught.
    double paso = 1;
    char caracter = 0;
    int p = 0;
    int j = 0;
    try {
        std::string_view resto(texto);
        const size_t abre = resto.find('[');
        if (abre != std::string_view::npos) resto.remove_prefix(abre + 1);
        const size_t cierra = resto.rfind(']');
        // Only blanks may follow the closing bracket of a whole answer.
        bool soloBlancos = cierra != std::string_view::npos;
        // Without a closing bracket cierra + 1 wraps round to 0; the flag is already false then
        // and keeps the loop from running.
        for (size_t i = cierra + 1; soloBlancos && i < resto.size(); ++i) soloBlancos = Blanco(resto[i]);
        resto = cierra == std::string_view::npos ? std::string_view() : resto.substr(0, cierra);

        const size_t n = resto.size();
        bool enClave = false;
        bool enValor = false;
        // For [{"a":"1","b":null},{"a":"2"}] the table gets (0, a, 1), (0, b, null) and (1, a, 2),
        // and the answer is 2. If the table fills up before the last character, entera stays false
        // and the object being read is not counted, though its stored pairs remain.
        for (size_t i = 0; i < n && p < TamanoTablaJson; ++i) {
            paso = 2;
            const char c = resto[i];
            caracter = c;
            DatoJson& dato = tabla[static_cast<size_t>(p)];
            dato.objeto = j;
            paso = 3;
            if (c == '{' && !enValor) {
                enClave = true;
            } else if ((c == ':' || c == ',') && enClave) {
                enValor = true;
                // A comma ends a value only between two quotes or after a bare null, so a comma
                // inside an address is kept as text. A quoted "null" still has its quotes here and
                // does not match.
                enClave = false;
            } else if (c == ',' && ((i > 0 && i + 1 < n && resto[i - 1] == '"' && resto[i + 1] == '"') ||
                                    dato.valor == "null" || dato.valor == "NULL")) {
                paso = 3.1;
                CerrarPar(dato);
                ++p;
                enValor = false;
                // A closing brace counts only at the very end or before ",{"; elsewhere it is part
                // of the text being read.
                enClave = true;
            } else if (c == '}' && ((i + 1 == n && CierraObjeto(dato, enClave)) ||
                                    (i + 2 < n && resto[i + 1] == ',' && resto[i + 2] == '{'))) {
                paso = 4;
                if (i + 1 == n) entera = soloBlancos;
                CerrarPar(dato);
                ++p;
                ++j;
                enClave = false;
                enValor = false;
            } else {
                // The comma between two objects arrives here with both flags off and is dropped.
                paso = 5;
                if (enClave) dato.clave += c;
                else if (enValor) dato.valor += c;
            }
            paso = 6;
        }
    } catch (const std::exception& e) {
        const std::string dato = p < TamanoTablaJson ? tabla[static_cast<size_t>(p)].valor : std::string();
        GuardarError("UG_07",
                     "ERROR JSON a la parte " + platform::FloatToText(paso, platform::CurrentLocale().decimalSeparator) +
                         " caracter=" + std::string(1, caracter) + " dato=" + dato + " ERROR=" + e.what(),
                     nullptr, "??");
        // The flag may already be true when the exception comes, and a failed read must not pass
        // for a whole one.
        entera = false;
        return -1;
    }
    return j > 0 ? j : -1;
}

std::string JsonValor(int objeto, int inicio, const std::string& clave, const TablaJson& tabla) {
    try {
        if (inicio < 0 || inicio > TamanoTablaJson)
            throw std::out_of_range("Index " + std::to_string(inicio) + " out of bounds");
        for (size_t i = static_cast<size_t>(inicio); i < tabla.size(); ++i) {
            const DatoJson& dato = tabla[i];
            // Object indexes rise along the table, so the first higher one ends the search. Free
            // items, at -1, are passed over for any index from 0 up.
            if (dato.objeto < objeto) continue;
            if (dato.objeto > objeto) break;
            if (IgualesSinMayusculas(dato.clave, clave)) return dato.valor;
        }
    } catch (const std::exception& e) {
        GuardarError("UG_08", e.what(), nullptr, "??");
    }
    return "";
}

std::string LimpiarRespuesta(const std::string& texto) {
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // A minus sign is not among the accepted starts, so "-1" comes back as "1".
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '[' || c == ']' ||
            c == '{' || c == '}')
            return texto.substr(i);
    }
    return "";
}
