// The budget store: the editor's record checked, the PRESUPUESTOS row written
// or deleted, the relation rows that repeat its filters one id per row (with
// the queued deletion of each row removed), and the reads of the summary and
// the warning.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "planning/BudgetPeriods.h"
#include "planning/MainFormPlanning.h"
#include "planning/PlanningStore.h"
#include "platform/db/Transaction.h"

using namespace platform;

namespace {

// The relation table of a filter kind and the column naming the budget.
struct TablaFiltro {
    const char* tabla;
    const char* columnaPresupuesto;
};
TablaFiltro TablaDe(const std::string& tipo) {
    if (tipo == "CUENTAS") return {"REL_PRES_FILTR_CUENTAS", "id_filtr_cu_presupuesto"};
    return {"REL_PRES_FILTR_CATEGORIAS", "id_filtr_cat_presupuesto"};
}

}  // namespace

bool MainFormPlanning::ValidarDatosPresupuesto(const RegistroPresupuesto& datos) {
    try {
        for (int slot : {kPresNombre, kPresTipo, kPresMaximo, kPresAvisar})
            if (datos[static_cast<size_t>(slot)].empty()) return false;
        const std::string& tipo = datos[kPresTipo];
        if (!EsEnteroSinSigno(tipo) || std::stoi(tipo) > kPresTrimestral) return false;
        if (!EsImporteTecleado(datos[kPresMaximo])) return false;
        if (!EsMarcaBinaria(datos[kPresAvisar])) return false;
        const std::string& porcentaje = datos[kPresAvisarPorcentaje];
        if (!porcentaje.empty() && !EsEnteroSinSigno(porcentaje)) return false;
        const std::string& acumula = datos[kPresSeAcumula];
        if (!acumula.empty() && !EsMarcaBinaria(acumula)) return false;
        const std::string& inicio = datos[kPresFechaIniAcumula];
        return inicio.empty() || EsDiaTexto(inicio);
    } catch (const std::exception& e) {
        GuardarError("138", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}

std::string MainFormPlanning::GuardarPresupuesto(TLiteQuery* query, const std::string& id,
                                                 const RegistroPresupuesto& datos, const std::string& idCuenta) {
    try {
        if (!ValidarDatosPresupuesto(datos)) {
            GuardarError("139", "the budget's data are not valid", query, VersionTexto());
            return "";
        }
        const std::string porcentaje = datos[kPresAvisarPorcentaje].empty() ? "100" : datos[kPresAvisarPorcentaje];
        const std::string avisar = datos[kPresAvisar];
        const std::string acumula = datos[kPresSeAcumula].empty() ? "0" : datos[kPresSeAcumula];
        const std::string maximo = ComaAPunto(datos[kPresMaximo]);

        LimpiarSQL(query);
        std::string idFila = id;
        try {
            if (id.empty()) {
                idFila = NuevoId();
                query->SQL.Add(
                    "INSERT INTO PRESUPUESTOS(_id,pres_nombre,pres_tipo,pres_maximo,pres_avisar,pres_text_filtro_cat,"
                    "pres_text_filtro_cuentas,pres_avisar_porcentaje,pres_se_acumula,pres_fecha_ini_acumula,id_cuenta,"
                    "sync_mod) VALUES(" +
                    TextoSQL(idFila) + "," + TextoSQL(datos[kPresNombre]) + "," + NumeroSQL(datos[kPresTipo]) + "," +
                    NumeroSQL(maximo) + "," + NumeroSQL(avisar) + "," + TextoSQL(datos[kPresFiltroCat]) + "," +
                    TextoSQL(datos[kPresFiltroCuentas]) + "," + NumeroSQL(porcentaje) + "," + NumeroSQL(acumula) +
                    "," + TextoSQL(datos[kPresFechaIniAcumula]) + "," + TextoSQL(idCuenta) + ",0)");
            } else {
                query->SQL.Add("UPDATE PRESUPUESTOS SET pres_nombre=" + TextoSQL(datos[kPresNombre]) +
                               ",pres_tipo=" + NumeroSQL(datos[kPresTipo]) + ",pres_maximo=" + NumeroSQL(maximo) +
                               ",pres_avisar=" + NumeroSQL(avisar) +
                               ",pres_text_filtro_cat=" + TextoSQL(datos[kPresFiltroCat]) +
                               ",pres_text_filtro_cuentas=" + TextoSQL(datos[kPresFiltroCuentas]) +
                               ",pres_avisar_porcentaje=" + NumeroSQL(porcentaje) +
                               ",pres_se_acumula=" + NumeroSQL(acumula) +
                               ",pres_fecha_ini_acumula=" + TextoSQL(datos[kPresFechaIniAcumula]) +
                               ",sync_mod=0 WHERE _id=" + TextoSQL(id));
            }
        } catch (const ENumeroNoValido& e) {
            FalloNumeroSQL(query, e);
            return "";
        }
        // A row that was not written, or a budget gone meanwhile, is no saved budget.
        if (EjecutarSQL(query, id.empty() ? "ERROR al insertar el presupuesto" : "ERROR al updatar el presupuesto",
                        true) == FalloSQL ||
            query->RowsAffected() != 1)
            return "";
        return idFila;
    } catch (const std::exception& e) {
        GuardarError("139", e.what(), query, VersionTexto());
        return "";
    }
}

int MainFormPlanning::EliminarFiltrosPresupuesto(TLiteQuery* query, const std::string& tipo,
                                                 const std::string& idPresupuesto, const std::string& idCuenta) {
    try {
        if (idPresupuesto.empty()) return 0;
        const TablaFiltro t = TablaDe(tipo);
        TTransaction cambio(query->Connection);
        EliminarFilasEnlace(query, t.tabla, t.columnaPresupuesto, idPresupuesto, idCuenta,
                            "ERROR al eliminar los filtros del presupuesto");
        return cambio.Commit() ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError("140", e.what(), query, VersionTexto());
        CerrarConsulta(query);
        return 0;
    }
}

int MainFormPlanning::GuardarFiltrosPresupuesto(TLiteQuery* query, const std::string& tipo,
                                                const std::string& idPresupuesto, const std::string& lista,
                                                const std::string& idCuenta) {
    try {
        if (idPresupuesto.empty()) return 0;
        const bool cuentas = tipo == "CUENTAS";
        TTransaction cambio(query->Connection);
        // An account link names the filtered account; a category link the
        // category and the account in use.
        const std::string cabecera = std::string("INSERT INTO ") +
                                     (cuentas ? "REL_PRES_FILTR_CUENTAS(_id,id_filtr_cu_presupuesto,id_cuenta,sync_mod)"
                                              : "REL_PRES_FILTR_CATEGORIAS(_id,id_filtr_cat_presupuesto,id_filtr_cat_"
                                                "categoria,id_cuenta,sync_mod)") +
                                     " VALUES";
        InsertarFilasEnlace(
            query, cabecera, idPresupuesto, lista, !cuentas, idCuenta,
            cuentas ? "ERROR al insertar a REL_PRES_FILTR_CUENTAS" : "ERROR al insertar a REL_PRES_FILTR_CATEGORIAS");
        return cambio.Commit() ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError("141", e.what(), query, VersionTexto());
        return 0;
    }
}

int MainFormPlanning::EliminarPresupuesto(TLiteQuery* query, const std::string& idPresupuesto,
                                          const std::string& idCuenta) {
    try {
        if (idPresupuesto.empty()) return 0;
        TTransaction cambio(query->Connection);
        // Without its queue entry the row stays: the service would keep it.
        if (AnotarASubir(query, "PRESUPUESTOS", idPresupuesto, "ELIMINAR", idCuenta) == "-1") return 0;
        EjecutarCambio(query, "DELETE FROM PRESUPUESTOS WHERE _id=" + TextoSQL(idPresupuesto),
                 "ERROR al eliminar el presupuesto");
        return cambio.Commit() ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError("143", e.what(), query, VersionTexto());
        return 0;
    }
}

bool MainFormPlanning::CategoriaEnFiltroPresupuesto(TLiteQuery* query, const std::string& idPresupuesto,
                                                    const std::string& idCategoria) {
    try {
        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT id_filtr_cat_categoria FROM REL_PRES_FILTR_CATEGORIAS WHERE id_filtr_cat_presupuesto=" +
            TextoSQL(idPresupuesto) + " AND (id_filtr_cat_categoria='-1' OR id_filtr_cat_categoria=" +
            TextoSQL(idCategoria) + ")");
        if (AbrirConsulta(query, 666, true) == FalloSQL) return false;
        return !query->Eof() && !query->Fields(0).AsString().empty();
    } catch (const std::exception& e) {
        GuardarError("151", e.what(), query, VersionTexto());
        return false;
    }
}

void MainFormPlanning::ConsultarPresupuestos(TLiteQuery* query, const std::string& idCuenta, bool soloAvisar) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT * FROM PRESUPUESTOS WHERE id_cuenta=" + TextoSQL(idCuenta));
        if (soloAvisar) query->SQL.Add(" AND pres_avisar=1");
        query->SQL.Add("ORDER BY pres_tipo,pres_nombre");
        AbrirConsulta(query, 666, true);
    } catch (const std::exception& e) {
        GuardarError("144", e.what(), query, VersionTexto());
    }
}

std::vector<FilaPresupuesto> MainFormPlanning::LeerFilasPresupuestos(TLiteQuery* query) {
    std::vector<FilaPresupuesto> filas;
    for (; !query->Eof(); query->Next()) {
        FilaPresupuesto f;
        f[kFilaPresId] = query->FieldByName("_id").AsString();
        f[kFilaPresNombre] = query->FieldByName("pres_nombre").AsString();
        f[kFilaPresTipo] = query->FieldByName("pres_tipo").AsString();
        f[kFilaPresMaximo] = query->FieldByName("pres_maximo").AsString();
        f[kFilaPresFiltroCat] = query->FieldByName("pres_text_filtro_cat").AsString();
        f[kFilaPresFiltroCuentas] = query->FieldByName("pres_text_filtro_cuentas").AsString();
        f[kFilaPresSeAcumula] = query->FieldByName("pres_se_acumula").AsString();
        f[kFilaPresFechaIniAcumula] = query->FieldByName("pres_fecha_ini_acumula").AsString();
        f[kFilaPresPorcentaje] = query->FieldByName("pres_avisar_porcentaje").AsString();
        filas.push_back(std::move(f));
    }
    return filas;
}
