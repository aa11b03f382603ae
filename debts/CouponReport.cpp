// The coupon summary as a report: written to the spreadsheet file or
// printed by the shared routine, then rebuilt from its data, since the
// routine may leave the grid as it printed it.
#include "app/Principalform.h"
#include "debts/MainFormDebts.h"
#include "platform/ui/Controls.h"

void MainFormDebts::ButtonCuponesResumeConvExcelClick(QObject*) {
    MainForm->ConvertirOImprimirGrid("CONVERTIR", GridOpMenuCuponesResumen, true, "CUPONES");
    CargarResumenCupones(LiteQuery1, GridOpMenuCuponesResumen, IdCuentaActual,
                         CheckBoxCuponesMostrarUtilizados->Checked());
}

void MainFormDebts::ButtonCuponesResumenImprimirClick(QObject*) {
    MainForm->ConvertirOImprimirGrid("IMPRIMIR", GridOpMenuCuponesResumen, true, "CUPONES");
    CargarResumenCupones(LiteQuery1, GridOpMenuCuponesResumen, IdCuentaActual,
                         CheckBoxCuponesMostrarUtilizados->Checked());
}
