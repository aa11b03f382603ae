// Deleting an account's data from the local database in one sweep.
#include "accounts/MainFormAccounts.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

void MainFormAccounts::EliminarRegistros(TLiteQuery* query, const std::string& valor, const std::string& tabla,
                                         const std::string& columna) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("DELETE FROM " + EscaparComillas(tabla) + " WHERE " + EscaparComillas(columna) + "='" +
                       EscaparComillas(valor) + "'");
        EjecutarSQL(query, "ERROR al eliminar " + tabla, true);
    } catch (const std::exception& e) {
        GuardarError("103", e.what(), LiteQueryErrores, VersionTexto());
    }
}

void MainFormAccounts::EliminarDatosCuenta(const std::string& idCuenta, TLiteQuery* query) {
    // The account row first, then every table that keeps rows of an account.
    // The tables after OPCIONS also hold the account's id; leaving their rows
    // behind would hand them to whatever account later takes this id.
    static const char* const tablas[] = {
        "MOVIMENTS",        "CATEGORIES",        "DEUDAS",     "DEUDA_PAGOS",          "CUPONES",
        "SALDOS_INICIALES", "PRESUPUESTOS",      "FICHEROS",   "PLANTILLAS",           "REL_PRES_FILTR_CATEGORIAS",
        "REL_PRES_FILTR_CUENTAS", "REPETICIONES", "OPCIONS",   "FORMA_DE_PAGO",        "OPCIONS_A_GUARDAR",
        "LISTA_VALORES",    "LISTA_COMPRAS",     "CAMPOS_AUXILIARES", "REL_OBJ_FILTR_CAT", "REL_OBJ_FILTR_CUE",
        "OBJETIVOS",
    };
    try {
        // One change: a table that cannot be swept leaves the account whole.
        platform::TTransaction borrado(query->Connection);
        EliminarRegistros(query, idCuenta, "COMPTES", "_id");
        for (const char* tabla : tablas) EliminarRegistros(query, idCuenta, tabla, "id_cuenta");
        borrado.Commit();
    } catch (const std::exception& e) {
        GuardarError("286", e.what(), query, VersionTexto());
    }
}
