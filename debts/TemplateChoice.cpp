// The templates dialog of the debt and coupon forms.
#include "debts/TemplateChoice.h"

#include "movements/TemplateChoice.h"

using namespace platform;

namespace {

// A template fills the form only with more parts than this.
constexpr int kPartesMinimas = 4;

}  // namespace

bool PlantillaElegida(TLiteQuery* query, const char* tipo, const std::string& idCuenta, const std::string& datos,
                      PartesPlantilla& partes) {
    std::string guardados;
    return DatosPlantillaElegida(query, tipo, idCuenta, datos, guardados) &&
           DividirPlantilla(guardados, partes) > kPartesMinimas;
}
