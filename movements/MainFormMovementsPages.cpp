// The movements subsystem's pages of the main window: the expense and income
// page and the transfer page inside the operations pager, and the ribbon button.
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
    PagerGastIngrOtrosExtras = new TPager(editar, "PagerGastIngrOtrosExtras");
    editar->Layout()->addWidget(PagerGastIngrOtrosExtras);
    PaginaGastIngrAnadirRepeticion = PagerGastIngrOtrosExtras->AddPage("PaginaGastIngrAnadirRepeticion", "Repetition");
    DTMenuGastIngrRepSeRepiteProximaRep =
        new TDateTimePicker(PaginaGastIngrAnadirRepeticion, "DTMenuGastIngrRepSeRepiteProximaRep");
    // The create-now box shows the limit of the copies while it is checked.
    CheckBoxGastIngrCrearRepeticiones =
        new TCheckBox(PaginaGastIngrAnadirRepeticion, "CheckBoxGastIngrCrearRepeticiones");
    Label119 = new TLabel(PaginaGastIngrAnadirRepeticion, "Label119");
    DTPicketGastIngrFechaLimite = new TDateTimePicker(PaginaGastIngrAnadirRepeticion, "DTPicketGastIngrFechaLimite");
    Label119->setVisible(false);
    DTPicketGastIngrFechaLimite->setVisible(false);
    CheckBoxGastIngrCrearRepeticiones->OnClick = [this](QObject* s) { CheckBoxGastIngrCrearRepeticionesClick(s); };
    PaginaGastIngrAnadirRepeticion->Layout()->addWidget(DTMenuGastIngrRepSeRepiteProximaRep);
    PaginaGastIngrAnadirRepeticion->Layout()->addWidget(CheckBoxGastIngrCrearRepeticiones);
    PaginaGastIngrAnadirRepeticion->Layout()->addWidget(Label119);
    PaginaGastIngrAnadirRepeticion->Layout()->addWidget(DTPicketGastIngrFechaLimite);
    PaginaGastIngrAnadirRepeticion->Layout()->addStretch(1);
    editar->Layout()->addStretch(1);
    ButtonOpGastIngrTransferencia = new TButton(PaginaMenuGastIngrResumen, "ButtonOpGastIngrTransferencia", "Transfer");
    PaginaMenuGastIngrResumen->Layout()->addWidget(ButtonOpGastIngrTransferencia);
    DTOpGastIngrResumenFechaIni = new TDateTimePicker(PaginaMenuGastIngrResumen, "DTOpGastIngrResumenFechaIni");
    DTOpGastIngrResumenFechaFin = new TDateTimePicker(PaginaMenuGastIngrResumen, "DTOpGastIngrResumenFechaFin");
    PaginaMenuGastIngrResumen->Layout()->addWidget(DTOpGastIngrResumenFechaIni);
    PaginaMenuGastIngrResumen->Layout()->addWidget(DTOpGastIngrResumenFechaFin);
    PaginaMenuGastIngrResumen->Layout()->addStretch(1);

    PaginaTransferencia = PagerMenu->AddPage("PaginaTransferencia", "Transfer");
    DTOpMovTransf = new TDateTimePicker(PaginaTransferencia, "DTOpMovTransf");
    DTMenuTransfRepSeRepiteProximaRep = new TDateTimePicker(PaginaTransferencia, "DTMenuTransfRepSeRepiteProximaRep");
    PaginaTransferencia->Layout()->addWidget(DTOpMovTransf);
    PaginaTransferencia->Layout()->addWidget(DTMenuTransfRepSeRepiteProximaRep);
    PaginaTransferencia->Layout()->addStretch(1);

    ChartResumenRapido = new TChart(PaginaInformacion, "ChartResumenRapido");
    ChartResumenRapido->setMinimumHeight(220);
    PaginaInformacion->Layout()->addWidget(ChartResumenRapido, 2);

    ButtonAnadirGastosIngresos = new TButton(PaginaOperaciones, "ButtonAnadirGastosIngresos", "Expenses and income");
    PaginaOperaciones->AddToToolbar(ButtonAnadirGastosIngresos);
    ButtonAnadirGastosIngresos->OnClick = [this](QObject* s) { ButtonAnadirGastosIngresosClick(s); };
}
