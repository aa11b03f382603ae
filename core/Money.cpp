// Rounding and comparing sums of money at the account's decimals.
#include "core/Money.h"

#include <algorithm>
#include <cmath>

namespace {

double Escala(int decimales) {
    if (decimales < 0 || decimales > 6) decimales = 2;
    return std::pow(10.0, decimales);
}

}  // namespace

long long UnidadesImporte(double valor, int decimales) {
    // Out of range or no number: the nearest end, never undefined.
    const double escalado = valor * Escala(decimales);
    if (std::isnan(escalado)) return 0;
    if (escalado >= 9.2e18) return 9200000000000000000LL;
    if (escalado <= -9.2e18) return -9200000000000000000LL;
    // Half a unit rounds away from zero as written on paper: 1.005 is
    // 100.49999999999999 cents in binary and still gives 1.01, as the
    // shown texts round it. The tolerance is a few steps of the double.
    const double absoluto = std::fabs(escalado);
    const double entero = std::floor(absoluto);
    const double tolerancia = std::max(1e-7, absoluto * 4e-15);
    const long long unidades = static_cast<long long>(entero) + (absoluto - entero >= 0.5 - tolerancia ? 1 : 0);
    return escalado < 0 ? -unidades : unidades;
}

double RedondearImporte(double valor, int decimales) {
    return static_cast<double>(UnidadesImporte(valor, decimales)) / Escala(decimales);
}

int CompararImportes(double a, double b, int decimales) {
    const long long x = UnidadesImporte(a, decimales), y = UnidadesImporte(b, decimales);
    return x < y ? -1 : x > y ? 1 : 0;
}

double PorcentajeImportes(double parte, double total, int decimales) {
    return static_cast<double>(UnidadesImporte(parte, decimales)) * 100.0 /
           static_cast<double>(UnidadesImporte(total, decimales));
}
