// Fixed texts of the category administration page.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosCategorias() { return {}; }
