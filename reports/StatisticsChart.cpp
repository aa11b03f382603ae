// The statistics chart drawn from the table's data rows; its drawing comes
// with the chart's own work, until then the chart stays as it is.
#include "reports/MainFormReports.h"

void MainFormReports::DibujarGraficoEstadisticas(platform::TAdvStringGrid*, platform::TChart*, int) {}
