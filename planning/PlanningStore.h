// What the budget, objective and shopping-list stores share: the checks of
// the numbers and days an editor hands them, one statement that must not
// fail, and the queued deletions of many rows in a few statements.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/db/LiteQuery.h"
#include "platform/os/DateTime.h"

// Rows written by one multi-row statement.
inline constexpr size_t kFilasPorSentencia = 400;

// "0" or "1".
bool EsMarcaBinaria(const std::string& texto);
// A whole number an INTEGER column holds: digits only, at most 9 of them.
bool EsEnteroSinSigno(const std::string& texto);
// An amount as typed: an unsigned decimal with one decimal comma or point.
bool EsImporteTecleado(const std::string& texto);
// A day text "yyyy-mm-dd" of a real day.
bool EsDiaTexto(const std::string& texto);
// The day of a day or moment text; false when it begins with no real day.
bool LeerDiaTexto(const std::string& texto, platform::TDateTime& dia);
// An amount typed as EsImporteTecleado takes it, as the stores read it.
double ImporteTecleado(const std::string& texto);

// Runs one statement; a refused one throws, so the caller's change fails whole.
void EjecutarCambio(platform::TLiteQuery* query, const std::string& sql, const char* descripcion);
// Queues the deletion of rows of one table, as AnotarASubir does for one row
// (each row id keeps a single entry: the new one), in two statements per
// block of rows rather than two per row. Throws when a statement fails.
void AnotarBorradosASubir(platform::TLiteQuery* query, const std::string& tabla, const std::vector<std::string>& ids,
                          const std::string& idCuenta);
// Filter link rows (the ids a budget or an objective is filtered by), inside
// the caller's transaction; both throw when a statement fails.
// Deletes the rows of `tabla` whose `columnaDueno` is idDueno, queueing each.
void EliminarFilasEnlace(platform::TLiteQuery* query, const std::string& tabla, const std::string& columnaDueno,
                         const std::string& idDueno, const std::string& idCuenta, const char* descripcion);
// Inserts one row per id of the comma list (at most 5000, empty ones
// skipped) through `cabecera` ("INSERT INTO t(_id,owner,id[,id_cuenta],
// sync_mod) VALUES"), with idCuenta in the fourth column when conCuenta.
void InsertarFilasEnlace(platform::TLiteQuery* query, const std::string& cabecera, const std::string& idDueno,
                         const std::string& lista, bool conCuenta, const std::string& idCuenta,
                         const char* descripcion);

// The ids as a quoted list for IN (...).
std::string ListaIdsSQL(const std::vector<std::string>& ids, size_t desde, size_t hasta);

// The condition " AND <columna> IN (...)" over every account that has
// movements, for sums over all accounts: the account index is walked from
// one account to the next (a seek each), so the sums still run on that
// index instead of reading every movement.
std::string CondicionTodasLasCuentas(const std::string& columna);
