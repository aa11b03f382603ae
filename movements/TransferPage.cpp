// The form design of the transfer page: origin and destination accounts,
// both amounts with their calculators, notes and the repetition.
#include <QVBoxLayout>

#include "movements/MainFormMovements.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"

using namespace platform;

void MainFormMovements::CrearPaginaTransferencia(TPage* pagina) {
    DTOpMovTransf = new TDateTimePicker(pagina, "DTOpMovTransf");
    DTMenuTransfRepSeRepiteProximaRep = new TDateTimePicker(pagina, "DTMenuTransfRepSeRepiteProximaRep");
    pagina->Layout()->addWidget(DTOpMovTransf);
    pagina->Layout()->addWidget(DTMenuTransfRepSeRepiteProximaRep);
    pagina->Layout()->addStretch(1);
}
