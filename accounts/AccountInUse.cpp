// Loading the account in use and applying its dates to the window.
#include "accounts/MainFormAccounts.h"

bool MainFormAccounts::CargarCuenta(platform::TLiteQuery*, const std::string&) { return false; }
void MainFormAccounts::AplicarFechasCuenta(platform::TLiteQuery*, const std::string&) {}
