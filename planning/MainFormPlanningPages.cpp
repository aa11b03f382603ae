// The budgets, objectives and shopping-lists subsystem's pages of the main
// window: the budgets and objectives pages inside the operations pager, the
// shopping-lists ribbon page and the budgets ribbon button. The budgets
// page's own design is in BudgetsPage.cpp.
#include <QVBoxLayout>

#include "planning/MainFormPlanning.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

void MainFormPlanning::CrearPaginasPlanificacion() {
    PaginaOpPresupuestos = PagerMenu->AddPage("PaginaOpPresupuestos", "Budgets");
    PagerOpPresupuestos = new TPager(PaginaOpPresupuestos, "PagerOpPresupuestos");
    PaginaOpPresupuestos->Layout()->addWidget(PagerOpPresupuestos, 1);
    PaginaPresupuestosResumen = PagerOpPresupuestos->AddPage("PaginaPresupuestosResumen", "Budgets");
    CrearPaginaResumenPresupuestos(PaginaPresupuestosResumen);
    PaginaOpPresupuestosAnadir = PagerOpPresupuestos->AddPage("PaginaOpPresupuestosAnadir", "Budget");
    CrearPaginaEditorPresupuesto(PaginaOpPresupuestosAnadir);

    PaginaObjetivos = PagerMenu->AddPage("PaginaObjetivos", "Objectives");
    PagerObjetivos = new TPager(PaginaObjetivos, "PagerObjetivos");
    PaginaObjetivos->Layout()->addWidget(PagerObjetivos, 1);
    PagerObjetivos->AddPage("PaginaObjetivosResumen", "Objectives");
    PaginaObjetivosAnadirEditar = PagerObjetivos->AddPage("PaginaObjetivosAnadirEditar", "Objective");
    DTOpObjAnadirFechaIni = new TDateTimePicker(PaginaObjetivosAnadirEditar, "DTOpObjAnadirFechaIni");
    DTOpObjAnadirFechaFin = new TDateTimePicker(PaginaObjetivosAnadirEditar, "DTOpObjAnadirFechaFin");
    PaginaObjetivosAnadirEditar->Layout()->addWidget(DTOpObjAnadirFechaIni);
    PaginaObjetivosAnadirEditar->Layout()->addWidget(DTOpObjAnadirFechaFin);
    PaginaObjetivosAnadirEditar->Layout()->addStretch(1);

    PagerListaDeCompras = new TPager(PaginaListaDeCompras, "PagerListaDeCompras");
    PaginaListaDeCompras->Layout()->addWidget(PagerListaDeCompras, 1);
    PaginaListaDeComprasResumen = PagerListaDeCompras->AddPage("PaginaListaDeComprasResumen", "Shopping lists");
    GridListaDeComprasLista = new TAdvStringGrid(PaginaListaDeComprasResumen, "GridListaDeComprasLista", 4, 2);
    PaginaListaDeComprasResumen->Layout()->addWidget(GridListaDeComprasLista, 1);
    PaginaListaDeComprasEditar = PagerListaDeCompras->AddPage("PaginaListaDeComprasEditar", "Shopping list");
    CBCatFiltroListaCompras = new TComboBox(PaginaListaDeComprasEditar, "CBCatFiltroListaCompras");
    PaginaListaDeComprasEditar->Layout()->addWidget(CBCatFiltroListaCompras);
    PaginaListaDeComprasEditar->Layout()->addStretch(1);
    PaginaListaDeComprasAnadir = PagerListaDeCompras->AddPage("PaginaListaDeComprasAnadir", "New list");
    DTListaComprasAnadirListaFecha = new TDateTimePicker(PaginaListaDeComprasAnadir, "DTListaComprasAnadirListaFecha");
    PaginaListaDeComprasAnadir->Layout()->addWidget(DTListaComprasAnadirListaFecha);
    PaginaListaDeComprasAnadir->Layout()->addStretch(1);

    ButtonPresupuestos = new TButton(PaginaOperaciones, "ButtonPresupuestos", "Budgets");
    PaginaOperaciones->AddToToolbar(ButtonPresupuestos);
    ButtonPresupuestos->OnClick = [this](QObject* s) { ButtonPresupuestosClick(s); };
}
