// Fixed texts of the accounts pages, the initial balances window and the password prompt.
#include "core/TextTable.h"

// No fixed texts yet: these pages are still to come.
std::span<const EntradaTexto> TextosCuentas() { return {}; }
