// How an account's balance is written for the user: a number with the
// system locale's thousands and decimal separators, at most 10 significant
// digits and a fixed number of decimals, then a blank and the currency.
#pragma once
#include <string>

std::string TextoSaldoCuenta(double saldo, int decimales, const std::string& moneda);
