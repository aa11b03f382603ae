// The service timer that starts the periodic job, the refresh of a ribbon
// page when the user switches to it (each facet refreshes its own), the
// information button, the application menu and the progress pump of web
// transfers. The menu's actions are bound by the facets of their pages.
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/Thread_general.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"

using namespace platform;

void TMainForm::TimerIniciaServicioTimer(QObject*) {
    TimerIniciaServicio->SetEnabled(false);
    TimerIniciaServicio->SetInterval(1800000);
    try {
        EjecutarTrabajo("TODOS");
    } catch (const std::exception& e) {
        GuardarError("29", e.what(), LiteQueryErrores, VersionTexto());
    }
    TimerIniciaServicio->SetEnabled(true);
}

void TMainForm::PagerPrincipalChange(QObject*) {
    try {
        if (!Active()) return;
        TPage* pagina = PagerPrincipal->ActivePage();
        if (pagina == PaginaOpciones) PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales);
        for (const FacetaVentana& faceta : Facetas())
            if (faceta.paginaActivada) faceta.paginaActivada(pagina);
    } catch (const std::exception& e) {
        GuardarError("152", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void TMainForm::ButtonOpInfoClick(QObject*) {
    PagerPrincipal->SetActivePage(PaginaOperaciones);
    PagerMenu->SetActivePage(PaginaInformacion);
}

void TMainForm::ButtonMenuClick(QObject*) { AdvPreviewMenu1->Popup(ButtonMenu); }

void TMainForm::IdHTTP1Work(QObject*, int, long long) {
    if (Application) Application->ProcessMessages();
}
