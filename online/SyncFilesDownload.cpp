// One attachment file fetched from the service's folder. It lands under a
// hidden name beside its place and takes its own name only when it came
// whole, of the size its row gives and within the cap, so an interrupted or
// oversized transfer never leaves a file that looks complete.
#include <cstdio>
#include <stdexcept>

#include "app/Principalform.h"
#include "core/FileHelpers.h"
#include "core/Unitgeneral.h"
#include "online/SyncFilesDownload.h"
#include "online/WebRequest.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Files.h"

namespace {

// It derives from std::exception through length_error, so when thrown out of the transfer it ends
// in DescargarFichero's general handler, which removes the partial file.
struct ExcesoTamano : std::length_error {
    using std::length_error::length_error;
};

}  // namespace

// Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9". A slash is escaped too, which means
// a whole path must be passed part by part.
std::string SegmentoUrl(const std::string& texto) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: as a negative char, a byte above 127 would give a negative index
    // into kHex.
    for (unsigned char c : texto) {
        const bool libre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (libre) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low half: 0x2F gives 2 and 15, written "2F".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Returns "CORRECTO", "NO EXISTE" for a 404, or "ERROR" for everything else. SincronizarFicheros
// deletes the file's row on "NO EXISTE", so no other failure may return that word.
std::string MainFormOnline::DescargarFichero(platform::TIdHTTP* cliente, const std::string& ruta,
                                             const std::string& destino, long long tamanoEsperado) {
    // With no size in the row the cap becomes the limit. A row that gives more than the cap is
    // refused before any request is made.
    const long long limite = tamanoEsperado > 0 ? tamanoEsperado : kTamanoMaximoAdjunto;
    if (tamanoEsperado > kTamanoMaximoAdjunto) {
        GuardarError("186", "Adjunto de " + std::to_string(tamanoEsperado) + " bytes: por encima del límite",
                     LiteQueryErrores, VersionTexto());
        return "ERROR";
    }
    // Keeping the temporary file in the destination's own folder lets the final step be a plain
    // rename. A destination without a slash gives an empty folder, since npos + 1 is 0.
    const std::string carpeta = destino.substr(0, destino.find_last_of('/') + 1);
    const std::string temporal = carpeta + "." + NombreFichero(destino) + ".descarga";
    // More bytes than expected end the transfer as they arrive.
    auto progreso = cliente->OnWork;
    // The client's previous handler still runs first. With a limit of 1000, a count of 1000 passes
    // and 1001 throws; a transfer that is too short is caught only by the size check afterwards.
    cliente->OnWork = [progreso, limite](int modo, long long cuenta) {
        if (progreso) progreso(modo, cuenta);
        if (modo == 0 && cuenta > limite) throw ExcesoTamano("more bytes than the file's row gives");
    };
    // The destructor puts the caller's handler back on every way out. Without it this file's limit
    // would stay on the client and cut later, larger transfers.
    struct Restaurar {
        platform::TIdHTTP* c;
        std::function<void(int, long long)> p;
        ~Restaurar() { c->OnWork = p; }
    } restaurar{cliente, progreso};
    try {
        web::DescargarFichero(*cliente, ruta, temporal);
    } catch (const platform::EHttpError& e) {
        platform::DeleteFile(temporal);
        if (e.Tipo == platform::HttpFallo::Estado && e.Estado == 404) return "NO EXISTE";
        // Other HTTP failures return "ERROR" without a log entry; only a configuration failure is
        // recorded here.
        if (e.Tipo == platform::HttpFallo::Configuracion)
            GuardarError("186", web::TextoParaRegistro(e), LiteQueryErrores, VersionTexto());
        return "ERROR";
    } catch (const std::exception& e) {
        platform::DeleteFile(temporal);
        GuardarError("186", web::TextoParaRegistro(e), LiteQueryErrores, VersionTexto());
        return "ERROR";
    }
    const long long tamano = platform::FileSize(temporal);
    // A known size must match exactly, so 2000 bytes where 2048 were expected are discarded.
    // Without one, anything from 0 bytes up to the cap is accepted.
    if (tamano < 0 || tamano > limite || (tamanoEsperado > 0 && tamano != tamanoEsperado)) {
        platform::DeleteFile(temporal);
        GuardarError("186",
                     "Adjunto descargado de " + std::to_string(tamano) + " bytes, esperados " +
                         std::to_string(tamanoEsperado),
                     LiteQueryErrores, VersionTexto());
        return "ERROR";
    }
    // The final name appears only here, after the size check. That order matters because
    // SincronizarFicheros takes any file under that name as already fetched.
    if (std::rename(temporal.c_str(), destino.c_str()) != 0) {
        platform::DeleteFile(temporal);
        GuardarError("186", "El adjunto descargado no se pudo guardar", LiteQueryErrores, VersionTexto());
        return "ERROR";
    }
    return "CORRECTO";
}
