// Period keys, week numbers and the blocks of a statistics range.
#include "reports/StatisticsPeriods.h"

#include <QString>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "core/QueryHelpers.h"
#include "platform/os/Locale.h"

using platform::TDateTime;

namespace {

// Day of the year from 0, and the day of the week from 0 = Monday.
int DiaDelAno(TDateTime dia, int ano) { return static_cast<int>(std::floor(dia) - platform::EncodeDate(ano, 1, 1)); }
int DiaSemanaLunes(TDateTime dia) { return (platform::DayOfWeek(dia) + 5) % 7; }

int SemanasISODelAno(int ano) {
    // A year has 53 ISO weeks when it starts on a Thursday, or on a
    // Wednesday in a leap year.
    const int primero = DiaSemanaLunes(platform::EncodeDate(ano, 1, 1));
    return primero == 3 || (primero == 2 && platform::IsLeapYear(ano)) ? 53 : 52;
}

std::string DosCifras(int n) {
    char texto[8];
    std::snprintf(texto, sizeof texto, "%02d", n);
    return texto;
}

TDateTime SiguienteInicio(int tipo, TDateTime inicio) {
    switch (tipo) {
        case PeriodoSemana: return inicio + 7;
        case PeriodoMes: return platform::IncMonth(inicio, 1);
        default: return platform::IncMonth(inicio, 12);
    }
}

}  // namespace

int SemanaDesdeLunes(TDateTime dia) {
    const int ano = platform::DecodeDateTime(dia).year;
    return (DiaDelAno(dia, ano) + 7 - DiaSemanaLunes(dia)) / 7;
}

int SemanaISO8601(TDateTime dia) {
    const int ano = platform::DecodeDateTime(dia).year;
    const int semana = (DiaDelAno(dia, ano) + 1 - (DiaSemanaLunes(dia) + 1) + 10) / 7;
    if (semana < 1) return SemanasISODelAno(ano - 1);
    if (semana > SemanasISODelAno(ano)) return 1;
    return semana;
}

std::string ClavePeriodoDia(int tipo, TDateTime dia) {
    const platform::DateParts p = platform::DecodeDateTime(dia);
    const std::string ano = std::to_string(p.year);
    switch (tipo) {
        // The day's own year and week: the days of a new year before its
        // first Monday are its week 00, a period of their own.
        case PeriodoSemana: return ano + DosCifras(SemanaDesdeLunes(dia));
        case PeriodoMes: return ano + DosCifras(p.month);
        case PeriodoAno: return ano;
        default: return "";
    }
}

std::string EtiquetaPeriodo(int tipo, TDateTime inicio, const std::string& palabraSemana) {
    switch (tipo) {
        case PeriodoSemana:
            return platform::FormatDateTime("yyyy - MMMM", inicio) + " " +
                   QString::fromStdString(palabraSemana).toLower().toStdString() + " " +
                   std::to_string(SemanaISO8601(inicio));
        case PeriodoMes: return platform::FormatDateTime("yyyy - MMMM", inicio);
        case PeriodoAno: return platform::FormatDateTime("yyyy", inicio);
        default: return "";
    }
}

std::vector<BloqueEst> BloquesPeriodo(int tipo, TDateTime desde, TDateTime hasta, const std::string& palabraSemana) {
    desde = std::floor(desde);
    hasta = std::floor(hasta);
    if (tipo != PeriodoSemana && tipo != PeriodoMes && tipo != PeriodoAno)
        return {BloqueEst{FechaSQL("INICIAL", desde), "", ""}};
    std::vector<BloqueEst> bloques;
    if (hasta < desde) return bloques;
    // Where the regular starts fall, by the period they open.
    std::unordered_map<std::string, TDateTime> inicios;
    for (TDateTime s = desde; s <= hasta; s = SiguienteInicio(tipo, s)) inicios.emplace(ClavePeriodoDia(tipo, s), s);
    // Every period that holds a day of the range gets its block; a period's
    // days are consecutive, so the first day seen orders it.
    std::unordered_set<std::string> hechos;
    std::string anterior = "\x01";
    for (TDateTime d = desde; d <= hasta; d += 1) {
        std::string clave = ClavePeriodoDia(tipo, d);
        if (clave == anterior) continue;
        anterior = clave;
        if (!hechos.insert(clave).second) continue;
        const auto regular = inicios.find(clave);
        const TDateTime inicio = regular != inicios.end() ? regular->second : d;
        bloques.push_back({FechaSQL("INICIAL", inicio), EtiquetaPeriodo(tipo, inicio, palabraSemana), std::move(clave)});
    }
    return bloques;
}
