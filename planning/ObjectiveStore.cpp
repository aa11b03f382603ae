// The objective store: the editor's record checked, the OBJETIVOS row
// written or deleted, and the link rows that repeat its two filters one id
// per row for the phone edition (with the queued deletion of each row removed).
#include <exception>
#include <stdexcept>
#include <vector>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "planning/FilteredRecordStore.h"
#include "planning/MainFormObjectives.h"
#include "planning/PlanningStore.h"

using namespace platform;

namespace {

// The link tables of the objective's two filters.
const TablasFiltro kTablasObjetivo{"REL_OBJ_FILTR_CUE", "id_filtr_cu_objetivos", "REL_OBJ_FILTR_CAT",
                                   "id_filtr_cat_objetivos", "id_filtr_obj_cat_categoria"};

}  // namespace

// Stops at the first rule the record breaks and answers false without saying which one it was.
// Name, amount and both dates are required, while the two warning fields may be empty because
// GuardarObjetivo fills in their defaults. An exception is logged and counts as a refusal too.
bool MainFormObjectives::ValidarObjetivo(const RegistroObjetivo& datos) {
    try {
        for (int slot : {kObjNombre, kObjCantidad, kObjFechaIni, kObjFechaFin})
            if (datos[static_cast<size_t>(slot)].empty()) return false;
        // The check looks at the text after ComaAPunto, which is the form GuardarObjetivo stores,
        // so what passes here is what reaches the SQL.
        if (!EsImporteTecleado(datos[kObjCantidad])) return false;
        if (!EsDiaTexto(datos[kObjFechaIni]) || !EsDiaTexto(datos[kObjFechaFin])) return false;
        const std::string& avisar = datos[kObjAvisar];
        if (!avisar.empty() && !EsMarcaBinaria(avisar)) return false;
        const std::string& porcentaje = datos[kObjAvisarPorcentaje];
        // Digits only, nine at most: "80" passes, while "80.5" and "-5" are refused. An empty
        // percentage is accepted and becomes 100 on saving.
        return porcentaje.empty() || EsEnteroSinSigno(porcentaje);
    } catch (const std::exception& e) {
        GuardarError("278", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

// An empty id inserts a new objective; any other id updates that row. Invalid data and exceptions
// are logged and give an empty string; otherwise the caller gets whatever EscribirFilaRegistro
// returns, so the result must be tested before link rows are written for it.
std::string MainFormObjectives::GuardarObjetivo(TLiteQuery* query, const std::string& id,
                                                const RegistroObjetivo& datos, const std::string& idCuenta) {
    try {
        if (!ValidarObjetivo(datos)) {
            GuardarError("280", "the objective's data are not valid", query, VersionTexto());
            return "";
        }
        const std::string cantidad = ComaAPunto(datos[kObjCantidad]);
        // The defaults come after the check, so the optional fields always reach NumeroSQL with a
        // figure: an empty warning mark becomes 0 and an empty percentage becomes 100.
        const std::string avisar = datos[kObjAvisar].empty() ? "0" : datos[kObjAvisar];
        const std::string porcentaje =
            datos[kObjAvisarPorcentaje].empty() ? "100" : ComaAPunto(datos[kObjAvisarPorcentaje]);

        // The lambda only fills query->SQL and leaves running it to EscribirFilaRegistro. It holds
        // references to the locals above, so it must not be kept beyond this call.
        return EscribirFilaRegistro(
            query, id,
            [&](const std::string& idFila) {
                if (id.empty()) {
                    query->SQL.Add(
                        "INSERT INTO OBJETIVOS(_id,obj_nombre,obj_cant_objetivo,obj_avisar,obj_fecha_inicial,"
                        "obj_fecha_final,obj_categorias_texto,obj_cuentas_texto,obj_avisar_porcentaje,id_cuenta,"
                        "sync_mod) VALUES(");
                    // The values follow the column list one for one and end with 0 for sync_mod; a
                    // column added above needs its value at the same position here.
                    query->SQL.Add(TextoSQL(idFila) + "," + TextoSQL(datos[kObjNombre]) + "," + NumeroSQL(cantidad) +
                                   "," + NumeroSQL(avisar) + "," + TextoSQL(datos[kObjFechaIni]) + "," +
                                   TextoSQL(datos[kObjFechaFin]) + "," + TextoSQL(datos[kObjFiltroCat]) + "," +
                                   TextoSQL(datos[kObjFiltroCuentas]) + "," + NumeroSQL(porcentaje) + "," +
                                   TextoSQL(idCuenta) + ",0)");
                    // Without this return the UPDATE text would be appended to the INSERT.
                    return;
                }
                // The account of an existing objective stays.
                query->SQL.Add("UPDATE OBJETIVOS SET obj_nombre=" + TextoSQL(datos[kObjNombre]) +
                               ",obj_cant_objetivo=" + NumeroSQL(cantidad) + ",obj_avisar=" + NumeroSQL(avisar) +
                               ",obj_fecha_inicial=" + TextoSQL(datos[kObjFechaIni]) +
                               ",obj_fecha_final=" + TextoSQL(datos[kObjFechaFin]));
                // Continues the SET list, hence the leading comma. sync_mod goes back to 0, so an
                // edited row carries the same mark as a newly inserted one.
                query->SQL.Add(",obj_categorias_texto=" + TextoSQL(datos[kObjFiltroCat]) +
                               ",obj_cuentas_texto=" + TextoSQL(datos[kObjFiltroCuentas]) +
                               ",obj_avisar_porcentaje=" + NumeroSQL(porcentaje) + ",sync_mod=0 WHERE _id=" +
                               TextoSQL(id));
            },
            "ERROR al insertar el objetivo", "ERROR al updatar el objetivo");
    } catch (const std::exception& e) {
        GuardarError("280", e.what(), query, VersionTexto());
        return "";
    }
}

// The shared helper does the work on this objective's link tables; tipo is passed on unchecked and
// the helper's result is returned as it is.
int MainFormObjectives::EliminarFiltrosObjetivo(TLiteQuery* query, const std::string& tipo,
                                                const std::string& idObjetivo, const std::string& idCuenta) {
    return EliminarEnlacesFiltro(*this, query, kTablasObjetivo, tipo, idObjetivo, idCuenta,
                                 "ERROR al eliminar los filtros del objetivo", "281");
}

int MainFormObjectives::GuardarFiltrosObjetivo(TLiteQuery* query, const std::string& tipo,
                                               const std::string& idObjetivo, const std::string& lista,
                                               const std::string& idCuenta) {
    return GuardarEnlacesFiltro(*this, query, kTablasObjetivo, tipo, idObjetivo, lista, idCuenta, "141");
}

// Answers 1 when EliminarFilaRegistro reports success, and 0 both when it reports failure and when
// an exception was caught and logged.
int MainFormObjectives::EliminarObjetivo(TLiteQuery* query, const std::string& idObjetivo,
                                         const std::string& idCuenta) {
    try {
        const bool hecho =
            EliminarFilaRegistro(*this, query, "OBJETIVOS", idObjetivo, idCuenta, "ERROR al eliminar el objetivo");
        return hecho ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError("282", e.what(), LiteQueryErrores, VersionTexto());
        return 0;
    }
}
