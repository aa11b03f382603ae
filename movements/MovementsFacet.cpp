// How the movements subsystem joins the main window: its pages, its steps of
// the start-up, its date pickers, its texts and its three dialogs.
#include "app/Principalform.h"
#include "movements/AttachFolders.h"
#include "movements/Formcalculadora.h"
#include "movements/Formhistorico.h"
#include "movements/Formplantillas.h"
#include "movements/MainFormMovements.h"
#include "platform/os/Clock.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"

using namespace platform;

MainFormMovements::MainFormMovements() {
    FacetaVentana f;
    f.nombre = "movements";
    f.crearPaginas = [this] {
        CrearPaginasMovimientos();
        ActionMenuOpGastIngr->OnExecute = [this](QObject* s) { ActionMenuOpGastIngrExecute(s); };
        // Another part of the window may watch the operations pager too: both run.
        PagerMenu->OnChange = [this, antes = PagerMenu->OnChange](QObject* s) {
            if (antes) antes(s);
            PagerMenuChange(s);
        };
        // The statistics chart's point selection serves the quick chart as well.
        ChartResumenRapido->OnSelectPoint = [](TChart* chart, int serie, int punto) {
            if (MainForm) MainForm->ChartEstadisticasSelectSerieIndex(chart, 0, serie, punto);
        };
    };
    f.prepararInicio = [this] {
        CerrarCarpetasAdjuntos(DirAplicacion);
        DTMenuIngrGastFecha->SetDate(Today());
        PagerMenuGastosIngresos->SetTabHeight(0);
    };
    f.aplicarFormatoFecha = [this](const std::string& formato) {
        for (TDateTimePicker* p :
             {DTMenuIngrGastFecha, DTOpGastIngrResumenFechaIni, DTOpGastIngrResumenFechaFin,
              DTMenuGastIngrRepSeRepiteProximaRep, DTPicketGastIngrFechaLimite, DTOpMovTransf,
              DTMenuTransfRepSeRepiteProximaRep})
            p->SetDisplayFormat(formato);
    };
    f.textos = TextosMovimientos;
    f.dialogos = {DialogoDe(2, FormCalculadora), DialogoDe(5, FormPlantillas), DialogoDe(8, FormHistoricoValores)};
    UnirFaceta(std::move(f));
}

void MainFormMovements::ActionMenuOpGastIngrExecute(QObject*) { ButtonAnadirGastosIngresos->Click(); }
