// Fixed texts of the shell: ribbon tabs, application menu, status bar, first-start and options pages.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosVentana() { return {}; }
