// The language file line parser and the decoding of the file's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LanguageFile.h"

namespace {

// One parser case. When entrada is false the line must be rejected, and clave and texto are not
// compared at all. nombre becomes part of the generated test name, so it must be unique in the
// list and hold only letters, digits or underscores.
struct CasoLinea {
    const char* nombre;
    std::string linea;
    bool entrada;
    std::string clave;
    std::string texto;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoLinea. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoLinea& c, std::ostream* os) { *os << c.nombre; }

class LineaIdioma : public testing::TestWithParam<CasoLinea> {};

TEST_P(LineaIdioma, GivesKeyAndText) {
    const CasoLinea& c = GetParam();
    // Both outputs start with a marker, so a rejected line also proves that the parser left the
    // caller's strings alone.
    std::string clave = "sin tocar", texto = "sin tocar";
    ASSERT_EQ(AnalizarLineaIdioma(c.linea, clave, texto), c.entrada);
    if (!c.entrada) {
        EXPECT_EQ(clave, "sin tocar");
        EXPECT_EQ(texto, "sin tocar");
        return;
    }
    EXPECT_EQ(clave, c.clave);
    EXPECT_EQ(texto, c.texto);
}

// The key runs to the first '>' and the text from there to the first closing tag, which is why "a
// > b >> c" survives whole and "two" is dropped. One quote is taken from each end of key and text:
// ""Hi" there"" keeps its inner pair, and a lone quote leaves nothing. In SecondLineOfTwo the
// first four characters, "and ", are lost and the key stops before the final '>'.
INSTANTIATE_TEST_SUITE_P(
    Parser, LineaIdioma,
    testing::Values(
        CasoLinea{"Plain", R"(<string name="GENERAL_Nombre">Nombre</string>)", true, "GENERAL_Nombre", "Nombre"},
        CasoLinea{"Indented", "\t    <string name=\"GENERAL_Nombre\">Nombre</string>", true, "GENERAL_Nombre",
                  "Nombre"},
        CasoLinea{"UnquotedKey", "<string name=GENERAL_Nombre>Name</string>", true, "GENERAL_Nombre", "Name"},
        CasoLinea{"GreaterThanInText", R"(<string name="A_b">a > b >> c</string>)", true, "A_b", "a > b >> c"},
        CasoLinea{"ClosingTagInText", R"(<string name="A_b">one</string>two</string>)", true, "A_b", "one"},
        CasoLinea{"QuotedText", R"(<string name="A_b">""Hi" there""</string>)", true, "A_b", "\"Hi\" there\""},
        CasoLinea{"SingleQuoteText", R"(<string name="A_b">"</string>)", true, "A_b", ""},
        CasoLinea{"EmptyText", R"(<string name="A_b"></string>)", true, "A_b", ""},
        CasoLinea{"EntitiesKept", R"(<string name="A_b">Tom &amp; Jerry &#233; \n</string>)", true, "A_b",
                  R"(Tom &amp; Jerry &#233; \n)"},
        CasoLinea{"BlanksKept", R"(<string name="A_b">  two blanks  </string>)", true, "A_b", "  two blanks  "},
        // A further attribute stays in the key, so no lookup ever finds it.
        CasoLinea{"ExtraAttribute", R"(<string name="A_b" formatted="false">Text</string>)", true,
                  R"(A_b" formatted="false)", "Text"},
        // The last line of a text spread over two lines: its key is cut
        // from the closing tag and its text is empty.
        CasoLinea{"SecondLineOfTwo", "and its end</string>", true, "its end</string", ""},
        CasoLinea{"FirstLineOfTwo", R"(<string name="A_b">the start)", false, "", ""},
        CasoLinea{"NoEntry", "<resources>", false, "", ""},
        CasoLinea{"EmptyLine", "", false, "", ""}),
    [](const testing::TestParamInfo<CasoLinea>& info) { return std::string(info.param.nombre); });

// Every encoding the file may come in gives the same lines.
struct CasoCodificacion {
    const char* nombre;
    std::string bytes;
};

// Writes the byte order mark and then two bytes per code unit. '€' is U+20AC, so it gives 20 AC in
// big-endian order and AC 20 in little-endian order.
std::string Utf16(const std::u16string& texto, bool bigEndian) {
    std::string out = bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
    for (char16_t u : texto) {
        const char alto = static_cast<char>(u >> 8), bajo = static_cast<char>(u & 0xFF);
        // The brace form keeps zero bytes, which nearly every unit here has as its high half;
        // building from a C string would stop at them.
        out += bigEndian ? std::string{alto, bajo} : std::string{bajo, alto};
    }
    return out;
}

// The emoji lies above U+FFFF, so it takes two units here, D83D DE00, and tests the joining of
// surrogate pairs.
const std::u16string kTexto16 = u"<resources>\r\n<string name=\"GENERAL_Si\">Sí €</string>\r\n"
                                u"<string name=\"X_Emoji\">\U0001F600</string>\r\n</resources>\r\n";
// Must spell the same text as kTexto16, since both are checked against one list of expected lines.
const std::string kTexto8 = "<resources>\r\n<string name=\"GENERAL_Si\">Sí €</string>\r\n"
                            "<string name=\"X_Emoji\">\xF0\x9F\x98\x80</string>\r\n</resources>\r\n";

void PrintTo(const CasoCodificacion& c, std::ostream* os) { *os << c.nombre; }

class CodificacionIdioma : public testing::TestWithParam<CasoCodificacion> {};

// The input ends in CR LF, yet no empty fifth line is expected. A byte order mark must not show up
// in the first line either.
TEST_P(CodificacionIdioma, DecodesToTheSameLines) {
    const std::vector<std::string> esperadas = {"<resources>", "<string name=\"GENERAL_Si\">Sí €</string>",
                                                "<string name=\"X_Emoji\">\xF0\x9F\x98\x80</string>",
                                                "</resources>"};
    EXPECT_EQ(LineasArchivoIdioma(GetParam().bytes), esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CodificacionIdioma,
    testing::Values(CasoCodificacion{"Utf8WithoutBom", kTexto8},
                    CasoCodificacion{"Utf8WithBom", "\xEF\xBB\xBF" + kTexto8},
                    CasoCodificacion{"Utf16LittleEndian", Utf16(kTexto16, false)},
                    CasoCodificacion{"Utf16BigEndian", Utf16(kTexto16, true)}),
    [](const testing::TestParamInfo<CasoCodificacion>& info) { return std::string(info.param.nombre); });

TEST(LanguageFileDecoding, InvalidUtf8WithoutBomIsWindows1252) {
    // "Sí €" and a closing curly quote, written by a Windows editor.
    const std::string bytes = "<string name=\"A_b\">S\xED \x80 \x94</string>";
    EXPECT_EQ(LineasArchivoIdioma(bytes),
              std::vector<std::string>{"<string name=\"A_b\">Sí € \xE2\x80\x9D</string>"});
}

TEST(LanguageFileDecoding, LineEndsOfEveryKind) {
    // CR LF counts as one break, while a lone LF or CR is a break of its own. The LF after "d\r\n"
    // therefore yields the one empty line.
    EXPECT_EQ(LineasArchivoIdioma("a\r\nb\nc\rd\r\n\ne"),
              (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    // Empty input gives no lines, not a single empty one.
    EXPECT_EQ(LineasArchivoIdioma(""), std::vector<std::string>{});
}

TEST(LanguageFileDecoding, BrokenUtf16KeepsItsPlace) {
    // An unpaired high surrogate and an odd trailing byte become U+FFFD.
    std::string bytes = "\xFF\xFE";
    // The units are 0061, D800 and 0062; the last is no low surrogate, so D800 is replaced and 'b'
    // is still read. The length is explicit because of the zero bytes, and the literal is split so
    // that 'b' isn't taken as a further hex digit of D8.
    bytes += std::string("a\0\x00\xD8" "b\0", 6);
    bytes += "c";
    EXPECT_EQ(LineasArchivoIdioma(bytes), std::vector<std::string>{"a\xEF\xBF\xBD" "b\xEF\xBF\xBD"});
}

}  // namespace
