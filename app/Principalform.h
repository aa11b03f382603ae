// The main window: one object that joins the parts every subsystem declares,
// with the shell's own handlers (creation, the start-up sequence, close, the
// service timer, page navigation and the application menu).
#pragma once
#include <string>

#include "accounts/MainFormAccounts.h"
#include "accounts/MainFormCategories.h"
#include "accounts/MainFormIcons.h"
#include "app/MainFormCore.h"
#include "debts/MainFormDebts.h"
#include "maintenance/MainFormMaintenance.h"
#include "movements/MainFormMovements.h"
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
                  public MainFormMaintenance {
public:
    TMainForm();
    ~TMainForm() override;

    // The caption of LabelVersionActual.
    std::string VersionTexto() const override;

    void FormCreate(platform::TForm* Sender);
    void FormShow(platform::TForm* Sender);
    void FormClose(platform::TForm* Sender, platform::TCloseAction& Action);

    void TimerIniciaServicioTimer(QObject* Sender);
    void PagerPrincipalChange(QObject* Sender);
    void ButtonOpInfoClick(QObject* Sender);
    void ActionMenuOpCategoriesExecute(QObject* Sender);
    void ActionMenuOpGastIngrExecute(QObject* Sender);
    void ActionMenuOpDeudasExecute(QObject* Sender);
    void ActionMenuOpPresExecute(QObject* Sender);
    void ActionMenuOpCuponesExecute(QObject* Sender);
    void ActionMenuOpBuscarExecute(QObject* Sender);
    void ButtonMenuClick(QObject* Sender);
    // Progress of a web transfer: keeps the window responsive.
    void IdHTTP1Work(QObject* Sender, int AWorkMode, long long AWorkCount);

    // Shows the loaded language in the options page's combo.
    void SeleccionarIdiomaOpciones(int indice) override;

    // Stand-ins until the first-start language choice and the application of
    // texts to the windows are built (see app/LanguageStandIns.h).
    void AplicarTextosIdiomaProvisional();
    void ComprobarIdiomaInicialProvisional(platform::TLiteQuery* query);

private:
    // Builds the shell's own part of the window: ribbon, pagers, status bar,
    // timers, menu and the first-start and options pages.
    void CrearVentanaPrincipal();
};

extern TMainForm* MainForm;
