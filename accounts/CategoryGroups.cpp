// Upkeep of the group tree: placing loose categories, renaming and undoing a
// group, budget use and the depth of a row.
#include <set>
#include <vector>

#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

// Gives each loose category, one whose parent is '-1' or '0', the parent '-' plus its own id:
// category 12 gets '-12'. Groups and ids that start with PrefijoTransferencia are left alone. A
// second run finds nothing more to change, so callers can run it after each save.
bool MainFormCategories::AgruparCategoriasSueltas(TLiteQuery* query, const std::string& idCuenta) {
    try {
        // All ids first: the same query runs the updates.
        LimpiarSQL(query);
        query->SQL.Add("SELECT _id FROM CATEGORIES WHERE cat_tipo=0 AND (cat_grupo_pertenece='-1' or "
                       "cat_grupo_pertenece='0') AND _id NOT LIKE '" + PrefijoTransferencia +
                       "%' AND id_cuenta=" + TextoSQL(idCuenta));
        std::vector<std::string> ids;
        if (AbrirConsulta(query, 666, true).empty())
            for (; !query->Eof(); query->Next()) ids.push_back(query->Fields(0).AsString());
        // Callers may already have a transaction open on this connection, as the editor's save and
        // the default categories do, so this one has to work nested inside theirs.
        platform::TTransaction cambio(query->Connection);
        for (const auto& id : ids) {
            LimpiarSQL(query);
            query->SQL.Add("UPDATE CATEGORIES SET cat_grupo_pertenece='-'||" + TextoSQL(id) +
                           ",cat_grupo_nombre='',sync_mod=0 WHERE _id=" + TextoSQL(id) + " AND id_cuenta=" +
                           TextoSQL(idCuenta));
            EjecutarSQL(query, "", true);
        }
        CerrarConsulta(query);
        return cambio.Commit();
    } catch (const std::exception& e) {
        GuardarError("116", e.what(), query, VersionTexto());
        return false;
    }
}

// The group's name is stored again in each direct member, which saves the list a join but means a
// rename must reach them all. Deeper rows name another parent and are not touched.
bool MainFormCategories::RenombrarGrupoCategorias(TLiteQuery* query, const std::string& idGrupo,
                                                  const std::string& nombre) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("UPDATE CATEGORIES SET cat_grupo_nombre=" + TextoSQL(nombre) +
                       ",sync_mod=0 WHERE cat_grupo_pertenece=" + TextoSQL(idGrupo));
        EjecutarSQL(query, "", true);
        CerrarConsulta(query);
        return true;
    } catch (const std::exception& e) {
        GuardarError("117", e.what(), query, VersionTexto());
        return false;
    }
}

// Sends the direct members of a group to the top level; the group's own row stays as it is. The
// expression '-'||_id is worked out for each row, so members 3 and 8 get '-3' and '-8'.
bool MainFormCategories::DeshacerGrupoCategorias(TLiteQuery* query, const std::string& idGrupo) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("UPDATE CATEGORIES SET cat_grupo_pertenece='-'||_id,cat_grupo_nombre='',sync_mod=0 "
                       "WHERE cat_grupo_pertenece=" + TextoSQL(idGrupo) + " AND _id NOT LIKE '" +
                       PrefijoTransferencia + "%'");
        EjecutarSQL(query, "", true);
        CerrarConsulta(query);
        return true;
    } catch (const std::exception& e) {
        GuardarError("118", e.what(), query, VersionTexto());
        return false;
    }
}

// A table that cannot be read counts as not in use. The editor uses the answer only to decide on a
// notice, so the save does not depend on it.
bool MainFormCategories::CategoriaEnPresupuesto(TLiteQuery* query, const std::string& id) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT id_filtr_cat_presupuesto FROM REL_PRES_FILTR_CATEGORIAS WHERE id_filtr_cat_categoria=" +
                       TextoSQL(id));
        const bool usada = AbrirConsulta(query, 666, true).empty() && !query->Eof();
        CerrarConsulta(query);
        return usada;
    } catch (const std::exception& e) {
        GuardarError("119", e.what(), query, VersionTexto());
        return false;
    }
}

// Counts the rows from id up to the top, its own included. If 9 has parent 5 and 5 has parent
// '-5', the walk finds 9 and 5, then no row for '-5', and returns 2. An id without a row gives 0,
// and after an exception the count reached so far is returned.
int MainFormCategories::NivelCategoria(TLiteQuery* query, const std::string& id) {
    int nivel = 0;
    try {
        // Stored data may hold a longer cycle than the store breaks: stop on a repeated id.
        std::set<std::string> vistos;
        std::string actual = id;
        // The insert fails on an id already seen, which ends the walk: with A under B and B under
        // A the result is 2.
        while (vistos.insert(actual).second) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT cat_grupo_pertenece FROM CATEGORIES WHERE _id=" + TextoSQL(actual));
            if (!AbrirConsulta(query, 666, true).empty() || query->Eof()) break;
            ++nivel;
            actual = query->Fields(0).AsString();
        }
        return nivel;
    } catch (const std::exception& e) {
        GuardarError("254", e.what(), query, VersionTexto());
        return nivel;
    }
}
