// The values of an imported line as the store takes them: columns, days in
// the chosen order, amounts in the locale's separators, and name patterns.
#pragma once
#include <cstddef>
#include <string>

#include "platform/os/Locale.h"

// The text without blanks at either end.
std::string Recortar(const std::string& texto);
// A column or line number: a whole number of at least 1 (blanks around it
// allowed); 0 for any other text.
size_t ColumnaImportar(const std::string& texto);
// The day of a date field whose first three parts (split at "/", "-", ":"
// and the first blank) are, by orden, 0 year-month-day, 1 month-day-year,
// 2 day-month-year; "YYYY-MM-DD", or "" when they name no day. A two-digit
// year is that year, not widened.
std::string DiaImportado(const std::string& texto, int orden);
// An amount typed in the locale's separators (an optional sign, digits
// whose thousands groups are of three, one decimal separator) as an
// unsigned plain decimal with a point; negativa tells its sign. "" when the
// text is no such number or its value is beyond what a double holds.
std::string CantidadImportada(const std::string& texto, const platform::LocaleInfo& locale, bool& negativa);
// A LIKE pattern that matches the text itself, ignoring the case of ASCII
// letters: "\", "%" and "_" escaped with "\" (the statement says ESCAPE '\').
std::string PatronLike(const std::string& texto);
