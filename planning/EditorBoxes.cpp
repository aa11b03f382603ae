// The message boxes of the planning editors.
#include "planning/EditorBoxes.h"

#include "core/Language.h"
#include "platform/ui/Controls.h"

using namespace platform;

void AvisoEditor(const char* clave, BoxIcon icono) {
    Dialogs().ShowMessage(Traducir(clave), "", icono, BoxButtons::Ok);
}

// On success it presses the given button, so leaving runs that button's own handler; on failure
// the editor stays open after the message.
void AvisarOVolver(bool bien, TButton* volver) {
    if (!bien) {
        AvisoEditor("ERROR_GENERAL", BoxIcon::Error);
        return;
    }
    volver->Click();
}
