// Routines of the accounts subsystem that the window shell calls; the
// accounts issues write their bodies.
#include "accounts/MainFormAccounts.h"

void MainFormAccounts::MostrarCuentas(platform::TLiteQuery*, platform::TAdvStringGrid*) {}
void MainFormAccounts::LlenarCombosCuenta() {}
