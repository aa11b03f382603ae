// How the budgets, objectives and shopping-lists subsystem joins the main
// window: its pages, its first values at start-up, its date pickers, its
// texts, the filter dialog, and the lists reloaded when their page is shown.
#include "accounts/MainFormIcons.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "planning/MainFormPlanning.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"

using namespace platform;

MainFormPlanning::MainFormPlanning() {
    FacetaVentana f;
    f.nombre = "planning";
    f.crearPaginas = [this] {
        CrearPaginasPlanificacion();
        ActionMenuOpPres->OnExecute = [this](QObject* s) { ActionMenuOpPresExecute(s); };
        // The list editor's group combo shares the key handler of the
        // category editor's.
        auto* iconos = dynamic_cast<MainFormIcons*>(this);
        CBCatFiltroListaCompras->OnKeyPress = [iconos](QObject* s, char32_t& k) { iconos->CBCatFiltrosKeyPress(s, k); };
    };
    f.prepararInicio = [this] {
        PagerListaDeCompras->SetActivePage(PaginaListaDeComprasResumen);
        PagerOpPresupuestos->SetTabHeight(0);
        PagerObjetivos->SetTabHeight(0);
        PagerListaDeCompras->SetTabHeight(0);
        FormFiltroCatCuentas->PagerPrincipal->SetTabHeight(0);
        FechaPresupuestos = Today();
    };
    f.inicioConDatos = [this] {
        dynamic_cast<MainFormIcons*>(this)->LlenarComboGruposIconos(CBCatFiltroListaCompras);
        CBCatFiltroListaCompras->SetItemIndex(0);
    };
    f.aplicarFormatoFecha = [this](const std::string& formato) {
        for (TDateTimePicker* p :
             {DTOpPresFechaAcumStarts, DTListaComprasAnadirListaFecha, DTOpObjAnadirFechaIni, DTOpObjAnadirFechaFin})
            p->SetDisplayFormat(formato);
    };
    f.paginaActivada = [this](TPage* pagina) {
        if (pagina == PaginaListaDeCompras && PagerListaDeCompras->ActivePage() == PaginaListaDeComprasResumen)
            CargarListasCompras(LiteQuery1, GridListaDeComprasLista);
    };
    f.textos = TextosPlanificacion;
    f.dialogos = {DialogoDe(7, FormFiltroCatCuentas)};
    UnirFaceta(std::move(f));
}

void MainFormPlanning::ActionMenuOpPresExecute(QObject*) { ButtonPresupuestos->Click(); }
