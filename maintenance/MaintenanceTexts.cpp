// Fixed texts of the options, security and maintenance pages.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosMantenimiento() { return {}; }
