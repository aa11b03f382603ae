// Whether an account has anything waiting to reach the web service.
#include "online/SyncPending.h"

#include "core/QueryHelpers.h"
#include "online/SyncedTables.h"

// Whether the account has anything for step 3: a queue entry or a changed
// row. One statement; each branch stops at its first row, through the
// changed-row indexes of the large tables.
bool HayAlgoQueSubir(platform::TLiteQuery* q, const std::string& cuenta) {
    const std::string c = TextoSQL(cuenta);
    std::string sql = "SELECT EXISTS(SELECT 1 FROM A_SUBIR WHERE id_cuenta=" + c + ")";
    for (std::string_view t : kTablasSincronizadas) {
        const std::string tabla(t);
        sql += " OR EXISTS(SELECT 1 FROM " + tabla + " WHERE " + (tabla == "COMPTES" ? "_id=" : "id_cuenta=") + c +
               " AND sync_mod=0" + (tabla == "FICHEROS" ? " AND file_tipo!=42" : "") + ")";
    }
    // A failed count is no reason to skip the pass.
    return ContarFilas(q, sql) != 0;
}
