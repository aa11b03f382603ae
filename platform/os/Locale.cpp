/*
 * Holds the current regional settings and formats date-times with them. SystemLocale starts from a
 * built-in English or Spanish set, overlays what the C library knows about the environment's
 * locale, and caches the result. CurrentLocale fills the installed locale from it on first use,
 * and SetLocale replaces it. C library patterns pass through FromStrftime first, because
 * FormatDateTime understands only the letters described at LocaleInfo.
 */
#include "platform/os/Locale.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <optional>

namespace platform {
namespace {

// Pads with zeros on the left and never cuts: a value wider than the width is written whole.
std::string Pad(int value, int width) {
    std::string s = std::to_string(value);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

// Turns a strftime pattern of the C library into our pattern letters.
std::string FromStrftime(const std::string& f) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%' || i + 1 >= f.size()) { out += f[i]; continue; }
        char c = f[++i];
        // Skips one modifier or flag, so "%Ey" is read as "%y".
        if (c == 'E' || c == 'O' || c == '-') { if (i + 1 < f.size()) c = f[++i]; }
        switch (c) {
            case 'd': out += "dd"; break;
            case 'e': out += "d"; break;
            case 'm': out += "MM"; break;
            case 'y': out += "yy"; break;
            case 'Y': out += "yyyy"; break;
            case 'H': out += "HH"; break;
            case 'I': out += "hh"; break;
            case 'M': out += "mm"; break;
            case 'S': out += "ss"; break;
            case 'p': out += "AP"; break;
            case 'b': case 'h': out += "MMM"; break;
            case 'B': out += "MMMM"; break;
            case 'T': out += "HH:mm:ss"; break;
            case 'R': out += "HH:mm"; break;
            case 'D': out += "MM/dd/yy"; break;
            case 'F': out += "yyyy-MM-dd"; break;
            case 'n': case 't': out += ' '; break;
            case '%': out += '%'; break;
            default: break;  // weekday names and the like are not used in our formats
        }
    }
    return out;
}

std::vector<std::string> Names(const char* const* list) {
    // Takes exactly 12 entries, so the array passed in must have at least that many.
    return std::vector<std::string>(list, list + 12);
}

std::optional<LocaleInfo> installed;
// Filled by the first SystemLocale call; later changes to the environment are not seen by this
// process.
std::optional<LocaleInfo> systemCache;

}  // namespace

LocaleInfo LocaleEnUS() {
    static const char* const months[] = {"January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"};
    static const char* const shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    LocaleInfo l;
    l.name = "en_US";
    l.decimalSeparator = ".";
    l.thousandSeparator = ",";
    l.shortDateFormat = "M/d/yyyy";
    l.longTimeFormat = "h:mm:ss AP";
    l.monthNames = Names(months);
    l.shortMonthNames = Names(shortMonths);
    return l;
}

LocaleInfo LocaleEsES() {
    static const char* const months[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                         "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    static const char* const shortMonths[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                              "jul", "ago", "sep", "oct", "nov", "dic"};
    LocaleInfo l;
    l.name = "es_ES";
    l.decimalSeparator = ",";
    l.thousandSeparator = ".";
    l.shortDateFormat = "dd/MM/yyyy";
    l.longTimeFormat = "H:mm:ss";
    l.monthNames = Names(months);
    l.shortMonthNames = Names(shortMonths);
    return l;
}

LocaleInfo SystemLocale() {
    if (systemCache) return *systemCache;
    const char* env = std::getenv("LC_ALL");
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (!env || !*env) env = std::getenv("LC_NUMERIC");
    if (!env || !*env) env = std::getenv("LANG");
    const std::string wanted = env ? env : "";
    // The base set, which is also the whole answer when the C library cannot load the wanted
    // locale.
    LocaleInfo l = wanted.rfind("es", 0) == 0 ? LocaleEsES() : LocaleEnUS();
    // A separate locale object leaves the global C locale of the process untouched; newlocale
    // gives 0 for a locale that is not installed.
    locale_t loc = wanted.empty() ? static_cast<locale_t>(0) : newlocale(LC_ALL_MASK, wanted.c_str(), static_cast<locale_t>(0));
    if (loc) {
        // Drops the encoding: "de_DE.UTF-8" becomes "de_DE".
        l.name = wanted.substr(0, wanted.find('.'));
        const std::string radix = nl_langinfo_l(RADIXCHAR, loc);
        if (!radix.empty()) l.decimalSeparator = radix;
        // Taken even when empty, because a locale may have no thousands separator; an empty
        // decimal separator or pattern leaves the base value in place.
        l.thousandSeparator = nl_langinfo_l(THOUSEP, loc);
        // For example "%d/%m/%Y" becomes "dd/MM/yyyy".
        const std::string dfmt = FromStrftime(nl_langinfo_l(D_FMT, loc));
        if (!dfmt.empty()) l.shortDateFormat = dfmt;
        const std::string tfmt = FromStrftime(nl_langinfo_l(T_FMT, loc));
        if (!tfmt.empty()) l.longTimeFormat = tfmt;
        // Relies on the C library numbering its month items consecutively; both lists already have
        // 12 entries from the base set.
        for (int i = 0; i < 12; ++i) {
            l.monthNames[i] = nl_langinfo_l(static_cast<nl_item>(MON_1 + i), loc);
            l.shortMonthNames[i] = nl_langinfo_l(static_cast<nl_item>(ABMON_1 + i), loc);
        }
        // Only now may the object go: the texts nl_langinfo_l points to belong to it, and all of
        // them have been copied into l.
        freelocale(loc);
    }
    systemCache = l;
    return l;
}

const LocaleInfo& CurrentLocale() {
    // Settled on first use. The reference returned is to the installed locale itself, so a caller
    // that keeps it sees what a later SetLocale puts there.
    if (!installed) installed = SystemLocale();
    return *installed;
}

void SetLocale(const LocaleInfo* locale) {
    if (locale) installed = *locale; else installed = SystemLocale();
}

// Walks the pattern one run of equal letters at a time and writes the matching field. With
// "h:mm:ss AP", 15:05:09 comes out as "3:05:09 PM".
std::string FormatDateTime(const std::string& pattern, TDateTime value, const LocaleInfo& locale) {
    const DateParts p = DecodeDateTime(value);
    std::string out;
    size_t i = 0;
    // Length of the run of c starting at i; at least 1 when c is the current character.
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t n = 0;
        switch (c) {
            case 'd':
                n = run(c);
                out += Pad(p.day, n >= 2 ? 2 : 1);
                break;
            case 'M':
                n = run(c);
                // Four or more letters give the full name and three the short one. A locale
                // without exactly 12 names falls back to the two-digit number, which also keeps
                // the index in range.
                if (n >= 4) out += locale.monthNames.size() == 12 ? locale.monthNames[p.month - 1] : Pad(p.month, 2);
                else if (n == 3) out += locale.shortMonthNames.size() == 12 ? locale.shortMonthNames[p.month - 1] : Pad(p.month, 2);
                else out += Pad(p.month, static_cast<int>(n));
                break;
            case 'y':
                n = run(c);
                // One or two letters give the last two digits, so 2005 becomes "05"; three or more
                // give the full year.
                out += n >= 3 ? Pad(p.year, 4) : Pad(p.year % 100, 2);
                break;
            case 'H':
                n = run(c);
                out += Pad(p.hour, n >= 2 ? 2 : 1);
                break;
            case 'h': {
                n = run(c);
                // The 12-hour clock has no hour 0: both 0 and 12 show as 12, and 13 shows as 1.
                const int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
                out += Pad(h12, n >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                n = run(c);
                out += Pad(p.minute, n >= 2 ? 2 : 1);
                break;
            case 's':
                n = run(c);
                out += Pad(p.second, n >= 2 ? 2 : 1);
                break;
            case 'A':
            case 'a':
                // Only an A followed by P is the day-half mark, and its case picks "AM" or "am";
                // any other A is copied as text.
                if (i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) {
                    const bool upper = c == 'A';
                    out += p.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
                    n = 2;
                } else {
                    out += c;
                    n = 1;
                }
                break;
            default:
                out += c;
                n = 1;
        }
        // Every case sets n to at least 1, so the loop always moves forward.
        i += n;
    }
    return out;
}

}  // namespace platform
