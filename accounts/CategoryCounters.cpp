// The usage counter of each category: its movements of the last 61 days.
#include <utility>
#include <vector>

#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/os/Clock.h"

using platform::TLiteQuery;

void MainFormCategories::ActualizarContadoresCategorias(TLiteQuery* query, const std::string& idCuenta) {
    try {
        const platform::TDateTime ahora = platform::Now();
        const std::string desde = FechaSQL("SIN_HORA", ahora - 60);
        const std::string hasta = FechaSQL("FINAL", ahora);
        // A local figure: sync_mod is left as it is. One commit for all.
        platform::TTransaction recuento(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add("UPDATE CATEGORIES SET counter_sels=0 WHERE id_cuenta=" + TextoSQL(idCuenta));
        EjecutarSQL(query, "", true);
        // Day columns may hold moment texts: the last day compares its day part only.
        LimpiarSQL(query);
        query->SQL.Add("SELECT mov_categoria,COUNT(_id) FROM MOVIMENTS WHERE id_cuenta=" + TextoSQL(idCuenta) +
                       " AND mov_fecha>=" + TextoSQL(desde) + " AND substr(mov_fecha,1,10)<=" + TextoSQL(hasta));
        query->SQL.Add(" GROUP BY mov_categoria");
        std::vector<std::pair<std::string, std::string>> cuentas;
        if (AbrirConsulta(query, 666, true).empty())
            for (; !query->Eof(); query->Next())
                cuentas.emplace_back(query->Fields(0).AsString(), query->Fields(1).AsString());
        for (const auto& [categoria, total] : cuentas) {
            if (categoria.empty() || total.empty()) continue;
            LimpiarSQL(query);
            query->SQL.Add("UPDATE CATEGORIES SET counter_sels=" + NumeroSQL(total) + " WHERE id_cuenta=" +
                           TextoSQL(idCuenta) + " AND _id=" + TextoSQL(categoria));
            EjecutarSQL(query, "", true);
        }
        recuento.Commit();
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("47", e.what(), LiteQueryErrores, VersionTexto());
    }
}
