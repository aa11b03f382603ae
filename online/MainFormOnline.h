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

protected:
    void CrearPaginasOnline();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosOnline();
