// The balance of an account at a day: the initial balance of the day's year
// plus the year's incomes minus its expenses up to that day; and the same
// balance of every account at once, for the accounts list.
#include "accounts/MainFormAccounts.h"
#include "core/DateHelpers.h"
#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/db/SmallCache.h"

using platform::TLiteQuery;

namespace {

// The days a balance covers: from 1 January of the limit day's year up to the
// limit day ("INICIAL": before it). The year also picks the initial balance:
// the sums start on 1 January of that year, so both must speak of the same year.
struct PeriodoSaldo {
    std::string ano;
    std::string desde, hasta;  // 1 January of the year; the day the balance stops before
    std::string condicion;     // on mov_fecha, seekable on the account's date index
};

PeriodoSaldo Periodo(const std::string& modo, platform::TDateTime fechaAno, platform::TDateTime fecha) {
    const platform::TDateTime limite = fecha > 0 ? fecha : fechaAno;
    const std::string ano = FechaSQL("SIN_HORAS", limite).substr(0, 4);
    PeriodoSaldo periodo{std::to_string(std::stoi(ano)), ano + "-01-01", LimiteDiaSQL(limite, modo != "INICIAL"), ""};
    periodo.condicion = "mov_fecha>='" + periodo.desde + "' AND mov_fecha<'" + periodo.hasta + "'";
    return periodo;
}

}  // namespace

double MainFormAccounts::CalcularSaldoCuenta(TLiteQuery* query, const std::string& modo, platform::TDateTime fechaAno,
                                             platform::TDateTime fecha, const std::string& idCuenta) {
    try {
        const PeriodoSaldo periodo = Periodo(modo, fechaAno, fecha);
        // Bound values: the same three statements serve every balance asked.
        LimpiarSQL(query);
        query->SQL.Add("SELECT sald_ini_valor FROM SALDOS_INICIALES WHERE id_cuenta=:cuenta AND sald_ini_ano=:ano");
        query->ParamByName("cuenta").SetString(idCuenta);
        query->ParamByName("ano").SetInteger(std::stoi(periodo.ano));
        AbrirConsulta(query, 666, true);
        double saldo = query->Eof() ? 0 : query->Fields(0).AsFloat();

        auto suma = [&](int tipo) {
            LimpiarSQL(query);
            query->SQL.Add("SELECT SUM(mov_cantidad) FROM MOVIMENTS WHERE id_cuenta=:cuenta AND mov_tipo_mov=" +
                           std::to_string(tipo) + " AND mov_fecha>=:desde AND mov_fecha<:hasta");
            query->ParamByName("cuenta").SetString(idCuenta);
            query->ParamByName("desde").SetString(periodo.desde);
            query->ParamByName("hasta").SetString(periodo.hasta);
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

std::map<std::string, double> MainFormAccounts::SaldosCuentas(TLiteQuery* query, const std::string& modo,
                                                              platform::TDateTime fechaAno, platform::TDateTime fecha) {
    std::map<std::string, double> saldos;
    std::vector<std::string> fallos;
    try {
        const PeriodoSaldo periodo = Periodo(modo, fechaAno, fecha);
        // One statement: per account, a seek into each index for the
        // initial balance and for each kind's sum of the year's rows, summed
        // in the same order as CalcularSaldoCuenta sums them.
        auto suma = [&](int tipo) {
            return "(SELECT SUM(mov_cantidad) FROM MOVIMENTS m WHERE m.id_cuenta=c._id AND m.mov_tipo_mov=" +
                   std::to_string(tipo) + " AND " + periodo.condicion + ")";
        };
        LimpiarSQL(query);
        query->SQL.Add("SELECT c._id,(SELECT s.sald_ini_valor FROM SALDOS_INICIALES s WHERE s.id_cuenta=c._id AND "
                       "s.sald_ini_ano=" + periodo.ano + ")," + suma(1) + "," + suma(0) + " FROM COMPTES c");
        bool abierta = false;
        {
            // The year's rows of every account are walked once: their pages
            // are not kept, so the start does not hold them all.
            platform::SmallCacheWhileReading cacheBreve(
                query->Connection && query->Connection->Connected() ? query->Connection->Handle() : nullptr, 1024);
            abierta = AbrirConsulta(query, 666, true).empty();
        }
        if (abierta) {
            for (; !query->Eof(); query->Next()) {
                const std::string id = query->Fields(0).AsString();
                // A value that is no number spoils its own account's balance only.
                try {
                    double saldo = query->Fields(1).AsFloat();
                    saldo += query->Fields(2).AsFloat();
                    saldo -= query->Fields(3).AsFloat();
                    saldos[id] = saldo;
                } catch (const std::exception& e) {
                    saldos[id] = 0;
                    fallos.push_back(e.what());
                }
            }
        }
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        fallos.push_back(e.what());
    }
    for (const auto& fallo : fallos) GuardarError("94", fallo, query, VersionTexto());
    return saldos;
}
