// The payment-method store: the one routine that writes a FORMA_DE_PAGO row,
// keeping at most one default per account.
#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

// An empty id inserts a new row, any other id updates that row. The values are completed and the
// statement built before the transaction opens; the result is the row's id once committed, or an
// empty string when the write, a number or the commit fails. RepararFormasDePago stops on that
// empty result, so no movement is pointed at a method that was not stored.
std::string MainFormCategories::GuardarFormaPago(TLiteQuery* query, const std::string& id,
                                                 const std::string& idCuenta, const RegistroFormaPago& datos) {
    try {
        RegistroFormaPago d = datos;
        // Slots 2 and 3 go into the statement as numbers, so empty ones need a 0.
        for (size_t slot : {3, 2, 1})
            if (d[slot].empty()) d[slot] = "0";
        std::string idFila = id;
        std::string sql;
        if (id.empty()) {
            // Slot 19 decides the new row's id: INCREMENTAL gives the default prefix plus a fresh
            // id, other text is the id itself, and empty gives a plain fresh id.
            if (d[19] == "INCREMENTAL") idFila = PrefijoIdPorDefecto + NuevoId();
            else if (!d[19].empty()) idFila = d[19];
            else idFila = NuevoId();
            sql = "INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,fp_icono,fp_baja,sync_mod) VALUES(" +
                  TextoSQL(idFila) + "," + TextoSQL(idCuenta) + "," + TextoSQL(d[0]) + "," + NumeroSQL(d[3]) + "," +
                  TextoSQL(d[1]) + "," + NumeroSQL(d[2]) + ",0)";
        } else {
            sql = "UPDATE FORMA_DE_PAGO SET id_cuenta=" + TextoSQL(idCuenta) + ",fp_nombre=" + TextoSQL(d[0]) +
                  ",fp_defecto=" + NumeroSQL(d[3]) + ",fp_icono=" + TextoSQL(d[1]) + ",fp_baja=" + NumeroSQL(d[2]) +
                  ",sync_mod=0 WHERE _id=" + TextoSQL(id);
        }
        platform::TTransaction cambio(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add(sql);
        if (EjecutarSQL(query, "", true) == FalloSQL) {
            CerrarConsulta(query);
            return "";
        }
        // The other defaults are cleared only once this row is written, so a
        // refused row does not leave the account without its default.
        if (d[3] == "1") {
            LimpiarSQL(query);
            // Rows that were not the default keep their sync_mod; the _id<> condition spares the
            // row just written.
            query->SQL.Add("UPDATE FORMA_DE_PAGO SET fp_defecto=0,sync_mod=0 WHERE fp_defecto=1 AND id_cuenta=" +
                           TextoSQL(idCuenta) + " AND _id<>" + TextoSQL(idFila));
            EjecutarSQL(query, "", true);
        }
        CerrarConsulta(query);
        if (!cambio.Commit()) return "";
        return idFila;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return "";
    } catch (const std::exception& e) {
        GuardarError("120", e.what(), query, VersionTexto());
        return "";
    }
}
