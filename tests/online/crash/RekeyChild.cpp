// Moves one account to another id in the database of an application folder,
// as linking it to an online account does, saying "ready" just before the
// move starts and "done" once it is committed, so a test can kill it in
// between.
//   tallyro_rekey_child <application folder> <old id> <new id>
#include <cstdio>

#include "accounts/MainFormAccounts.h"
#include "core/Installation.h"
#include "online/Formonline.h"
#include "platform/db/Transaction.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <application folder> <old id> <new id>\n", argv[0]);
        return 2;
    }
    EstablecerCarpetaAplicacion(argv[1]);
    MainFormAccounts form;
    if (!form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1)) return 1;
    std::puts("ready");
    std::fflush(stdout);
    platform::TTransaction movimiento(form.LiteQuery1->Connection);
    MoverCuentaANuevoId(form.LiteQuery1, argv[2], argv[3]);
    if (!movimiento.Commit()) return 1;
    std::puts("done");
    std::fflush(stdout);
    return 0;
}
