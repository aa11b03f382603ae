// The filter dialog and the save and delete buttons of the budget and
// objective editors.
#include "planning/FilteredRecordEditor.h"

#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "planning/EditorBoxes.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

// Takes an editor from its filter choice to the stored or deleted record. PedirFiltro hands the
// request to the one shared dialog through its fields and reads the answer from Resultado once the
// dialog has closed. The save and delete functions pass the whole change to the store routines
// through the window's LiteQuery1, close that query whatever the result, and then let
// AvisarOVolver finish.
std::string FiltroAGuardar(const std::string& filtro) { return filtro == "TODOS_QZV" ? "" : filtro; }

bool PedirFiltro(const std::string& idCuenta, const std::string& modo, std::string& filtro) {
    // The three fields must be set before ShowModal, because the dialog prepares its list from
    // them as it is shown.
    FormFiltroCatCuentas->IdCuenta = idCuenta;
    FormFiltroCatCuentas->Modo = modo;
    FormFiltroCatCuentas->FiltroActual = filtro;
    FormFiltroCatCuentas->ShowModal();
    const std::string respuesta = FormFiltroCatCuentas->Resultado;
    if (respuesta.empty()) return false;
    filtro = FiltroAGuardar(respuesta);
    return true;
}

void GuardarDesdeEditor(MainFormCore& ventana, const AlmacenFiltrado& almacen, bool valido, const std::string& id,
                        const Registro20& datos, const std::string& filtroCuentas, const std::string& filtroCat,
                        TButton* volver) {
    if (!valido) {
        AvisoEditor("ERROR_Faltan_datos", BoxIcon::Information);
        return;
    }
    const bool bien = GuardarConFiltros(ventana, ventana.LiteQuery1, almacen, id, datos, filtroCuentas, filtroCat,
                                        ventana.IdCuentaActual);
    CerrarConsulta(ventana.LiteQuery1);
    AvisarOVolver(bien, volver);
}

void EliminarDesdeEditor(MainFormCore& ventana, const AlmacenFiltrado& almacen, const std::string& id,
                         const char* pregunta, TButton* volver) {
    if (id.empty()) return;
    if (Dialogs().ShowMessage(Traducir(pregunta), "", BoxIcon::Warning, BoxButtons::YesNo) != BoxAnswer::Yes) return;
    const bool bien = EliminarConFiltros(ventana, ventana.LiteQuery1, almacen, id, ventana.IdCuentaActual);
    CerrarConsulta(ventana.LiteQuery1);
    AvisarOVolver(bien, volver);
}
