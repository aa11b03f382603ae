/*
 * Splits date texts into fields, reassembles them in other orders, and builds date texts for the
 * screen and for SQL conditions. Both text converters share one splitter that gives the fields no
 * meaning: one converter expects the day first, the other the year first. Neither checks that the
 * numbers form a real date. The day bounds are compared as text, which follows time order only
 * while the texts are year-first and padded.
 */
#include "core/DateHelpers.h"

#include "core/ErrorLog.h"
#include "core/QueryHelpers.h"
#include "platform/os/Clock.h"
#include "platform/os/Locale.h"

namespace {

// Text already wide enough comes back uncut; empty text becomes all zeros.
std::string Rellenar(const std::string& s, size_t ancho) {
    if (s.size() >= ancho) return s;
    std::string out(ancho - s.size(), '0');
    out.append(s);
    return out;
}

}  // namespace

void DividirFechaHora(const std::string& texto, std::string partes[10]) {
    for (int i = 0; i < 10; ++i) partes[i].clear();
    int campo = 0;
    bool blancoVisto = false;
    for (char c : texto) {
        // The tenth separator takes campo to 10, past the caller's array.
        if (campo > 9) break;
        if (c == '/' || c == ':' || c == '-') {
            ++campo;
        } else if (c == ' ') {
            // Later blanks are dropped without moving on, so a double blank before the time shifts
            // nothing.
            if (!blancoVisto) {
                blancoVisto = true;
                ++campo;
            }
        } else {
            partes[campo] += c;
        }
    }
}

std::string NormalizarFechaHora(const std::string& texto) {
    std::string p[10];
    DividirFechaHora(texto, p);
    for (int i = 3; i <= 5; ++i)
        if (p[i].empty()) p[i] = "0";
    return p[1] + "/" + p[0] + "/" + p[2] + " " + p[3] + ":" + p[4] + ":" + p[5];
}

std::string FechaHoraTextoASQL(const std::string& texto) {
    std::string p[10];
    DividirFechaHora(texto, p);
    // Year first here: "2024-3-5" gives "2024-03-05 00:00:00", the empty time fields padded to
    // "00".
    p[0] = Rellenar(p[0], 4);
    for (int i = 1; i <= 5; ++i) p[i] = Rellenar(p[i], 2);
    return p[0] + "-" + p[1] + "-" + p[2] + " " + p[3] + ":" + p[4] + ":" + p[5];
}

std::string FechaAMostrar(bool quitarAnoActual, const std::string& formato, platform::TDateTime fecha) {
    try {
        const platform::DateParts hoy = platform::DecodeDateTime(platform::Now());
        const platform::DateParts f = platform::DecodeDateTime(fecha);
        const std::string ano = std::to_string(f.year);
        const std::string mes = Rellenar(std::to_string(f.month), 2);
        const std::string dia = Rellenar(std::to_string(f.day), 2);
        // The current year is taken from the local clock.
        const bool sinAno = quitarAnoActual && f.year == hoy.year;
        if (formato == "yyyy/MM/dd") return sinAno ? mes + "/" + dia : ano + "/" + mes + "/" + dia;
        if (formato == "MM/dd/yyyy") return sinAno ? mes + "/" + dia : mes + "/" + dia + "/" + ano;
        return sinAno ? dia + "/" + mes : dia + "/" + mes + "/" + ano;
    } catch (const std::exception& e) {
        GuardarError("UG_02", e.what(), nullptr, "??");
        return platform::FormatDateTime(platform::CurrentLocale().shortDateFormat, fecha);
    }
}

std::string FechaHoraUTC() {
    try {
        return FechaSQL("IGUAL", platform::NowUtc());
    } catch (const std::exception& e) {
        GuardarError("UG_10", e.what(), nullptr, "??");
        return FechaSQL("IGUAL", platform::Now());
    }
}

std::string LimiteDiaSQL(platform::TDateTime dia, bool diaIncluido) {
    // Without its time of day, adding 1 lands on the next midnight.
    const platform::TDateTime inicio = platform::DateOf(dia);
    if (!diaIncluido) return FechaSQL("SIN_HORAS", inicio);
    // After the last four-digit year the next day's text would sort first:
    // end just past every text of 31 December 9999 instead.
    if (platform::DecodeDateTime(inicio + 1).year > 9999) return "9999-12-32";
    return FechaSQL("SIN_HORAS", inicio + 1);
}

std::string HastaDiaSQL(const std::string& columna, platform::TDateTime dia, bool diaIncluido) {
    // Strictly less: with 5 March included, the bound is 6 March, so 23:59:59 on the 5th still
    // matches.
    return columna + "<'" + LimiteDiaSQL(dia, diaIncluido) + "'";
}
