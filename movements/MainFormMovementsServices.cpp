// Routines of the movements subsystem that the window shell and the accounts
// pages call; the movements issues write their bodies.
#include "movements/MainFormMovements.h"

void MainFormMovements::ButtonAnadirGastosIngresosClick(QObject*) {}
void MainFormMovements::EditIngrGastCantidadKeyPress(QObject*, char32_t&) {}
