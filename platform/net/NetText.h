// Small helpers the network clients share: what of a peer's text may reach
// a message, and whether a file named by a setting can be read.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace platform::net {

// Only printable ASCII of a text the peer sent, at most `maximo` characters.
inline std::string Imprimible(const std::string& texto, std::size_t maximo) {
    std::string salida;
    for (char c : texto) {
        if (salida.size() >= maximo) break;
        if (c >= 32 && c < 127) salida += c;
    }
    return salida;
}

inline bool FicheroLegible(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(ruta.c_str(), R_OK) == 0;
}

}  // namespace platform::net
