/*
 * Keeps the application folder in one variable shared by the whole program and looks up
 * installation settings beneath it, so the folder has to be set before a setting is read from it.
 */
#include "core/Installation.h"

#include <charconv>

#include "platform/os/Files.h"
#include "platform/os/IniFile.h"

namespace {
std::string carpeta;
}

const std::string& CarpetaAplicacion() { return carpeta; }
void EstablecerCarpetaAplicacion(const std::string& c) { carpeta = c; }

std::string AjusteInstalacion(const std::string& clave) {
    // Read each time: the file is small and may be put in place while the program runs.
    const auto ini = platform::IniFile::Load(platform::PathJoin(platform::PathJoin(carpeta, "data"), "installation.ini"));
    return ini.Value(clave);
}

std::uint64_t TopeRespuestaWeb() {
    constexpr std::uint64_t kPorDefecto = 64ull * 1024 * 1024;
    constexpr std::uint64_t kMinimo = 1024;
    const std::string texto = AjusteInstalacion("webservice.max_reply_bytes");
    std::uint64_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // The whole text has to be a number that fits 64 bits: "64MB" stops at the "M", "-1" fails at
    // its sign.
    if (texto.empty() || error != std::errc() || fin != texto.data() + texto.size() || valor < kMinimo)
        return kPorDefecto;
    return valor;
}
