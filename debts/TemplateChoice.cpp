// The templates dialog of the debt and coupon forms.
#include "debts/TemplateChoice.h"

#include "core/Language.h"
#include "movements/Formplantillas.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

namespace {

// A template fills the form only with more parts than this.
constexpr int kPartesMinimas = 4;

}  // namespace

bool PlantillaElegida(TLiteQuery* query, const char* tipo, const std::string& idCuenta, const std::string& datos,
                      PartesPlantilla& partes) {
    FormPlantillas->Tipo = tipo;
    FormPlantillas->IdCuenta = idCuenta;
    FormPlantillas->Datos = datos;
    FormPlantillas->ShowModal();
    const std::string resultado = FormPlantillas->Resultado;
    if (resultado.empty()) return false;
    if (resultado == "CREACION_OK") {
        Dialogs().ShowMessage(Traducir("PLANTILLA_Creada_ok"), "", BoxIcon::Information, BoxButtons::Ok);
        return false;
    }
    std::string guardados;
    if (!LeerDatosPlantilla(query, resultado, tipo, guardados)) return false;
    return DividirPlantilla(guardados, partes) > kPartesMinimas;
}
