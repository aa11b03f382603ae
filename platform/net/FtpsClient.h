// An FTP client on libcurl that only speaks FTP over TLS: the control and the
// data connections must both be protected (AUTH TLS, PROT P), the server's
// certificate is verified against the CA file given (or the system's store)
// with its host name, TLS 1.2 or later, passive mode, binary transfers.
// There is no switch to turn any of this off. Transfers are driven from our
// own loop like the HTTPS client's, with a connect time-out and a read guard,
// and the progress event runs between polls. Failures throw EHttpError with
// the same kinds as the HTTPS client.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"

namespace platform {

struct AjustesFtp {
    std::string host;     // a name or an address, without scheme or port
    int port = 21;
    std::string usuario;
    std::string clave;
    std::string caFile;   // PEM file of trusted CAs; empty: the system's store
    long connectTimeoutMs = 5000;
    long readGuardMs = 10000;  // no byte for this long ends the transfer (LecturaDetenida)
};

class TIdFTP {
public:
    TIdFTP();
    ~TIdFTP();
    TIdFTP(const TIdFTP&) = delete;
    TIdFTP& operator=(const TIdFTP&) = delete;

    AjustesFtp Ajustes;
    // Progress: the bytes received so far, between polls of a transfer.
    std::function<void(long long cuenta)> OnWork;
    // After a download ended well.
    std::function<void()> OnWorkEnd;

    // The size the server gives for a file (SIZE); -1 when it gives none.
    int64_t Tamano(const std::string& ruta);
    // Downloads a file into `destino`, replacing it, readable by its owner
    // only. A failure, or another number of bytes than `esperado` (when not
    // -1) or than the server announced, removes the partial file and throws.
    void Descargar(const std::string& ruta, const std::string& destino, int64_t esperado = -1);
    // Downloads a small file into memory; more than `maximo` bytes is a failure.
    std::string DescargarTexto(const std::string& ruta, std::size_t maximo);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
