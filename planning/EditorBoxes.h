// The message boxes of the planning editors: a notice by its text key, and
// the end of a save or a deletion (the general error box, or back).
#pragma once
#include "platform/ui/Dialogs.h"

namespace platform {
class TButton;
}

void AvisoEditor(const char* clave, platform::BoxIcon icono);
// The general error box when the change failed, else a click on `volver`.
void AvisarOVolver(bool bien, platform::TButton* volver);
