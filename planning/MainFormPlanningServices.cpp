// Routines of the planning subsystem that the window shell and the accounts
// pages call; the planning issues write their bodies.
#include "planning/MainFormPlanning.h"

void MainFormPlanning::ButtonPresupuestosClick(QObject*) {}
void MainFormPlanning::CargarListasCompras(platform::TLiteQuery*, platform::TAdvStringGrid*) {}
// No budget warns until the budgets page and its store exist.
bool MainFormPlanning::ComprobarAvisoPresupuesto(platform::TLiteQuery*, const std::string&, const std::string&) {
    return false;
}
