// Day and moment texts as users, files and the service write them, through
// the readers that split and normalise them: any text, no crash, no read
// outside it (the sanitizers watch), and a split never yields more than its
// ten fields' worth of the text.
#include <cstdint>
#include <string>

#include "core/DateHelpers.h"

namespace {

void Exigir(bool condicion) {
    if (!condicion) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    std::string partes[10];
    DividirFechaHora(texto, partes);
    size_t total = 0;
    for (const std::string& p : partes) total += p.size();
    Exigir(total <= texto.size());
    NormalizarFechaHora(texto);
    FechaHoraTextoASQL(texto);
    return 0;
}
