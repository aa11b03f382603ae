// Runs the row download of one online account of an application folder as
// the synchronisation job would, saying "ready" just before it starts and
// "done" once it has returned, so that a test can kill it in between.
//   tallyro_sync_download_child <application folder> <device id> <user> <password digest> <account>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "app/Principalform.h"
#include "core/Installation.h"
#include "online/Thread_general.h"
#include "platform/db/LiteConnection.h"
#include "platform/db/LiteQuery.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "tests/support/ScriptedDialogs.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <application folder> <device id> <user> <password digest> <account>\n",
                     argv[0]);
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
    MainForm->IdDispositivo = argv[2];

    platform::TLiteConnection conexion;
    platform::TLiteQuery consulta;
    platform::TIdHTTP http;
    conexion.SetDatabase(MainForm->RutaBaseDatos());
    conexion.Connect();
    consulta.Connection = &conexion;
    Thread_general trabajador("", true);
    trabajador.LiteConnectionThread = &conexion;
    trabajador.LiteQueryThread = &consulta;
    trabajador.IdHTTPThread = &http;
    std::puts("ready");
    std::fflush(stdout);
    const std::string resultado = trabajador.PasoDescarga(argv[3], argv[4], "TODOS", argv[5]);
    std::printf("result %s\n", resultado.c_str());
    std::puts("done");
    std::fflush(stdout);
    // Ends here, as a kill would, without taking the window down.
    std::_Exit(resultado == "COMPLETA" ? 0 : 1);
}
