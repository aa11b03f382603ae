// The store routines the budgets and the objectives share: link tables,
// the record's row, and the save and delete of a record as one change.
#include "planning/FilteredRecordStore.h"

#include <exception>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "planning/PlanningStore.h"
#include "platform/db/Transaction.h"

using namespace platform;

// Stores and deletes a filtered record together with its link rows. GuardarConFiltros and
// EliminarConFiltros open the outer transaction and run the callbacks of AlmacenFiltrado in a
// fixed order, stopping at the first that fails. The smaller routines open a transaction of their
// own, which becomes a part of the caller's when there is one. Work counts only once Commit
// succeeds, so a return before it gives the change up.
int EliminarEnlacesFiltro(MainFormCore& ventana, TLiteQuery* query, const TablasFiltro& tablas,
                          const std::string& tipo, const std::string& idDueno, const std::string& idCuenta,
                          const char* descripcion, const char* codigo) {
    try {
        if (idDueno.empty()) return 0;
        const bool cuentas = tipo == "CUENTAS";
        // Declared inside the try, so a throw destroys it uncommitted before the handler logs the
        // error and closes the query.
        TTransaction cambio(query->Connection);
        EliminarFilasEnlace(query, cuentas ? tablas.tablaCuentas : tablas.tablaCategorias,
                            cuentas ? tablas.duenoCuentas : tablas.duenoCategorias, idDueno, idCuenta, descripcion);
        return cambio.Commit() ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError(codigo, e.what(), query, ventana.VersionTexto());
        CerrarConsulta(query);
        return 0;
    }
}

// Adds link rows without removing the old ones, so a caller replacing a filter runs the deletion
// first. An empty list adds no row and is still a success.
int GuardarEnlacesFiltro(MainFormCore& ventana, TLiteQuery* query, const TablasFiltro& tablas,
                         const std::string& tipo, const std::string& idDueno, const std::string& lista,
                         const std::string& idCuenta, const char* codigo) {
    try {
        if (idDueno.empty()) return 0;
        const bool cuentas = tipo == "CUENTAS";
        const std::string tabla = cuentas ? tablas.tablaCuentas : tablas.tablaCategorias;
        const std::string columnas = cuentas ? std::string("(_id,") + tablas.duenoCuentas + ",id_cuenta,sync_mod)"
                                             : std::string("(_id,") + tablas.duenoCategorias + "," +
                                                   tablas.columnaCategoria + ",id_cuenta,sync_mod)";
        const std::string descripcion = "ERROR al insertar a " + tabla;
        TTransaction cambio(query->Connection);
        // `!cuentas` has to agree with the column list built above: category rows have five
        // columns, the category among them, and account rows four.
        InsertarFilasEnlace(query, "INSERT INTO " + tabla + columnas + " VALUES", idDueno, lista, !cuentas, idCuenta,
                            descripcion.c_str());
        return cambio.Commit() ? 1 : 0;
    } catch (const std::exception& e) {
        GuardarError(codigo, e.what(), query, ventana.VersionTexto());
        return 0;
    }
}

// Settles the id first, lets `sentencia` put its statement into the cleared query, and then runs
// it. A number refused by `sentencia` is caught here before anything is run; other exceptions pass
// to the caller.
std::string EscribirFilaRegistro(TLiteQuery* query, const std::string& id,
                                 const std::function<void(const std::string& idFila)>& sentencia,
                                 const char* errorInsertar, const char* errorActualizar) {
    LimpiarSQL(query);
    std::string idFila = id;
    try {
        if (id.empty()) idFila = NuevoId();
        sentencia(idFila);
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return "";
    }
    // An UPDATE whose WHERE finds no row succeeds in SQL with 0 rows affected, hence the count
    // test. The error text is chosen by `id`, since `idFila` is filled for new records too.
    if (EjecutarSQL(query, id.empty() ? errorInsertar : errorActualizar, true) == FalloSQL ||
        query->RowsAffected() != 1)
        return "";
    return idFila;
}

bool EliminarFilaRegistro(MainFormCore& ventana, TLiteQuery* query, const char* tabla, const std::string& id,
                          const std::string& idCuenta, const char* descripcion) {
    if (id.empty()) return false;
    TTransaction cambio(query->Connection);
    // Queued before the DELETE and within the same transaction: a refusal, "-1", leaves with
    // nothing committed and the row still there.
    if (ventana.AnotarASubir(query, tabla, id, "ELIMINAR", idCuenta) == "-1") return false;
    EjecutarCambio(query, std::string("DELETE FROM ") + tabla + " WHERE _id=" + TextoSQL(id), descripcion);
    return cambio.Commit();
}

bool GuardarConFiltros(MainFormCore& ventana, TLiteQuery* query, const AlmacenFiltrado& almacen,
                       const std::string& id, const Registro20& datos, const std::string& filtroCuentas,
                       const std::string& filtroCat, const std::string& idCuenta) {
    TTransaction cambio(query->Connection);
    // The record goes first because a new one has no id until it is stored, and the link rows
    // below need that id as their owner.
    const std::string idGuardado = almacen.guardar(query, id, datos, idCuenta);
    // The two filters store "all" differently: no category filter becomes one row with the id -1,
    // while an empty account filter is passed as it is and gives no rows. A list such as 4,7 goes
    // through unchanged.
    const std::string categorias = filtroCat.empty() ? "-1" : filtroCat;
    // The order matters: old links are removed before the new ones are added, or the new ones
    // would be deleted as well. The && chain stops at the first failure, and Commit is then not
    // reached.
    const bool bien = !idGuardado.empty() && almacen.eliminarFiltros(query, "CUENTAS", idGuardado, idCuenta) == 1 &&
                      almacen.eliminarFiltros(query, "CATEGORIAS", idGuardado, idCuenta) == 1 &&
                      almacen.guardarFiltros(query, "CUENTAS", idGuardado, filtroCuentas, idCuenta) == 1 &&
                      almacen.guardarFiltros(query, "CATEGORIAS", idGuardado, categorias, idCuenta) == 1 &&
                      ventana.MarcarCopiaPendiente(query, idCuenta);
    return bien && cambio.Commit();
}

bool EliminarConFiltros(MainFormCore& ventana, TLiteQuery* query, const AlmacenFiltrado& almacen,
                        const std::string& id, const std::string& idCuenta) {
    TTransaction borrado(query->Connection);
    // The links go before the record that owns them, and the mark comes last, once there is a
    // change to mark.
    const bool bien = almacen.eliminarFiltros(query, "CUENTAS", id, idCuenta) == 1 &&
                      almacen.eliminarFiltros(query, "CATEGORIAS", id, idCuenta) == 1 &&
                      almacen.eliminar(query, id, idCuenta) == 1 && ventana.MarcarCopiaPendiente(query, idCuenta);
    return bien && borrado.Commit();
}
