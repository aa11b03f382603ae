// The due repetitions and the due templates of one repetition.
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "online/MainFormJobs.h"
#include "platform/os/Clock.h"

// Builds the SQL for what has fallen due, picks the tables by `tipo` and leaves the query open on
// the rows for the caller to walk. An empty `tipo` or "TODAS" lists repetitions alone and ignores
// `idRepeticion`; the other two kinds join them to the debts or movements whose done flag is still
// 0, ordered by date. Errors are logged and nothing is returned, so the caller learns of them only
// through the state of the query.
void MainFormJobs::AbrirRepeticionesPendientes(platform::TLiteQuery* query, const std::string& idRepeticion,
                                               const std::string& tipo) {
    try {
        // The job stores next dates as moments ("YYYY-MM-DD 00:00:00"): a
        // bound before tomorrow takes today's in, in either form.
        const std::string vence = HastaDiaSQL("r.rep_proxima_rep", platform::Today());
        // An empty id adds no condition, so the joins then cover all the due repetitions.
        const std::string soloEsta = idRepeticion.empty() ? std::string() : " AND r._id=" + TextoSQL(idRepeticion);
        LimpiarSQL(query);
        if (tipo.empty() || tipo == "TODAS") {
            query->SQL.Add("SELECT r.* FROM REPETICIONES r WHERE " + vence);
        } else if (tipo == "1" || tipo == "DEUDAS") {
            // The three `r` columns come first in both joins, so the template's own columns start
            // at index 3.
            query->SQL.Add("SELECT r.rep_proxima_rep,r.rep_valor,r.rep_periodo,d.*");
            query->SQL.Add(" FROM REPETICIONES r CROSS JOIN DEUDAS d");
            query->SQL.Add(" WHERE " + vence + " AND r._id=d.de_id_repeticion ");
            query->SQL.Add("AND d.de_repeticion_hecha=0 AND r.rep_tipo=1" + soloEsta);
            query->SQL.Add(" ORDER BY d.de_fecha");
        } else if (tipo == "0" || tipo == "MOVIMENTS") {
            query->SQL.Add("SELECT r.rep_proxima_rep,r.rep_valor,r.rep_periodo,m.*");
            query->SQL.Add(" FROM REPETICIONES r CROSS JOIN MOVIMENTS m");
            query->SQL.Add(" WHERE " + vence + " AND r._id=m.mov_id_repeticion");
            query->SQL.Add(" AND m.mov_repeticion_hecha=0" + soloEsta);
            query->SQL.Add(" ORDER BY m.mov_fecha");
        } else {
            // An unknown `tipo` opens nothing.
            return;
        }
        if (AbrirConsulta(query, 666, true) == FalloSQL) {
            // Copied before the query is closed, so the log can still quote it.
            const std::string sentencia = query->SQL.Text();
            CerrarConsulta(query);
            GuardarError("68", "the due repetitions could not be read: " + sentencia, query, VersionTexto());
        }
    } catch (const std::exception& e) {
        GuardarError("68", e.what(), query, VersionTexto());
    }
}
