// Debt templates: the form's main fields kept as a template of kind
// "DEUDAS" (type, person, amount, category, priority word, notes), or the
// form filled from one. Templates never hold dates.
#include <exception>

#include "core/ErrorLog.h"
#include "debts/MainFormDebts.h"
#include "debts/TemplateChoice.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"

using namespace platform;

namespace {

// Joins six fields of the debt form into one template text, hands it to PlantillaElegida and, when
// that answers true, fills the same controls from the parts it gave back. The order is the
// contract between both halves: type, person, amount, category id, priority word and notes are
// written in that order and read back as parts 0 to 5, so a new field must be added on both sides.
// The type travels as a list position, the category as its id and the priority as one of these
// words, which follow the order of the priority combo.
const char* const kPalabrasPrioridad[] = {"ALTA", "MEDIA", "BAJA"};

}  // namespace

void MainFormDebts::ButtonOpDeudasAnadirPlantillasClick(QObject*) {
    try {
        // The type is stored as the position of the first item equal to the combo's text; a text
        // that matches no item counts as position 0.
        const std::vector<std::string> tipos = CBOpDeudasAnadirTipoDeuda->Items();
        int tipo = 0;
        for (size_t i = 0; i < tipos.size(); ++i)
            if (tipos[i] == CBOpDeudasAnadirTipoDeuda->Text()) {
                tipo = static_cast<int>(i);
                break;
            }
        std::string categoria;
        const int elegida = CBMenuDeudasAnadirCategoria->ItemIndex();
        // Without a valid selection (index -1, for instance) the first category stands in; with no
        // categories at all the part stays empty.
        if (elegida >= 0 && elegida < IdsCategoriasDeudas->Count()) categoria = (*IdsCategoriasDeudas)[elegida];
        else if (IdsCategoriasDeudas->Count() > 0) categoria = (*IdsCategoriasDeudas)[0];
        const int prioridad = CBOpDeudasAnadirPrioridad->ItemIndex();

        PartesPlantilla partes;
        // The text is built from the form before the call, and a false answer returns before any
        // control has been changed.
        if (!PlantillaElegida(LiteQuery1, "DEUDAS", IdCuentaActual,
                              UnirPlantilla({std::to_string(tipo), EditOpDeudasPersonaEntidad->Text(),
                                             EditDeudasAnadirCantidad->Text(), categoria,
                                             kPalabrasPrioridad[prioridad == 0 ? 0 : prioridad == 1 ? 1 : 2],
                                             EditMenuDeudasAnadirNotas->Text()}),
                              partes))
            return;
        CBOpDeudasAnadirTipoDeuda->SetItemIndex(partes[0] == "0" ? 0 : 1);
        EditOpDeudasPersonaEntidad->SetText(partes[1]);
        EditDeudasAnadirCantidad->SetText(partes[2]);
        // The stored id is looked up again because a category's position in the list can differ
        // from the one it had when the template was kept.
        CBMenuDeudasAnadirCategoria->SetItemIndex(IdsCategoriasDeudas->IndexOf(partes[3]));
        // Mirrors the saving side: there an index other than 0 or 1, -1 included, writes "BAJA",
        // and here a word other than "ALTA" or "MEDIA" selects index 2.
        CBOpDeudasAnadirPrioridad->SetItemIndex(partes[4] == "ALTA" ? 0 : partes[4] == "MEDIA" ? 1 : 2);
        EditMenuDeudasAnadirNotas->SetText(partes[5]);
    } catch (const std::exception& e) {
        GuardarError("98", e.what(), LiteQueryErrores, VersionTexto());
    }
}
