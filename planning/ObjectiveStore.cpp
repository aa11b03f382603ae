// The objective store: the editor's record checked, the OBJETIVOS row
// written or deleted, and the link rows that repeat its two filters one id
// per row for the phone edition (with the queued deletion of each row removed).
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "planning/MainFormObjectives.h"
#include "planning/PlanningStore.h"
#include "platform/db/Transaction.h"

using namespace platform;

namespace {

// The link table of a filter kind and the column naming the objective.
struct TablaFiltro {
    const char* tabla;
    const char* columnaObjetivo;
};
TablaFiltro TablaDe(const std::string& tipo) {
    if (tipo == "CUENTAS") return {"REL_OBJ_FILTR_CUE", "id_filtr_cu_objetivos"};
    return {"REL_OBJ_FILTR_CAT", "id_filtr_cat_objetivos"};
}

}  // namespace

bool MainFormObjectives::ValidarObjetivo(const RegistroObjetivo& datos) {
    try {
        for (int slot : {kObjNombre, kObjCantidad, kObjFechaIni, kObjFechaFin})
            if (datos[static_cast<size_t>(slot)].empty()) return false;
        if (!EsImporteTecleado(datos[kObjCantidad])) return false;
        if (!EsDiaTexto(datos[kObjFechaIni]) || !EsDiaTexto(datos[kObjFechaFin])) return false;
        const std::string& avisar = datos[kObjAvisar];
        if (!avisar.empty() && !EsMarcaBinaria(avisar)) return false;
        const std::string& porcentaje = datos[kObjAvisarPorcentaje];
        return porcentaje.empty() || EsEnteroSinSigno(porcentaje);
    } catch (const std::exception& e) {
        GuardarError("278", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

std::string MainFormObjectives::GuardarObjetivo(TLiteQuery* query, const std::string& id,
                                                const RegistroObjetivo& datos, const std::string& idCuenta) {
    try {
        if (!ValidarObjetivo(datos)) {
            GuardarError("280", "the objective's data are not valid", query, VersionTexto());
            return "";
        }
        const std::string cantidad = ComaAPunto(datos[kObjCantidad]);
        const std::string avisar = datos[kObjAvisar].empty() ? "0" : datos[kObjAvisar];
        const std::string porcentaje =
            datos[kObjAvisarPorcentaje].empty() ? "100" : ComaAPunto(datos[kObjAvisarPorcentaje]);

        LimpiarSQL(query);
        std::string idFila = id;
        try {
            if (id.empty()) {
                idFila = NuevoId();
                query->SQL.Add(
                    "INSERT INTO OBJETIVOS(_id,obj_nombre,obj_cant_objetivo,obj_avisar,obj_fecha_inicial,"
                    "obj_fecha_final,obj_categorias_texto,obj_cuentas_texto,obj_avisar_porcentaje,id_cuenta,sync_mod) "
                    "VALUES(");
                query->SQL.Add(TextoSQL(idFila) + "," + TextoSQL(datos[kObjNombre]) + "," + NumeroSQL(cantidad) + "," +
                               NumeroSQL(avisar) + "," + TextoSQL(datos[kObjFechaIni]) + "," +
                               TextoSQL(datos[kObjFechaFin]) + "," + TextoSQL(datos[kObjFiltroCat]) + "," +
                               TextoSQL(datos[kObjFiltroCuentas]) + "," + NumeroSQL(porcentaje) + "," +
                               TextoSQL(idCuenta) + ",0)");
            } else {
                // The account of an existing objective stays.
                query->SQL.Add("UPDATE OBJETIVOS SET obj_nombre=" + TextoSQL(datos[kObjNombre]) +
                               ",obj_cant_objetivo=" + NumeroSQL(cantidad) + ",obj_avisar=" + NumeroSQL(avisar) +
                               ",obj_fecha_inicial=" + TextoSQL(datos[kObjFechaIni]) +
                               ",obj_fecha_final=" + TextoSQL(datos[kObjFechaFin]));
                query->SQL.Add(",obj_categorias_texto=" + TextoSQL(datos[kObjFiltroCat]) +
                               ",obj_cuentas_texto=" + TextoSQL(datos[kObjFiltroCuentas]) +
                               ",obj_avisar_porcentaje=" + NumeroSQL(porcentaje) + ",sync_mod=0 WHERE _id=" +
                               TextoSQL(id));
            }
        } catch (const ENumeroNoValido& e) {
            FalloNumeroSQL(query, e);
            return "";
        }
        // A row that was not written, or an objective gone meanwhile, is no saved objective.
        if (EjecutarSQL(query, id.empty() ? "ERROR al insertar el objetivo" : "ERROR al updatar el objetivo", true) ==
                FalloSQL ||
            query->RowsAffected() != 1)
            return "";
        return idFila;
    } catch (const std::exception& e) {
        GuardarError("280", e.what(), query, VersionTexto());
        return "";
    }
}

int MainFormObjectives::EliminarFiltrosObjetivo(TLiteQuery* query, const std::string& tipo,
                                                const std::string& idObjetivo, const std::string& idCuenta) {
    try {
        if (idObjetivo.empty()) return 0;
        const TablaFiltro t = TablaDe(tipo);
        TTransaction cambio(query->Connection);
        EliminarFilasEnlace(query, t.tabla, t.columnaObjetivo, idObjetivo, idCuenta,
                            "ERROR al eliminar los filtros del objetivo");
        return cambio.Commit() ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError("281", e.what(), query, VersionTexto());
        CerrarConsulta(query);
        return 0;
    }
}

int MainFormObjectives::GuardarFiltrosObjetivo(TLiteQuery* query, const std::string& tipo,
                                               const std::string& idObjetivo, const std::string& lista,
                                               const std::string& idCuenta) {
    try {
        if (idObjetivo.empty()) return 0;
        const bool cuentas = tipo == "CUENTAS";
        TTransaction cambio(query->Connection);
        // An account link names the filtered account; a category link the
        // category and the account in use.
        const std::string cabecera =
            std::string("INSERT INTO ") +
            (cuentas ? "REL_OBJ_FILTR_CUE(_id,id_filtr_cu_objetivos,id_cuenta,sync_mod)"
                     : "REL_OBJ_FILTR_CAT(_id,id_filtr_cat_objetivos,id_filtr_obj_cat_categoria,id_cuenta,sync_mod)") +
            " VALUES";
        InsertarFilasEnlace(
            query, cabecera, idObjetivo, lista, !cuentas, idCuenta,
            cuentas ? "ERROR al insertar a REL_OBJ_FILTR_CUE" : "ERROR al insertar a REL_OBJ_FILTR_CAT");
        return cambio.Commit() ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError("141", e.what(), query, VersionTexto());
        return 0;
    }
}

int MainFormObjectives::EliminarObjetivo(TLiteQuery* query, const std::string& idObjetivo,
                                         const std::string& idCuenta) {
    try {
        if (idObjetivo.empty()) return 0;
        TTransaction cambio(query->Connection);
        // Without its queue entry the row stays: the service would keep it.
        if (AnotarASubir(query, "OBJETIVOS", idObjetivo, "ELIMINAR", idCuenta) == "-1") return 0;
        EjecutarCambio(query, "DELETE FROM OBJETIVOS WHERE _id=" + TextoSQL(idObjetivo),
                       "ERROR al eliminar el objetivo");
        return cambio.Commit() ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError("282", e.what(), LiteQueryErrores, VersionTexto());
        return 0;
    }
}
