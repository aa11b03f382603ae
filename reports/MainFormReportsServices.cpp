// Routines of the reports subsystem that the window shell and the accounts
// pages call; the reports issues write their bodies.
#include "reports/MainFormReports.h"

void MainFormReports::CrearColoresGraficoPorDefecto(platform::TLiteQuery*, const std::string&) {}
void MainFormReports::CargarColoresGrafico(platform::TLiteQuery*, platform::TAdvStringGrid*, const std::string&) {}
void MainFormReports::AplicarColoresGrafico(platform::TAdvStringGrid*) {}
void MainFormReports::ButtonEstEditarPerfilClick(QObject*) {}
