// The account store: the one routine that writes a row of COMPTES.
#include "accounts/MainFormAccounts.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"

using platform::TLiteQuery;

// Inserts when id is empty and updates otherwise, returning the id of the row, or an empty string
// on failure. Slots of datos stand for columns: text slots are escaped, numeric ones pass through
// NumeroSQL, and slots 1, 6 and 7 are bound as parameters.
std::string MainFormAccounts::GuardarCuenta(TLiteQuery* query, const std::string& id, const RegistroCuenta& datos) {
    try {
        RegistroCuenta d = datos;
        for (size_t slot : {0, 2, 3}) d[slot] = EscaparComillas(d[slot]);
        // The password digests are bound, never placed in the statement.
        std::string nuevoId = id;
        std::string sql;
        if (id.empty()) {
            if (d[13].empty()) d[13] = "1";
            // An id supplied in slot 19 wins over a generated one. Slot 19 plays no part in an
            // update.
            nuevoId = !d[19].empty() ? d[19] : NuevoId();
            sql = "INSERT INTO COMPTES(_id,nombre,contrasena,moneda,formato_fecha,compt_cant_decimales,compt_tipo_orden,"
                  "compt_tipo_compte,compt_user_online,compt_pass_online,compt_dia_mes_start,compt_sec_select,"
                  "compt_sec_saldo_fin,sync_mod) VALUES('" +
                  EscaparComillas(nuevoId) + "','" + d[0] + "',:contrasena,'" + d[2] + "','" + d[3] + "'," +
                  NumeroSQL(d[4]) + "," + NumeroSQL(d[8]) + ",0,'',''," + NumeroSQL(d[10]) + "," + NumeroSQL(d[12]) + "," +
                  NumeroSQL(d[13]) + ",0)";
        } else {
            const std::string idSql = EscaparComillas(id);
            // Setting _id to itself changes nothing but gives the list a first item, so each later
            // piece can start with a comma. With id 7, only the name Casa filled in, and -1 and
            // -666 in the marker slots, the result is SET _id='7',nombre='Casa',sync_mod=0.
            sql = "UPDATE COMPTES SET _id='" + idSql + "'";
            // In an update an empty slot means leave the column as it is, so this route cannot
            // blank a name.
            if (!d[0].empty()) sql += ",nombre='" + d[0] + "'";
            // Here -1 is the mark for keeping the password. An empty value is written, and
            // ComprobarPasswordCuenta then opens the account without asking.
            if (datos[1] != "-1") sql += ",contrasena=:contrasena";
            if (!d[2].empty()) sql += ",moneda='" + d[2] + "'";
            if (!d[3].empty()) sql += ",formato_fecha='" + d[3] + "'";
            if (!d[4].empty()) sql += ",compt_cant_decimales=" + NumeroSQL(d[4]);
            sql += ",sync_mod=0";
            if (!d[10].empty()) sql += ",compt_dia_mes_start=" + NumeroSQL(d[10]);
            if (!d[5].empty()) sql += ",compt_tipo_compte=" + NumeroSQL(d[5]);
            if (!d[8].empty()) sql += ",compt_tipo_orden=" + NumeroSQL(d[8]);
            if (!d[12].empty()) sql += ",compt_sec_select=" + NumeroSQL(d[12]);
            if (!d[13].empty()) sql += ",compt_sec_saldo_fin=" + NumeroSQL(d[13]);
            // The two online columns change together or not at all: -666 in either slot keeps
            // both.
            if (datos[6] != "-666" && datos[7] != "-666")
                sql += ",compt_user_online=:usuario_online,compt_pass_online=:pass_online";
            sql += " WHERE _id='" + idSql + "'";
        }
        LimpiarSQL(query);
        query->SQL.Add(sql);
        query->ParamByName("contrasena").SetString(datos[1]);
        query->ParamByName("usuario_online").SetString(datos[6]);
        query->ParamByName("pass_online").SetString(datos[7]);
        if (EjecutarSQL(query, id.empty() ? "ERROR inserción cuenta" : "ERROR updatación cuenta", true) == FalloSQL)
            return "";
        return nuevoId;
    } catch (const ENumeroNoValido& e) {
        FalloNumeroSQL(query, e);
        return "";
    } catch (const std::exception& e) {
        GuardarError("91", e.what(), LiteQueryErrores, VersionTexto());
        return "";
    }
}
