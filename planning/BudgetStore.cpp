// The budget store: the editor's record checked, the PRESUPUESTOS row written
// or deleted, the relation rows that repeat its filters one id per row (with
// the queued deletion of each row removed), and the reads of the summary and
// the warning.
#include <exception>
#include <stdexcept>
#include <vector>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "planning/BudgetPeriods.h"
#include "planning/FilteredRecordStore.h"
#include "planning/MainFormPlanning.h"
#include "planning/PlanningStore.h"

using namespace platform;

namespace {

// The relation tables of the budget's two filters.
const TablasFiltro kTablasPresupuesto{"REL_PRES_FILTR_CUENTAS", "id_filtr_cu_presupuesto", "REL_PRES_FILTR_CATEGORIAS",
                                      "id_filtr_cat_presupuesto", "id_filtr_cat_categoria"};

}  // namespace

// Works on the raw editor texts. Name, period type, amount and warning mark must be filled in;
// percentage, accumulation mark and start date may be empty, and GuardarPresupuesto supplies 100
// and 0 for the first two. Returns at the first rule that fails, without saying which one.
bool MainFormPlanning::ValidarDatosPresupuesto(const RegistroPresupuesto& datos) {
    try {
        for (int slot : {kPresNombre, kPresTipo, kPresMaximo, kPresAvisar})
            if (datos[static_cast<size_t>(slot)].empty()) return false;
        const std::string& tipo = datos[kPresTipo];
        // The integer check stands before stoi, which throws on text that is no number. Period
        // codes run from 0 to kPresTrimestral. A run of digits too long for an int still makes
        // stoi throw; the catch below logs it and the record is refused.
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

// An empty id inserts a new budget and any other id updates that row. Returns what
// EscribirFilaRegistro gives back, or "" when the data are refused or something throws. Only the
// PRESUPUESTOS row is written here; the relation rows of the filters go through
// GuardarFiltrosPresupuesto.
std::string MainFormPlanning::GuardarPresupuesto(TLiteQuery* query, const std::string& id,
                                                 const RegistroPresupuesto& datos, const std::string& idCuenta) {
    try {
        if (!ValidarDatosPresupuesto(datos)) {
            GuardarError("139", "the budget's data are not valid", query, VersionTexto());
            return "";
        }
        // The default matters to ComprobarAvisoPresupuesto, which throws on an empty percentage.
        // With 100 the warning comes when the limit itself is reached: with a limit of 200, a
        // movement of 20 that brings spending to 200 goes from 90 to 100 and warns.
        const std::string porcentaje = datos[kPresAvisarPorcentaje].empty() ? "100" : datos[kPresAvisarPorcentaje];
        const std::string avisar = datos[kPresAvisar];
        const std::string acumula = datos[kPresSeAcumula].empty() ? "0" : datos[kPresSeAcumula];
        // SQL needs the decimal point: a typed 12,50 goes in as 12.50, as a comma would read as a
        // separator between two values.
        const std::string maximo = ComaAPunto(datos[kPresMaximo]);

        // The lambda only adds the statement text; running it is left to EscribirFilaRegistro. It
        // captures the locals above by reference, so it must not be kept beyond this call.
        return EscribirFilaRegistro(
            query, id,
            [&](const std::string& idFila) {
                // The choice follows the caller's id, not idFila, which the insert alone uses as
                // the new row's key.
                if (id.empty()) {
                    query->SQL.Add(
                        "INSERT INTO PRESUPUESTOS(_id,pres_nombre,pres_tipo,pres_maximo,pres_avisar,pres_text_filtro_cat,"
                        "pres_text_filtro_cuentas,pres_avisar_porcentaje,pres_se_acumula,pres_fecha_ini_acumula,id_cuenta,"
                        "sync_mod) VALUES(" +
                        TextoSQL(idFila) + "," + TextoSQL(datos[kPresNombre]) + "," + NumeroSQL(datos[kPresTipo]) + "," +
                        NumeroSQL(maximo) + "," + NumeroSQL(avisar) + "," + TextoSQL(datos[kPresFiltroCat]) + "," +
                        TextoSQL(datos[kPresFiltroCuentas]) + "," + NumeroSQL(porcentaje) + "," + NumeroSQL(acumula) +
                        "," + TextoSQL(datos[kPresFechaIniAcumula]) + "," + TextoSQL(idCuenta) + ",0)");
                } else {
                    // The account is not among the updated columns, so an edit leaves the budget
                    // in the account it was created in and idCuenta has no effect here. As in the
                    // insert, sync_mod goes to 0.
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
            },
            "ERROR al insertar el presupuesto", "ERROR al updatar el presupuesto");
    } catch (const std::exception& e) {
        GuardarError("139", e.what(), query, VersionTexto());
        return "";
    }
}

int MainFormPlanning::EliminarFiltrosPresupuesto(TLiteQuery* query, const std::string& tipo,
                                                 const std::string& idPresupuesto, const std::string& idCuenta) {
    return EliminarEnlacesFiltro(*this, query, kTablasPresupuesto, tipo, idPresupuesto, idCuenta,
                                 "ERROR al eliminar los filtros del presupuesto", "140");
}

// The relation rows must follow the filter texts kept in PRESUPUESTOS: the category lookup and the
// warning read the rows, not the text, so a change to one without the other leaves them deciding
// on the old filter.
int MainFormPlanning::GuardarFiltrosPresupuesto(TLiteQuery* query, const std::string& tipo,
                                                const std::string& idPresupuesto, const std::string& lista,
                                                const std::string& idCuenta) {
    return GuardarEnlacesFiltro(*this, query, kTablasPresupuesto, tipo, idPresupuesto, lista, idCuenta, "141");
}

// Turns the helper's answer into 1 for deleted and 0 for not deleted; an exception is logged and
// also gives 0.
int MainFormPlanning::EliminarPresupuesto(TLiteQuery* query, const std::string& idPresupuesto,
                                          const std::string& idCuenta) {
    try {
        const bool hecho =
            EliminarFilaRegistro(*this, query, "PRESUPUESTOS", idPresupuesto, idCuenta, "ERROR al eliminar el presupuesto");
        return hecho ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError("143", e.what(), query, VersionTexto());
        return 0;
    }
}

// A budget covers a category through a row with that id or through a row with '-1', which stands
// for all categories. A failed read gives the same false as a category that is not covered.
bool MainFormPlanning::CategoriaEnFiltroPresupuesto(TLiteQuery* query, const std::string& idPresupuesto,
                                                    const std::string& idCategoria) {
    try {
        LimpiarSQL(query);
        query->SQL.Add(
            "SELECT id_filtr_cat_categoria FROM REL_PRES_FILTR_CATEGORIAS WHERE id_filtr_cat_presupuesto=" +
            TextoSQL(idPresupuesto) + " AND (id_filtr_cat_categoria='-1' OR id_filtr_cat_categoria=" +
            TextoSQL(idCategoria) + ")");
        if (AbrirConsulta(query, 666, true) == FalloSQL) return false;
        // The id is tested as well because an empty idCategoria would match a relation row whose
        // category is empty, and that is no cover.
        return !query->Eof() && !query->Fields(0).AsString().empty();
    } catch (const std::exception& e) {
        GuardarError("151", e.what(), query, VersionTexto());
        return false;
    }
}

// Leaves the query open on the result for LeerFilasPresupuestos to walk. The warning passes
// soloAvisar as true; the summary passes false and takes its row order from the sort here.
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

// Reads from the query's current row to the end, so it needs ConsultarPresupuestos just before it,
// and a second call on the same result gives an empty list. The copies let callers reuse the query
// while they work through the budgets.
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
