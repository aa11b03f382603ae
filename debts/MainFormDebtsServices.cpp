// Routines of the coupons side that the window shell and the accounts pages
// call; the coupon issues write their bodies.
#include "debts/MainFormDebts.h"

void MainFormDebts::ButtonCuponesClick(QObject*) {}
int MainFormDebts::CargarAvisos(platform::TLiteQuery*, const std::string&, int, platform::TAdvStringGrid*) { return 0; }
