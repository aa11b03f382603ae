// Routines of the debts and coupons subsystem that the window shell and the
// accounts pages call; the debts issues write their bodies.
#include "debts/MainFormDebts.h"

void MainFormDebts::ButtonAnadirDeudasClick(QObject*) {}
void MainFormDebts::ButtonCuponesClick(QObject*) {}
int MainFormDebts::CargarAvisos(platform::TLiteQuery*, const std::string&, int, platform::TAdvStringGrid*) { return 0; }
