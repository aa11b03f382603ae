// The movements subsystem's pages of the main window: the expense and income
// page inside the operations pager and its ribbon button.
#include <QVBoxLayout>

#include "movements/MainFormMovements.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormMovements::CrearPaginasMovimientos() {
    PaginaAnadirGastoIngreso = PagerMenu->AddPage("PaginaAnadirGastoIngreso", "Expenses and income");
    PagerMenuGastosIngresos = new TPager(PaginaAnadirGastoIngreso, "PagerMenuGastosIngresos");
    PaginaAnadirGastoIngreso->Layout()->addWidget(PagerMenuGastosIngresos, 1);
    PaginaMenuGastIngrResumen = PagerMenuGastosIngresos->AddPage("PaginaMenuGastIngrResumen", "Summary");
    auto* editar = PagerMenuGastosIngresos->AddPage("PaginaMenuGastIngrEditar", "Movement");
    DTMenuIngrGastFecha = new TDateTimePicker(editar, "DTMenuIngrGastFecha");
    editar->Layout()->addWidget(DTMenuIngrGastFecha);
    editar->Layout()->addStretch(1);
    ButtonOpGastIngrTransferencia = new TButton(PaginaMenuGastIngrResumen, "ButtonOpGastIngrTransferencia", "Transfer");
    PaginaMenuGastIngrResumen->Layout()->addWidget(ButtonOpGastIngrTransferencia);
    PaginaMenuGastIngrResumen->Layout()->addStretch(1);

    ChartResumenRapido = new TChart(PaginaInformacion, "ChartResumenRapido");
    ChartResumenRapido->setMinimumHeight(220);
    PaginaInformacion->Layout()->addWidget(ChartResumenRapido, 2);

    ButtonAnadirGastosIngresos = new TButton(PaginaOperaciones, "ButtonAnadirGastosIngresos", "Expenses and income");
    PaginaOperaciones->AddToToolbar(ButtonAnadirGastosIngresos);
    ButtonAnadirGastosIngresos->OnClick = [this](QObject* s) { ButtonAnadirGastosIngresosClick(s); };
}
