// What linking does to the local account besides moving it: the default
// data dropped, the online user stored in the account and every row of the
// account marked for upload.
#include <stdexcept>
#include <string>

#include "app/Principalform.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/Records.h"
#include "online/Formonline.h"
#include "platform/db/Transaction.h"

namespace {

// Tables whose rows the first synchronisation uploads, in upload order. The
// objectives and their filter rows are synchronised tables too.
constexpr const char* kTablasMarcadas[] = {
    "CATEGORIES",   "FORMA_DE_PAGO", "COMPTES",       "OPCIONS_A_GUARDAR",         "PLANTILLAS",
    "PRESUPUESTOS", "REL_PRES_FILTR_CATEGORIAS",      "REL_PRES_FILTR_CUENTAS",    "MOVIMENTS",
    "CUPONES",      "DEUDAS",        "DEUDA_PAGOS",   "LISTA_COMPRAS",             "LISTA_VALORES",
    "CAMPOS_AUXILIARES", "REPETICIONES", "SALDOS_INICIALES", "FICHEROS", "OBJETIVOS", "REL_OBJ_FILTR_CAT",
    "REL_OBJ_FILTR_CUE",
};

// Clears the query first, because SQL.Add appends to what an earlier statement left. A failure
// becomes an exception, so the deletions that follow it do not run.
void Ejecutar(platform::TLiteQuery* query, const std::string& sql) {
    LimpiarSQL(query);
    query->SQL.Add(sql);
    if (EjecutarSQL(query, "", true) == FalloSQL) throw std::runtime_error("default data: a statement failed");
}

// Default rows that a row of the account still uses are kept: the movement,
// debt, coupon, list item or filter would otherwise name nothing.
std::string CategoriaSinUso(const std::string& c) {
    // Conditions to append to a WHERE that already has a term; c arrives quoted as SQL text. The
    // IS NOT NULL on aux_categoria matters: a NULL in a NOT IN list keeps the test from being
    // true, and then no default category would be deleted.
    return " AND _id NOT IN (SELECT mov_categoria FROM MOVIMENTS WHERE id_cuenta=" + c +
           ") AND _id NOT IN (SELECT de_categoria FROM DEUDAS WHERE id_cuenta=" + c +
           ") AND _id NOT IN (SELECT cup_categoria FROM CUPONES WHERE id_cuenta=" + c +
           ") AND _id NOT IN (SELECT lista_val_categoria FROM LISTA_VALORES WHERE id_cuenta=" + c +
           ") AND _id NOT IN (SELECT cat_grupo_pertenece FROM CATEGORIES WHERE id_cuenta=" + c +
           ") AND _id NOT IN (SELECT id_filtr_cat_categoria FROM REL_PRES_FILTR_CATEGORIAS WHERE id_cuenta=" + c +
           ") AND _id NOT IN (SELECT id_filtr_obj_cat_categoria FROM REL_OBJ_FILTR_CAT WHERE id_cuenta=" + c +
           ") AND _id NOT IN (SELECT aux_categoria FROM CAMPOS_AUXILIARES WHERE id_cuenta=" + c +
           " AND aux_categoria IS NOT NULL)";
}

}  // namespace

void TFormOnline::EliminarDatosPorDefecto(platform::TLiteQuery* query, const std::string& idCuenta,
                                          const std::string& parte) {
    const std::string c = TextoSQL(idCuenta);
    // Default rows are known by the first three characters of their id, so the comparison works
    // for a prefix of exactly three characters.
    const std::string defecto = " AND substr(_id,1,3)=" + TextoSQL(PrefijoIdPorDefecto);
    const bool todo = parte.empty() || parte == "TODO";
    try {
        if (todo || parte == "CATEGORIAS")
            Ejecutar(query, "DELETE FROM CATEGORIES WHERE id_cuenta=" + c + defecto + CategoriaSinUso(c));
        if (todo || parte == "FORMAS_DE_PAGO")
            Ejecutar(query, "DELETE FROM FORMA_DE_PAGO WHERE id_cuenta=" + c + defecto +
                                " AND _id NOT IN (SELECT mov_id_forma_pago FROM MOVIMENTS WHERE id_cuenta=" + c + ")");
        // Initial balances and saved options go whole for the account, without the default-id or
        // still-in-use tests applied to categories and payment methods.
        if (todo || parte == "SALDOS_INICIALES") Ejecutar(query, "DELETE FROM SALDOS_INICIALES WHERE id_cuenta=" + c);
        if (todo || parte == "OPCIONS_A_GUARDAR") Ejecutar(query, "DELETE FROM OPCIONS_A_GUARDAR WHERE id_cuenta=" + c);
    } catch (const std::exception& e) {
        GuardarError("ON_14", e.what(), query, MainForm->VersionTexto());
        // Passed on after logging so that EnlazarConCuentaOnline abandons the link and its
        // transaction is not committed.
        throw;
    }
}

// Stores the user in the account named by IdCuenta and marks its rows. Call it after the account
// has its final id, since both steps search by that id.
bool TFormOnline::RegistrarUsuarioOnline(platform::TLiteQuery* query) {
    try {
        platform::TTransaction registro(query->Connection);
        RegistroCuenta r{};
        r[1] = "-1";
        // Slot 5 set to "1" marks the account as online, where the conversion to local writes "0";
        // slots 6 and 7 carry the credentials of the logged-in user.
        r[5] = "1";
        r[6] = EmailOnline;
        r[7] = PasswordOnline;
        // An empty return from GuardarCuenta is taken as failure.
        if (MainForm->GuardarCuenta(query, IdCuenta, r).empty())
            throw std::runtime_error("the online user could not be stored in the account");
        // Sets sync_mod to "0" table by table. One table that cannot be marked fails the whole
        // registration, since its rows would be absent from the first upload.
        for (const char* tabla : kTablasMarcadas)
            if (!MainForm->CambiarSyncMod(query, IdCuenta, tabla, "", "0"))
                throw std::runtime_error(std::string("rows of ") + tabla + " could not be marked");
        return registro.Commit();
    } catch (const std::exception& e) {
        GuardarError("ON_18", e.what(), query, MainForm->VersionTexto());
        return false;
    }
}
