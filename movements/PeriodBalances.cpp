// The movement list's two balances with one walk of the account's date
// index per stretch of days: the year up to the first day, then the period.
#include "movements/PeriodBalances.h"

#include <stdexcept>

#include "core/DateHelpers.h"
#include "core/QueryHelpers.h"

namespace {

// The net of the account's movements on days desde <= day < hasta: incomes
// (type 1) in, expenses (type 0) out, other kinds left out as the balance
// routine's two sums leave them.
double Neto(TLiteQuery* query, const std::string& idCuenta, const std::string& desde, const std::string& hasta) {
    LimpiarSQL(query);
    query->SQL.Add(
        "SELECT TOTAL(CASE mov_tipo_mov WHEN 1 THEN mov_cantidad WHEN 0 THEN -mov_cantidad END) FROM MOVIMENTS "
        "WHERE id_cuenta=:cuenta AND mov_fecha>=:desde AND mov_fecha<:hasta");
    query->ParamByName("cuenta").SetString(idCuenta);
    query->ParamByName("desde").SetString(desde);
    query->ParamByName("hasta").SetString(hasta);
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the period's net cannot be read");
    return query->Eof() || query->Fields(0).IsNull() ? 0.0 : query->Fields(0).AsFloat();
}

double SaldoInicialDelAno(TLiteQuery* query, const std::string& idCuenta, int ano) {
    LimpiarSQL(query);
    query->SQL.Add("SELECT sald_ini_valor FROM SALDOS_INICIALES WHERE id_cuenta=:cuenta AND sald_ini_ano=:ano");
    query->ParamByName("cuenta").SetString(idCuenta);
    query->ParamByName("ano").SetInteger(ano);
    if (AbrirConsulta(query, 666, true) == FalloSQL) throw std::runtime_error("the initial balance cannot be read");
    return query->Eof() ? 0 : query->Fields(0).AsFloat();
}

}  // namespace

SaldosPeriodo SaldosDelPeriodo(TLiteQuery* query, const std::string& idCuenta, platform::TDateTime inicio,
                               platform::TDateTime fin) {
    SaldosPeriodo saldos;
    // The year's texts as the balance routine writes them.
    const std::string ano = FechaSQL("SIN_HORAS", inicio).substr(0, 4);
    const std::string primerDia = LimiteDiaSQL(inicio, false);
    saldos.inicial =
        SaldoInicialDelAno(query, idCuenta, std::stoi(ano)) + Neto(query, idCuenta, ano + "-01-01", primerDia);
    // The balance routine takes a last day at or before day 0 for the first
    // one; such a period, and one that ends in another year or before its
    // start, gets its end balance from that routine.
    const std::string finDelUltimo = LimiteDiaSQL(fin, true);
    if (fin <= 0 || FechaSQL("SIN_HORAS", fin).substr(0, 4) != ano || finDelUltimo < primerDia) return saldos;
    saldos.final = saldos.inicial + Neto(query, idCuenta, primerDia, finDelUltimo);
    saldos.finalLeido = true;
    return saldos;
}
