// The budgets, objectives and shopping-lists subsystem's pages of the main
// window: the budgets and objectives pages inside the operations pager, the
// shopping-lists ribbon page and the ribbon buttons. Each page's own design
// is in its own file.
#include <QVBoxLayout>

#include "planning/MainFormPlanning.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormPlanning::CrearPaginasPlanificacion() {
    PaginaOpPresupuestos = PagerMenu->AddPage("PaginaOpPresupuestos", "Budgets");
    PagerOpPresupuestos = new TPager(PaginaOpPresupuestos, "PagerOpPresupuestos");
    PaginaOpPresupuestos->Layout()->addWidget(PagerOpPresupuestos, 1);
    PaginaPresupuestosResumen = PagerOpPresupuestos->AddPage("PaginaPresupuestosResumen", "Budgets");
    CrearPaginaResumenPresupuestos(PaginaPresupuestosResumen);
    PaginaOpPresupuestosAnadir = PagerOpPresupuestos->AddPage("PaginaOpPresupuestosAnadir", "Budget");
    CrearPaginaEditorPresupuesto(PaginaOpPresupuestosAnadir);

    ButtonPresupuestos = new TButton(PaginaOperaciones, "ButtonPresupuestos", "Budgets");
    PaginaOperaciones->AddToToolbar(ButtonPresupuestos);
    ButtonPresupuestos->OnClick = [this](QObject* s) { ButtonPresupuestosClick(s); };

    CrearPaginasObjetivos();
    CrearPaginasListasCompras();
}
