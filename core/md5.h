// MD5 digest (RFC 1321) of a text's bytes up to its first NUL, written as 32
// lowercase hexadecimal digits: how passwords are stored and compared.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

std::string CalcularMD5(const char* texto);
inline std::string CalcularMD5(const std::string& texto) { return CalcularMD5(texto.c_str()); }

// The digest of any bytes, NULs included, for callers that digest data.
std::string MD5Hex(const void* datos, size_t longitud);
