#include "core/FileHelpers.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ErrorLog.h"

namespace {

constexpr size_t kMaxCaracteresExtension = 666;
// The longest file name (in bytes) the usual file systems take.
constexpr size_t kMaxBytesNombre = 255;

std::string Mayusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

// Blanks and control characters off both ends.
std::string Recortar(const std::string& texto) {
    size_t inicio = 0;
    size_t fin = texto.size();
    while (inicio < fin && static_cast<unsigned char>(texto[inicio]) <= ' ') ++inicio;
    while (fin > inicio && static_cast<unsigned char>(texto[fin - 1]) <= ' ') --fin;
    return texto.substr(inicio, fin - inicio);
}

// The first n characters of a UTF-8 text, never cutting one in two.
std::string PrimerosCaracteres(const std::string& texto, size_t n) {
    size_t contados = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        const bool inicioCaracter = (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80;
        if (inicioCaracter && contados++ == n) return texto.substr(0, i);
    }
    return texto;
}

// Opened without blocking (a pipe would wait for a writer), status read, closed.
bool EstadoFichero(const std::string& ruta, struct stat& estado) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const int rc = ::fstat(fd, &estado);
    const int error = errno;
    ::close(fd);
    if (rc != 0) throw std::runtime_error(std::string("Cannot read the status of ") + ruta + ": " + std::strerror(error));
    return true;
}

}  // namespace

std::string InfoFichero(const std::string& ruta, const std::string& que) {
    try {
        const std::string palabra = Mayusculas(que);
        struct stat estado {};
        if (!EstadoFichero(ruta, estado) && !EstadoFichero(ruta, estado)) return "-1";
        // A folder or a device is no file to record.
        if (!S_ISREG(estado.st_mode)) return "-1";
        if (palabra == "FECHA_MOD") {
            std::tm partes{};
            if (!localtime_r(&estado.st_mtime, &partes)) throw std::runtime_error("Invalid modification time");
            char texto[32];
            std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M:%S", &partes);
            return texto;
        }
        if (palabra == "TAMANO") return std::to_string(static_cast<long long>(estado.st_size));
        return "";
    } catch (const std::exception& e) {
        GuardarError("UG_03", e.what(), nullptr, "??");
        return "";
    }
}

std::string NombreFichero(const std::string& ruta) {
    const size_t separador = ruta.find_last_of("/\\");
    return separador == std::string::npos ? ruta : ruta.substr(separador + 1);
}

std::string ExtensionFichero(const std::string& ruta) {
    // Only the name part: a point in a folder name must not make the
    // extension reach into the path.
    const std::string nombre = NombreFichero(ruta);
    const size_t punto = nombre.rfind('.');
    const std::string extension = punto == std::string::npos ? nombre : nombre.substr(punto + 1);
    return Recortar(PrimerosCaracteres(extension, kMaxCaracteresExtension));
}

bool ListarFicheros(const std::string& carpeta, platform::TStringList* lista) {
    if (!lista) return false;
    // An empty text names no folder (it must not become the root folder).
    if (carpeta.empty()) return true;
    const std::string base = carpeta.back() == '/' ? carpeta : carpeta + "/";
    DIR* dir = ::opendir(base.c_str());
    if (!dir) return errno == ENOENT || errno == ENOTDIR;
    const int fd = ::dirfd(dir);
    bool correcto = true;
    try {
        errno = 0;
        while (const dirent* entrada = ::readdir(dir)) {
            const std::string nombre = entrada->d_name;
            if (nombre.empty() || nombre[0] == '.') continue;
            struct stat estado {};
            if (::fstatat(fd, entrada->d_name, &estado, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(estado.st_mode))
                lista->Add(base + nombre);
            errno = 0;
        }
        if (errno != 0) correcto = false;
    } catch (...) {
        correcto = false;
    }
    ::closedir(dir);
    return correcto;
}

namespace {

bool ParteSegura(const std::string& parte) {
    if (parte.empty() || parte.find("..") != std::string::npos) return false;
    for (unsigned char c : parte)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

}  // namespace

std::string RutaFicheroFila(const std::string& carpeta, const std::string& id, const std::string& extension) {
    // A leading point would hide the file from the folder listings.
    if (carpeta.empty() || !ParteSegura(id) || id.front() == '.' || !ParteSegura(extension)) return "";
    const std::string nombre = id + "." + extension;
    if (nombre.size() > kMaxBytesNombre) return "";
    return carpeta.back() == '/' ? carpeta + nombre : carpeta + "/" + nombre;
}
