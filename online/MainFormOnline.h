// The online subsystem's part of the main window: the three synchronisation
// buttons and their starters, the question asked before leaving, the
// refresh of the visible page after a synchronisation, the version request
// and the main window's own HTTP client.
#pragma once
#include <string>

#include "core/MainFormCore.h"

namespace platform {
class TIdHTTP;
}

class MainFormOnline : public virtual MainFormCore {
public:
    MainFormOnline();
    ~MainFormOnline() override;

    // Synchronisation buttons: operations ribbon, general options page and
    // the accounts list.
    platform::TButton* ButtonOperacionesSincronizar = nullptr;
    platform::TButton* ButtonOpcionesSincronizar = nullptr;
    platform::TButton* AdvGlowButton6 = nullptr;
    // The main window's client: the update button's version request.
    platform::TIdHTTP* IdHTTP1 = nullptr;

    void ButtonOpcionesSincronizarClick(QObject* Sender);
    void ButtonOperacionesSincronizarClick(QObject* Sender);
    void AdvGlowButton6Click(QObject* Sender);
    void NotificarCambioSync() override;
    void RefrescarPaginaActiva();
    void PreguntarSincronizarAlSalir();
    void ButtonCuentasBotonCambiarOnlineClick(QObject* Sender);
    // The cleaned answer of the newest-version request on `cliente`; "" after
    // a failure.
    std::string ConsultarUltimaVersion(platform::TIdHTTP* cliente);
    // Sets `sync_mod` to `valor` ("0" or "1") on the rows of `tabla`: those of
    // the account when `idCuenta` is given, those of the ids (joined by ",",
    // at most 5000) when given. False only after an exception (logged).
    bool CambiarSyncMod(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& tabla,
                        const std::string& ids, const std::string& valor);

    // Deletes the upload queue's entries that match every non-empty argument
    // (ids joined by ",", at most 300). 1 once the statement ran, 0 after a
    // logged failure.
    int EliminarDeASubir(platform::TLiteQuery* query, const std::string& tabla, const std::string& ids,
                         const std::string& accion, const std::string& idCuenta);

    // One attachment file sent to the service: "CORRECTO" once it answered,
    // "NO EXISTE" without a local file, "ERROR" when the request failed.
    // With `marcar` the row's upload state follows the answer.
    std::string SubirFichero(platform::TIdHTTP* cliente, const std::string& ruta, const std::string& tipo,
                             const std::string& usuario, const std::string& clave, const std::string& idFichero,
                             const std::string& creacion, const std::string& idCuenta, const std::string& idItem,
                             bool marcar, platform::TLiteQuery* query);
    // One attachment file fetched from `ruta` (under the service's folder)
    // into `destino`, only when whole and of `tamanoEsperado` bytes (any
    // size up to the cap when it is 0): "CORRECTO", "NO EXISTE" (the service
    // has no such file), "ERROR".
    std::string DescargarFichero(platform::TIdHTTP* cliente, const std::string& ruta, const std::string& destino,
                                 long long tamanoEsperado = 0);

protected:
    void CrearPaginasOnline();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosOnline();
