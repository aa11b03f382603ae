// Starts the program on an application folder. With "accept" it takes the
// first start's language page, saying "ready" just before the choice is
// accepted and "done" once that has returned, so that a test can kill it in
// between; with "start" it only starts, as the next start after a kill.
//   tallyro_first_start_child <application folder> accept|start
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "app/Principalform.h"
#include "core/Installation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "tests/support/ScriptedDialogs.h"

int main(int argc, char** argv) {
    const std::string modo = argc == 3 ? argv[2] : "";
    if (modo != "accept" && modo != "start") {
        std::fprintf(stderr, "usage: %s <application folder> accept|start\n", argv[0]);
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
    std::puts("ready");
    std::fflush(stdout);
    if (modo == "accept") {
        MainForm->CBLlenguatgeEscollir->SetItemIndex(0);
        MainForm->ButtonLenguajeAceptar->Click();
    }
    std::puts("done");
    std::fflush(stdout);
    // Ends here, as a kill would, without taking the window down.
    std::_Exit(0);
}
