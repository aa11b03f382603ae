// The shipped language files against each other and against the program:
// every translation key the source uses must be in the English and Spanish
// files, once, and every file of resources/lang/ must hold each English key,
// in English order, with a text that keeps the English text's placeholders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/MainFormCore.h"
#include "core/Language.h"
#include "core/LanguageFile.h"
#include "platform/os/Files.h"
#include "tests/support/TestApp.h"

namespace fs = std::filesystem;

namespace {

// The build defines TALLYRO_SOURCE_DIR. Language files and sources are read from that tree, so it
// must be there when the tests run, not only when they are compiled.
const std::string kFuentes = TALLYRO_SOURCE_DIR;

std::string RutaIdiomaFuente(const std::string& idioma) {
    return kFuentes + "/resources/lang/" + idioma + ".xml";
}

// Only a to z change, whatever the locale. The bytes of a multi-byte UTF-8 character lie outside
// that range and stay as they are.
std::string Mayusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool TieneFormaDeClave(const std::string& s) {
    // Letters, then one or more "_" parts of letters and digits.
    const size_t guion = s.find('_');
    // The empty text has no underscore and returns here before s.back() is evaluated, which would
    // be undefined on it.
    if (guion == 0 || guion == std::string::npos || s.back() == '_') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digito = c >= '0' && c <= '9';
        // Before the first underscore only letters pass, after it digits and underscores too:
        // GENERAL_Nombre and UG_09 have the shape, Label2 and A1_b do not.
        if (i < guion ? !letra : !(letra || digito || c == '_')) return false;
    }
    return s.find("__") == std::string::npos;
}

// The translation keys of a piece of C++ source: the literal argument of
// every Traducir call, and every other literal shaped like a key whose
// prefix is one the files use and that holds a lower-case letter (table
// entries). Comments, character literals and raw strings are skipped.
std::set<std::string> ClavesEnCodigo(const std::string& codigo, const std::set<std::string>& prefijos) {
    // The scan goes through the text once, with i at the start of the next token. Each branch
    // moves i past a whole comment or literal, so a quote inside one cannot open another. If a
    // comment or raw string has no end, the keys found so far are returned.
    std::set<std::string> claves;
    size_t i = 0;
    const size_t n = codigo.size();
    while (i < n) {
        if (codigo.compare(i, 2, "//") == 0) {
            i = codigo.find('\n', i);
            if (i == std::string::npos) break;
        } else if (codigo.compare(i, 2, "/*") == 0) {
            i = codigo.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (codigo[i] == '\'') {
            // A character literal such as '"' has to be passed whole; otherwise its quote would
            // open a string and turn text and code around for the rest of the source. A backslash
            // takes the next character with it, so '\'' ends at the right quote.
            ++i;
            while (i < n && codigo[i] != '\'') i += codigo[i] == '\\' ? 2 : 1;
            ++i;
        } else if (codigo.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(codigo[i - 1])))) {
            // The characters between the quote and the parenthesis are the delimiter: R"x( is
            // closed only by )x", so quotes within the raw text do not end it.
            const size_t abre = codigo.find('(', i + 2);
            if (abre == std::string::npos) break;
            const std::string cierre = ")" + codigo.substr(i + 2, abre - i - 2) + "\"";
            i = codigo.find(cierre, abre);
            if (i == std::string::npos) break;
            i += cierre.size();
        } else if (codigo[i] == '"') {
            // The position of the opening quote is kept because i moves on to the closing one,
            // while the check for a call looks backwards from the opening one.
            const size_t inicio = i;
            std::string literal;
            ++i;
            while (i < n && codigo[i] != '"') {
                // The backslash is copied together with the character it escapes. An escaped quote
                // therefore does not end the literal, and a literal with an escape no longer has
                // the shape of a key.
                if (codigo[i] == '\\' && i + 1 < n) literal += codigo[i++];
                literal += codigo[i++];
            }
            ++i;
            // Returns the position just after the last character before k that is not white space,
            // or 0 if there is none.
            auto atras = [&](size_t k) {
                while (k > 0 && std::isspace(static_cast<unsigned char>(codigo[k - 1]))) --k;
                return k;
            };
            size_t k = atras(inicio);
            bool deTraducir = false;
            // For Traducir ( "GENERAL_TODOS" the walk goes from the quote back to the parenthesis
            // and then to the r of the name, where the eight characters before k are compared.
            // Without k >= 8 the unsigned subtraction would wrap and compare would throw.
            if (k > 0 && codigo[k - 1] == '(') {
                k = atras(k - 1);
                deTraducir = k >= 8 && codigo.compare(k - 8, 8, "Traducir") == 0;
            }
            // A literal outside a call needs all three signs of a key. FECHA_ASC has a known
            // prefix but no lower-case letter, and icono_carrito has the shape but a prefix the
            // files do not use; neither is taken.
            const bool enTabla = TieneFormaDeClave(literal) &&
                                 prefijos.count(literal.substr(0, literal.find('_'))) > 0 &&
                                 std::any_of(literal.begin(), literal.end(), [](char c) { return c >= 'a' && c <= 'z'; });
            // The argument of a call counts whatever its shape or prefix, so a key with a mistyped
            // prefix is still looked for in the files and reported.
            if (deTraducir || enTabla) claves.insert(literal);
        } else {
            ++i;
        }
    }
    return claves;
}

struct ArchivoIdioma {
    // Keeps the spelling of the file and repeated keys as well, since the order check compares
    // this list directly.
    std::vector<std::string> claves;  // in file order
    // Looked up by the key as spelled in the file; when a key is repeated, the last text stays.
    std::map<std::string, std::string> textos;
    // Problems are collected instead of failing at the first, so one run names every line to
    // correct.
    std::vector<std::string> problemas;
};

// `dosPuntos`: the keys (in capitals) whose text the code follows with a
// colon; none given holds every text to that rule.
ArchivoIdioma LeerArchivoIdioma(const std::string& ruta, const std::set<std::string>* dosPuntos = nullptr) {
    ArchivoIdioma archivo;
    const std::string bytes = platform::ReadFileBytes(ruta);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) archivo.problemas.push_back("starts with a byte-order mark");
    const auto lineas = LineasArchivoIdioma(bytes);
    // The same bytes are read once more behind a byte-order mark. If the two readings give
    // different lines, the unmarked bytes were not taken as UTF-8, and the file is reported.
    if (lineas != LineasArchivoIdioma("\xEF\xBB\xBF" + bytes)) archivo.problemas.push_back("is not valid UTF-8");
    std::set<std::string> vistas;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const std::string& linea = lineas[i];
        const std::string donde = "line " + std::to_string(i + 1) + ": ";
        std::string clave, texto;
        if (!AnalizarLineaIdioma(linea, clave, texto)) {
            // A line that is no entry is accepted when it is blank or starts as the XML
            // declaration, a resources tag or a comment. A comment must therefore fit on one line,
            // since its further lines would be reported. The test for npos is needed because
            // substr throws on a start beyond the end.
            const size_t inicio = linea.find_first_not_of(" \t\r");
            const std::string recortada = inicio == std::string::npos ? "" : linea.substr(inicio);
            if (linea.find("<string") != std::string::npos)
                archivo.problemas.push_back(donde + "an entry spread over several lines");
            else if (!recortada.empty() && recortada.rfind("<?xml", 0) != 0 && recortada.rfind("<resources", 0) != 0 &&
                     recortada.rfind("</resources", 0) != 0 && recortada.rfind("<!--", 0) != 0)
                archivo.problemas.push_back(donde + "a line that is no entry (a merge left behind?)");
            continue;
        }
        if (!TieneFormaDeClave(clave)) archivo.problemas.push_back(donde + "malformed key '" + clave + "'");
        // Seen keys are held in capitals because lookups ignore case, so GENERAL_Si and GENERAL_SI
        // count as a repetition.
        if (!vistas.insert(Mayusculas(clave)).second) archivo.problemas.push_back(donde + "repeated key " + clave);
        if (texto.empty()) archivo.problemas.push_back(donde + "empty text for " + clave);
        if (!texto.empty() && texto.back() == ':' && (!dosPuntos || dosPuntos->count(Mayusculas(clave))))
            archivo.problemas.push_back(donde + "the colon of " + clave + " belongs to the code");
        // The reader decodes nothing and drops one quote at either end, so
        // these would not show as written.
        const size_t abre = linea.find('>'), cierra = linea.find("</string>");
        // The check needs the text as it stands in the line, because texto has already lost a
        // quote at its ends. Without a ">" before the closing tag, escrito stays empty and nothing
        // is reported.
        const std::string escrito = abre < cierra ? linea.substr(abre + 1, cierra - abre - 1) : "";
        if (!escrito.empty() && (escrito.front() == '"' || escrito.back() == '"'))
            archivo.problemas.push_back(donde + "a quote at an end of " + clave + " is dropped by the reader");
        // Matches forms such as &amp; or &#233;, which need the closing semicolon. A plain &
        // between words is allowed.
        if (std::regex_search(texto, std::regex("&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z]+);")))
            archivo.problemas.push_back(donde + "an XML escape in " + clave + " shows as written");
        // The casts are needed because isspace is undefined for negative values, which the bytes
        // of accented letters have where char is signed.
        if (!texto.empty() && (std::isspace(static_cast<unsigned char>(texto.front())) ||
                               std::isspace(static_cast<unsigned char>(texto.back()))))
            archivo.problemas.push_back(donde + "blanks at an end of " + clave + " (the code adds its own)");
        // An entry with problems is stored all the same, so it is not also reported as a missing
        // key.
        archivo.claves.push_back(clave);
        archivo.textos[clave] = texto;
    }
    return archivo;
}

// Lookups ignore letter case, so keys are compared in capitals.
std::set<std::string> EnMayusculas(const std::set<std::string>& claves) {
    std::set<std::string> out;
    for (const auto& c : claves) out.insert(Mayusculas(c));
    return out;
}
// Order and repetitions are lost in the set; the list in claves and the repeated-key check cover
// those.
std::set<std::string> ClavesDe(const ArchivoIdioma& a) { return EnMayusculas({a.claves.begin(), a.claves.end()}); }

std::vector<std::string> Faltan(const std::set<std::string>& buscadas, const std::set<std::string>& presentes) {
    std::vector<std::string> faltan;
    // Gives what buscadas holds and presentes lacks, so the order of the arguments matters. The
    // algorithm needs both ranges sorted alike, which two sets of the same type are.
    std::set_difference(buscadas.begin(), buscadas.end(), presentes.begin(), presentes.end(),
                        std::back_inserter(faltan));
    return faltan;
}

std::string Unir(const std::vector<std::string>& v) {
    // Each item brings its own line break in front, so the result can be put straight behind a
    // message.
    std::string out;
    for (const auto& s : v) out += "\n  " + s;
    return out;
}

// The program's own C++ sources, read whole.
std::vector<std::string> FuentesDelPrograma() {
    std::vector<std::string> fuentes;
    for (auto it = fs::recursive_directory_iterator(kFuentes); it != fs::recursive_directory_iterator(); ++it) {
        // Only the last part of the path is compared, so a folder named tests, or one starting
        // with build, is left out at any depth.
        const std::string nombre = it->path().filename().string();
        if (it->is_directory()) {
            // Tests use keys of their own; build trees hold copies.
            if (nombre.starts_with(".") || nombre.starts_with("build") || nombre == "tests" ||
                nombre == "resources")
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc")
            fuentes.push_back(platform::ReadFileBytes(it->path().string()));
    }
    return fuentes;
}

// Keys whose text the code follows with a colon: texts-table entries of the
// colon form and Traducir("KEY") + ":" in code. A text of its own ending in a
// colon would show two of them.
std::set<std::string> ClavesSeguidasDeDosPuntos(const std::vector<std::string>& fuentes) {
    // Finds table entries such as "FECHA_FECHA_INICIAL", F::DosPuntos. The raw string needs its
    // own delimiter because the pattern itself contains a parenthesis followed by a quote.
    static const std::regex enTabla(R"re("([A-Za-z0-9_]+)",\s*F(ormaTexto)?::DosPuntos)re");
    // Accepts blanks between the quote and the colon, as in Traducir("GENERAL_Nombre") + " :".
    // Both patterns run over the whole source, comments included, unlike ClavesEnCodigo.
    static const std::regex enCodigo(R"re(Traducir\("([A-Za-z0-9_]+)"\)\s*\+\s*"\s*:)re");
    std::set<std::string> claves;
    for (const auto& codigo : fuentes)
        for (const auto* re : {&enTabla, &enCodigo})
            for (auto it = std::sregex_iterator(codigo.begin(), codigo.end(), *re); it != std::sregex_iterator(); ++it)
                claves.insert(Mayusculas((*it)[1].str()));
    return claves;
}

TEST(LanguageKeyCollector, FindsKeysInCallsAndTables) {
    const std::set<std::string> prefijos = {"GENERAL", "CUENTAS", "Importar", "FECHA"};
    // The literal '"' stands before several later lines, so a scanner that took its quote for the
    // start of a string would get those wrong. The inner raw string uses the delimiter x and so
    // does not end the outer one.
    const std::string codigo = R"CODE(
        Label->Caption = Traducir("GENERAL_Nombre") + ":";
        Traducir ( "GENERAL_TODOS" );
        Traducir(clave);
        const Entrada tabla[] = {{"LabelCuentas", "CUENTAS_Cuentas"}, {"Label2", "Importar_detalles"}};
        if (orden == "FECHA_ASC") return '"';
        std::string s = "say \"GENERAL_Falso\" here";
        // Traducir("GENERAL_Comentado")
        /* "CUENTAS_Comentado" */
        auto r = R"x(Traducir("GENERAL_Crudo"))x";
        std::string otra = "icono_carrito", tag = "UG_09", t = "Tallyro_Backup_y";
        Traducir("OTRO_prefijo_tambien");
    )CODE";
    EXPECT_EQ(ClavesEnCodigo(codigo, prefijos),
              (std::set<std::string>{"CUENTAS_Cuentas", "GENERAL_Nombre", "GENERAL_TODOS", "Importar_detalles",
                                     "OTRO_prefijo_tambien"}));
}

// The markers the code or the reader gives a meaning to: printf and
// numbered arguments, named fields, written line breaks, a percent sign.
std::multiset<std::string> Marcadores(const std::string& texto) {
    // Alternatives are tried from left to right, so the lone percent sign must come last: %d is
    // one marker, and only a % that starts no longer form counts alone. The \\n matches the two
    // characters backslash and n, not a real line break.
    static const std::regex marcador(R"(%[0-9]*[sdfu]|%[1-9]|\{[A-Za-z0-9_]*\}|\\n|%)");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), marcador); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(LanguageMarkers, FindsPlaceholdersLineBreaksAndPercentSigns) {
    EXPECT_EQ(Marcadores("Limit (%)"), (std::multiset<std::string>{"%"}));
    EXPECT_EQ(Marcadores("%s of %d, %1 and {name}"), (std::multiset<std::string>{"%s", "%d", "%1", "{name}"}));
    // Two equal markers must both be counted, which is why the result is a multiset.
    EXPECT_EQ(Marcadores(R"(one\ntwo\n)"), (std::multiset<std::string>{R"(\n)", R"(\n)"}));
    EXPECT_TRUE(Marcadores("Plain text {with braces").empty());
}

// Every language file shipped, by file name; a file not written yet is
// simply not here.
std::vector<std::string> IdiomasEnviados() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(kFuentes + "/resources/lang"))
        if (e.path().extension() == ".xml") out.push_back(e.path().stem().string());
    // The order of a directory listing is not specified; sorting gives the tests the same order
    // everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

class EveryLanguageFile : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLanguageFile, IsReadableAndHoldsEveryEnglishKeyWithItsPlaceholders) {
    const ArchivoIdioma ingles = LeerArchivoIdioma(RutaIdiomaFuente("ingles"));
    // With an empty English list, the search for missing keys and the marker loop would find
    // nothing to report, so the test stops here.
    ASSERT_GT(ingles.claves.size(), 400u);
    const std::string nombre = GetParam() + ".xml";
    // English and Spanish keep the stricter house rule: no text ends in a colon.
    static const std::set<std::string> dosPuntos = ClavesSeguidasDeDosPuntos(FuentesDelPrograma());
    const bool estricto = GetParam() == "ingles" || GetParam() == "espanol";
    // This key stands for the whole colon search. If the table were written in a form the pattern
    // does not match, the set would lose entries and the colon rule would pass unnoticed in the
    // other languages.
    ASSERT_TRUE(dosPuntos.count("FECHA_FECHA_INICIAL")) << "the colon form of the texts table was not found";
    const ArchivoIdioma archivo = LeerArchivoIdioma(RutaIdiomaFuente(GetParam()), estricto ? nullptr : &dosPuntos);
    EXPECT_TRUE(archivo.problemas.empty()) << nombre << Unir(archivo.problemas);
    EXPECT_TRUE(Faltan(ClavesDe(ingles), ClavesDe(archivo)).empty())
        << "missing from " << nombre << ":" << Unir(Faltan(ClavesDe(ingles), ClavesDe(archivo)));
    // Both directions are checked in capitals. The order check that follows runs only when both
    // lists are equally long, and it compares the spelling, so a key that differs only in letter
    // case fails there.
    EXPECT_TRUE(Faltan(ClavesDe(archivo), ClavesDe(ingles)).empty())
        << "in " << nombre << " but not in ingles.xml:" << Unir(Faltan(ClavesDe(archivo), ClavesDe(ingles)));
    // The same order keeps the files comparable line by line.
    if (archivo.claves.size() == ingles.claves.size())
        EXPECT_EQ(archivo.claves, ingles.claves) << nombre << " lists the keys in another order";

    std::vector<std::string> perdidos;
    for (const auto& clave : ingles.claves) {
        const auto it = archivo.textos.find(clave);
        // A key that is absent was reported above. The lookup uses the English spelling, so a key
        // in other letter case is passed over here as well.
        if (it == archivo.textos.end()) continue;
        const auto buscados = Marcadores(ingles.textos.at(clave)), hallados = Marcadores(it->second);
        std::vector<std::string> faltan;
        // Only lost markers are reported, counted one by one: %s twice in English and once in the
        // translation gives one loss. Additional markers in the translation are not reported.
        std::set_difference(buscados.begin(), buscados.end(), hallados.begin(), hallados.end(),
                            std::back_inserter(faltan));
        for (const auto& m : faltan) perdidos.push_back(clave + " lost " + m);
    }
    EXPECT_TRUE(perdidos.empty()) << nombre << Unir(perdidos);
}

// The folder is listed when the tests are registered, so a new language file gets its test without
// a change here. Its name without extension becomes part of the test name and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryLanguageFile, ::testing::ValuesIn(IdiomasEnviados()),
                         [](const auto& info) { return info.param; });

TEST(LanguageFiles, HoldEveryKeyTheProgramUses) {
    const ArchivoIdioma ingles = LeerArchivoIdioma(RutaIdiomaFuente("ingles"));
    const ArchivoIdioma espanol = LeerArchivoIdioma(RutaIdiomaFuente("espanol"));
    std::set<std::string> prefijos;
    // The prefixes come from the English file, so a table literal whose prefix no English key has
    // is not recognised as a key; inside a call it still is.
    for (const auto& clave : ingles.claves) prefijos.insert(clave.substr(0, clave.find('_')));

    std::set<std::string> usadas;
    const auto fuentes = FuentesDelPrograma();
    // With no sources there would be no used keys, and both comparisons below would pass without
    // having checked anything.
    ASSERT_GT(fuentes.size(), 10u) << "no source found under " << kFuentes;
    for (const auto& codigo : fuentes)
        for (const auto& clave : ClavesEnCodigo(codigo, prefijos)) usadas.insert(Mayusculas(clave));
    // Checked in one direction only: a key in the file that the code does not use is no failure.
    EXPECT_TRUE(Faltan(usadas, ClavesDe(ingles)).empty())
        << "keys used in the code but missing from ingles.xml:" << Unir(Faltan(usadas, ClavesDe(ingles)));
    EXPECT_TRUE(Faltan(usadas, ClavesDe(espanol)).empty())
        << "keys used in the code but missing from espanol.xml:" << Unir(Faltan(usadas, ClavesDe(espanol)));
}

TEST(LanguageFiles, LoadAndTranslateThroughTheWindow) {
    TestApp app;
    // The shipped files are copied under the test's own data folder, so the real texts go through
    // the program's loading and not through LeerArchivoIdioma.
    for (const char* idioma : {"ingles", "espanol"})
        platform::WriteFileBytes(app.Path(std::string("data/Lang/") + idioma + ".xml"),
                                 platform::ReadFileBytes(RutaIdiomaFuente(idioma)));
    MainFormCore ventana;
    ASSERT_TRUE(ventana.AbrirBaseDatos(ventana.LiteScript1, ventana.LiteQuery1));
    // No language has been stored yet, and English is the answer. The same keys are asked again
    // after the change, which shows that the second load replaces the texts of the first.
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "ingles");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Name");
    EXPECT_EQ(Traducir("GENERAL_Si"), "Yes");
    // The choice is written straight into the database file while the window has it open, so the
    // next CargarIdioma has to read the option anew to answer espanol.
    ExecOnFile(app.DatabasePath(),
               "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('x','WIN_LLENGUATGE','espanol')");
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "espanol");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Nombre");
    EXPECT_EQ(Traducir("GENERAL_Si"), "Sí");
    EXPECT_EQ(Traducir("OPCIONES_SEGURIDAD_Master_password"), "Contraseña maestra");
}

}  // namespace
