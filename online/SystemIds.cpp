// Country and language ids for the usage statistics: a table of the common
// locales; an unknown one gives 0.
#include "online/SystemIds.h"

#include <cstdio>
#include <string_view>

namespace {

struct Pais {
    std::string_view codigo;
    int id;
};
struct Lenguaje {
    std::string_view locale;
    int id;
};

// Codes are matched exactly and in upper case: "ES" is found, "es" is not.
constexpr Pais kPaises[] = {
    {"AR", 11},  {"AT", 14},  {"AU", 12},  {"BE", 21},  {"BR", 32},  {"CA", 39},  {"CH", 223}, {"CL", 46},
    {"CO", 51},  {"DE", 94},  {"DK", 61},  {"ES", 217}, {"FI", 77},  {"FR", 84},  {"GB", 242}, {"IE", 68},
    {"IT", 118}, {"MX", 166}, {"NL", 176}, {"NO", 177}, {"PE", 187}, {"PL", 191}, {"PT", 193}, {"SE", 221},
    {"US", 244}, {"VE", 249},
};

// Full locale first; a bare language gives its main variant.
constexpr Lenguaje kLenguajes[] = {
    {"ca_ES", 0x0403}, {"da_DK", 0x0406}, {"de_AT", 0x0C07}, {"de_CH", 0x0807}, {"de_DE", 0x0407},
    {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_GB", 0x0809}, {"en_IE", 0x1809}, {"en_US", 0x0409},
    {"es_AR", 0x2C0A}, {"es_CL", 0x340A}, {"es_CO", 0x240A}, {"es_ES", 0x0C0A}, {"es_MX", 0x080A},
    {"es_PE", 0x280A}, {"es_VE", 0x200A}, {"fi_FI", 0x040B}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C},
    {"fr_CH", 0x100C}, {"fr_FR", 0x040C}, {"it_IT", 0x0410}, {"nb_NO", 0x0414}, {"nl_BE", 0x0813},
    {"nl_NL", 0x0413}, {"pl_PL", 0x0415}, {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"sv_SE", 0x041D},
    {"ca", 0x0403},    {"da", 0x0406},    {"de", 0x0407},    {"en", 0x0409},    {"es", 0x0C0A},
    {"fi", 0x040B},    {"fr", 0x040C},    {"it", 0x0410},    {"nb", 0x0414},    {"nl", 0x0413},
    {"pl", 0x0415},    {"pt", 0x0816},    {"sv", 0x041D},
};

// "es_ES.UTF-8@euro" -> "es_ES"; "es-ES" is taken as "es_ES".
std::string Base(const std::string& nombre) {
    // With neither mark in the name, find_first_of gives npos and substr keeps the whole name.
    std::string b = nombre.substr(0, nombre.find_first_of(".@"));
    for (char& c : b)
        if (c == '-') c = '_';
    return b;
}

}  // namespace

int IdPaisSistema(const std::string& nombreLocale) {
    const std::string b = Base(nombreLocale);
    const auto guion = b.find('_');
    if (guion == std::string::npos) return 0;
    // Takes everything after the first underscore, so a name with a script part such as
    // "zh_Hans_CN" yields "Hans_CN", which matches no country and ends in 0.
    const std::string pais = b.substr(guion + 1);
    for (const Pais& p : kPaises)
        if (p.codigo == pais) return p.id;
    return 0;
}

// Two passes over the same table. "de_AT" is found whole and gives 0x0C07; "de_LU" is not listed,
// so the second pass looks up "de" and gives 0x0407.
int IdLenguajeSistema(const std::string& nombreLocale) {
    const std::string b = Base(nombreLocale);
    for (const Lenguaje& l : kLenguajes)
        if (l.locale == b) return l.id;
    // A name without an underscore is kept whole here, and the second pass then repeats the first
    // with the same result.
    const std::string idioma = b.substr(0, b.find('_'));
    for (const Lenguaje& l : kLenguajes)
        if (l.locale == idioma) return l.id;
    return 0;
}

std::string HexadecimalRelleno(int valor, int digitos) {
    char buf[32];
    // The width is a minimum and longer values are not cut: with 4 digits, 3082 gives "0C0A" and
    // 70000 gives "11170". The cast prints a negative value as its unsigned bit pattern. The
    // buffer bounds the text at 31 characters.
    std::snprintf(buf, sizeof buf, "%0*X", digitos, static_cast<unsigned>(valor));
    return buf;
}
