// Restores a backup file over the database of an application folder, as
// the restore page does, saying "ready" just before the restore starts and
// "done" once it has returned, so that a test can kill it in between. With
// --start in place of the file it runs what a start of the program does
// about an interrupted restore, and says "done".
//   tallyro_restore_child <application folder> <backup file | --start>
#include <cstdio>
#include <string>

#include "core/Installation.h"
#include "maintenance/MainFormBackups.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <application folder> <backup file | --start>\n", argv[0]);
        return 2;
    }
    EstablecerCarpetaAplicacion(argv[1]);
    MainFormBackups form;
    if (!form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1)) return 1;
    if (std::string(argv[2]) == "--start") {
        form.TerminarRestauracionInterrumpida();
        std::puts("done");
        return 0;
    }
    std::puts("ready");
    std::fflush(stdout);
    const bool hecha = form.RestaurarBackup(argv[2]) == MainFormBackups::Restauracion::Hecha;
    std::puts(hecha ? "done" : "failed");
    std::fflush(stdout);
    return hecha ? 0 : 3;
}
