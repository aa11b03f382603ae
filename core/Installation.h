// Where the program lives and the settings of its installation
// (data/installation.ini in the application folder: web-service address and
// credentials, product site, developer workstation and the like). Nothing
// here is ever written by the program, logged or kept in the source.
#pragma once
#include <cstdint>
#include <string>

// The application folder; the base of every file path. Empty means the
// current directory.
const std::string& CarpetaAplicacion();
void EstablecerCarpetaAplicacion(const std::string& carpeta);

// A value of data/installation.ini ("section.key"); "" when missing.
std::string AjusteInstalacion(const std::string& clave);

// The largest web-service reply body kept (webservice.max_reply_bytes, at
// least 1024); the default, 64 MiB, when unset or not a plain whole number.
std::uint64_t TopeRespuestaWeb();
