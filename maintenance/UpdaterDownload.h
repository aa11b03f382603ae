// Fetching the updater from the update server over FTP with TLS: the file
// arrives under a temporary name, its detached signature is fetched beside
// it, and only a complete, verified file takes the updater's name and is
// made runnable.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct AvisosDescarga {
    std::function<void(int64_t tamano)> tamano;  // the size the server gives, 0 when none
    std::function<void(long long cuenta)> trabajo;
    std::function<void()> fin;
};

enum class ResultadoDescarga {
    Hecha,       // the verified updater is in place
    SinAjustes,  // no server or account in the installation settings: nothing fetched
};

// Fetches the updater into `carpeta`. Any failure (connection, TLS, a cut
// download, a missing or bad signature, a file that cannot be written)
// throws std::runtime_error and leaves no download and no new updater
// behind; an updater already in place is kept.
ResultadoDescarga DescargarActualizador(const std::string& carpeta, const AvisosDescarga& avisos);
