// Arbitrary file text through the comma-separated reader: it may not crash
// or read outside the text, every record keeps the promises the import
// relies on, and what the writer makes of the records reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Csv.h"

namespace {

void Exigir(bool condicion) {
    if (!condicion) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
    // A small field limit now and then, so the dropping of fields is met too.
    const size_t tope = tamano > 0 && datos[0] % 8 == 0 ? 3 : 200;
    const auto filas = LeerCsv(texto, tope);

    size_t bytes = 0;
    int previa = 0;
    for (const FilaCsv& f : filas) {
        Exigir(!f.campos.empty() && f.campos.size() <= tope);
        Exigir(f.linea > previa);
        previa = f.linea;
        for (const std::string& c : f.campos) bytes += c.size();
    }
    Exigir(bytes <= tamano);

    const auto otra = LeerCsv(EscribirCsv(filas), tope);
    Exigir(otra.size() == filas.size());
    for (size_t i = 0; i < filas.size(); ++i) Exigir(otra[i].campos == filas[i].campos);
    return 0;
}
