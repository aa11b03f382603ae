// Movement templates: the editor's amount, name, category, type, payment
// method and notes stored as a template, or filled in from one.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ErrorLog.h"
#include "core/Language.h"
#include "movements/Formplantillas.h"
#include "movements/MainFormMovements.h"
#include "movements/StoreText.h"
#include "movements/TemplateChoice.h"
#include "movements/TemplateText.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"

using namespace platform;

namespace {

// Fields of a movement template, in the order they are written.
constexpr int kCampoCantidad = 0, kCampoNombre = 1, kCampoCategoria = 2, kCampoTipo = 3, kCampoFormaPago = 4,
              kCampoNotas = 5;
// A movement template is applied only with more parts than this.
constexpr int kMinPartesMovimiento = 5;

// A picker position as the template holds it: a decimal integer, else the
// application stops where it is.
int Posicion(const std::string& texto) {
    const std::string t = SinBlancos(texto);
    size_t usados = 0;
    const int n = std::stoi(t, &usados);
    if (usados != t.size()) throw std::invalid_argument("'" + texto + "' is not a whole number");
    return n;
}

// An item that the picker does not have is no selection.
void Seleccionar(TImagePicker* picker, int item) { picker->SetItemIndex(item >= 0 && item < picker->Count() ? item : -1); }

}  // namespace

void MainFormMovements::ButtonOpGastIngrPlantillasClick(QObject*) {
    try {
        const int categoria = CBMenuGastIngrAnadirCategoria->ItemIndex();
        if (!IdsCategoriasMov || categoria < 0 || categoria >= IdsCategoriasMov->Count())
            throw std::runtime_error("No category chosen: no template text can be made");
        std::vector<std::string> campos(kCampoNotas + 1);
        campos[kCampoCantidad] = EditIngrGastCantidad->Text();
        campos[kCampoNombre] = EditMenuGastIngrAnadirNombre->Text();
        campos[kCampoCategoria] = (*IdsCategoriasMov)[categoria];
        campos[kCampoTipo] = std::to_string(CBMenuGastIngrAnadirTipo->ItemIndex());
        campos[kCampoFormaPago] = std::to_string(CBMenuGastIngrAnadirFormaPago->ItemIndex());
        campos[kCampoNotas] = EditMenuGastIngrAnadirNotas->Text();

        std::string datos;
        if (!DatosPlantillaElegida(LiteQuery1, "MOVIMENTS", IdCuentaActual, UnirPlantilla(campos), datos)) return;
        PartesPlantilla partes;
        if (DividirPlantilla(datos, partes) <= kMinPartesMovimiento) return;
        EditIngrGastCantidad->SetText(partes[kCampoCantidad]);
        EditMenuGastIngrAnadirNombre->SetText(partes[kCampoNombre]);
        // A category deleted since leaves none chosen.
        CBMenuGastIngrAnadirCategoria->SetItemIndex(IdsCategoriasMov->IndexOf(partes[kCampoCategoria]));
        Seleccionar(CBMenuGastIngrAnadirTipo, Posicion(partes[kCampoTipo]));
        Seleccionar(CBMenuGastIngrAnadirFormaPago, Posicion(partes[kCampoFormaPago]));
        EditMenuGastIngrAnadirNotas->SetText(partes[kCampoNotas]);
    } catch (const std::exception& e) {
        GuardarError("98", e.what(), LiteQueryErrores, VersionTexto());
    }
}
