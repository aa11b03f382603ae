// Fixed texts of the filter dialog and the budget, objective and shopping-list pages.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosPlanificacion() { return {}; }
