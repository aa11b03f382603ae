#include "core/Installation.h"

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
