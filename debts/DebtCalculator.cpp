// The calculator of the debt form's amount and of the new payment's amount.
#include "debts/MainFormDebts.h"

void MainFormDebts::BotonDeudasAnadirCalculadoraClick(QObject*) {}
void MainFormDebts::ButtonDeudasAnadirPagoCalcClick(QObject*) {}
