/*
 * Screens a typed address by length and by the order of "@" and ".".
 */
#include "core/EmailCheck.h"

#include <exception>

#include "core/ErrorLog.h"

namespace {

// Skips UTF-8 continuation bytes, so an accented letter counts once.
size_t Caracteres(const std::string& texto) {
    size_t n = 0;
    for (char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

bool EmailValido(const std::string& texto) {
    try {
        if (Caracteres(texto) <= 5) return false;
        const size_t arroba = texto.find('@');
        return arroba != std::string::npos && texto.find('.', arroba + 1) != std::string::npos;
    } catch (const std::exception& e) {
        GuardarError("UG_06", e.what(), nullptr, "??");
        return false;
    }
}
