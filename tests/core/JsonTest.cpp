// The flat JSON writer, reader and lookup against the wire form the web
// service and the phone edition share.
#include <memory>

#include "core/Json.h"
#include "core/ErrorLog.h"
#include "tests/support/TestApp.h"

namespace {

// One stored pair as the tests expect it. Par has no comparison of its own: the tests compare the
// text Describir makes of two lists, so a failure prints both lists in full.
struct Par {
    int objeto;
    std::string clave;
    std::string valor;
};

platform::TStringList Lista(std::initializer_list<std::string> textos) {
    platform::TStringList lista;
    for (const auto& t : textos) lista.Add(t);
    return lista;
}

// The stored pairs, up to the first free item.
std::vector<Par> Pares(const TablaJson& tabla) {
    // The reader fills the table from the front, so the first item with a negative objeto ends the
    // data. A pair stored behind such a gap would not be seen here; EveryCallResetsTheWholeTable
    // checks the items behind the end.
    std::vector<Par> out;
    for (const auto& d : tabla) {
        if (d.objeto < 0) break;
        out.push_back({d.objeto, d.clave, d.valor});
    }
    return out;
}

std::string Describir(const std::vector<Par>& pares) {
    // One line per pair, so {0, "a", "1"} becomes "0|a|1" and a line break. An empty list gives
    // the empty text, which is what the cases answered with -1 compare against.
    std::string out;
    for (const auto& p : pares) out += std::to_string(p.objeto) + "|" + p.clave + "|" + p.valor + "\n";
    return out;
}

class JsonTabla : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so no pair passes from one test to
    // another. Within a test the same table serves every LeerJson call, which is what the reset
    // tests rely on.
    std::unique_ptr<TablaJson> tabla = std::make_unique<TablaJson>();
};

}  // namespace

// ---------------------------------------------------------------- reader

struct CasoLectura {
    const char* nombre;
    std::string texto;
    // The number of whole objects, or -1 when no array could be read. An object cut short is not
    // counted, yet its pairs may still be listed in pares.
    int resultado;
    std::vector<Par> pares;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CasoLectura.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const CasoLectura& caso, std::ostream* os) { *os << caso.nombre; }

// JsonTabla already brings ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base and make its members ambiguous.
class LeerJsonCasos : public JsonTabla, public ::testing::WithParamInterface<CasoLectura> {};

TEST_P(LeerJsonCasos, ReadsTheWireForm) {
    const auto& caso = GetParam();
    EXPECT_EQ(LeerJson("SIMPLE", caso.texto, *tabla), caso.resultado);
    EXPECT_EQ(Describir(Pares(*tabla)), Describir(caso.pares));
}

// The reader splits on exact sequences and knows no escapes. In "v":"x","y" the quote-comma-quote
// starts a new pair, and y, having no value, is stored with an empty one. In "n":12,"k":"v" that
// sequence never occurs, so everything after the first colon is one value, which loses only its
// last quote: 12,"k":"v. The name of each case becomes part of the test name, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeerJsonCasos,
    ::testing::Values(
        CasoLectura{"plain", R"([{"a":"1","b":"2"},{"c":"3"}])", 2, {{0, "a", "1"}, {0, "b", "2"}, {1, "c", "3"}}},
        CasoLectura{"bom_and_newline", "\xEF\xBB\xBF\r\n" R"([{"a":"1"},{"b":"2"}])", 2, {{0, "a", "1"}, {1, "b", "2"}}},
        CasoLectura{"vacio", "VACIO", -1, {}},
        CasoLectura{"empty_array", "[]", -1, {}},
        CasoLectura{"no_closing_bracket", R"([{"a":"1"})", -1, {}},
        CasoLectura{"empty_text", "", -1, {}},
        CasoLectura{"null_and_inner_comma", R"([{"a":"1","b":null},{"c":"x,y"}])", 2,
                    {{0, "a", "1"}, {0, "b", "null"}, {1, "c", "x,y"}}},
        CasoLectura{"null_before_another_pair", R"([{"b":NULL,"a":"1"}])", 1, {{0, "b", "NULL"}, {0, "a", "1"}}},
        CasoLectura{"quote_comma_quote_splits", R"([{"v":"x","y"}])", 1, {{0, "v", "x"}, {0, "y", ""}}},
        // An unquoted number that is not last swallows the rest of its object.
        CasoLectura{"unquoted_number", R"([{"n":12,"k":"v"}])", 1, {{0, "n", R"(12,"k":"v)"}}},
        CasoLectura{"unquoted_number_last", R"([{"k":"v","n":12}])", 1, {{0, "k", "v"}, {0, "n", "12"}}},
        CasoLectura{"blank_before_value_stays", R"([{"a": "1"}])", 1, {{0, "a", R"( "1)"}}},
        CasoLectura{"inner_quotes_stay", R"([{"a":"say "hi" now"}])", 1, {{0, "a", R"(say "hi" now)"}}},
        CasoLectura{"backslash_unchanged", R"([{"p":"C:\x\n"}])", 1, {{0, "p", R"(C:\x\n)"}}},
        CasoLectura{"colon_in_value", R"([{"t":"09:05:03"}])", 1, {{0, "t", "09:05:03"}}},
        CasoLectura{"brace_in_value", R"([{"t":"a}b{c"}])", 1, {{0, "t", "a}b{c"}}},
        // A blank between objects is not the wire form: no object ends there.
        CasoLectura{"blank_between_objects", R"([{"a":"1"} ,{"b":"2"}])", 1, {{0, "a", R"(1"} ,{"b":"2)"}}},
        CasoLectura{"text_around_brackets", R"(ok [{"a":"1"}] tail)", 1, {{0, "a", "1"}}},
        CasoLectura{"empty_value", R"([{"a":"","b":"2"}])", 1, {{0, "a", ""}, {0, "b", "2"}}},
        CasoLectura{"empty_object", "[{}]", 1, {{0, "", ""}}},
        CasoLectura{"utf8_kept", "[{\"n\":\"caf\xC3\xA9\"}]", 1, {{0, "n", "caf\xC3\xA9"}}},
        // Only the framing quotes go: a value's own quotes at its ends stay.
        CasoLectura{"quotes_at_both_ends_stay", R"([{"a":""Best" shop","b":"Rent "March"",)"
                                                R"("c":""","d":""""},{"e":""x""}])",
                    2, {{0, "a", R"("Best" shop)"}, {0, "b", R"(Rent "March")"}, {0, "c", R"(")"}, {0, "d", R"("")"},
                        {1, "e", R"("x")"}}},
        CasoLectura{"line_breaks_stay", "[{\"n\":\"one\r\ntwo\n\",\"m\":\"\n\"}]", 1,
                    {{0, "n", "one\r\ntwo\n"}, {0, "m", "\n"}}},
        // Cut right after a value that holds "}]": that object is not counted.
        CasoLectura{"cut_after_braces_in_a_value", R"([{"a":"1"},{"n":"Lunch [team {Q1}])", 1,
                    {{0, "a", "1"}, {1, R"("n")", R"("Lunch [team {Q1})"}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The mode is compared with its letter case, so "simple" is not "SIMPLE". The first read puts a
// pair in the table; without it, an empty table after the refused call would prove nothing.
TEST_F(JsonTabla, AnotherModeReadsNothingButStillResetsTheTable) {
    ASSERT_EQ(LeerJson("SIMPLE", R"([{"a":"1"}])", *tabla), 1);
    EXPECT_EQ(LeerJson("simple", R"([{"a":"1"}])", *tabla), -1);
    EXPECT_TRUE(Pares(*tabla).empty());
    EXPECT_EQ((*tabla)[0].clave, "");
}

TEST_F(JsonTabla, EveryCallResetsTheWholeTable) {
    // The first answer fills three items and the second only one, so items 1 and 2 would still
    // hold b and c if a call merely wrote over what it needs.
    ASSERT_EQ(LeerJson("SIMPLE", R"([{"a":"1","b":"2","c":"3"}])", *tabla), 1);
    ASSERT_EQ(LeerJson("SIMPLE", R"([{"z":"9"}])", *tabla), 1);
    EXPECT_EQ(Describir(Pares(*tabla)), Describir({{0, "z", "9"}}));
    // Item 0 holds z, so the check starts at 1. ASSERT stops at the first bad item instead of
    // reporting thousands.
    for (size_t i = 1; i < tabla->size(); ++i) {
        ASSERT_EQ((*tabla)[i].objeto, -1) << i;
        ASSERT_TRUE((*tabla)[i].clave.empty() && (*tabla)[i].valor.empty()) << i;
    }
}

namespace {

// An answer of the given objects with the given number of pairs each.
std::string Respuesta(int objetos, int paresPorObjeto) {
    // The key carries the number of the pair and the value that of the object: Respuesta(2, 2)
    // gives [{"k0":"0","k1":"0"},{"k0":"1","k1":"1"}]. Any stored item can thus be traced back to
    // its place in the text.
    std::string out = "[";
    for (int o = 0; o < objetos; ++o) {
        out += o ? ",{" : "{";
        for (int k = 0; k < paresPorObjeto; ++k) {
            if (k) out += ",";
            out += "\"k" + std::to_string(k) + "\":\"" + std::to_string(o) + "\"";
        }
        out += "}";
    }
    return out + "]";
}

}  // namespace

// 2500 objects of 2 pairs fill items 0 to 4999 and leave no free item as an end mark. The last
// object is complete, so it is counted too.
TEST_F(JsonTabla, ExactlyFiveThousandPairsAreAllStored) {
    EXPECT_EQ(LeerJson("SIMPLE", Respuesta(2500, 2), *tabla), 2500);
    EXPECT_EQ((*tabla)[4999].objeto, 2499);
    EXPECT_EQ((*tabla)[4999].clave, "k1");
    EXPECT_EQ((*tabla)[4999].valor, "2499");
}

TEST_F(JsonTabla, StoringStopsAtTheFiveThousandthPair) {
    // 1667 objects of three pairs: the limit falls on the second pair of object
    // 1666, which keeps its index but is not counted.
    EXPECT_EQ(LeerJson("SIMPLE", Respuesta(1667, 3), *tabla), 1666);
    // Objects 0 to 1665 take 1666 x 3 = 4998 items, which are 0 to 4997. The two items left
    // receive k0 and k1 of object 1666.
    EXPECT_EQ((*tabla)[4997].objeto, 1665);
    EXPECT_EQ((*tabla)[4998].objeto, 1666);
    EXPECT_EQ((*tabla)[4998].clave, "k0");
    EXPECT_EQ((*tabla)[4999].objeto, 1666);
    EXPECT_EQ((*tabla)[4999].clave, "k1");
    EXPECT_EQ((*tabla)[4999].valor, "1666");
    // The search starts at 4998 and meets neither another object nor a free item, so it has to
    // stop at the end of the table itself.
    EXPECT_EQ(JsonValor(1666, 4998, "k2", *tabla), "");
}

TEST_F(JsonTabla, FarMoreThanFiveThousandPairsStopsTheSame) {
    // Object 0 takes items 0 to 3999 and object 1 the remaining 1000, up to its k999. Only object
    // 0 is complete, hence the answer 1; nothing of object 2 is stored.
    EXPECT_EQ(LeerJson("SIMPLE", Respuesta(3, 4000), *tabla), 1);
    EXPECT_EQ((*tabla)[3999].objeto, 0);
    EXPECT_EQ((*tabla)[4000].objeto, 1);
    EXPECT_EQ((*tabla)[4999].clave, "k999");
}

// ---------------------------------------------------------------- lookup

TEST_F(JsonTabla, JsonValorComparesKeysWithoutCaseAndStopsAtTheNextObject) {
    // The items are 0 version, 1 a, 2 A, 3 k, 4 Key and 5 k, and the second argument of JsonValor
    // is the item to start from. Starting at 4 for object 1 passes its k at item 3, and the k at
    // item 5 belongs to object 2, so the answer is empty.
    ASSERT_EQ(LeerJson("SIMPLE", R"([{"version":"5","a":"1","A":"2"},{"k":"v","Key":"x"},{"k":"w"}])", *tabla), 3);
    EXPECT_EQ(JsonValor(0, 0, "VERSION", *tabla), "5");
    EXPECT_EQ(JsonValor(0, 0, "a", *tabla), "1");  // the first equal key wins
    EXPECT_EQ(JsonValor(1, 0, "k", *tabla), "v");  // earlier objects are skipped
    EXPECT_EQ(JsonValor(1, 3, "KEY", *tabla), "x");
    EXPECT_EQ(JsonValor(2, 3, "k", *tabla), "w");
    EXPECT_EQ(JsonValor(0, 0, "k", *tabla), "");  // object 1's k is not object 0's
    EXPECT_EQ(JsonValor(1, 4, "k", *tabla), "");  // the walk starts where asked
    EXPECT_EQ(JsonValor(3, 0, "k", *tabla), "");
}

TEST_F(JsonTabla, JsonValorWithAStartOutsideTheTableLogsAndAnswersEmpty) {
    TestApp app;
    ASSERT_EQ(LeerJson("SIMPLE", R"([{"a":"1"}])", *tabla), 1);
    EXPECT_EQ(JsonValor(0, -1, "a", *tabla), "");
    EXPECT_EQ(JsonValor(0, TamanoTablaJson + 1, "a", *tabla), "");
    EXPECT_EQ(JsonValor(0, TamanoTablaJson, "a", *tabla), "");
    const auto lineas = FileLines(RutaLogErrores());
    // Three calls leave two lines: all of these starts answer the empty text, but not every one is
    // logged. The count also needs a log that is empty when the test begins.
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_NE(lineas[0].find("?? UG_08 "), std::string::npos) << lineas[0];
}

// ---------------------------------------------------------------- writer

TEST(CrearJson, BuildsTheSampleBody) {
    // Each line is an object number, a colon and a key, matched by position with the values. The
    // number only decides where an object begins and is not written out.
    EXPECT_EQ(CrearJson(Lista({"0:VERSION", "0:PROGRAMA", "1:TIPO"}), Lista({"2", "WINDOWS", "??"})),
              R"([{"VERSION":"2","PROGRAMA":"WINDOWS"},{"TIPO":"??"}])");
}

// The result is not "[]". LeerJson answers -1 to either, as its cases empty_text and empty_array
// show.
TEST(CrearJson, NoKeyLinesGiveTheEmptyText) { EXPECT_EQ(CrearJson(Lista({}), Lista({})), ""); }

struct CasoEscritura {
    const char* nombre;
    // lineas and valores belong together by position; surplus values are ignored, while a missing
    // one throws.
    std::vector<std::string> lineas;
    std::vector<std::string> valores;
    std::string cuerpo;
};

void PrintTo(const CasoEscritura& caso, std::ostream* os) { *os << caso.nombre; }

class CrearJsonCasos : public ::testing::TestWithParam<CasoEscritura> {};

TEST_P(CrearJsonCasos, WritesTheWireForm) {
    const auto& caso = GetParam();
    platform::TStringList lineas, valores;
    for (const auto& l : caso.lineas) lineas.Add(l);
    for (const auto& v : caso.valores) valores.Add(v);
    EXPECT_EQ(CrearJson(lineas, valores), caso.cuerpo);
}

// A line is split at its first colon, so 3:a:b has the key a:b. A new object opens whenever the
// number differs from that of the line before: 0, 1, 0 makes three objects and does not return to
// the first. Cleaning takes out whole sequences: x","y becomes xy, and x", loses its comma because
// the framing quote behind it would complete quote-comma-quote.
INSTANTIATE_TEST_SUITE_P(
    Casos, CrearJsonCasos,
    ::testing::Values(
        CasoEscritura{"line_break_kept", {"0:N"}, {"a\r\nb\nc"}, "[{\"N\":\"a\r\nb\nc\"}]"},
        CasoEscritura{"quotes_at_the_ends_kept", {"0:N"}, {R"("Best" shop")"}, R"([{"N":""Best" shop""}])"},
        // A comma against the value's own quote would end the pair early.
        CasoEscritura{"comma_against_the_framing_quotes_removed",
                      {"0:A", "0:B", "0:C"},
                      {R"(,"x)", R"(x",)", ","},
                      R"([{"A":""x","B":"x"","C":""}])"},
        CasoEscritura{"quote_comma_quote_removed", {"0:N"}, {R"(x","y)"}, R"([{"N":"xy"}])"},
        CasoEscritura{"object_joint_removed", {"0:N"}, {"a},{b"}, R"([{"N":"ab"}])"},
        CasoEscritura{"key_cleaned_too", {"0:A},{B"}, {"1"}, R"([{"AB":"1"}])"},
        CasoEscritura{"key_holds_colons", {"3:a:b"}, {"1"}, R"([{"a:b":"1"}])"},
        CasoEscritura{"quote_and_backslash_unchanged", {"0:N"}, {R"(say "hi" C:\x)"}, R"([{"N":"say "hi" C:\x"}])"},
        CasoEscritura{"number_coming_back_opens_another_object",
                      {"0:a", "1:b", "0:c"},
                      {"1", "2", "3"},
                      R"([{"a":"1"},{"b":"2"},{"c":"3"}])"},
        CasoEscritura{"empty_key_and_value", {"0:"}, {""}, R"([{"":""}])"},
        CasoEscritura{"extra_values_ignored", {"0:a"}, {"1", "2"}, R"([{"a":"1"}])"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(CrearJson, AKeyLineWithoutAPlainObjectNumberFailsToTheCaller) {
    // In turn: no colon, a letter, no number, a sign, a leading blank, and a number too large for
    // a 32-bit int. The last must also arrive as invalid_argument, not as the out_of_range that
    // stands for a missing value.
    for (const char* linea : {"VERSION", "x:VERSION", ":VERSION", "-1:VERSION", " 1:VERSION", "99999999999:V"})
        EXPECT_THROW(CrearJson(Lista({linea}), Lista({"1"})), std::invalid_argument) << linea;
    EXPECT_THROW(CrearJson(Lista({"0:a", "0:b"}), Lista({"1"})), std::out_of_range);
}

TEST(LimpiarValorJson, LeavesNoSequenceTheReaderWouldSplitOn) {
    // Removing one sequence can join its neighbours into another.
    // The value stands between its framing quotes on the wire.
    for (const std::string texto : {R"("",",")", "\"},{,\"", R"("","","",")", R"(,",")", R"(,","x)", R"(x",",)",
                                    ",", R"(,"")", R"(,,"")"}) {
        // The framing quotes are put back because a comma at either end is harmful only next to
        // them: a lone comma would travel as quote-comma-quote. Repeated cleaning matters in the
        // first text, "",",", where removing the middle sequence joins what is left into another
        // one.
        const std::string enviado = "\"" + LimpiarValorJson(texto) + "\"";
        EXPECT_EQ(enviado.find("\",\""), std::string::npos) << texto << " -> " << enviado;
        EXPECT_EQ(enviado.find("},{"), std::string::npos) << texto << " -> " << enviado;
    }
    // Near misses must pass unchanged: a blank or a line break between quote and comma already
    // keeps the reader from splitting there.
    for (const std::string texto : {"a, b \"c\" {d} \\e", "\"\n,\"", "\"quoted\"", "two\r\nlines", ", x ,"})
        EXPECT_EQ(LimpiarValorJson(texto), texto);
}

TEST_F(JsonTabla, WriterOutputReadsBackTheValuesItCanCarry) {
    const std::vector<std::string> valores = {"", "a b", "x,y", "12", "caf\xC3\xA9", R"(C:\dir\f.txt)", "a\"b",
                                              "{}", "null", R"("Best" shop)", R"(Rent "March")", "\"", "\"\"",
                                              "two\r\nlines\n", "\n", R"(Lunch [team {Q1}])", "a}]", R"("]")",
                                              "say \"no\"\n,\"ok\"", "x\" ,\"y", "end\\"};
    platform::TStringList lineas, textos;
    for (size_t i = 0; i < valores.size(); ++i) {
        // Two values go to each object, and every key has its own number: value 5 is k5 in object
        // 2. An odd count leaves the last object with one pair, so the expected number of objects
        // is rounded up.
        lineas.Add(std::to_string(i / 2) + ":k" + std::to_string(i));
        textos.Add(valores[i]);
    }
    const int objetos = static_cast<int>((valores.size() + 1) / 2);
    ASSERT_EQ(LeerJson("SIMPLE", CrearJson(lineas, textos), *tabla), objetos);
    for (size_t i = 0; i < valores.size(); ++i)
        EXPECT_EQ(JsonValor(static_cast<int>(i / 2), 0, "k" + std::to_string(i), *tabla), valores[i]) << i;
}

struct CasoFinal {
    const char* nombre;
    std::string texto;
    // entera is independent of the count: an answer cut short can still report the whole objects
    // before the cut.
    bool entera;
    int objetos;
};

TEST_F(JsonTabla, TellsAWholeAnswerFromOneCutShort) {
    // Ending in "}]" is not enough to be whole. In the cut Lunch case those characters belong to
    // the value, whose opening quote has no closing one. An unquoted null may end the last pair,
    // and a line break may follow the bracket, but other text may not.
    const std::vector<CasoFinal> casos = {
        {"whole", R"([{"a":"1"},{"n":"Lunch [team {Q1}]"}])", true, 2},
        {"trailing_line_break", "[{\"a\":\"1\"}]\r\n", true, 1},
        {"null_last", R"([{"a":"1","b":null}])", true, 1},
        {"quote_last_in_value", R"([{"a":"say "hi""}])", true, 1},
        {"cut_after_braces_in_a_value", R"([{"a":"1"},{"n":"Lunch [team {Q1}])", false, 1},
        {"cut_alone", R"([{"n":"Lunch [team {Q1}])", false, -1},
        {"cut_with_a_blank_before_the_value", R"([{"n": "Lunch [team {Q1}])", false, -1},
        {"cut_in_a_key", R"([{"a":"1"},{"n}])", false, 1},
        {"cut_before_the_bracket", R"([{"a":"1"})", false, -1},
        {"cut_between_objects", R"([{"a":"1"},)", false, -1},
        {"text_after_the_bracket", R"([{"a":"1"}]x)", false, 1},
        {"quote_of_an_empty_value_only", R"([{"a":"}])", false, -1},
        {"vacio", "VACIO", false, -1}};
    for (const auto& c : casos) {
        // Set to the opposite of what is expected, so that a call leaving the flag untouched
        // fails.
        bool entera = !c.entera;
        EXPECT_EQ(LeerJson("SIMPLE", c.texto, *tabla, entera), c.objetos) << c.nombre;
        EXPECT_EQ(entera, c.entera) << c.nombre;
    }
}

// ---------------------------------------------------------------- cleaners

TEST(QuitarComillas, RemovesTheFramingQuoteAtEachEnd) {
    // At most one quote goes from each end, and each end is treated alone: "a becomes a, and three
    // quotes become one. A single quote counts once and leaves the empty text. A quote behind a
    // blank is not at the end and stays.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"", ""}, {"\"", ""}, {"\"\"", ""}, {"\"\"\"", "\""}, {"\"a\"", "a"}, {"\"\"a\"\"", "\"a\""},
        {"a\"b", "a\"b"}, {"\"a\"b\"", "a\"b"}, {" \"a\" ", " \"a\" "}, {"abc", "abc"}, {"\"a", "a"}};
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(QuitarComillas(texto), esperado) << texto;
}

TEST(LimpiarRespuesta, DropsWhatComesBeforeTheFirstMeaningfulCharacter) {
    // Only the front is cut, up to the first ASCII letter, digit, bracket or brace; the rest
    // stays, trailing blanks included. The minus of -5 is lost, and both bytes of a leading
    // accented letter go. That literal is written in two pieces because a 7 directly after \xB1
    // would be read as another hexadecimal digit.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"", ""},
        {"   ", ""},
        {"\r\n\t \"'", ""},
        {"CORRECTO", "CORRECTO"},
        {"\xEF\xBB\xBF\r\n[{\"a\":\"1\"}]", "[{\"a\":\"1\"}]"},
        {" \"OK\" ", "OK\" "},
        {"\n]x", "]x"},
        {"  {a}", "{a}"},
        {"\xC3\xB1" "7 ", "7 "},
        {"-5", "5"},
        {"zz  ", "zz  "}};
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(LimpiarRespuesta(texto), esperado) << texto;
}
