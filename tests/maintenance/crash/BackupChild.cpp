// Runs the automatic backup job on the database of an application folder, at
// a local moment of the day given in minutes (the backup's name comes from
// it), saying "ready" just before the job starts and "done" once it has
// returned, so that a test can kill it in between.
//   tallyro_backup_child <application folder> <minute of 7 March 2026>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "app/Principalform.h"
#include "core/Installation.h"
#include "online/Thread_general.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "tests/support/ScriptedDialogs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <application folder> <minute>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::TApplication app(argc, argv);
    ScriptedDialogs dialogos;
    platform::SetDialogs(&dialogos);
    platform::FixedClock reloj(platform::EncodeDateTime(2026, 3, 7, 0, 0, 0) + std::atoi(argv[2]) / 1440.0, 60);
    platform::SetClock(&reloj);
    EstablecerCarpetaAplicacion(argv[1]);
    MainForm = new TMainForm;
    for (const DialogoFaceta* dialogo : MainForm->DialogosEnOrden()) dialogo->crear();
    MainForm->Show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::puts("ready");
    std::fflush(stdout);
    {
        Thread_general trabajador("BACKUP", true);
        trabajador.Start();
        EsperarTrabajador(trabajador);
    }
    std::puts("done");
    std::fflush(stdout);
    // Ends here, as a kill would, without taking the window down.
    std::_Exit(0);
}
