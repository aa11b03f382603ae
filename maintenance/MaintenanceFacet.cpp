// How the maintenance subsystem joins the main window: its pages, its first
// values at start-up, and at the end of the start-up the master-password
// lock, the update check and the colour theme.
#include "core/Language.h"
#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StatusIndicator.h"
#include "platform/ui/Timer.h"

using namespace platform;

MainFormMaintenance::MainFormMaintenance() {
    FacetaVentana f;
    f.nombre = "maintenance";
    f.crearPaginas = [this] {
        CrearPaginasMantenimiento();
        TimerCompruebaAct->OnTimer = [this](QObject* s) { TimerCompruebaActTimer(s); };
        StatusIndicatorVersion->OnClick = [this](QObject* s) { StatusIndicatorVersionClick(s); };
    };
    f.prepararInicio = [this] {
        PagerPresentacion->SetTabHeight(0);
        // A run of the start-up is not locked until the lock says so.
        bloqueada_ = false;
    };
    f.inicioConDatos = [this] {
        LabelOpcionesActInfo->SetCaption(Traducir("GENERAL_No_comprobado"));
        ButtonActComprobar->SetCaption(Traducir("GENERAL_Comprobar"));
        ButtonActComprobar->Tag = 0;
    };
    f.inicioMostrado = [this] {
        AplicarBloqueoMaestro();
        TimerCompruebaAct->SetEnabled(true);
        AplicarTema(LiteQuery1);
        CargarComboTemas(LiteQuery1);
    };
    f.textos = TextosMantenimiento;
    UnirFaceta(std::move(f));
}
