// The main window's destruction: it starts the updater when the update
// button asked for it, and only when the updater's signature verifies.
#include "core/Language.h"
#include "core/Unitgeneral.h"
#include "maintenance/MainFormMaintenance.h"
#include "maintenance/UpdaterFiles.h"
#include "platform/os/DetachedStart.h"

void MainFormMaintenance::FormDestroy(platform::TForm*) {
    if (!LanzarActualizador) return;
    if (!ActualizadorVerificado(DirAplicacion)) {
        GuardarError("38", Traducir("GENERAL_Autoupdate_no_existe"), LiteQueryErrores, VersionTexto());
        return;
    }
    // The application folder is the one argument, whatever characters it holds.
    if (!platform::StartDetached(RutaEn(DirAplicacion, kFicheroActualizador), {DirAplicacion}, DirAplicacion))
        GuardarError("38", "the updater could not be started", LiteQueryErrores, VersionTexto());
}
