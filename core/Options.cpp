// The options store: settings and bookkeeping marks as rows of OPCIONS.
#include <array>

#include "core/MainFormCore.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/Transaction.h"

using platform::TLiteQuery;

namespace {

// Columns a caller may read; a column name never comes from anywhere else.
bool EsColumnaDeOpciones(const std::string& columna) {
    // A column name cannot be a bound parameter, so LeerOpcion joins it into its SELECT; this list
    // is what limits that text. A new column must be added here before it can be read.
    static const std::array<const char*, 9> columnas = {"_id",           "op_tipus",      "op_dato1_str",
                                                        "op_dato1_real", "op_dato2_str",  "op_dato2_real",
                                                        "op_fecha_hora", "id_cuenta",     "sync_mod"};
    for (const char* c : columnas)
        if (columna == c) return true;
    return false;
}

}  // namespace

// Answers the new row's id, or "" when nothing was stored. The record's slots are, in order: type,
// first text and number, second text and number, date, account.
std::string MainFormCore::GuardarOpcion(TLiteQuery* query, const RegistroOpcion& registro, bool reemplazar) {
    try {
        std::string r[7];
        for (int i = 0; i < 7; ++i) r[i] = registro[static_cast<size_t>(i)];
        // "-1" stands for no account, the same as an empty slot.
        if (r[6] == "-1") r[6].clear();
        // The two number slots may come with a decimal comma: "12,5" is stored as "12.5".
        for (int i : {2, 4}) r[i] = ComaAPunto(r[i]);
        const std::string id = NuevoId();

        // Every value is bound, never placed in the statement: an option may
        // hold a password digest. The numbers are checked all the same, and
        // the new row is built before the old one goes: a refused value
        // keeps the stored option.
        static const char* const columnas[7] = {"", "op_dato1_str", "op_dato1_real", "op_dato2_str",
                                                "op_dato2_real", "op_fecha_hora", "id_cuenta"};
        // Column names and placeholders grow in step. With just the type and slot 1 filled, the
        // result is INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,sync_mod) VALUES(:id,:v0,:v1,0).
        std::string nombres = "INSERT INTO OPCIONS(_id,op_tipus";
        std::string valores = ",sync_mod) VALUES(:id,:v0";
        for (int i = 1; i <= 6; ++i) {
            // Empty slots are left out of the statement, so their columns take the table's default
            // instead of an empty text.
            if (r[i].empty()) continue;
            if (i == 2 || i == 4) NumeroSQL(r[i]);
            nombres += std::string(",") + columnas[i];
            valores += ",:v" + std::to_string(i);
        }
        // Called once per statement, because LimpiarSQL drops the parameters too. It sets all the
        // values, including those the statement at hand does not name.
        auto enlazar = [&] {
            query->ParamByName("id").SetString(id);
            for (int i = 0; i <= 6; ++i) query->ParamByName("v" + std::to_string(i)).SetString(r[i]);
        };

        // Delete and insert share one transaction, and the id is answered only once Commit has
        // succeeded.
        platform::TTransaction cambio(query->Connection);
        if (reemplazar) {
            std::string borrar = "DELETE FROM OPCIONS WHERE op_tipus=:v0";
            // Without an account the delete goes by type alone and removes that option's rows for
            // all accounts.
            if (!r[6].empty()) borrar += " AND id_cuenta=:v6";
            LimpiarSQL(query);
            query->SQL.Add(borrar);
            enlazar();
            if (EjecutarSQL(query, "ERROR al borrar de opcions", true) == FalloSQL) return "";
        }
        LimpiarSQL(query);
        query->SQL.Add(nombres + valores + ",0)");
        enlazar();
        if (EjecutarSQL(query, "ERROR al insertar a opcions", true) == FalloSQL) return "";
        if (!cambio.Commit()) return "";
        return id;
    } catch (const ENumeroNoValido& e) {
        // Must stand before the std::exception handler, which would also catch this derived type
        // and log it under "49".
        FalloNumeroSQL(query, e);
        return "";
    } catch (const std::exception& e) {
        GuardarError("49", e.what(), LiteQueryErrores, VersionTexto());
        return "";
    }
}

// Answers "" for a missing row, a failed query and an empty value alike. The query is left open
// after a read; the caller closes it, as CargarIdioma does.
std::string MainFormCore::LeerOpcion(TLiteQuery* query, const std::string& tipo, const std::string& idCuenta,
                                     const std::string& columna) {
    try {
        if (!EsColumnaDeOpciones(columna)) throw std::invalid_argument("Unknown option column " + columna);
        // Has to come before the values are bound, since it clears the parameters.
        LimpiarSQL(query);
        // Bound values: one kept statement per column serves every option.
        std::string sql = "SELECT " + columna + " FROM OPCIONS WHERE op_tipus=:tipo";
        query->ParamByName("tipo").SetString(tipo);
        if (!idCuenta.empty() && idCuenta != "-1") {
            sql += " AND id_cuenta=:cuenta";
            query->ParamByName("cuenta").SetString(idCuenta);
        }
        query->SQL.Add(sql);
        if (AbrirConsulta(query, 666, true) != "" || query->Eof()) return "";
        return query->Fields(0).AsString();
    } catch (const std::exception& e) {
        GuardarError("65", e.what(), LiteQueryErrores, VersionTexto());
        return "";
    }
}

// An empty idCuenta deletes the type's rows of every account. Failures are logged but not reported
// to the caller.
void MainFormCore::EliminarTipoOpcion(TLiteQuery* query, const std::string& tipo, const std::string& idCuenta) {
    try {
        LimpiarSQL(query);
        std::string sql = "DELETE FROM OPCIONS WHERE op_tipus='" + EscaparComillas(tipo) + "'";
        if (!idCuenta.empty()) sql += " AND id_cuenta='" + EscaparComillas(idCuenta) + "'";
        query->SQL.Add(sql);
        EjecutarSQL(query, "ERROR al borrar de opcions", true);
    } catch (const std::exception& e) {
        GuardarError("66", e.what(), LiteQueryErrores, VersionTexto());
    }
}
