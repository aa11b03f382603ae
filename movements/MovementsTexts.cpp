// Fixed texts of the movement pages and their dialogs.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

constexpr EntradaTexto kTextos[] = {
    // The operations ribbon.
    {"MainForm", "ButtonAnadirGastosIngresos", P::Caption, "GENERAL_Gast_ingresos", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosMovimientos() { return kTextos; }
