// Synchronises one account of an application folder with the stand-in web
// service its installation settings name, saying "ready" just before the
// synchronisation starts and "done" once it has returned, so that a test
// can kill it in between.
//   tallyro_sync_child <application folder> <account id>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

#include "app/Principalform.h"
#include "core/Installation.h"
#include "online/Thread_general.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "tests/support/ScriptedDialogs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <application folder> <account id>\n", argv[0]);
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
    MainForm->TimerIniciaServicio->SetEnabled(false);
    MainForm->TimerCompruebaAct->SetEnabled(false);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::puts("ready");
    std::fflush(stdout);
    const bool bien = EjecutarTrabajo(std::string("SINCRONIZAR;") + argv[2] + ";TODOS");
    std::puts(bien ? "done" : "failed");
    std::fflush(stdout);
    // Ends here, as a kill would, without taking the window down.
    std::_Exit(0);
}
