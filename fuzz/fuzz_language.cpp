// Arbitrary language files through the reader: any bytes (any byte-order
// mark, broken UTF-8 or UTF-16) become lines without line ends, and every
// line the entry reader takes gives a key and a text cut from that line.
#include <cstdint>
#include <string>

#include "core/LanguageFile.h"

namespace {

void Exigir(bool condicion) {
    if (!condicion) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string bytes(reinterpret_cast<const char*>(datos), tamano);
    for (const std::string& linea : LineasArchivoIdioma(bytes)) {
        Exigir(linea.find('\n') == std::string::npos && linea.find('\r') == std::string::npos);
        std::string clave = "unset", texto = "unset";
        if (AnalizarLineaIdioma(linea, clave, texto)) {
            Exigir(linea.find("</string>") != std::string::npos);
            Exigir(clave.size() + texto.size() <= linea.size());
            Exigir(texto.find("</string>") == std::string::npos);
        } else {
            Exigir(clave == "unset" && texto == "unset");
        }
    }
    return 0;
}
