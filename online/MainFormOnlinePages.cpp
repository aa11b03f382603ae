// The online subsystem's ribbon button: the synchronisation of the
// operations page.
#include "online/MainFormOnline.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormOnline::CrearPaginasOnline() {
    ButtonOperacionesSincronizar = new TButton(PaginaOperaciones, "ButtonOperacionesSincronizar", "Synchronise");
    PaginaOperaciones->AddToToolbar(ButtonOperacionesSincronizar);
    ButtonOperacionesSincronizar->OnClick = [this](QObject* s) { ButtonOperacionesSincronizarClick(s); };
}
