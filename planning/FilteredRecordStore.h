// What the budget and objective stores share: the link tables that repeat a
// record's account and category filters one id per row, the writing and the
// queued deletion of the record's own row, and saving or deleting a record
// with its link rows and the data-changed mark as one change.
#pragma once
#include <functional>
#include <string>

#include "core/MainFormCore.h"
#include "core/Records.h"
#include "platform/db/LiteQuery.h"

// The two link tables of one kind of record: accounts (_id, owner,
// id_cuenta, sync_mod) and categories (_id, owner, category, id_cuenta,
// sync_mod).
struct TablasFiltro {
    const char* tablaCuentas;
    const char* duenoCuentas;
    const char* tablaCategorias;
    const char* duenoCategorias;
    const char* columnaCategoria;
};

// Both take a filter kind ("CUENTAS", else the categories), run as one
// change of their own (a part of the caller's, when there is one) and
// answer 1 done, 0 not: an empty owner id, or a failure logged under
// `codigo`.
// Deletes the owner's link rows of the kind, queueing each deletion; the
// query is closed after a failure.
int EliminarEnlacesFiltro(MainFormCore& ventana, platform::TLiteQuery* query, const TablasFiltro& tablas,
                          const std::string& tipo, const std::string& idDueno, const std::string& idCuenta,
                          const char* descripcion, const char* codigo);
// One link row per non-empty id of the comma list. An account row names
// the filtered account; a category row the category and the account in use.
int GuardarEnlacesFiltro(MainFormCore& ventana, platform::TLiteQuery* query, const TablasFiltro& tablas,
                         const std::string& tipo, const std::string& idDueno, const std::string& lista,
                         const std::string& idCuenta, const char* codigo);

// Writes a record's row: `sentencia` adds the INSERT (id "") or the UPDATE
// to the query, given the row's id (a new one for an INSERT). Answers that
// id, or "" when a number was refused, the statement failed or it touched
// no single row (a record gone meanwhile).
std::string EscribirFilaRegistro(platform::TLiteQuery* query, const std::string& id,
                                 const std::function<void(const std::string& idFila)>& sentencia,
                                 const char* errorInsertar, const char* errorActualizar);
// Queues the deletion of a record's row and deletes it, both or neither;
// false for an empty id or a refused queue entry (without it the service
// would keep the row). Throws when the deletion fails.
bool EliminarFilaRegistro(MainFormCore& ventana, platform::TLiteQuery* query, const char* tabla,
                          const std::string& id, const std::string& idCuenta, const char* descripcion);

// The store routines of one kind of filtered record, as its part of the
// window declares them.
struct AlmacenFiltrado {
    std::function<std::string(platform::TLiteQuery*, const std::string& id, const Registro20& datos,
                              const std::string& idCuenta)>
        guardar;
    std::function<int(platform::TLiteQuery*, const std::string& tipo, const std::string& id,
                      const std::string& idCuenta)>
        eliminarFiltros;
    std::function<int(platform::TLiteQuery*, const std::string& tipo, const std::string& id, const std::string& lista,
                      const std::string& idCuenta)>
        guardarFiltros;
    std::function<int(platform::TLiteQuery*, const std::string& id, const std::string& idCuenta)> eliminar;
};

// Stores the record (id "" for a new one), replaces its link rows (the old
// ones queued as deleted; every category is the one row "-1") and sets the
// data-changed mark: all or none. True when committed.
bool GuardarConFiltros(MainFormCore& ventana, platform::TLiteQuery* query, const AlmacenFiltrado& almacen,
                       const std::string& id, const Registro20& datos, const std::string& filtroCuentas,
                       const std::string& filtroCat, const std::string& idCuenta);
// Deletes the record's link rows and the record, each queued, and sets the
// data-changed mark: all or none. True when committed.
bool EliminarConFiltros(MainFormCore& ventana, platform::TLiteQuery* query, const AlmacenFiltrado& almacen,
                        const std::string& id, const std::string& idCuenta);
