// Fixed texts of the debt and coupon pages.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosDeudas() { return {}; }
