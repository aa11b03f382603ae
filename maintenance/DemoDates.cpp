/*
 * Turns the day of the run into three reference months, from which the sample dates and the two
 * remembered ranges are then built as text.
 */
#include "maintenance/DemoDates.h"

#include "core/QueryHelpers.h"

MesesReferencia MesesDeReferencia(platform::TDateTime hoy) {
    const platform::DateParts p = platform::DecodeDateTime(hoy);
    MesesReferencia m{};
    m.ano = p.year;
    m.mes = p.month;
    // The year moves with the month at both ends: January 2024 gives December 2023, and December
    // 2024 gives January 2025.
    m.anoAnterior = p.month == 1 ? p.year - 1 : p.year;
    m.mesAnterior = p.month == 1 ? 12 : p.month - 1;
    m.anoSiguiente = p.month == 12 ? p.year + 1 : p.year;
    m.mesSiguiente = p.month == 12 ? 1 : p.month + 1;
    return m;
}

std::string DiaDemo(const MesesReferencia& meses, MesDemo mes, int dia) {
    // Starts from the current month, which stays for MesDemo::Actual.
    int ano = meses.ano, numero = meses.mes;
    if (mes == MesDemo::Anterior) {
        ano = meses.anoAnterior;
        numero = meses.mesAnterior;
    } else if (mes == MesDemo::Siguiente) {
        ano = meses.anoSiguiente;
        numero = meses.mesSiguiente;
    }
    return FechaSQL("INICIAL", platform::EncodeDate(ano, numero, dia));
}

RangoDemo RangoAnoDemo(const MesesReferencia& meses) {
    const std::string ano = std::to_string(meses.ano);
    return {ano + "-01-01", ano + "-12-31"};
}

RangoDemo RangoMesDemo(const MesesReferencia& meses) {
    const std::string inicio = std::to_string(meses.ano) + "-" + std::to_string(meses.mes) + "-";
    // The year is passed too, since February's last day depends on it.
    return {inicio + "01", inicio + std::to_string(platform::DaysInMonth(meses.ano, meses.mes))};
}
