#include "core/DeviceId.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/QueryHelpers.h"
#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/os/MachineId.h"

namespace {
// Keys the hash of the machine's id, so this id matches no other program's.
constexpr const char* kClaveAplicacion = "Tallyro device id";
// Keys the machine's mark kept beside an installation's id; another key, so
// the mark is not the id the machine gave before.
constexpr const char* kClaveMaquina = "Tallyro installation machine";
constexpr const char* kPrefijo = "WINDOWS-";

std::string Hex8(uint32_t valor) {
    char texto[9];
    std::snprintf(texto, sizeof texto, "%08X", static_cast<unsigned>(valor));
    return texto;
}

bool EsHex8(const std::string& id) {
    if (id.size() != 8) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::string Canonica(const std::string& carpeta) {
    std::error_code ec;
    const auto ruta = std::filesystem::weakly_canonical(std::filesystem::absolute(carpeta, ec), ec);
    return ec ? carpeta : ruta.lexically_normal().string();
}

std::string RutaFichero(const std::string& carpeta) { return carpeta + "/data/device.ini"; }

std::string MarcaMaquina() {
    const auto serie = platform::MachineSerial(kClaveMaquina);
    return serie ? Hex8(*serie) : "";
}

// Written under a temporary name and renamed, readable by its owner only.
bool Escribir(const std::string& ruta, const std::string& contenido) {
    const std::string temporal = ruta + ".tmp";
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool bien = ::fchmod(fd, 0600) == 0;
    for (size_t hecho = 0; bien && hecho < contenido.size();) {
        const ssize_t n = ::write(fd, contenido.data() + hecho, contenido.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) bien = false;
        else hecho += static_cast<size_t>(n);
    }
    bien = ::fsync(fd) == 0 && bien;
    bien = ::close(fd) == 0 && bien;
    if (bien && ::rename(temporal.c_str(), ruta.c_str()) == 0) return true;
    ::unlink(temporal.c_str());
    return false;
}

// The id an installation keeps, when the file is its own: written for this
// folder on this machine.
std::string IdGuardado(const std::string& carpeta, const std::string& marca) {
    const auto ini = platform::IniFile::Load(RutaFichero(carpeta));
    const std::string id = ini.Value("id");
    if (!EsHex8(id) || ini.Value("folder") != carpeta || ini.Value("machine") != marca) return "";
    return id;
}

// The user's record of which folder took the machine's former id.
std::string RutaReclamo() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/Tallyro/device-claim";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.config/Tallyro/device-claim";
    return "";
}

// The machine's former id, when no other installation of this user holds it
// still; "" otherwise, or when who holds it cannot be recorded.
std::string ReclamarIdAnterior(const std::string& carpeta, const std::string& marca) {
    if (!platform::MachineSerial(kClaveAplicacion)) return "";
    const std::string anterior = IdMaquina();
    const std::string reclamo = RutaReclamo();
    if (!EsHex8(anterior) || reclamo.empty()) return "";
    std::string titular;
    try {
        titular = platform::ReadFileBytes(reclamo);
    } catch (const std::exception&) {
    }
    while (!titular.empty() && (titular.back() == '\n' || titular.back() == '\r')) titular.pop_back();
    if (!titular.empty() && titular != carpeta && IdGuardado(titular, marca) == anterior) return "";
    if (!platform::ForceDirectories(std::filesystem::path(reclamo).parent_path().string())) return "";
    return Escribir(reclamo, carpeta + "\n") ? anterior : "";
}

std::string IdNuevo(const std::string& evitar) {
    std::random_device azar;
    for (;;) {
        const std::string id = Hex8(static_cast<uint32_t>(azar()));
        if (id != evitar) return id;
    }
}

}  // namespace

std::string IdMaquina() {
    if (const auto serie = platform::MachineSerial(kClaveAplicacion)) return Hex8(*serie);
    return NuevoId();
}

std::string IdDispositivoInstalacion(const std::string& carpetaDada, bool enUsoAntes) {
    const std::string carpeta = Canonica(carpetaDada);
    const std::string marca = MarcaMaquina();
    if (const std::string id = IdGuardado(carpeta, marca); !id.empty()) return kPrefijo + id;

    // A file that is not this folder's own came with a copy: its id stays
    // with the installation it was made for.
    const bool sinFichero = !platform::FileExists(RutaFichero(carpeta));
    std::string id = sinFichero && enUsoAntes ? ReclamarIdAnterior(carpeta, marca) : "";
    if (id.empty()) {
        const auto serie = platform::MachineSerial(kClaveAplicacion);
        id = IdNuevo(serie ? Hex8(*serie) : "");
    }
    // Unwritten, the id still serves this run; the next start makes another.
    Escribir(RutaFichero(carpeta),
             "# The id this installation sends to the web service. It stays with\n"
             "# this folder on this machine: a copy elsewhere makes its own.\n"
             "id = " + id + "\nfolder = " + carpeta + "\nmachine = " + marca + "\n");
    return kPrefijo + id;
}
