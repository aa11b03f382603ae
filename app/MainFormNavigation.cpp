// The service timer that starts the periodic job, the refresh of a ribbon
// page when the user switches to it, the information button, the
// application menu and the progress pump of web transfers.
#include <memory>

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
        auto trabajador = std::make_unique<Thread_general>("TODOS", true);
        trabajador->SetPriority(TThreadPriority::tpLower);
        trabajador->Start();
        EsperarTrabajador(*trabajador);
    } catch (const std::exception& e) {
        GuardarError("29", e.what(), LiteQueryErrores, VersionTexto());
    }
    TimerIniciaServicio->SetEnabled(true);
}

void TMainForm::PagerPrincipalChange(QObject*) {
    try {
        if (!Active()) return;
        TPage* pagina = PagerPrincipal->ActivePage();
        if (pagina == PaginaEstadisticas) {
            CalcularEstadisticas(LiteQuery1, GridEstFormatoTabla);
        } else if (pagina == PaginaListaDeCompras) {
            if (PagerListaDeCompras->ActivePage() == PaginaListaDeComprasResumen)
                CargarListasCompras(LiteQuery1, GridListaDeComprasLista);
        } else if (pagina == PaginaCuentas) {
            MostrarCuentas(LiteQuery1, GridCuentas);
        } else if (pagina == PaginaOpciones) {
            PagerOpciones->SetActivePage(PaginaOpcionesOpGenerales);
        }
    } catch (const std::exception& e) {
        GuardarError("152", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void TMainForm::ButtonOpInfoClick(QObject*) {
    PagerPrincipal->SetActivePage(PaginaOperaciones);
    PagerMenu->SetActivePage(PaginaInformacion);
}

void TMainForm::ActionMenuOpCategoriesExecute(QObject*) { ButtonMenuAdminCategoriaGrupos->Click(); }
void TMainForm::ActionMenuOpGastIngrExecute(QObject*) { ButtonAnadirGastosIngresos->Click(); }
void TMainForm::ActionMenuOpDeudasExecute(QObject*) { ButtonAnadirDeudas->Click(); }
void TMainForm::ActionMenuOpPresExecute(QObject*) { ButtonPresupuestos->Click(); }
void TMainForm::ActionMenuOpCuponesExecute(QObject*) { ButtonCupones->Click(); }
void TMainForm::ActionMenuOpBuscarExecute(QObject*) { ButtonMenuBusqueda->Click(); }

void TMainForm::ButtonMenuClick(QObject*) { AdvPreviewMenu1->Popup(ButtonMenu); }

void TMainForm::IdHTTP1Work(QObject*, int, long long) {
    if (Application) Application->ProcessMessages();
}
