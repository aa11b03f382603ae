// Deletes one account's data from the database of an application folder, as
// the account editor does, saying "ready" just before the deletion starts
// and "done" once it has returned, so that a test can kill it in between.
//   tallyro_deletion_child <application folder> <account id>
#include <cstdio>

#include "accounts/MainFormAccounts.h"
#include "core/Installation.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <application folder> <account id>\n", argv[0]);
        return 2;
    }
    EstablecerCarpetaAplicacion(argv[1]);
    MainFormAccounts form;
    if (!form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1)) return 1;
    std::puts("ready");
    std::fflush(stdout);
    form.EliminarDatosCuenta(argv[2], form.LiteQuery1);
    std::puts("done");
    std::fflush(stdout);
    return 0;
}
