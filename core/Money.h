// Sums of money as whole units of their last decimal (cents for two), so
// amounts that are equal on paper compare and show as equal whatever binary
// rounding their additions carried.
#pragma once

// The amount in units of its last decimal: 32.16 with 2 decimals is 3216.
// Decimals outside 0..6 are taken as 2.
long long UnidadesImporte(double valor, int decimales);

// The amount rounded to the decimals: 771.8399999999988 gives 771.84.
double RedondearImporte(double valor, int decimales);

// -1, 0 or 1 as `a` is below, equal to or above `b` at the decimals.
int CompararImportes(double a, double b, int decimales);

// `parte` as a percentage of `total`, both rounded to the decimals first, so
// a sum that reaches its limit is 100 exactly. The caller keeps a total of 0
// out (it has no percentage).
double PorcentajeImportes(double parte, double total, int decimales);
