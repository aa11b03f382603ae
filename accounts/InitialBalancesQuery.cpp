// The query of an account's initial balances.
#include "accounts/MainFormAccounts.h"

void MainFormAccounts::ConsultarSaldosIniciales(platform::TLiteQuery*, const std::string&, const std::string&,
                                                const std::string&) {}
