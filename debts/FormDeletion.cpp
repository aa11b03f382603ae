// Deleting the row shown in the debt or coupon form.
#include "debts/FormDeletion.h"

#include "core/StorageFull.h"
#include "core/Language.h"
#include "core/MainFormCore.h"
#include "core/QueryHelpers.h"
#include "movements/StoreText.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

void EliminarFilaDelFormulario(MainFormCore& ventana, TLabel* idSel, const char* pregunta,
                               const std::function<bool(const std::string& id)>& eliminar, TButton* volver) {
    const std::string id = SinBlancos(idSel->Caption());
    if (id.empty()) return;
    if (Dialogs().ShowMessage(Traducir(pregunta), "", BoxIcon::Warning, BoxButtons::YesNo) != BoxAnswer::Yes) return;
    // The rows and the data-changed mark go together: a crash between two
    // commits would leave a deletion the next backup does not know of.
    bool hecho = false;
    try {
        TTransaction borrado(ventana.LiteQuery1->Connection);
        hecho = eliminar(id) && ventana.MarcarCopiaPendiente(ventana.LiteQuery1, ventana.IdCuentaActual) &&
                borrado.Commit();
    } catch (const std::exception&) {
        hecho = false;
    }
    CerrarConsulta(ventana.LiteQuery1);
    if (!hecho) {
        Dialogs().ShowMessage(TextoFallo(), "", BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    volver->Click();
}
