// The upload queue A_SUBIR seen from the synchronisation: an account's
// changed rows entered as "INSERTAR", the rows of a synchronised table read
// back, and the account's entries counted and read.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "online/SyncedTables.h"
#include "online/Thread_general.h"
#include "platform/db/Transaction.h"

namespace {

// Size of the buffer the id list is split into; ids past the 500th are not selected. The sender's
// runs hold at most 50 entries.
constexpr int kMaxIdsSeleccion = 500;

// Table names reach a statement only from the program's own list.
bool EsTablaSincronizada(const std::string& tabla) {
    // Compares in upper case, so "deudas" matches a listed "DEUDAS". The caller's own spelling
    // still goes into the statement.
    std::string mayus = tabla;
    std::transform(mayus.begin(), mayus.end(), mayus.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::find(kTablasSincronizadas.begin(), kTablasSincronizadas.end(), mayus) != kTablasSincronizadas.end();
}

std::string ListaSQL(const std::vector<std::string>& valores) {
    std::string lista;
    for (const std::string& v : valores) lista += (lista.empty() ? "" : ",") + TextoSQL(v);
    return lista;
}

// The entries' conditions, in the order the queue's readers write them.
std::string CondicionesASubir(const std::string& tabla, const std::string& idEntrada, const std::string& accion,
                              const std::string& cuenta) {
    // An empty argument adds no condition. Each condition starts with " AND", so the text has to
    // follow an existing WHERE, which the callers write as "WHERE 1=1".
    std::string sql;
    if (!tabla.empty()) sql += " AND sub_taula=" + TextoSQL(tabla);
    if (!idEntrada.empty()) sql += " AND _id=" + TextoSQL(idEntrada);
    if (!accion.empty()) sql += " AND sub_accion=" + TextoSQL(accion);
    if (!cuenta.empty()) sql += " AND id_cuenta=" + TextoSQL(cuenta);
    return sql;
}

}  // namespace

// On success the query stays open at its first row and the caller closes it. Failures are logged
// and not passed on: the caller sees only a closed query and has to test Active() before reading.
void Thread_general::SeleccionarFilas(platform::TLiteQuery* query, const std::string& tabla, const std::string& ids,
                                      bool sinFiltroCambio, const std::string& cuenta, bool ordenYLimite) {
    try {
        if (!EsTablaSincronizada(tabla)) throw std::invalid_argument("not a synchronised table: " + tabla);
        LimpiarSQL(query);
        query->SQL.Add("SELECT * FROM " + tabla + " WHERE 1=1");
        // Backup copies never travel.
        if (tabla == "FICHEROS") query->SQL.Add(" AND file_tipo!=42 ");
        // The sender turns this filter off: it reads rows back by id and needs their present
        // values whatever their mark.
        if (!sinFiltroCambio) query->SQL.Add(" AND sync_mod=0");
        if (!ids.empty()) {
            std::vector<std::string> partes(kMaxIdsSeleccion);
            const int n = std::min(Dividir(ids, ",", partes.data(), kMaxIdsSeleccion), kMaxIdsSeleccion);
            // Drops the unused slots. With 3 ids, the other 497 would enter the IN list as empty
            // values.
            partes.resize(static_cast<size_t>(n));
            query->SQL.Add(" AND _id IN (" + ListaSQL(partes) + ")");
        }
        if (!cuenta.empty()) query->SQL.Add(" AND id_cuenta=" + TextoSQL(cuenta));
        // Caps what one pass queues per table, newest movements and debts first. PasoSubida takes
        // a count that reaches LimiteEncolado as a sign of more rows waiting, so the limits here
        // and there must agree.
        if (ordenYLimite) {
            if (tabla == "MOVIMENTS" || tabla == "moviments")
                query->SQL.Add(" ORDER BY mov_fecha DESC LIMIT 0,300");
            else if (tabla == "DEUDAS" || tabla == "deudas")
                query->SQL.Add(" ORDER BY de_fecha DESC LIMIT 0,200");
            else
                query->SQL.Add(" LIMIT 0,100");
        }
        if (AbrirConsulta(query) != "") throw std::runtime_error("the rows of " + tabla + " could not be read");
    } catch (const std::exception& e) {
        // The query is closed before and after the logging, which is handed the same query, so
        // callers get it closed in either case.
        CerrarConsulta(query);
        GuardarError("SERV_09", e.what(), query, MainForm->VersionTexto());
        CerrarConsulta(query);
    }
}

// Returns how many rows were queued, with 0 for a failure as well as for nothing to queue. The
// rows keep sync_mod=0 here; their mark changes only once the service has accepted them. With
// `todas`, unchanged rows are queued too.
int Thread_general::EncolarPendientes(const std::string& tabla, const std::string& cuenta, bool todas) {
    platform::TLiteQuery* q = LiteQueryThread;
    try {
        // The account's own row is found by its _id, so the account goes in as the id list and the
        // account filter stays empty.
        if (tabla == "COMPTES" || tabla == "comptes")
            SeleccionarFilas(q, tabla, cuenta, todas, "", true);
        else
            SeleccionarFilas(q, tabla, "", todas, cuenta, true);
        // The ids are collected and the query closed first, because the same query object then
        // runs the delete and the insert.
        std::vector<std::string> ids;
        if (q->Active()) {
            const auto campo = q->FindField("_id");
            for (; campo && !q->Eof(); q->Next()) {
                std::string id = campo->AsString();
                if (!id.empty()) ids.push_back(std::move(id));
            }
        }
        CerrarConsulta(q);
        if (ids.empty()) return 0;

        // Two statements for the whole table: a row id keeps one entry, the new one.
        platform::TTransaction cambio(q->Connection);
        LimpiarSQL(q);
        // Matches on the row id alone, whatever table or action the old entry had.
        q->SQL.Add("DELETE FROM A_SUBIR WHERE sub_id_subir IN (" + ListaSQL(ids) + ")");
        EjecutarSQL(q);
        std::string valores;
        // The middle part shared by all tuples. Rows a and b of DEUDAS in account 7 give (new
        // id,7,DEUDAS,a,INSERTAR),(new id,7,DEUDAS,b,INSERTAR), in the column order of the insert
        // below.
        const std::string comun = "," + TextoSQL(cuenta) + "," + TextoSQL(tabla) + ",";
        for (const std::string& id : ids)
            valores += (valores.empty() ? "(" : ",(") + TextoSQL(NuevoId()) + comun + TextoSQL(id) + ",'INSERTAR')";
        LimpiarSQL(q);
        q->SQL.Add("INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) VALUES" + valores);
        EjecutarSQL(q);
        // A failed commit ends in the handler, so the caller gets 0 and not the number of ids
        // collected.
        if (!cambio.Commit()) throw std::runtime_error("the queue entries of " + tabla + " were not stored");
        return static_cast<int>(ids.size());
    } catch (const std::exception& e) {
        CerrarConsulta(q);
        GuardarError("SERV_33", e.what(), q, MainForm->VersionTexto());
        return 0;
    }
}

// A failed count also returns 0. SubirCambios uses the number only for the progress maximum and
// decides what to send from SeleccionarASubir.
int Thread_general::ContarASubir(platform::TLiteQuery* query, const std::string& tabla, const std::string& idEntrada,
                                 const std::string& accion, const std::string& cuenta) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT COUNT(_id) FROM A_SUBIR WHERE 1=1" + CondicionesASubir(tabla, idEntrada, accion, cuenta));
        if (AbrirConsulta(query) != "") throw std::runtime_error("the upload queue could not be counted");
        const int n = query->Eof() ? 0 : query->Fields(0).AsInteger();
        CerrarConsulta(query);
        return n;
    } catch (const std::exception& e) {
        CerrarConsulta(query);
        GuardarError("SERV_15", e.what(), query, MainForm->VersionTexto());
        return 0;
    }
}

// Leaves the query open for the caller to read and close; after a failure it is logged and closed,
// so Active() tells the two apart.
void Thread_general::SeleccionarASubir(platform::TLiteQuery* query, const std::string& tabla,
                                       const std::string& idEntrada, const std::string& accion, bool ordenar,
                                       const std::string& cuenta, bool limitar) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT * FROM A_SUBIR WHERE 1=1" + CondicionesASubir(tabla, idEntrada, accion, cuenta));
        // SubirCambios reads neighbouring entries with the same table and action as one group, so
        // this order keeps its row selections few.
        if (ordenar) query->SQL.Add(" ORDER BY sub_taula,sub_accion");
        // PasoSubida sets the limit because it only checks whether an entry is left; SubirCambios
        // reads the whole queue without it.
        if (limitar) query->SQL.Add(" LIMIT 0,75");
        if (AbrirConsulta(query) != "") throw std::runtime_error("the upload queue could not be read");
    } catch (const std::exception& e) {
        CerrarConsulta(query);
        GuardarError("SERV_15", e.what(), query, MainForm->VersionTexto());
        CerrarConsulta(query);
    }
}
