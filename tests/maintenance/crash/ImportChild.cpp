// Imports a CSV file into the database of an application folder through the
// import page, saying "ready" just before the import starts and "done" once
// it has returned, so that a test can kill it in between.
//   tallyro_import_child <application folder> <csv file>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

#include "app/Principalform.h"
#include "core/Installation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "tests/support/ScriptedDialogs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <application folder> <csv file>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::TApplication app(argc, argv);
    ScriptedDialogs dialogos;
    platform::SetDialogs(&dialogos);
    EstablecerCarpetaAplicacion(argv[1]);
    MainForm = new TMainForm;
    for (const DialogoFaceta* dialogo : MainForm->DialogosEnOrden()) dialogo->crear();
    MainForm->Show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    MainForm->ButtonOpRestaurarImportar->Click();
    MainForm->CBOpcionesImportar->SetItemIndex(0);
    MainForm->CBOpcionesImportarChange(MainForm->CBOpcionesImportar);
    MainForm->CBImportarFormatoFecha->SetItemIndex(0);
    MainForm->EditImportarSelFicheroUbicacion->SetText(argv[2]);
    MainForm->EditImportarCSVColumnaFecha->SetText("2");
    MainForm->EditImportarCSVColumnaCantidad->SetText("3");
    MainForm->EditImportarCSVColumnaNombre->SetText("4");
    std::puts("ready");
    std::fflush(stdout);
    MainForm->ButtonImportarEmpieza->Click();
    std::puts("done");
    std::fflush(stdout);
    // Ends here, as a kill would, without taking the window down.
    std::_Exit(0);
}
