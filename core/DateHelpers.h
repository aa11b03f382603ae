// Turning date texts into parts and date-time values into the texts stored
// in the database and shown on screen.
#pragma once
#include <string>

#include "platform/os/DateTime.h"

// Splits at "/", ":", "-" and the first blank into ten fields.
void DividirFechaHora(const std::string& texto, std::string partes[10]);
// day/month/year h:m:s -> month/day/year h:m:s, empty time fields as "0".
std::string NormalizarFechaHora(const std::string& texto);
// A split date text as a database moment text, fields padded.
std::string FechaHoraTextoASQL(const std::string& texto);
// A display date in the account's format ("yyyy/MM/dd", "MM/dd/yyyy", else
// dd/MM/yyyy), without the year when asked and the year is the current one.
std::string FechaAMostrar(bool quitarAnoActual, const std::string& formato, platform::TDateTime fecha);
// The current UTC time as a database moment text.
std::string FechaHoraUTC();
// The upper bound of a period on a day column, as a condition an index can
// seek on. Day columns may hold moment texts ("YYYY-MM-DD hh:mm:ss"), so a
// period that takes in the day ends before the next day: columna<'next day';
// one that stops short of it ends at the day itself: columna<'day'. The
// column name is the program's own.
std::string HastaDiaSQL(const std::string& columna, platform::TDateTime dia, bool diaIncluido = true);
// The same bound as a bare day text, for a statement that binds it.
std::string LimiteDiaSQL(platform::TDateTime dia, bool diaIncluido = true);
