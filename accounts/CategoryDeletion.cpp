// Deleting a category or group: for good when nothing names it, otherwise
// only marked removed; either way its members go to the top.
#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

bool MainFormCategories::CategoriaSinUso(TLiteQuery* query, const std::string& id) {
    try {
        static const char* const usos[][2] = {
            {"MOVIMENTS", "mov_categoria"}, {"DEUDAS", "de_categoria"}, {"CUPONES", "cup_categoria"}};
        for (const auto& uso : usos) {
            LimpiarSQL(query);
            query->SQL.Add(std::string("SELECT * FROM ") + uso[0] + " WHERE " + uso[1] + "=" + TextoSQL(id));
            // A table that cannot be read counts as a use: the row is then only marked removed.
            if (!AbrirConsulta(query, 666, true).empty() || !query->Eof()) {
                CerrarConsulta(query);
                return false;
            }
        }
        CerrarConsulta(query);
        return true;
    } catch (const std::exception& e) {
        GuardarError("83", e.what(), query, VersionTexto());
        return false;
    }
}

bool MainFormCategories::EliminarCategoria(TLiteQuery* query, const std::string& id, const std::string& idCuenta) {
    try {
        // Asked before the transaction: a table that cannot be read is an
        // answer here, not a failure of the deletion.
        const bool sinUso = CategoriaSinUso(query, id);
        // The row and its members' move to the top go together.
        platform::TTransaction borrado(query->Connection);
        if (sinUso) {
            LimpiarSQL(query);
            query->SQL.Add("DELETE FROM CATEGORIES WHERE _id=" + TextoSQL(id));
            // Only a row that is gone locally is deleted on the service.
            if (EjecutarSQL(query, "", true).empty()) AnotarASubir(query, "CATEGORIES", id, "ELIMINAR", idCuenta);
        } else {
            LimpiarSQL(query);
            query->SQL.Add("UPDATE CATEGORIES SET baja=1,sync_mod=0 WHERE _id=" + TextoSQL(id));
            EjecutarSQL(query, "", true);
        }
        LimpiarSQL(query);
        query->SQL.Add("UPDATE CATEGORIES SET cat_grupo_pertenece='-'||_id,cat_grupo_nombre='',cat_nivell_grup=0,"
                       "sync_mod=0 WHERE cat_grupo_pertenece=" + TextoSQL(id));
        EjecutarSQL(query, "", true);
        CerrarConsulta(query);
        return borrado.Commit();
    } catch (const std::exception& e) {
        GuardarError("82", e.what(), query, VersionTexto());
        return false;
    }
}
