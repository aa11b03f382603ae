// Debt templates: the form's main fields kept as a template, or filled from one.
#include "debts/MainFormDebts.h"

void MainFormDebts::ButtonOpDeudasAnadirPlantillasClick(QObject*) {}
