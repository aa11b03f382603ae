#include "core/StorageFull.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include "core/Language.h"

namespace {

std::atomic<bool> discoLleno{false};

}  // namespace

void AnotarFalloAlmacenamiento(const std::string& mensaje) {
    // The engine's text for SQLITE_FULL, and the system's for ENOSPC, EFBIG
    // and EDQUOT (a quota or a size limit fills a disk as far as we can tell).
    for (const std::string& senal : {std::string("database or disk is full"), std::string(std::strerror(ENOSPC)),
                                     std::string(std::strerror(EFBIG)), std::string(std::strerror(EDQUOT))})
        if (mensaje.find(senal) != std::string::npos) {
            discoLleno = true;
            return;
        }
}

void AnotarDiscoLleno() { discoLleno = true; }

bool TomarDiscoLleno() { return discoLleno.exchange(false); }

std::string TextoFallo(const std::string& clave) {
    if (clave == "ERROR_GENERAL" && TomarDiscoLleno()) return Traducir("ERROR_Disco_lleno");
    return Traducir(clave);
}
