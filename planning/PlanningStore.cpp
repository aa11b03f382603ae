// The checks and statement helpers the planning stores share.
#include "planning/PlanningStore.h"

#include <algorithm>
#include <stdexcept>

#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "platform/db/FloatText.h"

using namespace platform;

// Holds the text checks and the SQL steps that the planning stores build on. The checks answer yes
// or no on the text as typed, and the readers use them first so that conversion works on text of a
// known shape. The SQL helpers run through one query object, which each statement overwrites, and
// report failure by throwing, so callers need a catch. Rows that will be deleted are first noted
// in A_SUBIR, and long lists are split into statements of at most kFilasPorSentencia rows.
bool EsMarcaBinaria(const std::string& texto) { return texto == "0" || texto == "1"; }

// Nine digits at most, so the largest value, 999999999, fits a 32-bit int.
bool EsEnteroSinSigno(const std::string& texto) {
    return !texto.empty() && texto.size() <= 9 && texto.find_first_not_of("0123456789") == std::string::npos;
}

bool EsImporteTecleado(const std::string& texto) {
    const std::string punto = ComaAPunto(texto);
    return !punto.empty() && punto[0] != '-' && EsDecimalSQL(punto);
}

bool EsDiaTexto(const std::string& texto) {
    if (texto.size() != 10 || texto[4] != '-' || texto[7] != '-') return false;
    // Checking the digits first means std::stoi cannot throw below. "2023-02-30" has the right
    // shape and is refused only by IsValidDate.
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (texto[i] < '0' || texto[i] > '9') return false;
    return IsValidDate(std::stoi(texto.substr(0, 4)), std::stoi(texto.substr(5, 2)), std::stoi(texto.substr(8, 2)));
}

// Reads the first ten characters and ignores the rest, so "2024-03-05 10:20" gives 5 March 2024.
// On false, dia is left untouched.
bool LeerDiaTexto(const std::string& texto, TDateTime& dia) {
    if (texto.size() < 10 || !EsDiaTexto(texto.substr(0, 10))) return false;
    dia = EncodeDate(std::stoi(texto.substr(0, 4)), std::stoi(texto.substr(5, 2)), std::stoi(texto.substr(8, 2)));
    return true;
}

// Text that is not a valid amount gives 0, the same as a typed zero; a caller that must tell them
// apart has to ask EsImporteTecleado.
double ImporteTecleado(const std::string& texto) {
    double valor = 0;
    return EsImporteTecleado(texto) && TextToFloat(ComaAPunto(texto), ".", valor) ? valor : 0;
}

void EjecutarCambio(TLiteQuery* query, const std::string& sql, const char* descripcion) {
    LimpiarSQL(query);
    query->SQL.Add(sql);
    if (EjecutarSQL(query, descripcion, true) == FalloSQL) throw std::runtime_error(descripcion);
}

// Covers desde up to but not including hasta. An empty range gives an empty text.
std::string ListaIdsSQL(const std::vector<std::string>& ids, size_t desde, size_t hasta) {
    std::string lista;
    for (size_t i = desde; i < hasta; ++i) lista += (i > desde ? "," : "") + TextoSQL(ids[i]);
    return lista;
}

void AnotarBorradosASubir(TLiteQuery* query, const std::string& tabla, const std::vector<std::string>& ids,
                          const std::string& idCuenta) {
    // With kFilasPorSentencia + 1 ids the loop runs twice, the second time for a single id; with
    // no ids it runs no statement.
    for (size_t desde = 0; desde < ids.size(); desde += kFilasPorSentencia) {
        const size_t hasta = std::min(ids.size(), desde + kFilasPorSentencia);
        std::string valores;
        for (size_t i = desde; i < hasta; ++i)
            valores += std::string(i > desde ? "," : "") + "(" + TextoSQL(NuevoId()) + "," + TextoSQL(idCuenta) + "," +
                       TextoSQL(tabla) + "," + TextoSQL(ids[i]) + ",'ELIMINAR')";
        // Earlier entries for these ids go first, so the deletion added next is the one left in
        // the queue.
        EjecutarCambio(query, "DELETE FROM A_SUBIR WHERE sub_id_subir IN (" + ListaIdsSQL(ids, desde, hasta) + ")",
                       "ERROR al anotar a A_SUBIR");
        EjecutarCambio(query, "INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) VALUES" + valores,
                       "ERROR al anotar a A_SUBIR");
    }
}

void EliminarFilasEnlace(TLiteQuery* query, const std::string& tabla, const std::string& columnaDueno,
                         const std::string& idDueno, const std::string& idCuenta, const char* descripcion) {
    LimpiarSQL(query);
    query->SQL.Add("SELECT _id FROM " + tabla + " WHERE " + columnaDueno + "=" + TextoSQL(idDueno));
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the link rows cannot be read");
    // Every id first: the queue reuses the query.
    std::vector<std::string> ids;
    for (; !query->Eof(); query->Next()) ids.push_back(query->Fields(0).AsString());
    // Queued before the rows are deleted: if the queue fails, the exception leaves the link rows
    // in place instead of losing them unannounced.
    AnotarBorradosASubir(query, tabla, ids, idCuenta);
    EjecutarCambio(query, "DELETE FROM " + tabla + " WHERE " + columnaDueno + "=" + TextoSQL(idDueno), descripcion);
    CerrarConsulta(query);
}

// cabecera must end where the row values begin, and its columns must match each row: new id,
// owner, item, the account only if conCuenta is set, then 0.
void InsertarFilasEnlace(TLiteQuery* query, const std::string& cabecera, const std::string& idDueno,
                         const std::string& lista, bool conCuenta, const std::string& idCuenta,
                         const char* descripcion) {
    // Lists longer than the filter dialog ever makes are cut.
    constexpr int kMaxIds = 5000;
    std::vector<std::string> partes(kMaxIds);
    // The limit is applied to the count as well, which keeps the loop below inside partes.
    const int total = std::min(Dividir(lista, ",", partes.data(), kMaxIds), kMaxIds);
    std::vector<std::string> items;
    // Empty pieces are dropped, so "a,,b" gives two rows and an empty list none; repeated ids are
    // kept.
    for (int i = 0; i < total; ++i)
        if (!partes[static_cast<size_t>(i)].empty()) items.push_back(partes[static_cast<size_t>(i)]);
    for (size_t desde = 0; desde < items.size(); desde += kFilasPorSentencia) {
        const size_t hasta = std::min(items.size(), desde + kFilasPorSentencia);
        std::string valores;
        for (size_t i = desde; i < hasta; ++i) {
            valores += std::string(i > desde ? "," : "") + "(" + TextoSQL(NuevoId()) + "," + TextoSQL(idDueno) + "," +
                       TextoSQL(items[i]);
            if (conCuenta) valores += "," + TextoSQL(idCuenta);
            valores += ",0)";
        }
        EjecutarCambio(query, cabecera + valores, descripcion);
    }
}

// Starts with AND, so it must follow an existing condition. The recursion steps from each account
// to the next larger one: movements of accounts 1, 1, 2 and 5 give 1, 2, 5 and a closing NULL,
// which stops it. With an index on id_cuenta each step can be a lookup instead of a full scan. The
// NULL matches nothing under IN, but under NOT IN it would exclude every row.
std::string CondicionTodasLasCuentas(const std::string& columna) {
    return " AND " + columna +
           " IN (WITH RECURSIVE cu(id) AS (SELECT MIN(id_cuenta) FROM MOVIMENTS UNION ALL "
           "SELECT (SELECT MIN(id_cuenta) FROM MOVIMENTS WHERE id_cuenta>cu.id) FROM cu WHERE cu.id IS NOT NULL) "
           "SELECT id FROM cu)";
}
