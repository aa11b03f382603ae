// Fixed texts of the statistics and search pages.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosInformes() { return {}; }
