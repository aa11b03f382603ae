// The update-check timer: runs the worker's update check and statistics
// notice the way the service timer runs its job, then waits 20 minutes.
#include "core/Unitgeneral.h"
#include "maintenance/MainFormMaintenance.h"
#include "online/Thread_general.h"
#include "platform/ui/Timer.h"

void MainFormMaintenance::TimerCompruebaActTimer(QObject*) {
    TimerCompruebaAct->SetEnabled(false);
    TimerCompruebaAct->SetInterval(1200000);
    try {
        EjecutarTrabajo("COMPRUEBA_ACT_Y_NOTIFICA_EST");
    } catch (const std::exception& e) {
        GuardarError("36", e.what(), LiteQueryErrores, VersionTexto());
    }
    TimerCompruebaAct->SetEnabled(true);
}
