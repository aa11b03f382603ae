// The dates of the demonstration account: three reference months taken from
// the day of the run, and the texts of the two remembered ranges.
#pragma once
#include <string>

#include "platform/os/DateTime.h"

// The previous, current and next calendar month of a day, each with its own
// year (January's previous month is December of the year before).
struct MesesReferencia {
    int anoAnterior, mesAnterior;
    int ano, mes;
    int anoSiguiente, mesSiguiente;
};

MesesReferencia MesesDeReferencia(platform::TDateTime hoy);

// Which of the three months a sample date falls in.
enum class MesDemo { Anterior, Actual, Siguiente };

// The day text ("YYYY-MM-DD") of day `dia` of one of the months. Every day
// asked for is 27 or below, so it exists in any month.
std::string DiaDemo(const MesesReferencia& meses, MesDemo mes, int dia);

// The remembered ranges: the whole current year, and the current month, as
// "Y-M-DD" with the month unpadded ("2024-2-01" to "2024-2-29").
struct RangoDemo {
    std::string desde, hasta;
};
RangoDemo RangoAnoDemo(const MesesReferencia& meses);
RangoDemo RangoMesDemo(const MesesReferencia& meses);
