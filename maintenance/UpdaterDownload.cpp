/*
 * Reads the server and account from the installation settings, then fetches the updater under a
 * temporary name and its signature as text. The signature is checked against the bytes read back
 * from disk, and only after that does the new pair replace the old one. A guard object deletes the
 * temporary file on an early exit, so each failing step can simply throw.
 */
#include "maintenance/UpdaterDownload.h"

#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

#include "core/Installation.h"
#include "maintenance/UpdaterFiles.h"
#include "platform/crypto/Ed25519.h"
#include "platform/net/FtpsClient.h"
#include "platform/os/Files.h"

namespace {

constexpr std::size_t kMaximoFirma = 64;

// The server file's path: the settings' folder, if any, and the name.
std::string RutaRemota(const std::string& carpetaRemota, const char* fichero) {
    if (carpetaRemota.empty()) return fichero;
    std::string c = carpetaRemota;
    while (!c.empty() && c.back() == '/') c.pop_back();
    // With "/updates//" the result is "/updates/AutoUpdate.exe"; a folder of slashes alone strips
    // to nothing and gives the bare name.
    return c.empty() ? std::string(fichero) : c + "/" + fichero;
}

// Removes the download unless it was put in place.
struct BorrarDescarga {
    std::string ruta;
    bool colocada = false;
    ~BorrarDescarga() {
        if (!colocada) platform::DeleteFile(ruta);
    }
};

}  // namespace

ResultadoDescarga DescargarActualizador(const std::string& carpeta, const AvisosDescarga& avisos) {
    platform::TIdFTP IdFTP1;
    auto& a = IdFTP1.Ajustes;
    a.host = AjusteInstalacion("updater.host");
    a.usuario = AjusteInstalacion("updater.user");
    a.clave = AjusteInstalacion("updater.password");
    a.caFile = AjusteInstalacion("updater.ca_file");
    // The CA file is not among the settings required here.
    if (a.host.empty() || a.usuario.empty() || a.clave.empty()) return ResultadoDescarga::SinAjustes;
    const std::string puerto = AjusteInstalacion("updater.port");
    // An empty port setting leaves the client's own default in place.
    if (!puerto.empty()) {
        try {
            a.port = std::stoi(puerto);
        } catch (const std::exception&) {
            throw std::runtime_error("the updater port setting is not a number");
        }
    }
    a.connectTimeoutMs = 5000;
    a.readGuardMs = 10000;
    IdFTP1.OnWork = avisos.trabajo;
    IdFTP1.OnWorkEnd = avisos.fin;
    const std::string carpetaRemota = AjusteInstalacion("updater.path");

    const int64_t tamano = IdFTP1.Tamano(RutaRemota(carpetaRemota, kFicheroActualizador));
    // A size of zero or less is reported as 0, while the download below gets the value as the
    // server call gave it.
    if (avisos.tamano) avisos.tamano(tamano > 0 ? tamano : 0);

    BorrarDescarga descarga{RutaEn(carpeta, kFicheroDescargaActualizador)};
    IdFTP1.Descargar(RutaRemota(carpetaRemota, kFicheroActualizador), descarga.ruta, tamano);
    const std::string firma = IdFTP1.DescargarTexto(RutaRemota(carpetaRemota, kFicheroFirmaActualizador), kMaximoFirma);
    if (!platform::FirmaEd25519Valida(platform::ReadFileBytes(descarga.ruta), firma, ClavePublicaActualizador()))
        throw std::runtime_error("the updater's signature does not verify; the download was removed");

    // Verified: the old updater and signature go, the new ones take their names.
    const std::string programa = RutaEn(carpeta, kFicheroActualizador);
    const std::string rutaFirma = RutaEn(carpeta, kFicheroFirmaActualizador);
    platform::DeleteFile(programa);
    platform::DeleteFile(rutaFirma);
    // The signature is written before the rename, so the new program does not take its name ahead
    // of it.
    platform::WriteFileBytes(rutaFirma, firma);
    if (std::rename(descarga.ruta.c_str(), programa.c_str()) != 0) {
        platform::DeleteFile(rutaFirma);
        throw std::runtime_error("the downloaded updater cannot be renamed");
    }
    descarga.colocada = true;
    // The guard no longer covers the renamed file, so a failure here has to remove both files
    // itself. The mode gives the owner read, write and execute, and nobody else anything.
    if (::chmod(programa.c_str(), S_IRWXU) != 0) {
        platform::DeleteFile(programa);
        platform::DeleteFile(rutaFirma);
        throw std::runtime_error("the updater cannot be made executable");
    }
    return ResultadoDescarga::Hecha;
}
