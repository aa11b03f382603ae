// Routines of the planning subsystem that the window shell and the accounts
// pages call; the planning issues write their bodies.
#include "planning/MainFormPlanning.h"

void MainFormPlanning::CargarListasCompras(platform::TLiteQuery*, platform::TAdvStringGrid*) {}
