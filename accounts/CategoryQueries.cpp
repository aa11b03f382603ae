// The small queries over CATEGORIES that other pages share: the list in one
// of four orders, a name by id and the count of an account's rows.
#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"

using platform::TLiteQuery;

// Leaves the result open in query for the caller to walk and close. Errors are logged and not
// returned. An empty cuentas or "-1" puts no limit on the account.
void MainFormCategories::AbrirCategorias(TLiteQuery* query, const std::string& tipo, const std::string& cuentas,
                                         const std::string& orden, bool incluirBajas) {
    try {
        // The 1=1 lets each further condition start with AND, whichever of them are present.
        std::string sql = "SELECT * FROM CATEGORIES WHERE 1=1" + FiltroSQL(cuentas, "id_cuenta");
        if (!incluirBajas) sql += " AND baja=0";
        if (tipo == "CATEGORIES") sql += " AND cat_tipo=0";
        else if (!tipo.empty() && tipo != "TODO") sql += " AND cat_tipo=1";
        // An unknown orden adds no ORDER BY, so the row order is then undefined.
        if (orden == "POR_ESTADISTICA") sql += " ORDER BY counter_sels DESC,nombre_cat";
        else if (orden == "POR_NOMBRE") sql += " ORDER BY nombre_cat";
        else if (orden == "POR_GRUPO") sql += " ORDER BY cat_tipo DESC,cat_nivell_grup,cat_grupo_nombre,nombre_cat";
        else if (orden == "POR_NIVEL") sql += " ORDER BY cat_nivell_grup,nombre_cat";
        LimpiarSQL(query);
        query->SQL.Add(sql);
        AbrirConsulta(query, 666, true);
    } catch (const std::exception& e) {
        GuardarError("259", e.what(), query, VersionTexto());
    }
}

// Returns "" for a missing row and for a failed query alike. On success the query stays open.
std::string MainFormCategories::NombreCategoria(TLiteQuery* query, const std::string& id) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT nombre_cat FROM CATEGORIES WHERE _id=" + TextoSQL(id));
        if (!AbrirConsulta(query, 666, true).empty() || query->Eof()) return "";
        return query->Fields(0).AsString();
    } catch (const std::exception& e) {
        GuardarError("74", e.what(), query, VersionTexto());
        return "";
    }
}

// Counts rows whatever their baja, over all accounts if idCuenta is empty. A 0 can also mean that
// the query failed.
int MainFormCategories::ContarCategorias(TLiteQuery* query, const std::string& idCuenta) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT COUNT(_id) FROM CATEGORIES");
        if (!idCuenta.empty()) query->SQL.Add("WHERE id_cuenta=" + TextoSQL(idCuenta));
        if (!AbrirConsulta(query, 666, true).empty() || query->Eof()) return 0;
        const int total = query->Fields(0).AsInteger();
        CerrarConsulta(query);
        return total;
    } catch (const std::exception& e) {
        GuardarError("69", e.what(), LiteQueryErrores, VersionTexto());
        return 0;
    }
}
