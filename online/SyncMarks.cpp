// The change mark `sync_mod` set in bulk: rows the service accepted become 1,
// every row of an account that is made online becomes 0.
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "core/TextHelpers.h"
#include "online/MainFormOnline.h"

namespace {

// The caller names the table; only a plain identifier reaches the statement.
bool NombreDeTablaValido(const std::string& tabla) {
    if (tabla.empty()) return false;
    for (char c : tabla)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

bool MainFormOnline::CambiarSyncMod(platform::TLiteQuery* query, const std::string& idCuenta, const std::string& tabla,
                                    const std::string& ids, const std::string& valor) {
    try {
        if (!NombreDeTablaValido(tabla) || (valor != "0" && valor != "1"))
            throw std::invalid_argument("sync mark: table '" + tabla + "' or value '" + valor + "' refused");
        std::string sql = "UPDATE " + tabla + " SET sync_mod=" + valor + " WHERE 1=1";
        if (!ids.empty()) {
            constexpr int kMaxIds = 5000;
            std::vector<std::string> partes(kMaxIds);
            const int n = std::min(Dividir(ids, ",", partes.data(), kMaxIds), kMaxIds);
            sql += " AND _id IN (";
            for (int i = 0; i < n; ++i) sql += (i ? "," : "") + TextoSQL(partes[i]);
            sql += ")";
        }
        if (!idCuenta.empty()) {
            const bool cuentas = tabla == "COMPTES" || tabla == "comptes";
            sql += std::string(cuentas ? " AND _id=" : " AND id_cuenta=") + TextoSQL(idCuenta);
        }
        LimpiarSQL(query);
        query->SQL.Add(sql);
        EjecutarSQL(query, "", true);
        return true;
    } catch (const std::exception& e) {
        GuardarError("SERV_18", e.what(), query, VersionTexto());
        return false;
    }
}
