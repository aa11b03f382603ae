// The random source of the sample data: the same seed gives the same numbers
// on every machine and compiler, which the standard distributions do not
// promise. xoshiro256** seeded through splitmix64.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class Aleatorio {
public:
    explicit Aleatorio(uint64_t semilla) {
        uint64_t x = semilla;
        for (auto& s : estado_) s = SplitMix(x);
    }

    uint64_t Siguiente() {
        const uint64_t resultado = Rotar(estado_[1] * 5, 7) * 9;
        const uint64_t t = estado_[1] << 17;
        estado_[2] ^= estado_[0];
        estado_[3] ^= estado_[1];
        estado_[1] ^= estado_[2];
        estado_[0] ^= estado_[3];
        estado_[2] ^= t;
        estado_[3] = Rotar(estado_[3], 45);
        return resultado;
    }

    // In [0, 1).
    double Uniforme() { return static_cast<double>(Siguiente() >> 11) * 0x1.0p-53; }
    // In [desde, hasta], both included.
    int Entero(int desde, int hasta) {
        const double ancho = static_cast<double>(hasta) - desde + 1;
        return desde + static_cast<int>(Uniforme() * ancho);
    }
    bool Probabilidad(double p) { return Uniforme() < p; }

    // Mean 0, deviation 1 (Box-Muller).
    double Normal() {
        const double u = 1.0 - Uniforme();  // never 0
        const double v = Uniforme();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

    // An index chosen with the given weights; -1 when every weight is 0.
    int Ponderado(const std::vector<double>& pesos) {
        double total = 0;
        for (double p : pesos) total += p;
        if (total <= 0) return -1;
        double r = Uniforme() * total;
        for (size_t i = 0; i < pesos.size(); ++i) {
            if (r < pesos[i]) return static_cast<int>(i);
            r -= pesos[i];
        }
        for (size_t i = pesos.size(); i-- > 0;)
            if (pesos[i] > 0) return static_cast<int>(i);
        return -1;
    }

    // A version-4 GUID in the platform's text form, braces included.
    std::string TextoGuid() {
        unsigned char b[16];
        for (int i = 0; i < 16; i += 8) {
            const uint64_t r = Siguiente();
            for (int j = 0; j < 8; ++j) b[i + j] = static_cast<unsigned char>(r >> (8 * j));
        }
        b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
        b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
        char texto[40];
        std::snprintf(texto, sizeof texto, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                      b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                      b[15]);
        return texto;
    }

private:
    static uint64_t Rotar(uint64_t x, int n) { return (x << n) | (x >> (64 - n)); }
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t estado_[4];
};
