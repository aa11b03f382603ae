// Rounding sums of money to the account's decimals.
#include "reports/MoneyRounding.h"

#include <algorithm>
#include <cmath>

double RedondearImporte(double valor, int decimales) {
    if (decimales < 0 || decimales > 9 || !std::isfinite(valor)) return valor;
    const double escala = std::pow(10.0, decimales);
    const double escalado = valor * escala;
    // A binary sum lies a few units of its last digit off the decimal it
    // stands for: nudge it that far outwards before rounding.
    const double holgura = std::max(1e-7, std::fabs(escalado) * 1e-12);
    const double redondeado = std::round(escalado + std::copysign(holgura, escalado)) / escala;
    return redondeado == 0 ? 0.0 : redondeado;  // no "-0"
}
