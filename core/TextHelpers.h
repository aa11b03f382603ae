// Cutting texts into parts and testing and reading numbers typed by the user.
// Texts are UTF-8; separators and test characters are ASCII.
#pragma once
#include <string>

// Splits at every separator; answers separators found + 1. Parts beyond the
// capacity are counted but not stored.
int Dividir(const std::string& texto, const std::string& separador, std::string* partes, int capacidad);
// "ENTERO": digits only; "REAL": digits and commas. The empty text is a number.
bool EsNumero(const std::string& tipo, const std::string& texto);
// Reads a number typed under the system locale; 0 (logged "UG_11") when it is none.
double TextoADouble(const std::string& texto);
// A number as the user reads it: the current locale's thousands and decimal
// separators, at most 10 significant digits, exactly `decimales` decimals
// (0 to 15), rounded half away from zero; a value that rounds to zero has no sign.
std::string NumeroConMiles(double valor, int decimales);
