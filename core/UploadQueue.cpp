// The upload queue A_SUBIR and the data-changed mark after a user's change.
#include "core/MainFormCore.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

// Answers the new entry's id, or "-1" when a step throws or the commit fails. Both statements run
// on the caller's query, whose connection carries the transaction.
std::string MainFormCore::AnotarASubir(TLiteQuery* query, const std::string& tabla, const std::string& idFila,
                                       const std::string& accion, const std::string& idCuenta) {
    try {
        const std::string id = NuevoId();
        // A row id has at most one entry: the new one replaces any other,
        // both or neither.
        platform::TTransaction cambio(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add("DELETE FROM A_SUBIR WHERE sub_id_subir='" + EscaparComillas(idFila) + "'");
        EjecutarSQL(query, "", true);
        LimpiarSQL(query);
        query->SQL.Add("INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) VALUES('" + id + "','" +
                       EscaparComillas(idCuenta) + "','" + EscaparComillas(tabla) + "','" + EscaparComillas(idFila) +
                       "','" + EscaparComillas(accion) + "')");
        EjecutarSQL(query, "", true);
        // The id was made before anything was written, so it is handed out only once the commit
        // has made its row real.
        return cambio.Commit() ? id : "-1";
    } catch (const std::exception& e) {
        GuardarError("46", e.what(), query, VersionTexto());
        return "-1";
    }
}

// Stores the mark first and looks at the account second; false means that the mark was not stored
// or something threw.
bool MainFormCore::MarcarCopiaPendiente(TLiteQuery* query, const std::string& idCuenta) {
    try {
        RegistroOpcion marca{};
        marca[0] = "ULT_INSERCION";
        marca[1] = "POR_HACER";
        marca[5] = FechaHoraUTC();
        // A mark that could not be stored is a failed change, not a done one.
        if (GuardarOpcion(query, marca, true).empty()) {
            GuardarError("191", "the data-changed mark could not be stored", LiteQueryErrores, VersionTexto());
            CerrarConsulta(query);
            return false;
        }
        // Once the flag is up, later changes skip both the question and the notice, so a run of
        // changes is announced once.
        if (!SyncPendiente) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT compt_tipo_compte FROM COMPTES WHERE _id='" + EscaparComillas(idCuenta) + "'");
            // Only an account of type 1 raises the flag. One that cannot be read, has no row or is
            // of another type leaves it as it was, and the answer is still true because the mark
            // is stored.
            if (AbrirConsulta(query, 666, true).empty() && !query->Eof() && query->Fields(0).AsInteger() == 1) {
                SyncPendiente = true;
                NotificarCambioSync();
            }
        }
        CerrarConsulta(query);
        return true;
    } catch (const std::exception& e) {
        GuardarError("191", e.what(), LiteQueryErrores, VersionTexto());
        return false;
    }
}
