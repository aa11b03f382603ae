// The online subsystem's buttons on the window's pages: synchronisation on
// the operations ribbon, the general options page and the accounts list;
// and the main window's own HTTP client.
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>

#include "app/Principalform.h"
#include "online/MainFormOnline.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormOnline::CrearPaginasOnline() {
    ButtonOperacionesSincronizar = new TButton(PaginaOperaciones, "ButtonOperacionesSincronizar", "Synchronise");
    PaginaOperaciones->AddToToolbar(ButtonOperacionesSincronizar);
    ButtonOperacionesSincronizar->OnClick = [this](QObject* s) { ButtonOperacionesSincronizarClick(s); };

    ButtonOpcionesSincronizar = new TButton(PaginaOpcionesOpGenerales, "ButtonOpcionesSincronizar", "SYNCHRONISE");
    auto* item = PaginaOpcionesOpGenerales->Layout()->itemAt(0);
    if (auto* form = qobject_cast<QFormLayout*>(item ? item->layout() : nullptr))
        form->addRow("", ButtonOpcionesSincronizar);
    else
        PaginaOpcionesOpGenerales->Layout()->addWidget(ButtonOpcionesSincronizar);
    ButtonOpcionesSincronizar->OnClick = [this](QObject* s) { ButtonOpcionesSincronizarClick(s); };

    // Beside the accounts list's own buttons, when that page has been built.
    AdvGlowButton6 = new TButton(PaginaCuentas, "AdvGlowButton6", "Synchronise");
    AdvGlowButton6->setMinimumHeight(40);
    auto* grupo = PaginaCuentas->findChild<QGroupBox*>("GroupBoxMostrarCuentas");
    auto* caja = grupo ? qobject_cast<QBoxLayout*>(grupo->layout()) : nullptr;
    auto* ultimo = caja && caja->count() > 0 ? caja->itemAt(caja->count() - 1) : nullptr;
    if (auto* botones = qobject_cast<QBoxLayout*>(ultimo ? ultimo->layout() : nullptr)) {
        AdvGlowButton6->setParent(grupo);
        botones->insertWidget(2, AdvGlowButton6);
    } else {
        PaginaCuentas->Layout()->addWidget(AdvGlowButton6);
    }
    AdvGlowButton6->OnClick = [this](QObject* s) { AdvGlowButton6Click(s); };

    IdHTTP1 = new TIdHTTP;
    IdHTTP1->OnWork = [](int modo, long long cuenta) {
        if (MainForm) MainForm->IdHTTP1Work(nullptr, modo, cuenta);
    };
}
