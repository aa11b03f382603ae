// The templates dialog shown and the chosen template read.
#include "movements/TemplateChoice.h"

#include <stdexcept>

#include "core/Language.h"
#include "movements/Formplantillas.h"
#include "movements/TemplateText.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

// Passes the request to the shared FormPlantillas through its fields and gets the answer back in
// Resultado. A false answer leaves `guardados` as the caller had it.
bool DatosPlantillaElegida(TLiteQuery* query, const std::string& tipo, const std::string& idCuenta,
                           const std::string& datos, std::string& guardados) {
    if (!FormPlantillas) throw std::runtime_error("The templates window is not made");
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
    // By now the result is taken as a template id. The lookup also matches `tipo`, so an id stored
    // under another kind answers false.
    return LeerDatosPlantilla(query, resultado, tipo, guardados);
}
