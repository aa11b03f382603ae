#include "maintenance/UpdaterFiles.h"

#include <array>

#include "core/Installation.h"
#include "platform/crypto/Ed25519.h"
#include "platform/os/Files.h"

namespace {

// The publisher's release key. Only its public half is here; an
// installation may name another key file with updater.public_key_file.
constexpr std::array<unsigned char, 32> kClavePrograma = {
    0x40, 0xc5, 0xbe, 0xcd, 0xb1, 0xe8, 0xb7, 0x2c, 0x93, 0x01, 0x0c, 0x23, 0x8e, 0x9a, 0xb2, 0x88,
    0xcb, 0x75, 0x30, 0xd8, 0x79, 0x8e, 0x1e, 0x18, 0x7c, 0x34, 0x30, 0x2b, 0x9c, 0x73, 0x88, 0xda,
};

// A signature file is the 64 raw bytes; a larger file is not one.
constexpr std::size_t kMaximoFirma = 64;

}  // namespace

std::string RutaEn(const std::string& carpeta, const char* fichero) { return platform::PathJoin(carpeta, fichero); }

std::string ClavePublicaActualizador() {
    const std::string fichero = AjusteInstalacion("updater.public_key_file");
    if (fichero.empty()) return std::string(kClavePrograma.begin(), kClavePrograma.end());
    try {
        return platform::ClaveEd25519DePem(platform::ReadFileBytes(fichero));
    } catch (const std::exception&) {
        return "";
    }
}

bool ActualizadorVerificado(const std::string& carpeta) {
    const std::string programa = RutaEn(carpeta, kFicheroActualizador);
    const std::string firma = RutaEn(carpeta, kFicheroFirmaActualizador);
    if (!platform::FileExists(programa) || !platform::FileExists(firma)) return false;
    const int64_t tamFirma = platform::FileSize(firma);
    if (tamFirma < 0 || static_cast<std::size_t>(tamFirma) > kMaximoFirma) return false;
    try {
        return platform::FirmaEd25519Valida(platform::ReadFileBytes(programa), platform::ReadFileBytes(firma),
                                            ClavePublicaActualizador());
    } catch (const std::exception&) {
        return false;
    }
}
