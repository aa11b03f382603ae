// Fixed texts of the online pages and the online-user window.
#include "core/TextTable.h"

namespace {

using P = PropiedadTexto;
using F = FormaTexto;

constexpr EntradaTexto kTextos[] = {
    // The operations ribbon: the button shows its hint's word as caption.
    {"MainForm", "ButtonOperacionesSincronizar", P::Caption, "ONLINE_Sincronizar", F::Normal},
    {"MainForm", "ButtonOperacionesSincronizar", P::Hint, "ONLINE_Sincronizar", F::Normal},
    {"MainForm", "ButtonOpcionesSincronizar", P::Caption, "GENERAL_Sincronizar", F::Mayusculas},
    {"MainForm", "AdvGlowButton6", P::Caption, "ONLINE_Sincronizar", F::Normal},
    {"MainForm", "AdvGlowButton6", P::Hint, "ONLINE_Sincronizar", F::Normal},
};

}  // namespace

std::span<const EntradaTexto> TextosOnline() { return kTextos; }
