// The query of an account's initial balances (every year, one year, or one
// row) and the insertion of one.
#include "accounts/MainFormAccounts.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"

using platform::TLiteQuery;

void MainFormAccounts::ConsultarSaldosIniciales(TLiteQuery* query, const std::string& idCuenta, const std::string& ano,
                                                const std::string& id) {
    try {
        LimpiarSQL(query);
        std::string sql = "SELECT * FROM SALDOS_INICIALES WHERE id_cuenta=" + TextoSQL(idCuenta);
        // The year is placed as a bare number, so it must be one.
        if (!ano.empty()) sql += " AND sald_ini_ano=" + NumeroSQL(ano);
        if (!id.empty()) sql += " AND _id=" + TextoSQL(id);
        query->SQL.Add(sql);
        if (AbrirConsulta(query, 666, true) != "") throw std::runtime_error("SALDOS_INICIALES could not be read");
    } catch (const std::exception& e) {
        GuardarError("93", e.what(), query, VersionTexto());
    }
}

std::string MainFormAccounts::InsertarSaldoInicial(TLiteQuery* query, const std::string& idCuenta,
                                                   const std::string& ano, const std::string& valor) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta,sync_mod) VALUES(" +
                       TextoSQL(NuevoId()) + "," + NumeroSQL(ano) + "," + NumeroSQL(valor) + "," +
                       TextoSQL(idCuenta) + ",0)");
    } catch (const ENumeroNoValido& e) {
        return FalloNumeroSQL(query, e);
    }
    return EjecutarSQL(query, "ERROR al insertar saldos iniciales", true);
}
