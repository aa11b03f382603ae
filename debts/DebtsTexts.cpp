// Fixed texts of the debt and coupon pages.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

constexpr EntradaTexto kTextos[] = {
    // The operations ribbon: its buttons show their hint's word as caption.
    {"MainForm", "ButtonAnadirDeudas", P::Caption, "GENERAL_Deudas", F::Normal},
    {"MainForm", "ButtonAnadirDeudas", P::Hint, "GENERAL_Deudas", F::Normal},
    {"MainForm", "ButtonCupones", P::Caption, "CUPONES_Cupones", F::Normal},
    {"MainForm", "ButtonCupones", P::Hint, "CUPONES_Cupones", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosDeudas() { return kTextos; }
