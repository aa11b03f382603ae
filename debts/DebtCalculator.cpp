// The calculator of the debt form's amount and of the new payment's amount:
// a result the user accepts replaces the amount.
#include "debts/MainFormDebts.h"
#include "movements/Formcalculadora.h"
#include "platform/ui/Controls.h"

namespace {

void Calcular(platform::TEdit* cantidad) {
    FormCalculadora->Entrada.clear();
    FormCalculadora->ShowModal();
    if (!FormCalculadora->Resultado.empty()) cantidad->SetText(FormCalculadora->Resultado);
}

}  // namespace

void MainFormDebts::BotonDeudasAnadirCalculadoraClick(QObject*) { Calcular(EditDeudasAnadirCantidad); }
void MainFormDebts::ButtonDeudasAnadirPagoCalcClick(QObject*) { Calcular(EditDeudasAnadirPagoCantidad); }
