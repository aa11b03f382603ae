// How the maintenance subsystem joins the main window: its pages, its first
// values at start-up, and at the end of the start-up the master-password
// lock, the update check and the colour theme.
#include "core/Language.h"
#include "maintenance/MainFormMaintenance.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"

using namespace platform;

MainFormMaintenance::MainFormMaintenance() {
    FacetaVentana f;
    f.nombre = "maintenance";
    f.crearPaginas = [this] {
        CrearPaginasMantenimiento();
        TimerCompruebaAct->OnTimer = [this](QObject* s) { TimerCompruebaActTimer(s); };
    };
    f.prepararInicio = [this] {
        PagerPresentacion->SetTabHeight(0);
        PagerImportar->SetTabHeight(0);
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

void MainFormMaintenance::AplicarBloqueoMaestro() {
    const std::string maestra = LeerOpcion(LiteQuery1, "MASTER_PASSWORD", "", "op_dato1_str");
    if (maestra.empty()) {
        PaginaSeguridad->SetTabVisible(false);
        PaginaSeguridad->SetTabEnabled(false);
        return;
    }
    // Only the password page until the master password is given.
    for (int i = 0; i < PagerPrincipal->PageCount(); ++i) {
        PagerPrincipal->Page(i)->SetTabVisible(false);
        PagerPrincipal->Page(i)->SetTabEnabled(false);
    }
    PaginaSeguridad->SetTabVisible(true);
    PaginaSeguridad->SetTabEnabled(true);
    PagerPrincipal->SetActivePage(PaginaSeguridad);
    ButtonMenu->setEnabled(false);
    StatusIndicatorVersion->hide();
    EditSeguridadMasterPassword->clear();
    EditSeguridadMasterPassword->setFocus();
}
