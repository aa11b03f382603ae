// Deleting the row shown in the debt or coupon form.
#include "debts/FormDeletion.h"

#include "core/Language.h"
#include "core/MainFormCore.h"
#include "core/QueryHelpers.h"
#include "movements/StoreText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

void EliminarFilaDelFormulario(MainFormCore& ventana, TLabel* idSel, const char* pregunta,
                               const std::function<bool(const std::string& id)>& eliminar, TButton* volver) {
    const std::string id = SinBlancos(idSel->Caption());
    if (id.empty()) return;
    if (Dialogs().ShowMessage(Traducir(pregunta), "", BoxIcon::Warning, BoxButtons::YesNo) != BoxAnswer::Yes) return;
    if (!eliminar(id)) {
        CerrarConsulta(ventana.LiteQuery1);
        Dialogs().ShowMessage(Traducir("ERROR_GENERAL"), "", BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    ventana.MarcarCopiaPendiente(ventana.LiteQuery1, ventana.IdCuentaActual);
    CerrarConsulta(ventana.LiteQuery1);
    volver->Click();
}
