// The three synchronisation buttons (general options, operations ribbon,
// accounts list) and the refresh of the visible page after a
// synchronisation. Each holds the service timer off while its job runs and
// ends by telling in the status bar how the synchronisation went.
#include <algorithm>
#include <vector>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "online/Formonline.h"
#include "online/MainFormOnline.h"
#include "online/SyncProgress.h"
#include "online/Thread_general.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"

namespace {

// Given to the service timer by all three buttons while it is switched off, before their job
// starts.
constexpr int kIntervaloServicio = 1800000;

// The maximum is set before the position so that 10 falls inside the bar's range, and the window
// is shown once its texts are ready.
void MostrarEspera(const std::string& clave) {
    FormEspera->Label1->SetCaption(Traducir(clave));
    FormEspera->Label2->SetCaption("");
    FormEspera->ProgressBar2->show();
    FormEspera->ProgressBar2->SetMax(100);
    FormEspera->ProgressBar2->SetPosition(10);
    FormEspera->Show();
}

// Leaves the closing to the online form when there is one. Otherwise it closes the wait window
// itself, and only if that exists and is visible.
void CerrarEspera() {
    if (FormOnline)
        FormOnline->CerrarEspera();
    else if (FormEspera && FormEspera->isVisible())
        FormEspera->Close();
}

}  // namespace

// Starts one full job per online account instead of a single job for all, and reports the worst
// outcome among them.
void MainFormOnline::ButtonOpcionesSincronizarClick(QObject*) {
    try {
        TimerIniciaServicio->SetEnabled(false);
        TimerIniciaServicio->SetInterval(kIntervaloServicio);
        MostrarEspera("CUENTAS_SYNC_sincronizando_todos");
        MainForm->setEnabled(false);
        // The ids are read first: handlers that run during a job may use the main query.
        std::vector<std::string> cuentas;
        LimpiarSQL(LiteQuery1);
        LiteQuery1->SQL.Add("SELECT _id FROM COMPTES WHERE compt_tipo_compte=1");
        if (AbrirConsulta(LiteQuery1).empty())
            for (; !LiteQuery1->Eof(); LiteQuery1->Next()) cuentas.push_back(LiteQuery1->Fields(0).AsString());
        CerrarConsulta(LiteQuery1);
        // std::max compares the enumerators by value, so the order in which FinSync declares them
        // decides which outcome is the worst. Reordering them would change what the user is told.
        FinSync peor = FinSync::Hecha;
        bool bien = true;
        for (const std::string& id : cuentas) {
            FinSync fin = FinSync::Hecha;
            // The job stands to the left of && so that it runs even when bien is already false.
            // The other way round, a failure in the first account would skip all those after it.
            bien = EjecutarTrabajo("SINCRONIZAR;" + id + ";TODOS", fin) && bien;
            peor = std::max(peor, fin);
        }
        CerrarEspera();
        // With no online account there is nothing to report, and the pending mark is left alone.
        if (!cuentas.empty()) {
            // Every online account in step: nothing waits any more.
            if (bien && peor == FinSync::Hecha) {
                SyncPendiente = false;
                NotificarCambioSync();
            }
            MostrarFinSync(peor);
        }
    } catch (const std::exception& e) {
        GuardarError("107", e.what(), LiteQueryErrores, VersionTexto());
    }
    // Placed after the try block so that an exception also ends with the timer running and the
    // window enabled.
    TimerIniciaServicio->SetEnabled(true);
    MainForm->setEnabled(true);
}

// Synchronises all online accounts in one job that exchanges only what is new, then refreshes the
// visible page.
void MainFormOnline::ButtonOperacionesSincronizarClick(QObject*) {
    try {
        // Disabled before the messages are processed: that call lets waiting clicks through, and a
        // second one must not start another job.
        ButtonOperacionesSincronizar->setEnabled(false);
        if (platform::Application) platform::Application->ProcessMessages();
        TimerIniciaServicio->SetEnabled(false);
        TimerIniciaServicio->SetInterval(kIntervaloServicio);
        MostrarEspera("CUENTAS_SYNC_Sincronizando");
        MainForm->setEnabled(false);
        // Starts as Incompleta, so a job that ends without setting it is not taken for a finished
        // synchronisation.
        FinSync fin = FinSync::Incompleta;
        // Changes still wait unless the synchronisation reached its end.
        if (EjecutarTrabajo("SINCRONIZAR;TODOS;SOLO_NUEVOS", fin) && fin == FinSync::Hecha) {
            SyncPendiente = false;
            NotificarCambioSync();
        }
        CerrarEspera();
        // Comes after the job and the closing of the wait window, so the page is loaded again with
        // the rows the synchronisation brought.
        RefrescarPaginaActiva();
        MostrarFinSync(fin);
    } catch (const std::exception& e) {
        GuardarError("108", e.what(), LiteQueryErrores, VersionTexto());
    }
    TimerIniciaServicio->SetEnabled(true);
    MainForm->setEnabled(true);
    ButtonOperacionesSincronizar->setEnabled(true);
}

// The accounts list's button runs one job over all online accounts in full mode, without opening
// the wait window itself.
void MainFormOnline::AdvGlowButton6Click(QObject*) {
    try {
        TimerIniciaServicio->SetEnabled(false);
        TimerIniciaServicio->SetInterval(kIntervaloServicio);
        FormEspera->Label1->SetCaption(Traducir("CUENTAS_SYNC_Sincronizando"));
        FinSync fin = FinSync::Incompleta;
        if (EjecutarTrabajo("SINCRONIZAR;TODOS;TODOS", fin) && fin == FinSync::Hecha) {
            SyncPendiente = false;
            NotificarCambioSync();
        }
        MostrarFinSync(fin);
    } catch (const std::exception& e) {
        GuardarError("108", e.what(), LiteQueryErrores, VersionTexto());
    }
    TimerIniciaServicio->SetEnabled(true);
    MainForm->setEnabled(true);
}

// The window shows nothing of the pending state.
void MainFormOnline::NotificarCambioSync() {}

// Refreshes by pressing the button that belongs to the visible page, so the page loads the same
// way as when the user opens it. Pages missing from the table are left alone.
void MainFormOnline::RefrescarPaginaActiva() {
    try {
        if (!PagerMenu || !PagerMenu->isVisible()) return;
        TMainForm* v = MainForm;
        platform::TPage* activa = PagerMenu->ActivePage();
        struct Fila {
            platform::TPage* pagina;
            platform::TPager* interior;
            platform::TPage* resumen;
            platform::TButton* boton;
        };
        // Each row names a page, its inner pager, the summary page inside that and the button to
        // press. A null pager means the page has no inner pages to check.
        const Fila filas[] = {
            {v->PaginaInformacion, nullptr, nullptr, v->ButtonOpInfo},
            {v->PaginaAnadirGastoIngreso, v->PagerMenuGastosIngresos, v->PaginaMenuGastIngrResumen,
             v->ButtonAnadirGastosIngresos},
            {v->PaginaMenuAdminCategorias, v->PagerOpCategories, v->PaginaOpCategoriesResumen,
             v->ButtonMenuAdminCategoriaGrupos},
            {v->PaginaOpDeudas, v->PagerOpDeudas, v->PaginaOpDeudasResumen, v->ButtonAnadirDeudas},
            {v->PaginaOpCupones, v->PagerOpCupones, v->PaginaOpCuponesResumen, v->ButtonCupones},
            {v->PaginaOpPresupuestos, v->PagerOpPresupuestos, v->PaginaPresupuestosResumen, v->ButtonPresupuestos},
        };
        for (const Fila& f : filas) {
            // The null test matters because a page pointer in the table could be null too and
            // would then match a missing active page.
            if (!activa || activa != f.pagina) continue;
            // When another inner page than the summary is open, nothing is pressed and the user's
            // place is kept.
            if (f.interior && f.interior->ActivePage() != f.resumen) return;
            if (f.boton) f.boton->Click();
            return;
        }
    } catch (const std::exception& e) {
        GuardarError("226", e.what(), LiteQueryErrores, VersionTexto());
    }
}
