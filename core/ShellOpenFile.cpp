/*
 * Tries the path, then the second form if one was given and differs, stopping at the first the
 * desktop accepts; an empty path fails without a box.
 */
#include "core/ShellOpenFile.h"

#include "core/Language.h"
#include "platform/ui/Dialogs.h"

bool AbrirOIndicarFichero(const std::string& fichero, const std::string& otraForma) {
    if (fichero.empty()) return false;
    platform::DialogService& d = platform::Dialogs();
    if (d.ShellOpen(fichero)) return true;
    if (!otraForma.empty() && otraForma != fichero && d.ShellOpen(otraForma)) return true;
    d.ShowMessage(Traducir("ERROR_Sin_programa_para_abrir") + ":\n" + fichero, "", platform::BoxIcon::Information,
                  platform::BoxButtons::Ok);
    return false;
}
