// Movements whose payment method row is missing get one replacement method.
#include <vector>

#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/Language.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

void MainFormCategories::RepararFormasDePago(TLiteQuery* query, const std::string& idCuenta) {
    try {
        // All ids first: the same query serves the look-ups and the updates.
        LimpiarSQL(query);
        query->SQL.Add("SELECT DISTINCT mov_id_forma_pago FROM MOVIMENTS WHERE id_cuenta=" + TextoSQL(idCuenta));
        std::vector<std::string> ids;
        if (AbrirConsulta(query, 666, true).empty())
            for (; !query->Eof(); query->Next()) ids.push_back(query->Fields(0).AsString());
        std::string sustituta;
        // The replacement method and every move to it, or none of them.
        platform::TTransaction reparacion(query->Connection);
        for (const auto& id : ids) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT _id FROM FORMA_DE_PAGO WHERE _id=" + TextoSQL(id) + " AND id_cuenta=" +
                           TextoSQL(idCuenta));
            // A look-up that fails proves nothing missing: those movements stay as they are.
            if (!AbrirConsulta(query, 666, true).empty() || !query->Eof()) continue;
            if (sustituta.empty()) {
                RegistroFormaPago r{};
                r[0] = Traducir("GENERAL_Forma_de_pago");
                r[1] = "icono_default";
                r[2] = "0";
                r[3] = "0";
                sustituta = GuardarFormaPago(query, "", idCuenta, r);
                // Without a stored replacement the movements are not moved anywhere.
                if (sustituta.empty()) break;
            }
            LimpiarSQL(query);
            query->SQL.Add("UPDATE MOVIMENTS SET mov_id_forma_pago=" + TextoSQL(sustituta) +
                           ",sync_mod=0 WHERE mov_id_forma_pago=" + TextoSQL(id) + " AND id_cuenta=" +
                           TextoSQL(idCuenta));
            EjecutarSQL(query, "", true);
        }
        reparacion.Commit();
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("265", e.what(), query, VersionTexto());
    }
}
