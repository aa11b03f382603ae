// The maintenance, options and first-start subsystem's part of the main
// window. Bodies not yet written stay empty.
#pragma once
#include <string>

#include "core/MainFormCore.h"

class MainFormMaintenance : public virtual MainFormCore {
public:
    MainFormMaintenance();
    platform::TPager* PagerPresentacion = nullptr;
    platform::TPage* PaginaPresentacion = nullptr;
    platform::TPage* PaginaPresentacion1 = nullptr;
    platform::TPager* PagerImportar = nullptr;
    platform::TLabel* LabelOpcionesActInfo = nullptr;
    platform::TButton* ButtonActComprobar = nullptr;
    platform::TEdit* EditSeguridadMasterPassword = nullptr;
    platform::TButton* ButtonSeguridadAceptarPass = nullptr;
    platform::TComboBox* CBOpcionesTema = nullptr;

    void AplicarTema(platform::TLiteQuery* query);
    void CargarComboTemas(platform::TLiteQuery* query);
    void ButtonSeguridadAceptarPassClick(QObject* Sender);
    void ButtonMasterPasswordValidarClick(QObject* Sender);
    void ButtonOpRestaurarSelClick(QObject* Sender);
    void FormDestroy(platform::TForm* Sender);
    void TimerCompruebaActTimer(QObject* Sender);
    void CrearCuentaDemostracion(platform::TLiteQuery* query);
    void MostrarPresentacion();

    // With a master password stored, only its page shows until it is given.
    void AplicarBloqueoMaestro();

protected:
    void CrearPaginasMantenimiento();
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosMantenimiento();
