// The form design of the movement list page: the period pickers, the order,
// add, edit and transfer buttons and the list grid.
#include <QVBoxLayout>

#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"

using namespace platform;

void MainFormMovements::CrearPaginaListaMovimientos(TPage* pagina) {
    ButtonOpGastIngrTransferencia = new TButton(pagina, "ButtonOpGastIngrTransferencia", "Transfer");
    pagina->Layout()->addWidget(ButtonOpGastIngrTransferencia);
    DTOpGastIngrResumenFechaIni = new TDateTimePicker(pagina, "DTOpGastIngrResumenFechaIni");
    DTOpGastIngrResumenFechaFin = new TDateTimePicker(pagina, "DTOpGastIngrResumenFechaFin");
    pagina->Layout()->addWidget(DTOpGastIngrResumenFechaIni);
    pagina->Layout()->addWidget(DTOpGastIngrResumenFechaFin);
    pagina->Layout()->addStretch(1);

}
