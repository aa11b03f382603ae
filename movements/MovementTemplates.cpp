// Movement templates: the editor's amount, name, category, type, payment
// method and notes stored as a template, or filled in from one.
#include "movements/MainFormMovements.h"

void MainFormMovements::ButtonOpGastIngrPlantillasClick(QObject*) {}
