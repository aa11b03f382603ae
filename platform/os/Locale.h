// The regional settings the program formats and reads with: separators,
// date and time patterns, month names. Tests pin one with SetLocale.
#pragma once
#include <string>
#include <vector>

#include "platform/os/DateTime.h"

namespace platform {

struct LocaleInfo {
    std::string name = "en_US";
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
    // Patterns: d dd M MM MMM MMMM yy yyyy H HH h hh m mm s ss AP ap; anything else is copied.
    std::string shortDateFormat = "M/d/yyyy";
    std::string longTimeFormat = "h:mm:ss AP";
    std::vector<std::string> monthNames;       // 12 full names
    std::vector<std::string> shortMonthNames;  // 12 short names
};

LocaleInfo LocaleEnUS();
LocaleInfo LocaleEsES();
// The locale of the environment (LC_ALL, LC_NUMERIC, LC_TIME, LANG).
LocaleInfo SystemLocale();

const LocaleInfo& CurrentLocale();
// Installs a locale (copied); nullptr goes back to the system locale.
void SetLocale(const LocaleInfo* locale);

std::string FormatDateTime(const std::string& pattern, TDateTime value, const LocaleInfo& locale);
inline std::string FormatDateTime(const std::string& pattern, TDateTime value) {
    return FormatDateTime(pattern, value, CurrentLocale());
}

}  // namespace platform
