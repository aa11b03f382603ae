// Fixed texts of the online pages and the online-user window.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosOnline() { return {}; }
