// The movements subsystem's pages of the main window: the expense and income
// page (its list and editor are built in their own files) and the transfer page
// inside the operations pager, the quick chart and the ribbon button.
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
    PaginaMenuGastIngrAnadir = PagerMenuGastosIngresos->AddPage("PaginaMenuGastIngrAnadir", "Movement");
    CrearPaginaListaMovimientos(PaginaMenuGastIngrResumen);
    CrearPaginaEditorMovimiento(PaginaMenuGastIngrAnadir);

    PaginaTransferencia = PagerMenu->AddPage("PaginaTransferencia", "Transfer");
    CrearPaginaTransferencia(PaginaTransferencia);

    // The chart's title; its text comes from the text table.
    PaginaInformacion->Layout()->addWidget(new TLabel(PaginaInformacion, "LabelInfoResumenMes"));
    ChartResumenRapido = new TChart(PaginaInformacion, "ChartResumenRapido");
    ChartResumenRapido->setMinimumHeight(220);
    PaginaInformacion->Layout()->addWidget(ChartResumenRapido, 2);

    ButtonAnadirGastosIngresos = new TButton(PaginaOperaciones, "ButtonAnadirGastosIngresos", "Expenses and income");
    PaginaOperaciones->AddToToolbar(ButtonAnadirGastosIngresos);
    ButtonAnadirGastosIngresos->OnClick = [this](QObject* s) { ButtonAnadirGastosIngresosClick(s); };
}
