// Small text steps shared by the movement and repetition stores.
#pragma once
#include <string>

// The text without the blanks and control characters at either end.
inline std::string SinBlancos(const std::string& texto) {
    size_t inicio = 0, fin = texto.size();
    while (inicio < fin && static_cast<unsigned char>(texto[inicio]) <= ' ') ++inicio;
    while (fin > inicio && static_cast<unsigned char>(texto[fin - 1]) <= ' ') --fin;
    return texto.substr(inicio, fin - inicio);
}
