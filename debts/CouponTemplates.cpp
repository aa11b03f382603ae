// Coupon templates: the form's main fields kept as a template of kind
// "CUPONES" (maker, category, quantity, value, value type, additional
// information), or the form filled from one. Expiry, notice and photo are
// never part of a template.
#include <exception>
#include <stdexcept>

#include "core/ErrorLog.h"
#include "debts/MainFormDebts.h"
#include "debts/TemplateChoice.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"

using namespace platform;

void MainFormDebts::ButtonOpCuponesPlantillasClick(QObject*) {
    try {
        // With nothing chosen the first category stands for it; an account
        // without categories has no template to offer.
        const int elegida = CBMenuCuponesCategoria->ItemIndex();
        const int indice = elegida >= 0 && elegida < IdsCategoriasCupones->Count() ? elegida : 0;
        if (indice >= IdsCategoriasCupones->Count()) throw std::out_of_range("The account has no categories");
        const std::string categoria = (*IdsCategoriasCupones)[indice];

        PartesPlantilla partes;
        if (!PlantillaElegida(LiteQuery1, "CUPONES", IdCuentaActual,
                              UnirPlantilla({EditOpCuponesFabricante->Text(), categoria, EditCuponesCantidad->Text(),
                                             EditCuponesValor->Text(), std::to_string(CBCuponesTipoValor->ItemIndex()),
                                             EditCuponesAnadirInfoAdicional->Text()}),
                              partes))
            return;
        EditOpCuponesFabricante->SetText(partes[0]);
        CBMenuCuponesCategoria->SetItemIndex(IdsCategoriasCupones->IndexOf(partes[1]));
        EditCuponesCantidad->SetText(partes[2]);
        EditCuponesValor->SetText(partes[3]);
        CBCuponesTipoValor->SetItemIndex(partes[4] == "1" ? 1 : 0);
        EditCuponesAnadirInfoAdicional->SetText(partes[5]);
    } catch (const std::exception& e) {
        GuardarError("129", e.what(), LiteQueryErrores, VersionTexto());
    }
}
