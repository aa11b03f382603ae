// The balance text of the accounts list.
#include "accounts/BalanceText.h"

#include "core/TextHelpers.h"

std::string TextoSaldoCuenta(double saldo, int decimales, const std::string& moneda) {
    return NumeroConMiles(saldo, decimales) + " " + moneda;
}
