#include "core/TextHelpers.h"

#include <stdexcept>

#include "core/ErrorLog.h"
#include "platform/db/FloatText.h"
#include "platform/os/Locale.h"

int Dividir(const std::string& texto, const std::string& separador, std::string* partes, int capacidad) {
    for (int i = 0; i < capacidad; ++i) partes[i].clear();
    int indice = 0;
    size_t posicion = 0;
    std::string retenido;
    auto anadir = [&](const std::string& s) {
        if (indice < capacidad) partes[indice] += s;
    };
    for (char c : texto) {
        if (posicion < separador.size() && c == separador[posicion]) {
            ++posicion;
            retenido += c;
            if (posicion == separador.size()) {
                ++indice;
                posicion = 0;
                retenido.clear();
            }
        } else {
            anadir(retenido);
            anadir(std::string(1, c));
            retenido.clear();
            posicion = 0;
        }
    }
    return indice + 1;
}

bool EsNumero(const std::string& tipo, const std::string& texto) {
    const bool real = tipo == "REAL";
    if (!real && tipo != "ENTERO") return false;
    for (char c : texto) {
        if (c >= '0' && c <= '9') continue;
        if (real && c == ',') continue;
        return false;
    }
    return true;
}

double TextoADouble(const std::string& texto) {
    try {
        const auto& locale = platform::CurrentLocale();
        std::string limpio = texto;
        if (!locale.thousandSeparator.empty()) {
            size_t pos = 0;
            while ((pos = limpio.find(locale.thousandSeparator, pos)) != std::string::npos)
                limpio.erase(pos, locale.thousandSeparator.size());
        }
        double valor = 0;
        if (!platform::TextToFloat(limpio, locale.decimalSeparator, valor))
            throw std::invalid_argument("'" + texto + "' is not a valid floating point value");
        return valor;
    } catch (const std::exception& e) {
        GuardarError("UG_11", e.what(), nullptr, "??");
        return 0;
    }
}
