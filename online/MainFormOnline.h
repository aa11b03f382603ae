// The online subsystem's part of the main window: the synchronisation button
// and the question asked before leaving. Bodies not yet written stay empty.
#pragma once
#include <string>

#include "core/MainFormCore.h"

class MainFormOnline : public virtual MainFormCore {
public:
    MainFormOnline();
    platform::TButton* ButtonOperacionesSincronizar = nullptr;

    void ButtonOperacionesSincronizarClick(QObject* Sender);
    void PreguntarSincronizarAlSalir();
    void RefrescarPaginaActiva();
    void ButtonCuentasBotonCambiarOnlineClick(QObject* Sender);

protected:
    void CrearPaginasOnline();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosOnline();
