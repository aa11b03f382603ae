// Routines of the maintenance subsystem that the start-up sequence and the
// first start call; the maintenance issues write their bodies.
#include "maintenance/MainFormMaintenance.h"

void MainFormMaintenance::FormDestroy(platform::TForm*) {}
