// Looking a key up in the main window's language lists.
#include "core/Language.h"

#include <stdexcept>

#include "core/MainFormCore.h"
#include "core/ErrorLog.h"

namespace {

// Borrowed, never deleted here: a window that goes away has to be replaced or set to nullptr
// first, or Traducir would read a destroyed object.
MainFormCore* ventanaIdioma = nullptr;

// Keys are ASCII; letter case is ignored the way the files have always
// been matched.
bool IgualesSinMayusculas(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

void EstablecerVentanaIdioma(MainFormCore* ventana) { ventanaIdioma = ventana; }
MainFormCore* VentanaIdioma() { return ventanaIdioma; }

std::string Traducir(const std::string& clave) {
    try {
        // Thrown inside the try on purpose, so that a lookup made too early ends in the log and an
        // empty text instead of reaching the caller.
        if (!ventanaIdioma || !ventanaIdioma->ClavesIdioma || !ventanaIdioma->TextosIdioma)
            throw std::runtime_error("No language has been loaded yet (key " + clave + ")");
        const platform::TStringList& claves = *ventanaIdioma->ClavesIdioma;
        const platform::TStringList& textos = *ventanaIdioma->TextosIdioma;
        // The two lists run in parallel, the text of key i standing at position i, so they must be
        // filled and changed together.
        for (int i = 0; i < claves.Count(); ++i)
            if (IgualesSinMayusculas(claves[i], clave)) return textos[i];
        return "???";
    } catch (const std::exception& e) {
        GuardarError("UG_09", e.what(), nullptr, "??");
        return "";
    }
}
