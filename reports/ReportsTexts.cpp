// Fixed texts of the statistics and search pages.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

constexpr EntradaTexto kTextos[] = {
    // The operations ribbon: the button shows its hint's word as caption.
    {"MainForm", "ButtonMenuBusqueda", P::Caption, "HINT_Buscar", F::Normal},
    {"MainForm", "ButtonMenuBusqueda", P::Hint, "HINT_Buscar", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosInformes() { return kTextos; }
