// The guides of the options page and the outside links: the three
// presentation pages, the video tutorials page, the links to the phone
// edition's store page and to the donation page, and the back button the
// options sub-pages share.
#pragma once
#include <string>

#include "core/MainFormCore.h"

class TMainForm;

class MainFormGuides : public virtual MainFormCore {
public:
    MainFormGuides();

    // The presentation: its button on the general options, and the pages
    // after the first (PaginaPresentacion1 is the maintenance part's).
    platform::TButton* ButtonopcionesVerPresentacion = nullptr;
    platform::TPage* PaginaPresentacion2 = nullptr;
    platform::TPage* PaginaPresentacion3 = nullptr;
    platform::TImage* ImagePresentacion1 = nullptr;
    platform::TLabel* Label80 = nullptr;
    platform::TButton* ButtonPres1Next = nullptr;
    platform::TLabel* Label90 = nullptr;
    platform::TLabel* Label82 = nullptr;
    platform::TLabel* Label81 = nullptr;
    platform::TLabel* Label83 = nullptr;
    platform::TLabel* Label84 = nullptr;
    platform::TLabel* Label85 = nullptr;
    platform::TLabel* Label86 = nullptr;
    platform::TLabel* Label87 = nullptr;
    platform::TLabel* Label88 = nullptr;
    platform::TLabel* Label94 = nullptr;
    platform::TLabel* Label89 = nullptr;
    platform::TButton* ButtonPres2Next = nullptr;
    platform::TImage* ImagePresentacion3 = nullptr;
    platform::TLabel* Label91 = nullptr;
    platform::TButton* ButtonPresentVerTutoriales = nullptr;
    platform::TButton* ButtonPres3Next = nullptr;

    void ButtonopcionesVerPresentacionClick(QObject* Sender);
    void ButtonPres1NextClick(QObject* Sender);
    void ButtonPres2NextClick(QObject* Sender);
    void ButtonPres3NextClick(QObject* Sender);

    // The tutorials page and its button on the general options.
    platform::TButton* ButtonOpcionesVerTutoriales = nullptr;
    platform::TPage* PaginaOpVerTutoriales = nullptr;
    platform::TLabel* LabelTutosLenguajes = nullptr;
    platform::TComboBox* CBTutosLenguajes = nullptr;
    platform::TGroupBox* GroupBoxTutAndroid = nullptr;
    platform::TGroupBox* GroupBoxTutWindows = nullptr;
    platform::TButton* ButtonTutAndrAgregarGasto = nullptr;
    platform::TButton* ButtonTutAndrAgregarCategoria = nullptr;
    platform::TButton* ButtonTutAndrAgregarDeuda = nullptr;
    platform::TButton* ButtonTutAndrAgregarPlantilla = nullptr;
    platform::TButton* ButtonTutAndrAgregarTransferencia = nullptr;
    platform::TButton* ButtonTutAndrAgregarPresupuesto = nullptr;
    platform::TButton* ButtonTutAndrSyncDispositivos = nullptr;
    platform::TButton* ButtonTutAndrSyncWindows = nullptr;
    platform::TButton* ButtonTutWinAgregarGasto = nullptr;
    platform::TButton* ButtonTutWinAgregarCategoria = nullptr;
    platform::TButton* ButtonTutWinAgregarDeuda = nullptr;
    platform::TButton* ButtonTutWinAgregarPlantilla = nullptr;
    platform::TButton* ButtonTutWinAgregarTransferencia = nullptr;
    platform::TButton* ButtonTutWinAgregarPresupuesto = nullptr;
    platform::TButton* AdvGlowButton5 = nullptr;

    void ButtonOpcionesVerTutorialesClick(QObject* Sender);
    void ButtonTutAndrAgregarGastoClick(QObject* Sender);
    void ButtonTutAndrAgregarCategoriaClick(QObject* Sender);
    void ButtonTutAndrAgregarDeudaClick(QObject* Sender);
    void ButtonTutAndrAgregarPlantillaClick(QObject* Sender);
    void ButtonTutAndrAgregarTransferenciaClick(QObject* Sender);
    void ButtonTutAndrAgregarPresupuestoClick(QObject* Sender);
    void ButtonTutAndrSyncDispositivosClick(QObject* Sender);
    void ButtonTutAndrSyncWindowsClick(QObject* Sender);
    void ButtonTutWinAgregarGastoClick(QObject* Sender);
    void ButtonTutWinAgregarCategoriaClick(QObject* Sender);
    void ButtonTutWinAgregarDeudaClick(QObject* Sender);
    void ButtonTutWinAgregarPlantillaClick(QObject* Sender);
    void ButtonTutWinAgregarTransferenciaClick(QObject* Sender);
    void ButtonTutWinAgregarPresupuestoClick(QObject* Sender);
    // Back from an options sub-page to the general options.
    void ButtonOpBackupsAtrasClick(QObject* Sender);

    // Outside links: the phone edition's box on the general options, and
    // the two buttons beside the accounts list.
    platform::TGroupBox* GroupBoxOpcionesAndroid = nullptr;
    platform::TLabel* LabelOpcionesAndroid = nullptr;
    platform::TLabel* LabelOpcionesAndroidDisponible = nullptr;
    platform::TButton* ButtonOpcionesMasInformacion = nullptr;
    platform::TButton* AdvGlowButton9 = nullptr;
    platform::TButton* ButtonOpPaginaWeb = nullptr;

    void ButtonOpcionesMasInformacionClick(QObject* Sender);
    void AdvGlowButton9Click(QObject* Sender);
    void ButtonOpPaginaWebClick(QObject* Sender);
    // Hands an address to the desktop to open; only an https:// address is
    // opened, anything else is refused and logged.
    void AbrirEnlace(const std::string& enlace);

protected:
    void CrearPaginasPresentacion();
    void CrearPaginaTutoriales();
    void CrearBotonesEnlaces();
    // The pictures come from the icon lists, filled once the window is made.
    void PonerImagenesGuias();

private:
    // The whole window, for the maintenance part's presentation pager.
    TMainForm* Ventana();
    // Opens the address of an installation setting; `etiqueta` tags what is logged.
    void AbrirAjusteEnlace(const std::string& ajuste, const std::string& etiqueta);
    void AbrirEnlaceEtiquetado(const std::string& enlace, const std::string& origen, const std::string& etiqueta);
    // A topic's video in the language the combo shows.
    void AbrirTutorial(const char* tema);
};

// This part's fixed window texts.
std::span<const EntradaTexto> TextosGuias();
