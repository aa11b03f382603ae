// Entries leave the upload queue A_SUBIR once the service has them, or when an
// account's queue is emptied as it becomes online.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "online/MainFormOnline.h"

// Deletes the queue entries that match every non-empty argument; an empty one sets no condition,
// so four empty texts clear the whole queue. Gives 1 when the statement ran, even if no entry
// matched, and 0 after a logged failure.
int MainFormOnline::EliminarDeASubir(platform::TLiteQuery* query, const std::string& tabla, const std::string& ids,
                                     const std::string& accion, const std::string& idCuenta) {
    try {
        // The neutral first condition lets each later one start with AND.
        std::string sql = "DELETE FROM A_SUBIR WHERE 1=1";
        if (!tabla.empty()) sql += " AND sub_taula=" + TextoSQL(tabla);
        if (!accion.empty()) sql += " AND sub_accion=" + TextoSQL(accion);
        if (!ids.empty()) {
            // One statement names at most 300 ids; the cap on n keeps the loop inside the vector.
            constexpr int kMaxIds = 300;
            std::vector<std::string> partes(kMaxIds);
            const int n = std::min(Dividir(ids, ",", partes.data(), kMaxIds), kMaxIds);
            sql += " AND sub_id_subir IN (";
            for (int i = 0; i < n; ++i) sql += (i ? "," : "") + TextoSQL(partes[i]);
            sql += ")";
        }
        if (!idCuenta.empty()) sql += " AND id_cuenta=" + TextoSQL(idCuenta);
        LimpiarSQL(query);
        query->SQL.Add(sql);
        EjecutarSQL(query, "", true);
        return 1;
    } catch (const std::exception& e) {
        GuardarError("101", e.what(), LiteQueryErrores, VersionTexto());
        return 0;
    }
}
