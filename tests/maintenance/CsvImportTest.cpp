// The CSV import through its page: the example file, the repeat check,
// es_ES numbers and dates, account names with LIKE wildcards, categories and
// payment methods by name, malformed lines (a day, an amount, a quote left
// open) that stop the whole import, and the settings and file checks.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

// A test writes its file and fills the page with Settings, presses the button with Import, then
// compares the database through Movements and the report through Memo.
class CsvImport : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
        // The names are chosen for a trap: used as a LIKE pattern, Bank_%1 also matches Bank1X1,
        // with _ taking the 1, % the X and the last 1 itself.
        shell.Exec("INSERT INTO COMPTES(_id,nombre) VALUES('A','Cash'),('C','Bank1X1'),('B','Bank_%1')");
        // The same category name in two accounts, so a search by name that forgets the account can
        // return the wrong id.
        shell.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta) VALUES('RENT','Rent','A'),('OTHER','Rent','C')");
        shell.Exec("INSERT INTO FORMA_DE_PAGO(_id,fp_nombre,id_cuenta) VALUES('CARD','Card','A')");
    }
    // Takes out the locale that the Spanish test installs, so that its decimal comma does not
    // reach the tests that follow.
    void TearDown() override { platform::SetLocale(nullptr); }

    // Opens the page and fills the settings: first line, date order and
    // columns of account, date, amount, name, category, payment method.
    void Settings(const std::string& text, int order = 0, const std::string& first = "1",
                  const std::string& category = "", const std::string& payment = "") {
        const std::string path = shell.app.Path("movements.csv");
        platform::WriteFileBytes(path, text);
        // The click comes before the fields are filled, because opening the page resets them. A
        // test may therefore call Settings again to begin from a complete form, and the file at
        // the same path is rewritten.
        MainForm->ButtonOpRestaurarImportar->Click();
        MainForm->CBOpcionesImportar->SetItemIndex(0);
        // Picking the kind of import is done as a person would: the index first, then its change
        // handler by hand.
        MainForm->CBOpcionesImportarChange(MainForm->CBOpcionesImportar);
        // Position 0 reads dates as year, month, day and position 2 as day, month, year.
        MainForm->CBImportarFormatoFecha->SetItemIndex(order);
        MainForm->EditImportarSelFicheroUbicacion->SetText(path);
        MainForm->EditImportarCSVFilaEmpieza->SetText(first);
        MainForm->EditImportarCSVColumnaCuenta->SetText("1");
        MainForm->EditImportarCSVColumnaFecha->SetText("2");
        // The blanks are deliberate: a column number must be accepted with spaces around it.
        MainForm->EditImportarCSVColumnaCantidad->SetText(" 3 ");
        MainForm->EditImportarCSVColumnaNombre->SetText("4");
        // Left empty, the setting means that the file has no such column, and the movements get
        // the "Imported" category. The payment method works the same way.
        MainForm->EditImportarCSVColumnaCategoria->SetText(category);
        MainForm->EditImportarCSVColumnaFormaDePago->SetText(payment);
    }
    void Import(bool noRepeat = false) {
        MainForm->CBImportarNoRepetir->setChecked(noRepeat);
        MainForm->ButtonImportarEmpieza->Click();
    }
    // Every movement as account|date|amount|type|name|category|payment.
    std::vector<std::string> Movements() const {
        // The joins are inner ones, so a movement whose category or payment method does not exist
        // would drop out of the list and fail the comparison. Sorting by date, name and account
        // makes the result independent of the order of insertion.
        return shell.Column("SELECT m.id_cuenta||'|'||m.mov_fecha||'|'||printf('%.2f',m.mov_cantidad)||'|'||m.mov_tipo_mov||'|'||"
                            "m.mov_nombre||'|'||c.nombre_cat||'|'||f.fp_nombre FROM MOVIMENTS m JOIN CATEGORIES c ON "
                            "c._id=m.mov_categoria JOIN FORMA_DE_PAGO f ON f._id=m.mov_id_forma_pago "
                            "ORDER BY m.mov_fecha,m.mov_nombre,m.id_cuenta");
    }
    // Splits the text at each line feed. A last line without one is still kept, a closing line
    // feed adds no empty entry, and an empty line in the middle counts as a line.
    std::vector<std::string> Memo() const {
        std::vector<std::string> lines;
        std::string text = MainForm->MemoImportacionResultado->Text(), line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
    // The start of the report's closing line; a test appends the number it expects.
    std::string Count() const { return Traducir("Importar_categoria_importados") + ": "; }

    Shell shell;
};

// The length is checked first because the subtraction is unsigned and would wrap round for a
// shorter s. Used on report lines whose beginning the tests leave open.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

const char* const kExample =
    "Account,Date,Amount,Name\r\n"
    "Cash,2014/07/05,-12.50,Lunch\r\n"
    "cASH,2014/7/6,0,Tip\r\n"
    "Cash,2014-07-07 10:30,+3,\"Refund, partial\"\r\n";

}  // namespace

TEST_F(CsvImport, TheExampleFileGoesIntoTheNamedAccountWithTheImportCategory) {
    Settings(kExample, 0, "2");
    Import();
    // The sign goes into the type and the amount is stored without it: -12.50 becomes 12.50 with
    // type 0, while 0 and +3 get type 1. The time of the third row is dropped.
    EXPECT_EQ(Movements(), (std::vector<std::string>{"A|2014-07-05|12.50|0|Lunch|Imported|Imported",
                                                     "A|2014-07-06|0.00|1|Tip|Imported|Imported",
                                                     "A|2014-07-07|3.00|1|Refund, partial|Imported|Imported"}));
    // One import category and one payment method, with their icon.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*)||icono_cat FROM CATEGORIES WHERE nombre_cat='Imported' AND id_cuenta='A'"),
              "1icono_empaquetar");
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*)||fp_icono FROM FORMA_DE_PAGO WHERE fp_nombre='Imported' AND id_cuenta='A'"),
              "1icono_empaquetar");
    // With no line to complain about, the report is the count alone.
    EXPECT_EQ(Memo(), std::vector<std::string>{Count() + "3"});
    EXPECT_EQ(ActiveName(MainForm->PagerImportar), "PaginaImportacionResultados");
    MainForm->AdvGlowButton8->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerImportar), "PaginaImportarCSV");
}

TEST_F(CsvImport, TheSameFileTwiceIsStoredOnceWithNoRepeatAndTwiceWithout) {
    Settings(kExample, 0, "2");
    Import(true);
    // All three movements are already there from the first run, so the check skips each one and
    // the count is 0.
    Import(true);
    EXPECT_EQ(Movements().size(), 3u);
    EXPECT_EQ(Memo().back(), Count() + "0");
    Import(false);
    EXPECT_EQ(Movements().size(), 6u);
    EXPECT_EQ(Memo().back(), Count() + "3");
    // Three runs, one category: a later import finds the "Imported" category of the account and
    // uses it again.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE nombre_cat='Imported'"), "1");
}

TEST_F(CsvImport, SpanishNumbersAndDayMonthYearDates) {
    // Static, so that it is still alive when TearDown runs, after the locals of this test are
    // gone.
    static const platform::LocaleInfo es = platform::LocaleEsES();
    shell.app.UseLocale(es);
    // Amounts with a decimal comma need quotes, as the comma also separates the columns. The point
    // groups thousands: -1.234,50 is 1234.50 with type 0. A year of two digits is taken as
    // written, so 31/12/14 is stored in the year 14 and sorts first.
    Settings("Cash,05/07/2014,\"-1.234,50\",Rent\nCash,31/12/14,\"12,5\",Small\n", 2);
    Import();
    EXPECT_EQ(Movements(), (std::vector<std::string>{"A|0014-12-31|12.50|1|Small|Imported|Imported",
                                                     "A|2014-07-05|1234.50|0|Rent|Imported|Imported"}));
    // Read with a point as the decimal separator, the same number is refused.
    shell.Exec("DELETE FROM MOVIMENTS");
    Settings("Cash,05/07/2014,12.50,Rent\n", 2);
    Import();
    EXPECT_TRUE(Movements().empty());
    // Three lines: the refused amount, the notice that nothing was imported, and the count.
    ASSERT_EQ(Memo().size(), 3u);
    EXPECT_TRUE(EndsWith(Memo()[0], Traducir("Importar_linea") + " 1: " +
                                        Traducir("Importar_cantidad_no_valida") + ": \"12.50\""))
        << Memo()[0];
}

TEST_F(CsvImport, WildcardsInAnAccountNameMatchOnlyThemselves) {
    Settings("Bank_%1,2014/07/05,-1,Fee\nBank_%9,2014/07/05,-2,Nobody\nBank1X1,2014/07/06,-3,Other\n");
    Import();
    // Each name finds its own account: Bank_%1 goes to B and not to C.
    EXPECT_EQ(Movements(), (std::vector<std::string>{"B|2014-07-05|1.00|0|Fee|Imported|Imported",
                                                     "C|2014-07-06|3.00|0|Other|Imported|Imported"}));
    // An unknown account is reported but does not stop the import, unlike a malformed line: the
    // other two lines are stored and the count is 2.
    ASSERT_EQ(Memo().size(), 2u);
    EXPECT_TRUE(EndsWith(Memo()[0], Traducir("Importar_linea") + " 2: " + Traducir("GENERAL_Cuenta") + " Bank_%9 " +
                                        Traducir("GENERAL_No_existe")))
        << Memo()[0];
    EXPECT_EQ(Memo()[1], Count() + "2");
}

TEST_F(CsvImport, CategoriesAndPaymentMethodsAreFoundByNameInTheLinesAccount) {
    // Line a finds both names in spite of the different case. In line b, R_nt would match Rent if
    // _ were a wildcard, and Cash is an account but no payment method, so both fall back to
    // "Imported". Line c looks in account C and leaves the payment method empty.
    Settings("Cash,2014/07/05,-1,a,rent,CARD\nCash,2014/07/05,-2,b,R_nt,Cash\nBank1X1,2014/07/05,-3,c,Rent,\n", 0,
             "1", "5", "6");
    Import();
    EXPECT_EQ(Movements(), (std::vector<std::string>{"A|2014-07-05|1.00|0|a|Rent|Card",
                                                     "A|2014-07-05|2.00|0|b|Imported|Imported",
                                                     "C|2014-07-05|3.00|0|c|Rent|Imported"}));
    // Both accounts call the category Rent, so the list above cannot tell them apart; the id can.
    EXPECT_EQ(shell.Scalar("SELECT mov_categoria FROM MOVIMENTS WHERE mov_nombre='c'"), "OTHER");
}

TEST_F(CsvImport, AMalformedLineInTheMiddleIsReportedAndNothingIsImported) {
    Settings("Cash,2014/07/05,-1,good\n"
             "Cash,2014/02/30,-1,bad day\n"
             "Cash,2014/07/06,-1,good\n"
             "Cash,2014/07/07,12abc,bad amount\n"
             "Cash,2014/07/08\n"
             "Cash,2014/07/09,1e5,exponent\n");
    Import();
    EXPECT_TRUE(Movements().empty());
    // The import category must not be left behind either when nothing is imported.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE nombre_cat='Imported'"), "0");
    const auto memo = Memo();
    // Four bad lines, then the notice and the count.
    ASSERT_EQ(memo.size(), 6u);
    const std::string linea = Traducir("Importar_linea");
    EXPECT_TRUE(EndsWith(memo[0], linea + " 2: " + Traducir("Importar_fecha_no_valida") + ": \"2014/02/30\"")) << memo[0];
    EXPECT_TRUE(EndsWith(memo[1], linea + " 4: " + Traducir("Importar_cantidad_no_valida") + ": \"12abc\"")) << memo[1];
    EXPECT_TRUE(EndsWith(memo[2], linea + " 5: " + Traducir("Importar_faltan_columnas"))) << memo[2];
    EXPECT_TRUE(EndsWith(memo[3], linea + " 6: " + Traducir("Importar_cantidad_no_valida") + ": \"1e5\"")) << memo[3];
    EXPECT_EQ(memo[4], Traducir("Importar_nada_importado"));
    EXPECT_EQ(memo[5], Count() + "0");
}

TEST_F(CsvImport, EachKindOfMalformedLineAloneStopsTheImportWithItsLine) {
    // This is 10 to the power of -401, far below the smallest double, about 4.9e-324. Converted
    // without a check it would quietly become 0, an amount the import accepts.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    struct Case {
        const char* what;
        std::string line2;
        std::string said;
    };
    const Case cases[] = {
        {"impossible date", "Cash,2014/02/30,-1,bad", Traducir("Importar_fecha_no_valida") + ": \"2014/02/30\""},
        {"amount too small for a double", "Cash,2014/07/06," + tiny + ",bad",
         Traducir("Importar_cantidad_no_valida") + ": \"" + tiny + "\""},
        {"quote never closed", "Cash,2014/07/06,-1,\"bad", Traducir("Importar_comillas_sin_cerrar")},
    };
    for (const Case& c : cases) {
        for (bool noRepeat : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (noRepeat ? ", repeat check on" : ", repeat check off"));
            Settings("Cash,2014/07/05,-1,good\n" + c.line2 + "\nCash,2014/07/07,-2,good\n");
            Import(noRepeat);
            EXPECT_TRUE(Movements().empty());
            const auto memo = Memo();
            ASSERT_EQ(memo.size(), 3u);
            EXPECT_TRUE(EndsWith(memo[0], Traducir("Importar_linea") + " 2: " + c.said)) << memo[0];
            EXPECT_EQ(memo[1], Traducir("Importar_nada_importado"));
            EXPECT_EQ(memo[2], Count() + "0");
        }
    }
}

TEST_F(CsvImport, AFailedStoreRollsTheWholeImportBack) {
    // Only the third movement is refused, so two are already inserted when the failure comes and
    // the rollback has real work to undo.
    shell.Exec("CREATE TRIGGER third BEFORE INSERT ON MOVIMENTS WHEN NEW.mov_nombre='third' "
               "BEGIN SELECT RAISE(ABORT,'refused'); END");
    Settings("Cash,2014/07/05,-1,first\nCash,2014/07/06,-1,second\nCash,2014/07/07,-1,third\n");
    Import();
    EXPECT_TRUE(Movements().empty());
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE nombre_cat='Imported'"), "0");
    // The count must speak of what remains stored, 0, and not of the two that went in before the
    // failure.
    EXPECT_EQ(Memo().back(), Count() + "0");
}

TEST_F(CsvImport, MissingSettingsAndAnUnreadableFileAreSaidAndNothingIsRead) {
    Settings("Cash,2014/07/05,-1,x\n");
    // One setting is spoiled in each round, and Settings repairs the form before the next, so each
    // message has a single cause: here a column that is not a number, then no date order, then a
    // file that does not exist.
    MainForm->EditImportarCSVColumnaFecha->SetText("two");
    Import();
    Settings("Cash,2014/07/05,-1,x\n");
    MainForm->CBImportarFormatoFecha->SetItemIndex(-1);
    Import();
    Settings("Cash,2014/07/05,-1,x\n");
    MainForm->EditImportarSelFicheroUbicacion->SetText(shell.app.Path("missing.csv"));
    Import();
    ASSERT_EQ(shell.app.dialogs.shown.size(), 3u);
    EXPECT_EQ(shell.app.dialogs.shown[0].text, Traducir("ERROR_Faltan_datos"));
    EXPECT_EQ(shell.app.dialogs.shown[1].text, Traducir("ERROR_Faltan_datos"));
    // rfind with position 0 gives 0 only if the text starts with the given string; what follows
    // the line break is left open.
    EXPECT_EQ(shell.app.dialogs.shown[2].text.rfind(Traducir("Importar_error_fichero") + "\n", 0), 0u);
    EXPECT_TRUE(Movements().empty());
}

TEST_F(CsvImport, ThePageOpensResetAndTheFileIsChosenThroughTheDialog) {
    // The answer is queued before the click that opens the dialog. The file need not exist, since
    // choosing it only puts its path into the field.
    shell.app.dialogs.chosenFiles.push_back(std::string("/tmp/x.csv"));
    MainForm->ButtonOpRestaurarImportar->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesImportar");
    // The settings stay hidden on opening, while no kind of import has been picked.
    EXPECT_TRUE(MainForm->PagerImportar->isHidden());
    EXPECT_EQ(MainForm->CBOpcionesImportar->Items(), std::vector<std::string>{Traducir("GENERAL_CSV_File")});
    EXPECT_EQ(MainForm->CBImportarFormatoFecha->Count(), 3);
    EXPECT_EQ(MainForm->EditImportarCSVFilaEmpieza->Text(), "1");
    MainForm->ButtonImportarSelFichero->Click();
    EXPECT_EQ(MainForm->EditImportarSelFicheroUbicacion->Text(), "/tmp/x.csv");
}
