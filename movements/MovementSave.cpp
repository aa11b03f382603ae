// Saving the movement in the editor, and Back to the page that opened it.
#include "movements/MainFormMovements.h"

void MainFormMovements::ButtonMenuOpIngrGastValidarClick(QObject*) {}
bool MainFormMovements::ValidarDatosMovimiento() { return false; }
void MainFormMovements::ButtonMenuOpIngrGastAtrasClick(QObject*) {}
