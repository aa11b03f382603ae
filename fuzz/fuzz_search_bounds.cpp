// The search's amount bounds and name patterns from any typed text: a bound
// is taken only as a plain finite decimal, and a pattern matches the text
// literally (every LIKE wildcard and the escape itself escaped).
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/QueryHelpers.h"
#include "movements/StoreText.h"
#include "reports/SearchStatement.h"

namespace {

void Exigir(bool condicion) {
    if (!condicion) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    std::optional<double> limite;
    if (LeerLimiteBusqueda(texto, limite)) {
        const std::string limpio = ComaAPunto(SinBlancos(texto));
        Exigir(limpio.empty() ? !limite.has_value() : (limite.has_value() && EsDecimalSQL(limpio)));
        if (limite) Exigir(std::isfinite(*limite));
    } else {
        Exigir(!limite.has_value());
    }

    const std::string patron = PatronContiene(texto);
    Exigir(patron.size() >= 2 && patron.front() == '%' && patron.back() == '%');
    // Inside the framing, every wildcard and backslash comes escaped.
    for (size_t i = 1; i + 1 < patron.size(); ++i) {
        const char c = patron[i];
        if (c == '\\') {
            Exigir(i + 2 < patron.size());
            ++i;
        } else {
            Exigir(c != '%' && c != '_');
        }
    }
    return 0;
}
