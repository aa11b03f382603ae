// The main window: one object that joins the parts every subsystem declares,
// with the shell's own handlers (creation, the start-up sequence, close, the
// service timer, page navigation and the application menu). Each subsystem
// joins by being a base here; its facet does the rest from its own folder.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "accounts/MainFormAccounts.h"
#include "accounts/MainFormCategories.h"
#include "accounts/MainFormIcons.h"
#include "debts/MainFormDebts.h"
#include "maintenance/MainFormBackups.h"
#include "maintenance/MainFormGuides.h"
#include "maintenance/MainFormImport.h"
#include "maintenance/MainFormMaintenance.h"
#include "movements/MainFormMovements.h"
#include "online/MainFormJobs.h"
#include "online/MainFormOnline.h"
#include "planning/MainFormPlanning.h"
#include "platform/ui/Form.h"
#include "reports/MainFormReports.h"

class TMainForm : public platform::TForm,
                  public MainFormAccounts,
                  public MainFormCategories,
                  public MainFormMovements,
                  public MainFormReports,
                  public MainFormDebts,
                  public MainFormPlanning,
                  public MainFormOnline,
                  public MainFormJobs,
                  public MainFormMaintenance,
                  public MainFormBackups,
                  public MainFormImport,
                  public MainFormGuides {
public:
    TMainForm();
    ~TMainForm() override;

    // The caption of LabelVersionActual.
    std::string VersionTexto() const override;

    void FormCreate(platform::TForm* Sender);
    void FormShow(platform::TForm* Sender);
    void FormClose(platform::TForm* Sender, platform::TCloseAction& Action);
    // The English box of a start-up whose database did not open.
    std::string TextoFalloBaseDatos() const;

    void TimerIniciaServicioTimer(QObject* Sender);
    void PagerPrincipalChange(QObject* Sender);
    void ButtonOpInfoClick(QObject* Sender);
    void ButtonMenuClick(QObject* Sender);
    // Progress of a web transfer: keeps the window responsive.
    void IdHTTP1Work(QObject* Sender, int AWorkMode, long long AWorkCount);

    // Languages: the choice in the options page or at the first start, and
    // the texts of the loaded language written into every window.
    void SeleccionarIdiomaOpciones(int indice) override;
    void CBOpcionsLlenguatgeKeyPress(QObject* Sender, char32_t& Key);
    void CBOpcionsLlenguatgeSelect(QObject* Sender);
    void GuardarIdioma(platform::TComboBox* combo, platform::TLiteQuery* query);
    void ComprobarIdiomaInicial(platform::TLiteQuery* query);
    void ButtonLenguajeAceptarClick(QObject* Sender);
    void AplicarTextosIdioma();
    // Applies every table of fixed texts; answers the entries it could not
    // apply ("window/control"): a window or control that does not exist, or
    // a property the control does not have.
    std::vector<std::string> AplicarTablasTextos();
    // Applies one entry; false when it could not.
    bool AplicarEntradaTexto(const EntradaTexto& e);
    // The window a text entry names: "MainForm" or a dialog's name.
    QWidget* VentanaTextos(const std::string& nombre);

private:
    // Builds the shell's own part of the window: ribbon, pagers, status bar,
    // timers, menu and the first-start and options pages.
    void CrearVentanaPrincipal();
    // The 42 language names in the order of the language table.
    void LlenarComboIdiomas(platform::TComboBox* combo);
};

extern TMainForm* MainForm;

// The shell's fixed window texts.
std::span<const EntradaTexto> TextosVentana();
