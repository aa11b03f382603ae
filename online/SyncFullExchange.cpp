// The full-exchange mark of the online accounts, an OPCIONS row per account.
#include "online/SyncFullExchange.h"

#include <string_view>

#include "core/QueryHelpers.h"
#include "online/SyncedTables.h"
#include "platform/db/LiteQuery.h"

namespace {

constexpr const char* kTipo = "SYNC_INTERCAMBIO_COMPLETO";
constexpr const char* kCuentasOnline = "(SELECT _id FROM COMPTES WHERE compt_tipo_compte=1)";

bool Ejecutar(platform::TLiteQuery* q, const std::string& sql) {
    LimpiarSQL(q);
    q->SQL.Add(sql);
    return EjecutarSQL(q, "", true) != FalloSQL;
}

}  // namespace

// A false return can leave earlier tables already reset, so the caller has to roll its transaction
// back.
bool PrepararIntercambioCompleto(platform::TLiteQuery* q) {
    for (std::string_view t : kTablasSincronizadas) {
        const std::string tabla(t);
        // A COMPTES row is the account itself, so its own type decides; rows of the other tables
        // are found through the account they belong to.
        const std::string donde = tabla == "COMPTES" ? "compt_tipo_compte=1" : std::string("id_cuenta IN ") + kCuentasOnline;
        if (!Ejecutar(q, "UPDATE " + tabla + " SET sync_mod=0 WHERE " + donde)) return false;
    }
    // The old marks go first, so a repeated call leaves one mark per online account, not two. Each
    // selected account gets its own random id of 32 hex digits.
    return Ejecutar(q, std::string("DELETE FROM OPCIONS WHERE op_tipus='") + kTipo + "'") &&
           Ejecutar(q, std::string("INSERT INTO OPCIONS(_id,op_tipus,id_cuenta) SELECT lower(hex(randomblob(16))),'") +
                           kTipo + "',_id FROM COMPTES WHERE compt_tipo_compte=1");
}

bool IntercambioCompletoPendiente(platform::TLiteQuery* q, const std::string& cuenta) {
    return ContarFilas(q, std::string("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='") + kTipo +
                              "' AND id_cuenta=" + TextoSQL(cuenta)) > 0;
}

void TerminarIntercambioCompleto(platform::TLiteQuery* q, const std::string& cuenta) {
    // If this delete fails, the mark stays and the account's next synchronisation is a full
    // exchange again.
    Ejecutar(q, std::string("DELETE FROM OPCIONS WHERE op_tipus='") + kTipo + "' AND id_cuenta=" + TextoSQL(cuenta));
}
