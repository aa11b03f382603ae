// The form design of the search's filter and results pages.
#include <QVBoxLayout>

#include "reports/MainFormReports.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormReports::CrearPaginasBusqueda() {
    DTPicketOpBuscarFechaIni = new TDateTimePicker(PaginaBusquedaFiltros, "DTPicketOpBuscarFechaIni");
    DTPicketOpBuscarFechaFin = new TDateTimePicker(PaginaBusquedaFiltros, "DTPicketOpBuscarFechaFin");
    PaginaBusquedaFiltros->Layout()->addWidget(DTPicketOpBuscarFechaIni);
    PaginaBusquedaFiltros->Layout()->addWidget(DTPicketOpBuscarFechaFin);
    PaginaBusquedaFiltros->Layout()->addStretch(1);
}
