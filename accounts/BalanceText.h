// How an account's balance is written for the user: the number with the
// locale's separators and the account's decimals, then a blank and the currency.
#pragma once
#include <string>

std::string TextoSaldoCuenta(double saldo, int decimales, const std::string& moneda);
