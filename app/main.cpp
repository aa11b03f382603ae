// Program entry: one running copy per user session, the light "Silver"
// style, the main window and the eight dialogs created once in their order,
// then the message loop.
#include "accounts/Forminputs.h"
#include "accounts/Formsaldosiniciales.h"
#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/Installation.h"
#include "movements/Formcalculadora.h"
#include "movements/Formhistorico.h"
#include "movements/Formplantillas.h"
#include "online/Formonline.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/os/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/SingleInstance.h"

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    app.UseSilverStyle();
    // While looking for a running copy this one carries another title, so it
    // can never find itself.
    app.SetTitle("XXTallyroXX");
    platform::SingleInstance instancia("Tallyro");
    const bool otraCopia = instancia.ActivateRunning();
    app.SetTitle("Tallyro");
    if (otraCopia) return 0;
    instancia.Listen([]() {
        if (!MainForm) return;
        MainForm->showNormal();
        MainForm->raise();
        MainForm->activateWindow();
    });

    EstablecerCarpetaAplicacion(platform::CurrentDirectory());
    platform::QtDialogs dialogos;
    platform::SetDialogs(&dialogos);
    try {
        app.CreateForm(MainForm);
        app.CreateForm(FormInputs);
        app.CreateForm(FormCalculadora);
        app.CreateForm(FormOnline);
        app.CreateForm(FormSaldosIniciales);
        app.CreateForm(FormPlantillas);
        app.CreateForm(FormEspera);
        app.CreateForm(FormFiltroCatCuentas);
        app.CreateForm(FormHistoricoValores);
        app.CloseMainFormOnTerminate();
        app.Run();
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(e.what(), "", platform::BoxIcon::Error, platform::BoxButtons::Ok);
    } catch (...) {
        platform::Dialogs().ShowMessage("", "", platform::BoxIcon::Error, platform::BoxButtons::Ok);
    }
    return 0;
}
