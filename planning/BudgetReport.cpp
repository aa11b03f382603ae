// The budgets summary as a report: written to the spreadsheet file or
// printed by the shared routine, then rebuilt from its data.
#include "app/Principalform.h"
#include "planning/MainFormPlanning.h"

void MainFormPlanning::ButtonPresResumenConvertirClick(QObject*) {
    if (TMainForm* v = VentanaPrincipal())
        v->ConvertirOImprimirGrid("CONVERTIR", GridOpMenuPresupuestosResumen, true, "PRESUPUESTOS");
    CargarResumenPresupuestos(LiteQuery1, GridOpMenuPresupuestosResumen, IdCuentaActual);
}

void MainFormPlanning::ButtonPresResumenImprimirClick(QObject*) {
    if (TMainForm* v = VentanaPrincipal())
        v->ConvertirOImprimirGrid("IMPRIMIR", GridOpMenuPresupuestosResumen, true, "PRESUPUESTOS");
    CargarResumenPresupuestos(LiteQuery1, GridOpMenuPresupuestosResumen, IdCuentaActual);
}
