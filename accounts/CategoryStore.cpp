// The category store: the one routine that writes a whole CATEGORIES row,
// with the rules of the group pointer and the breaking of group cycles.
#include <set>

#include "accounts/MainFormCategories.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

// An empty id inserts, any other updates; the result is the row's id, or "" on failure. Positions
// in datos: 0 name, 1 icon, 2 cat_tipo, 3 tipo_categoria, 4 group pointer, 5 group name, 6 level,
// 7 data type, 15 baja, 19 the wanted id for an insert.
std::string MainFormCategories::GuardarCategoria(TLiteQuery* query, const std::string& id,
                                                 const RegistroCategoria& datos, const std::string& idCuenta) {
    try {
        RegistroCategoria d = datos;
        if (d[6].empty()) d[6] = "0";
        if (d[7].empty()) d[7] = "0";
        std::string idFila = id;
        std::string sql;
        if (id.empty()) {
            if (d[15].empty()) d[15] = "0";
            // "INCREMENTAL" puts the default prefix before a new id, any other text is used as the
            // id itself, and an empty one gets a plain new id.
            if (d[19] == "INCREMENTAL") idFila = PrefijoIdPorDefecto + NuevoId();
            else if (!d[19].empty()) idFila = d[19];
            else idFila = NuevoId();
            // An empty or "0" pointer makes the row a group of its own; "-1" stays loose.
            if (d[4].empty() || d[4] == "0") {
                // A group of its own points to its id with a minus: row "12" stores "-12" and its
                // own name as group name.
                d[4] = "-" + idFila;
                d[5] = d[0];
            }
            sql = "INSERT INTO CATEGORIES(_id,nombre_cat,icono_cat,cat_tipo,id_cuenta,tipo_categoria,"
                  "cat_grupo_pertenece,cat_grupo_nombre,baja,cat_nivell_grup,cat_tipo_datos,sync_mod) VALUES(" +
                  TextoSQL(idFila) + "," + TextoSQL(d[0]) + "," + TextoSQL(d[1]) + "," + NumeroSQL(d[2]) + "," +
                  TextoSQL(idCuenta) + "," + NumeroSQL(d[3]) + "," + TextoSQL(d[4]) + "," + TextoSQL(d[5]) + "," +
                  NumeroSQL(d[15]) + "," + NumeroSQL(d[6]) + "," + NumeroSQL(d[7]) + ",0)";
        } else {
            // The rule differs from the insert: here "-1" also turns the row into its own group,
            // while "0" is stored as given.
            if (d[4].empty() || d[4] == "-1" || d[4] == "666") {
                d[4] = "-" + id;
                d[5] = d[0];
            }
            sql = "UPDATE CATEGORIES SET sync_mod=0,nombre_cat=" + TextoSQL(d[0]) + ",icono_cat=" + TextoSQL(d[1]) +
                  ",cat_tipo=" + NumeroSQL(d[2]) + ",id_cuenta=" + TextoSQL(idCuenta) +
                  ",tipo_categoria=" + NumeroSQL(d[3]) + ",cat_grupo_pertenece=" + TextoSQL(d[4]) +
                  ",cat_grupo_nombre=" + TextoSQL(d[5]);
            // An empty baja keeps the stored value on an update.
            if (!d[15].empty()) sql += ",baja=" + NumeroSQL(d[15]);
            sql += ",cat_nivell_grup=" + NumeroSQL(d[6]) + ",cat_tipo_datos=" + NumeroSQL(d[7]) +
                   " WHERE _id=" + TextoSQL(id);
        }
        // Opened once the SQL text is ready, so a bad number ends the call before any transaction
        // starts. It spans the row and the group repairs, which are committed together.
        platform::TTransaction cambio(query->Connection);
        LimpiarSQL(query);
        query->SQL.Add(sql);
        if (EjecutarSQL(query, "", true) == FalloSQL) {
            CerrarConsulta(query);
            return "";
        }
        if (!id.empty()) {
            if (d[2] == "0") {
                // A plain category holds no members: its former members become loose.
                LimpiarSQL(query);
                // Members hold the bare id, "12", while the row itself holds "-12", so it isn't
                // caught by this condition.
                query->SQL.Add("UPDATE CATEGORIES SET sync_mod=0,cat_grupo_pertenece='-1',cat_grupo_nombre='' "
                               "WHERE cat_grupo_pertenece=" + TextoSQL(id) + " AND id_cuenta=" + TextoSQL(idCuenta));
                EjecutarSQL(query, "", true);
            } else {
                // With a pointer such as "-12" the walk finds no row of that id and changes
                // nothing.
                RomperCicloGrupo(query, id, d[4], idCuenta);
            }
        }
        CerrarConsulta(query);
        if (!cambio.Commit()) return "";
        return idFila;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return "";
    } catch (const std::exception& e) {
        GuardarError("115", e.what(), query, VersionTexto());
        return "";
    }
}

// Example: "12" gets parent "15", and 15 points to 20, which points to 12. The walk reads 15, then
// 20, finds 12 as its parent and makes 20 loose, leaving 12 under 15 under 20.
void MainFormCategories::RomperCicloGrupo(TLiteQuery* query, const std::string& id, const std::string& nuevoPadre,
                                          const std::string& idCuenta) {
    // Walk up from the new parent; the row whose parent is the group itself
    // closes the cycle. A chain that repeats an id elsewhere ends the walk.
    std::string actual = nuevoPadre;
    std::string cierre;
    std::set<std::string> vistos;
    // A row set as its own parent closes the cycle itself.
    if (actual == id) cierre = id;
    // insert reports false for an id already seen, which stops the loop on a cycle that doesn't
    // include this group.
    while (cierre.empty() && vistos.insert(actual).second) {
        LimpiarSQL(query);
        query->SQL.Add("SELECT cat_grupo_pertenece FROM CATEGORIES WHERE _id=" + TextoSQL(actual));
        if (AbrirConsulta(query, 666, true) != "" || query->Eof()) break;
        const std::string padre = query->Fields(0).AsString();
        if (padre == id) cierre = actual;
        actual = padre;
    }
    if (cierre.empty()) return;
    LimpiarSQL(query);
    query->SQL.Add("UPDATE CATEGORIES SET sync_mod=0,cat_grupo_pertenece='-1',cat_grupo_nombre='' "
                   "WHERE cat_grupo_pertenece=" + TextoSQL(id) + " AND _id=" + TextoSQL(cierre) +
                   " AND id_cuenta=" + TextoSQL(idCuenta));
    EjecutarSQL(query, "", true);
}
