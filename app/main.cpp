// Program entry: one running copy per user session, the light "Silver"
// style, the main window and the dialogs of its facets created once in their
// order, then the message loop.
#include "app/Principalform.h"
#include "core/Installation.h"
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
        for (const DialogoFaceta* dialogo : MainForm->DialogosEnOrden()) app.AddForm(dialogo->crear());
        app.CloseMainFormOnTerminate();
        const int codigo = app.Run();
        // The windows go while the dialog service and the running-copy
        // listener they may use still exist.
        app.FreeForms();
        return codigo;
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(e.what(), "", platform::BoxIcon::Error, platform::BoxButtons::Ok);
    } catch (...) {
        platform::Dialogs().ShowMessage("", "", platform::BoxIcon::Error, platform::BoxButtons::Ok);
    }
    return 0;
}
