// Fixed texts of the movement pages and their dialogs.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosMovimientos() { return {}; }
