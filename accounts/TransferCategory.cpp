// Each account's reserved transfer category and transfer payment method,
// which the transfers between accounts use; made once, left as they are.
#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/Language.h"

using platform::TLiteQuery;

// Looks for one id, the transfer prefix plus the account's id, first in CATEGORIES and then in
// FORMA_DE_PAGO, and asks for a new row where it is absent. A failed read throws instead of
// passing for an absent row; the handler logs it and the remaining steps are not run.
void MainFormCategories::AsegurarCategoriaTransferencia(TLiteQuery* query, const std::string& idCuenta) {
    try {
        const std::string id = PrefijoTransferencia + idCuenta;
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id FROM CATEGORIES WHERE _id=" + TextoSQL(id));
        if (AbrirConsulta(query, 666, true) != "") throw std::runtime_error("CATEGORIES could not be read");
        if (query->Eof()) {
            // Removed (baja 1), so no category picker offers it.
            RegistroCategoria r{};
            r[0] = Traducir("CATEGORIES_Transferencia");
            r[1] = "icono_transferencia";
            r[2] = "0";
            r[3] = "0";
            r[15] = "1";
            r[19] = id;
            GuardarCategoria(query, "", r, idCuenta);
        }
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id FROM FORMA_DE_PAGO WHERE _id=" + TextoSQL(id));
        if (AbrirConsulta(query, 666, true) != "") throw std::runtime_error("FORMA_DE_PAGO could not be read");
        const bool falta = query->Eof();
        CerrarConsulta(query);
        if (falta) {
            RegistroFormaPago r{};
            r[0] = Traducir("CATEGORIES_Transferencia");
            r[1] = "icono_transferencia";
            // Slot 2 becomes fp_baja and slot 3 fp_defecto: 1 stores the method as removed, and 0
            // leaves the account's own default untouched.
            r[2] = "1";
            r[3] = "0";
            // GuardarFormaPago takes this as the row's id because its id argument is empty; it
            // must equal the id looked up above, or the next call would not find the row.
            r[19] = id;
            GuardarFormaPago(LiteQuery1, "", idCuenta, r);
        }
    } catch (const std::exception& e) {
        GuardarError("210", e.what(), query, VersionTexto());
    }
}
