// Template texts: any stored text splits without crashing into at least one
// part, and any fields (cut from the input at byte 0x1F) written as a template
// read back exactly, however they mix the separator's characters.
#include <cstdint>
#include <string>
#include <vector>

#include "movements/TemplateText.h"

namespace {

void Exigir(bool condicion) {
    if (!condicion) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    PartesPlantilla partes;
    Exigir(DividirPlantilla(texto, partes) >= 1);

    std::vector<std::string> campos(1);
    for (char c : texto) {
        if (c == '\x1f') campos.emplace_back();
        else campos.back() += c;
    }
    if (campos.size() >= MaxPartesPlantilla) return 0;
    const int n = DividirPlantilla(UnirPlantilla(campos), partes);
    Exigir(n == static_cast<int>(campos.size()) + 1);
    for (size_t i = 0; i < campos.size(); ++i) Exigir(partes[i] == campos[i]);
    Exigir(partes[campos.size()].empty());
    return 0;
}
