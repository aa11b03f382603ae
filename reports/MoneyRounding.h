// Sums of money as the account counts them: to its number of decimals, so
// a binary sum such as 771.8399999999999 is the 771.84 it stands for.
#pragma once

// The value rounded to `decimales` places, halves away from zero; the tiny
// error of a binary sum does not turn a half down. More than nine decimals
// leave the value as it is.
double RedondearImporte(double valor, int decimales);
