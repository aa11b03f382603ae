// The maintenance, options and first-start subsystem's part of the main
// window. Bodies not yet written stay empty.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/MainFormCore.h"

namespace platform {
class TProgressBar;
class TMemo;
}

class MainFormMaintenance : public virtual MainFormCore {
public:
    MainFormMaintenance();
    platform::TPager* PagerPresentacion = nullptr;
    platform::TPage* PaginaPresentacion = nullptr;
    platform::TPage* PaginaPresentacion1 = nullptr;
    platform::TLabel* LabelOpcionesActInfo = nullptr;
    platform::TButton* ButtonActComprobar = nullptr;
    // The lock page of the ribbon.
    platform::TLabel* Label132 = nullptr;
    platform::TEdit* EditSeguridadMasterPassword = nullptr;
    platform::TButton* ButtonSeguridadAceptarPass = nullptr;
    // The security page of the options and the button that opens it.
    platform::TButton* ButtonopcionesSeguridad = nullptr;
    platform::TPage* PaginaOpcionesSeguridad = nullptr;
    platform::TCheckBox* CBOpSeguridadMasterPassword = nullptr;
    platform::TEdit* EditOpcionesSegMasterPassword = nullptr;
    platform::TButton* ButtonOpcionesSegMasterPasswordCambiar = nullptr;
    platform::TButton* ButtonMasterPasswordValidar = nullptr;
    platform::TButton* AdvGlowButton19 = nullptr;
    // The colour theme of the general options.
    platform::TLabel* LabelOpcionesTema = nullptr;
    platform::TComboBox* CBOpcionesTema = nullptr;

    // Colour theme: the stored choice read and applied, the combo filled,
    // and the user's pick.
    void AplicarTema(platform::TLiteQuery* query);
    void CargarComboTemas(platform::TLiteQuery* query);
    void CBOpcionesTemaChange(QObject* Sender);
    void CBOpcionesTemaKeyPress(QObject* Sender, char32_t& Key);

    // Master password: its option page and the unlocking at start.
    void ButtonopcionesSeguridadClick(QObject* Sender);
    void CBOpSeguridadMasterPasswordClick(QObject* Sender);
    void ButtonOpcionesSegMasterPasswordCambiarClick(QObject* Sender);
    void ButtonSeguridadAceptarPassClick(QObject* Sender);
    void ButtonMasterPasswordValidarClick(QObject* Sender);
    void AdvGlowButton19Click(QObject* Sender);
    // The stored form of a master password: the MD5 digest of the text with
    // its apostrophes doubled.
    static std::string DigestoMaestro(const std::string& texto);
    void FormDestroy(platform::TForm* Sender);
    void TimerCompruebaActTimer(QObject* Sender);
    void StatusIndicatorVersionClick(QObject* Sender);
    void CrearCuentaDemostracion(platform::TLiteQuery* query);
    void MostrarPresentacion();

    // With a master password stored, only its page shows until it is given.
    void AplicarBloqueoMaestro();

    // The updater
    platform::TLabel* LabelActInfo = nullptr;
    platform::TProgressBar* ProgressBarAct = nullptr;
    platform::TButton* ButtonActVolver = nullptr;
    void ButtonActComprobarClick(QObject* Sender);
    void ButtonActVolverClick(QObject* Sender);
    void IdFTP1Work(QObject* Sender, int modo, long long cuenta);
    void IdFTP1WorkEnd(QObject* Sender, int modo);
    void CrearPaginaActualizar();
    // The ribbon tabs shown before the update page hid them, for the way back.
    std::vector<std::pair<platform::TPage*, bool>> pestanasAntesDeActualizar_;
    // The suggestion mail
    // Its page of the options, the button of the general options that
    // opens it, and their handlers; the page joins the window through its
    // own facet, made with the members below.
    platform::TButton* ButtonOpcionesEnviarSugerencias = nullptr;
    platform::TPage* PaginaOpcionesEnviarSugerencia = nullptr;
    platform::TLabel* LabelOpcionesSugerencia = nullptr;
    platform::TMemo* MemoOpcionesSugerencia = nullptr;
    platform::TLabel* LabelSugerenciaMailResponder = nullptr;
    platform::TEdit* EditMailToRespond = nullptr;
    platform::TButton* ButtonOpSugerenciaEnviar = nullptr;
    platform::TButton* ButtonOpcionesSugerenciasAtras = nullptr;
    void ButtonOpcionesEnviarSugerenciasClick(QObject* Sender);
    void ButtonOpSugerenciaEnviarClick(QObject* Sender);
    void ButtonOpcionesSugerenciasAtrasClick(QObject* Sender);
    bool UnirFacetaSugerencias();
    const bool FacetaSugerenciasUnida = UnirFacetaSugerencias();

protected:
    void CrearPaginasMantenimiento();

private:
    // What the lock hid, given back by the unlocking.
    struct EstadoPestana {
        platform::TPage* pagina;
        bool visible;
        bool activa;
    };
    std::vector<EstadoPestana> pestanasAntesDelBloqueo_;
    platform::TPage* paginaAntesDelBloqueo_ = nullptr;
    bool menuAntesDelBloqueo_ = true;
    bool indicadorAntesDelBloqueo_ = true;
    bool bloqueada_ = false;
};

// This subsystem's fixed window texts.
std::span<const EntradaTexto> TextosMantenimiento();
