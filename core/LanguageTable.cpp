// The language table and the conversion between a combo index and a file name.
#include "core/LanguageTable.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "core/MainFormCore.h"
#include "core/ErrorLog.h"

// The row number is the combo index that ConvertirCodigoIdioma hands out, so moving or inserting a
// row changes which language an index means. Row 0 must stay IdiomaPorDefecto. With fewer rows
// than NumeroIdiomas this still compiles, but the rest hold null names, which the name search must
// not meet.
const std::array<IdiomaDisponible, NumeroIdiomas> TablaIdiomas = {{
    {"ingles", "English"},
    {"espanol", "Español"},
    {"aleman", "Deutsch"},
    {"frances", "Français"},
    {"portugues", "Português"},
    {"italiano", "Italiano"},
    {"catala", "Català"},
    {"vasco_eusquera", "Euskara"},
    {"neerlandes", "Nederlands"},
    {"polaco", "Polski"},
    {"chino", "中國的"},
    {"hindi", "हिंदी"},
    {"coreano", "한국의"},
    {"japones", "日本人"},
    {"ruso", "русский"},
    {"africano", "Afrikaanse"},
    {"checo", "čeština"},
    {"albanes", "Shqiptar"},
    {"arabe", "العربية"},
    {"armenio", "հայերեն"},
    {"bieloruso", "беларускую"},
    {"bulgaro", "български"},
    {"danes", "Dansk"},
    {"eslovaco", "Slovenský"},
    {"estonio", "eesti"},
    {"finlandes_fines", "suomalainen"},
    {"griego", "ελληνικά"},
    {"hebreo", "עברית"},
    {"hungaro", "magyar"},
    {"indonesio", "Indonesia\t"},
    {"islandes", "Icelandic"},
    {"lituano", "Lietuvos"},
    {"malayo", "Melayu"},
    {"noruego", "Norsk"},
    {"persa", "فارسی"},
    {"rumano", "Român"},
    {"serbio", "српски"},
    {"sueco", "Svensk"},
    {"tailandes", "ภาษาไทย"},
    {"turco", "Türk"},
    {"ucraniano", "Український"},
    {"vietnamita", "Việt"},
}};

namespace {

// A whole number as the user's platform reads one: an optional sign and
// digits, nothing else. Throws otherwise.
int LeerEntero(const std::string& valor) {
    const char* inicio = valor.data();
    const char* fin = valor.data() + valor.size();
    // std::from_chars accepts a leading "-" but no "+", so the plus is stepped over by hand.
    if (inicio != fin && *inicio == '+') ++inicio;
    int numero = 0;
    const auto [ptr, ec] = std::from_chars(inicio, fin, numero);
    // Refuses an empty text, a number too large for int, and leftovers: "12a" stops at the "a",
    // short of fin.
    if (inicio == fin || ec != std::errc() || ptr != fin)
        throw std::invalid_argument("'" + valor + "' is not a valid integer value");
    return numero;
}

}  // namespace

std::string MainFormCore::ConvertirCodigoIdioma(const std::string& modo, const std::string& valor) {
    try {
        if (modo == "CADENA") {
            const int indice = LeerEntero(valor);
            // "3" gives "frances"; "42" and "-1" fall outside the table and give English. Index 0
            // needs no lookup, as its row holds the default name.
            if (indice >= 1 && indice < NumeroIdiomas) return TablaIdiomas[static_cast<size_t>(indice)].archivo;
            return IdiomaPorDefecto;
        }
        for (int i = 0; i < NumeroIdiomas; ++i)
            if (valor == TablaIdiomas[static_cast<size_t>(i)].archivo) return std::to_string(i);
        // An unknown name answers English's index, so CargarIdioma can pass the result to
        // std::stoi unchecked.
        return "0";
    } catch (const std::exception& e) {
        GuardarError("215", e.what(), LiteQueryErrores, VersionTexto());
        return "0";
    }
}
