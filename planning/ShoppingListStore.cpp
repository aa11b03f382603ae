// The shopping-list store: a LISTA_COMPRAS row written, a list deleted with
// its items (each deletion queued for the service), and the selection of an
// account's items with their category icons on which the pages build.
#include <exception>
#include <stdexcept>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "planning/MainFormShopping.h"
#include "planning/PlanningStore.h"
#include "platform/db/Transaction.h"

using namespace platform;

// Writes and deletes shopping lists in the database and opens the item query that a page then
// reads. Each public step works on a query passed in by the caller, reuses its SQL text and
// reports failure through its log entry and, except for the item selection, through its result.
// Saving runs one statement and leaves the transaction to the caller, while deleting opens a
// transaction of its own around the item rows, the list row and their queue entries. The cast
// reaches the main window's helpers and gives null when the object is not one.
TMainForm* MainFormShopping::Ventana() { return dynamic_cast<TMainForm*>(this); }

// An empty id inserts a row under a new id, any other id updates that row. The result is the id of
// the stored row, or "" on failure, so a caller tests for empty and need not know which case ran.
std::string MainFormShopping::GuardarListaCompras(TLiteQuery* query, const std::string& id,
                                                  const RegistroListaCompras& datos, const std::string& idCuenta) {
    try {
        // No date is NULL, on insert and on update alike.
        const std::string fecha = datos[kListaFecha].empty() ? "NULL" : TextoSQL(datos[kListaFecha]);
        const std::string idFila = id.empty() ? NuevoId() : id;
        LimpiarSQL(query);
        try {
            if (id.empty()) {
                query->SQL.Add(
                    "INSERT INTO LISTA_COMPRAS(_id,id_cuenta,lista_nombre,lista_prioridad,lista_icono,lista_notas,"
                    "lista_posicio,lista_fecha,sync_mod) VALUES(");
                query->SQL.Add(TextoSQL(idFila) + "," + TextoSQL(idCuenta) + "," + TextoSQL(datos[kListaNombre]) + "," +
                               NumeroSQL(datos[kListaPrioridad]) + "," + TextoSQL(datos[kListaIcono]) + "," +
                               TextoSQL(datos[kListaNotas]) + "," + NumeroSQL(datos[kListaPosicio]) + "," + fecha +
                               ",0)");
            } else {
                // Every column is written again; the account stays.
                query->SQL.Add("UPDATE LISTA_COMPRAS SET lista_nombre=" + TextoSQL(datos[kListaNombre]) +
                               ",lista_prioridad=" + NumeroSQL(datos[kListaPrioridad]) +
                               ",lista_icono=" + TextoSQL(datos[kListaIcono]) +
                               ",lista_notas=" + TextoSQL(datos[kListaNotas]) +
                               ",lista_posicio=" + NumeroSQL(datos[kListaPosicio]) + ",lista_fecha=" + fecha +
                               ",sync_mod=0 WHERE _id=" + TextoSQL(id));
            }
        } catch (const ENumeroNoValido& e) {
            FalloNumeroSQL(query, e);
            return "";
        }
        // An UPDATE whose id matches no row runs without an SQL error but affects 0 rows, so the
        // count is what tells a stored list from a vanished one. It is read before the query is
        // closed.
        const bool escrita = EjecutarSQL(query, "ERROR al guardar la lista de compras", true) != FalloSQL &&
                             query->RowsAffected() == 1;
        CerrarConsulta(query);
        return escrita ? idFila : "";
    } catch (const std::exception& e) {
        GuardarError("232", e.what(), query, VersionTexto());
        return "";
    }
}

// Returns true only after its own commit. An error on the way throws to the catch, and by then the
// transaction object, local to the try block, has already been destroyed without a commit.
bool MainFormShopping::EliminarListaCompras(TLiteQuery* query, const std::string& idLista,
                                            const std::string& idCuenta) {
    try {
        if (idLista.empty()) return false;
        TTransaction borrado(query->Connection);
        // Shared by the SELECT and the DELETE, so the ids queued for the service are those of the
        // rows removed.
        const std::string lista = " WHERE lista_id=" + TextoSQL(idLista) + " AND id_cuenta=" + TextoSQL(idCuenta);
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id FROM LISTA_VALORES" + lista + " ORDER BY lista_val_posicio");
        if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the list's items cannot be read");
        // Every id first: the queue reuses the query.
        std::vector<std::string> items;
        for (; !query->Eof(); query->Next()) items.push_back(query->Fields(0).AsString());
        // The items and their entries first, then the list and its own.
        EjecutarCambio(query, "DELETE FROM LISTA_VALORES" + lista, "ERROR al eliminar los valores de la lista");
        AnotarBorradosASubir(query, "LISTA_VALORES", items, idCuenta);
        EjecutarCambio(query,
                       "DELETE FROM LISTA_COMPRAS WHERE _id=" + TextoSQL(idLista) + " AND id_cuenta=" +
                           TextoSQL(idCuenta),
                       "ERROR al eliminar la lista de compras");
        // Zero rows means the id is unknown or belongs to another account; throwing here gives up
        // the item deletions above as well. The count must be read before the next call puts
        // another statement in the query.
        if (query->RowsAffected() != 1) throw std::runtime_error("the list is not one of the account's");
        if (AnotarASubir(query, "LISTA_COMPRAS", idLista, "ELIMINAR", idCuenta) == "-1")
            throw std::runtime_error("the list's deletion cannot be queued");
        CerrarConsulta(query);
        return borrado.Commit();
    } catch (const std::exception& e) {
        GuardarError("236", e.what(), LiteQueryErrores, VersionTexto());
        CerrarConsulta(query);
        return false;
    }
}

// Leaves the query open on the result for the caller to read. An empty idLista selects items from
// every list of the account, and an empty ids adds no filter by item. The join drops items whose
// category row no longer exists.
void MainFormShopping::ConsultarValoresLista(TLiteQuery* query, const std::string& idCuenta,
                                             const std::string& idLista, const std::string& ids) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT v.*,c.icono_cat FROM LISTA_VALORES v,CATEGORIES c WHERE v.id_cuenta=" +
                       TextoSQL(idCuenta) + " AND v.lista_val_categoria=c._id");
        if (!ids.empty())
            if (TMainForm* v = Ventana()) query->SQL.Add(v->FiltroSQL(ids, "v._id"));
        if (!idLista.empty()) query->SQL.Add(" AND v.lista_id=" + TextoSQL(idLista));
        // Items sharing a position fall back to name order.
        query->SQL.Add(" ORDER BY v.lista_val_posicio,v.lista_val_nombre");
        AbrirConsulta(query, 666, true);
    } catch (const std::exception& e) {
        GuardarError("235", e.what(), query, VersionTexto());
    }
}
