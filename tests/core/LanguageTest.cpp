// Loading a language for the main window and translating keys with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainFormCore.h"
#include "core/ErrorLog.h"
#include "core/Language.h"
#include "core/LanguageTable.h"
#include "platform/os/Files.h"
#include "tests/support/TestApp.h"

namespace {

// The main window's language part, remembering what it shows in the
// options page's combo.
class VentanaPrueba : public MainFormCore {
public:
    void SeleccionarIdiomaOpciones(int indice) override { combo.push_back(indice); }
    // Holds one index per call, in call order, so comparing the whole vector also checks how often
    // the combo was set.
    std::vector<int> combo;
};

// Member order matters: app is built before ventana and destroyed after it, so the test's folder
// and database path exist for the window's whole life.
class Idiomas : public testing::Test {
protected:
    void EscribirIdioma(const std::string& idioma, const std::string& contenido) {
        platform::WriteFileBytes(app.Path("data/Lang/" + idioma + ".xml"), contenido);
    }
    // A failed ASSERT leaves just this helper; the calling test goes on.
    void AbrirBaseDatos() { ASSERT_TRUE(ventana.AbrirBaseDatos(ventana.LiteScript1, ventana.LiteQuery1)); }
    // Inserts straight into the database file, not through the window's query. The OPCIONS table
    // has to exist by then, so tests call AbrirBaseDatos first.
    void GuardarEleccion(const std::string& idioma) {
        ExecOnFile(app.DatabasePath(),
                   "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('id-" + idioma + "','WIN_LLENGUATGE','" +
                       idioma + "')");
    }
    std::vector<std::string> LineasLog() { return FileLines(RutaLogErrores()); }

    TestApp app;
    VentanaPrueba ventana;
};

// Holds the awkward entries on purpose: a key given twice with different texts, an empty text, and
// an entry split over two lines.
const char* const kIngles =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
    "  <string name=\"GENERAL_Nombre\">Name</string>\n"
    "  <string name=\"GENERAL_Si\">Yes</string>\n"
    "  <string name=\"GENERAL_Si\">Yes again</string>\n"
    "  <string name=\"GENERAL_Vacio\"></string>\n"
    "  <string name=\"GENERAL_Dos_lineas\">first line\n second line</string>\n"
    "</resources>\n";
// Lacks GENERAL_Si, so a text left over from an earlier English load would be noticed.
const char* const kEspanol =
    "<resources>\n  <string name=\"GENERAL_Nombre\">Nombre</string>\n</resources>\n";

TEST_F(Idiomas, BeforeAnyLoadTranslatesToEmptyAndLogs) {
    EXPECT_FALSE(ventana.ClavesIdioma);
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "");
    const auto log = LineasLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("?? UG_09 "), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("GENERAL_Nombre"), std::string::npos) << log[0];
}

TEST_F(Idiomas, WithoutAWindowTranslatesToEmptyAndLogs) {
    EstablecerVentanaIdioma(nullptr);
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "");
    EXPECT_EQ(LineasLog().size(), 1u);
    // The window in use is global state, so the fixture's own is registered again before the test
    // ends.
    EstablecerVentanaIdioma(&ventana);
}

TEST_F(Idiomas, LookupIgnoresCaseTakesTheFirstAndMarksMissingKeys) {
    EscribirIdioma("ingles", kIngles);
    EXPECT_EQ(ventana.CargarIdioma(nullptr, app.Dir()), "ingles");
    struct Caso {
        const char* clave;
        const char* texto;
    };
    // GENERAL_Dos_lineas is not found because its first line has no closing tag and so makes no
    // entry. An empty key is treated like an unknown one, whereas GENERAL_Vacio is found and its
    // text really is empty.
    for (const Caso& c : {Caso{"GENERAL_Nombre", "Name"}, Caso{"general_nombre", "Name"},
                          Caso{"GENERAL_NOMBRE", "Name"}, Caso{"GENERAL_Si", "Yes"}, Caso{"GENERAL_Vacio", ""},
                          Caso{"GENERAL_Otra", "???"}, Caso{"", "???"}, Caso{"GENERAL_Dos_lineas", "???"}})
        EXPECT_EQ(Traducir(c.clave), c.texto) << c.clave;
    // Every line with a closing tag is an entry, in file order, duplicates kept.
    ASSERT_TRUE(ventana.ClavesIdioma && ventana.TextosIdioma);
    // The last key comes from the line " second line</string>": its first four characters, " sec",
    // are dropped and the key ends before the '>'.
    EXPECT_EQ(ventana.ClavesIdioma->Items(),
              (std::vector<std::string>{"GENERAL_Nombre", "GENERAL_Si", "GENERAL_Si", "GENERAL_Vacio",
                                        "ond line</string"}));
    // Keys and texts are parallel lists, matched by position, so their counts must agree.
    EXPECT_EQ(ventana.TextosIdioma->Count(), ventana.ClavesIdioma->Count());
    EXPECT_TRUE(LineasLog().empty());
    EXPECT_EQ(ventana.combo, std::vector<int>{0});
}

TEST_F(Idiomas, EachLoadReplacesTheTexts) {
    EscribirIdioma("ingles", kIngles);
    EscribirIdioma("espanol", kEspanol);
    AbrirBaseDatos();
    ventana.CargarIdioma(nullptr, app.Dir());
    // Stored after the first load, so only the second call, which passes a query, can pick it up.
    GuardarEleccion("espanol");
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "espanol");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Nombre");
    // "Yes" from the first load must be gone; tables are replaced, not merged.
    EXPECT_EQ(Traducir("GENERAL_Si"), "???");
    EXPECT_EQ(ventana.ClavesIdioma->Count(), 1);
    // One entry per load: 0 for ingles, then 1 for espanol.
    EXPECT_EQ(ventana.combo, (std::vector<int>{0, 1}));
}

TEST_F(Idiomas, WithoutAQueryTheStoredChoiceIsNotRead) {
    EscribirIdioma("ingles", kIngles);
    EscribirIdioma("espanol", kEspanol);
    AbrirBaseDatos();
    GuardarEleccion("espanol");
    // The database is open and holds a choice, but a null query means it isn't consulted.
    EXPECT_EQ(ventana.CargarIdioma(nullptr, app.Dir()), "ingles");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Name");
}

TEST_F(Idiomas, NoStoredChoiceLoadsEnglish) {
    EscribirIdioma("ingles", kIngles);
    EscribirIdioma("espanol", kEspanol);
    AbrirBaseDatos();
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "ingles");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Name");
}

TEST_F(Idiomas, MissingChosenFileFallsBackToEnglish) {
    EscribirIdioma("ingles", kIngles);
    AbrirBaseDatos();
    GuardarEleccion("aleman");
    // The result names the language really loaded, not the one stored. The combo is set once, for
    // the fallback alone, and a missing file is not logged.
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "ingles");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Name");
    EXPECT_EQ(ventana.combo, std::vector<int>{0});
    EXPECT_TRUE(LineasLog().empty());
}

TEST_F(Idiomas, StoredNameOutsideTheTableLoadsButShowsEnglish) {
    EscribirIdioma("ingles", kIngles);
    // Spanish contents under another name: getting "Nombre" below proves that this file was read
    // and not the English one.
    EscribirIdioma("klingon", kEspanol);
    AbrirBaseDatos();
    GuardarEleccion("klingon");
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "klingon");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Nombre");
    // klingon has no index in the table, so the combo gets 0, the index of ingles.
    EXPECT_EQ(ventana.combo, std::vector<int>{0});
}

TEST_F(Idiomas, StoredNameLeavingTheLanguageFolderIsNotRead) {
    EscribirIdioma("ingles", kIngles);
    // This file exists at the place "data/Lang/../fuera.xml" leads to, so falling back to English
    // shows that the name was refused, not that the file was missing.
    platform::WriteFileBytes(app.Path("data/fuera.xml"), kEspanol);
    AbrirBaseDatos();
    GuardarEleccion("../fuera");
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "ingles");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Name");
}

TEST_F(Idiomas, EmptyStoredChoiceLoadsEnglish) {
    EscribirIdioma("ingles", kIngles);
    AbrirBaseDatos();
    // A row is present but its value is empty, unlike the test where no row exists; both must end
    // in English.
    GuardarEleccion("");
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "ingles");
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Name");
}

TEST_F(Idiomas, Utf16FileWithByteOrderMarkLoads) {
    // "Sí" written by an editor that saves UTF-16 big-endian with CR LF.
    std::string bytes = "\xFE\xFF";
    // Each unit goes out high byte first: í is U+00ED, so its bytes are 00 ED, and the decoded
    // text must hold C3 AD.
    for (char16_t u : std::u16string(u"<resources>\r\n<string name=\"GENERAL_Si\">S\u00ed</string>\r\n"))
        bytes += std::string{static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
    EscribirIdioma("ingles", kIngles);
    EscribirIdioma("espanol", bytes);
    AbrirBaseDatos();
    GuardarEleccion("espanol");
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "espanol");
    EXPECT_EQ(Traducir("GENERAL_Si"), "S\xC3\xAD");
}

TEST_F(Idiomas, NoFilesAtAllGiveMarksEverywhere) {
    AbrirBaseDatos();
    GuardarEleccion("espanol");
    EXPECT_EQ(ventana.CargarIdioma(ventana.LiteQuery1, app.Dir()), "ingles");
    ASSERT_TRUE(ventana.ClavesIdioma);
    EXPECT_EQ(ventana.ClavesIdioma->Count(), 0);
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "???");
    EXPECT_TRUE(LineasLog().empty());
}

TEST_F(Idiomas, TheLastWindowBuiltIsTheOneTranslated) {
    EscribirIdioma("ingles", kIngles);
    ventana.CargarIdioma(nullptr, app.Dir());
    {
        // Construction alone makes this window the current one. It has loaded nothing, so
        // translations turn empty although ventana still holds its texts.
        VentanaPrueba otra;
        EXPECT_EQ(Traducir("GENERAL_Nombre"), "");
    }
    // Leaving, the other window takes itself away and puts no one back.
    EXPECT_EQ(VentanaIdioma(), nullptr);
    // Registering is enough to get the texts back; ventana kept its lists and needs no new load.
    EstablecerVentanaIdioma(&ventana);
    EXPECT_EQ(Traducir("GENERAL_Nombre"), "Name");
}

TEST_F(Idiomas, ConvertsBetweenIndexAndFileName) {
    struct Caso {
        const char* modo;
        const char* valor;
        const char* resultado;
    };
    // 41 is the last index; 42 and -1 fall outside and give ingles. Names must match exactly, so
    // "espanol " with its trailing blank gives 0, as unknown names do. "Ingles" would give 0
    // either way and says nothing about case. The mode OTRO converts a name to its index, just as
    // NUMERO does.
    for (const Caso& c : {Caso{"CADENA", "1", "espanol"}, Caso{"CADENA", "41", "vietnamita"},
                          Caso{"CADENA", "25", "finlandes_fines"}, Caso{"CADENA", "0", "ingles"},
                          Caso{"CADENA", "42", "ingles"}, Caso{"CADENA", "-1", "ingles"},
                          Caso{"NUMERO", "ingles", "0"}, Caso{"NUMERO", "vietnamita", "41"},
                          Caso{"NUMERO", "espanol", "1"}, Caso{"NUMERO", "Ingles", "0"},
                          Caso{"NUMERO", "espanol ", "0"}, Caso{"OTRO", "catala", "6"}})
        EXPECT_EQ(ventana.ConvertirCodigoIdioma(c.modo, c.valor), c.resultado) << c.modo << " " << c.valor;
    EXPECT_TRUE(LineasLog().empty());
}

TEST_F(Idiomas, ConversionOfSomethingNotANumberIsLogged) {
    // The whole text must be a number that fits an int, so "1.5" and "3x" fail despite their
    // leading digits, and 99999999999 is too large. The result is then "0", not a file name, and
    // each failure is logged; a proper number out of range gives "ingles" without a log line.
    for (const char* valor : {"", "uno", "1.5", "3x", "99999999999"})
        EXPECT_EQ(ventana.ConvertirCodigoIdioma("CADENA", valor), "0") << valor;
    const auto log = LineasLog();
    ASSERT_EQ(log.size(), 5u);
    // The blanks around 215 keep it from matching inside a longer number.
    for (const auto& linea : log) EXPECT_NE(linea.find(" 215 "), std::string::npos) << linea;
}

TEST(LanguageTable, EveryIndexRoundTrips) {
    MainFormCore ventana;
    for (int i = 0; i < NumeroIdiomas; ++i) {
        const std::string archivo = ventana.ConvertirCodigoIdioma("CADENA", std::to_string(i));
        EXPECT_EQ(archivo, TablaIdiomas[static_cast<size_t>(i)].archivo);
        // Holds only while every archivo in the table is unique: two entries sharing one would
        // both convert back to the same index.
        EXPECT_EQ(ventana.ConvertirCodigoIdioma("NUMERO", archivo), std::to_string(i));
    }
    // The trailing tab is part of the stored value, so trimming it in the table fails here.
    EXPECT_STREQ(TablaIdiomas[29].elemento, "Indonesia\t");
}

}  // namespace
