// The balance of an account at a day: the initial balance of the day's year
// plus the year's incomes minus its expenses up to that day.
#include "accounts/MainFormAccounts.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"

using platform::TLiteQuery;

double MainFormAccounts::CalcularSaldoCuenta(TLiteQuery* query, const std::string& modo, platform::TDateTime fechaAno,
                                             platform::TDateTime fecha, const std::string& idCuenta) {
    try {
        const std::string comparacion = modo == "INICIAL" ? "<" : "<=";
        const std::string limite = FechaSQL("SIN_HORAS", fecha > 0 ? fecha : fechaAno);
        const std::string ano = limite.substr(0, 4);
        const std::string inicio = ano + "-01-01";
        const std::string cuenta = EscaparComillas(idCuenta);

        // The initial balance of the limit day's year: the sums below start on
        // 1 January of that year, so both must speak of the same year.
        LimpiarSQL(query);
        query->SQL.Add("SELECT sald_ini_valor FROM SALDOS_INICIALES WHERE id_cuenta='" + cuenta +
                       "' AND sald_ini_ano=" + std::to_string(std::stoi(ano)));
        AbrirConsulta(query, 666, true);
        double saldo = query->Eof() ? 0 : query->Fields(0).AsFloat();

        // Day columns may hold a moment text: the upper bound compares the day part only.
        auto suma = [&](int tipo) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT SUM(mov_cantidad) FROM MOVIMENTS WHERE id_cuenta='" + cuenta +
                           "' AND mov_tipo_mov=" + std::to_string(tipo) + " AND mov_fecha>='" + inicio +
                           "' AND substr(mov_fecha,1,10)" + comparacion + "'" + limite + "'");
            AbrirConsulta(query, 666, true);
            return query->Eof() || query->Fields(0).IsNull() ? 0.0 : query->Fields(0).AsFloat();
        };
        saldo += suma(1);
        saldo -= suma(0);
        return saldo;
    } catch (const std::exception& e) {
        GuardarError("94", e.what(), query, VersionTexto());
        return 0;
    }
}
