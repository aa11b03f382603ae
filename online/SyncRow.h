// One row object of an upload (`FilaSync`): its table and action, the
// columns sent with their wire types, and each column's value as the service
// reads it.
#pragma once
#include <string>
#include <vector>

#include "platform/db/LiteQuery.h"
#include "platform/os/StringList.h"

// The columns of a row set that travel: every one but `sync_mod`, in the
// table's order, with its wire type.
struct ColumnasSync {
    std::vector<int> indices;
    std::vector<std::string> nombres;
    std::vector<std::string> tipos;
};
ColumnasSync ColumnasDeFilas(const platform::TLiteQuery& filas);

// A value by its wire type: "FECHA" a moment text (an empty date the zero
// day, 1899-12-30 00:00:00), "INT" the text with the locale's decimal
// separator ("0" when empty), "CADENA" the text.
std::string ValorSync(const platform::TField& campo, const std::string& tipo);

// Appends the object of the query's current row under `objeto`: "TAULA",
// "ACCION", "CANT_COLS", "COLUMNAS_TIPO", "COLUMNAS", then one key per column.
void FilaSync(int objeto, const std::string& tabla, const std::string& accion, const ColumnasSync& columnas,
              const platform::TLiteQuery& filas, platform::TStringList& claves, platform::TStringList& valores);

// The values the current row would be sent with, in one text: what the
// service got, to tell whether the row changed since.
std::string FirmaFila(const ColumnasSync& columnas, const platform::TLiteQuery& filas);
