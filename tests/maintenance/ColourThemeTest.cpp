// The colour theme: the seven entries of the combo in the window's language,
// the stored choice applied at start and at once when picked, numbers that
// are no theme, typing into the combo, and pictures of two themes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QPixmap>

#include "app/Principalform.h"
#include "core/Language.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/Theme.h"
#include "tests/support/ShellFixture.h"

using platform::TOfficeStyle;

namespace {

class ColourTheme : public ::testing::Test {
protected:
    // Not SetUp, because each test chooses its language and stored theme, and both must be in the
    // database before shell.Start() reads them. An empty stored value writes no WINDOWS_TEMA row
    // at all, which is the first start of a new user.
    void Start(const std::string& language = "ingles", const std::string& stored = "") {
        shell.CreateSchema();
        shell.StoreLanguage(language);
        if (!stored.empty())
            shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('T1','WINDOWS_TEMA','" + stored + "')");
        shell.Start();
    }
    // The style belongs to the whole application and not to the Shell, so without this reset the
    // next test would begin in whatever theme the last one wore.
    void TearDown() override { platform::Application->UseSilverStyle(); }
    // The user's pick of an entry.
    void Pick(int index) {
        MainForm->CBOpcionesTema->SetItemIndex(index);
        // The change handler is called by hand once the index is set, since it is the handler that
        // stores and applies the choice now shown in the combo.
        MainForm->CBOpcionesTema->OnChange(MainForm->CBOpcionesTema);
    }
    // Read from Qt's own palette, so a style that was noted as current but never reached the
    // windows would still fail the check.
    static QColor WindowColour() { return QApplication::palette().color(QPalette::Window); }
    // Just the type codes, compared as a whole list: one entry too many fails a test as surely as
    // one missing.
    std::vector<std::string> Logged() const { return shell.Column("SELECT err_tipo FROM ERRORES"); }

    Shell shell;
};

}  // namespace

TEST_F(ColourTheme, AFirstStartWearsTheFirstThemeAndShowsItInTheCombo) {
    Start();
    EXPECT_EQ(platform::CurrentOfficeStyle(), TOfficeStyle::Office2007Luna);
    EXPECT_EQ(WindowColour(), platform::OfficePalette(TOfficeStyle::Office2007Luna).color(QPalette::Window));
    EXPECT_EQ(MainForm->CBOpcionesTema->Items(),
              (std::vector<std::string>{"Blue", "Blue 2", "Black", "Black 2", "Olive", "Silver", "Silver 2"}));
    EXPECT_EQ(MainForm->CBOpcionesTema->ItemIndex(), 0);
    // Showing the choice stores nothing.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='WINDOWS_TEMA'"), "0");
    EXPECT_TRUE(Logged().empty());
}

TEST_F(ColourTheme, EachStoredNumberWearsItsStyleAndTheEntriesSpeakTheLanguage) {
    // The position in the array is the stored number, which is also the combo's index: 4 is
    // Office2003Olive and stands at the fifth entry, "Olive".
    const TOfficeStyle styles[] = {TOfficeStyle::Office2007Luna,   TOfficeStyle::Office2003Blue,
                                   TOfficeStyle::Office2010Black,  TOfficeStyle::Office2007Obsidian,
                                   TOfficeStyle::Office2003Olive,  TOfficeStyle::Office2013Gray,
                                   TOfficeStyle::Office2007Silver};
    // The "0" matters beyond the first round: the loop below changes the row with UPDATE, which
    // would touch nothing if no row had been stored.
    Start("espanol", "0");
    EXPECT_EQ(MainForm->CBOpcionesTema->Items(),
              (std::vector<std::string>{"Azul", "Azul 2", "Negro", "Negro 2", "Oliva", "Plata", "Plata 2"}));
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        shell.Exec("UPDATE OPCIONS SET op_dato1_str='" + std::to_string(n) + "' WHERE op_tipus='WINDOWS_TEMA'");
        // Showing the form reads the stored theme again, so seven starts can be tried without
        // building seven shells.
        MainForm->FormShow(MainForm);
        EXPECT_EQ(platform::CurrentOfficeStyle(), styles[n]);
        EXPECT_EQ(WindowColour(), platform::OfficePalette(styles[n]).color(QPalette::Window));
        EXPECT_EQ(MainForm->CBOpcionesTema->ItemIndex(), n);
    }
    // Seven looks, no two alike.
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b)
            EXPECT_NE(platform::OfficePalette(styles[a]), platform::OfficePalette(styles[b])) << a << " " << b;
}

TEST_F(ColourTheme, APickIsStoredAndWornAtOnceAndAtTheNextStart) {
    Start();
    // No row exists yet, so this pick has to create one, while the pick of 4 below has to replace
    // it. Comparing the whole column with a single value also catches a second row left beside the
    // first.
    Pick(3);
    EXPECT_EQ(shell.Column("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WINDOWS_TEMA'"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(platform::CurrentOfficeStyle(), TOfficeStyle::Office2007Obsidian);
    // The handler must leave the window's shared query closed after storing.
    EXPECT_FALSE(MainForm->LiteQuery1->Active());
    Pick(4);
    EXPECT_EQ(shell.Column("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WINDOWS_TEMA'"),
              std::vector<std::string>{"4"});
    // The style is moved away first. Otherwise the olive look left by the pick would satisfy the
    // check even if FormShow read nothing.
    platform::ApplyOfficeStyle(TOfficeStyle::Office2007Luna);
    MainForm->FormShow(MainForm);
    EXPECT_EQ(platform::CurrentOfficeStyle(), TOfficeStyle::Office2003Olive);
    EXPECT_EQ(MainForm->CBOpcionesTema->ItemIndex(), 4);
}

TEST_F(ColourTheme, APickThatCannotBeStoredIsSaidAndTheStoredThemeStays) {
    Start("ingles", "2");
    // Made after Start, so that only the pick meets them. Both INSERT and UPDATE are refused, so
    // the store fails whichever of the two it uses.
    shell.Exec("CREATE TRIGGER refuse_ins BEFORE INSERT ON OPCIONS BEGIN SELECT RAISE(ABORT,'refused'); END;"
               "CREATE TRIGGER refuse_upd BEFORE UPDATE ON OPCIONS BEGIN SELECT RAISE(ABORT,'refused'); END;");
    // Pick moves the combo to 4 before the handler runs, so the expected index of 2 further down
    // proves that the handler puts the combo back after the failure.
    Pick(4);
    std::vector<std::string> boxes;
    for (const auto& b : shell.app.dialogs.shown) boxes.push_back(b.text);
    // The whole list is compared: one message box, no more, holding the general error text.
    EXPECT_EQ(boxes, std::vector<std::string>{Traducir("ERROR_GENERAL")});
    EXPECT_EQ(shell.Column("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WINDOWS_TEMA'"),
              std::vector<std::string>{"2"});
    EXPECT_EQ(platform::CurrentOfficeStyle(), TOfficeStyle::Office2010Black);
    EXPECT_EQ(MainForm->CBOpcionesTema->ItemIndex(), 2);
    EXPECT_FALSE(MainForm->LiteQuery1->Active());
}

TEST_F(ColourTheme, ANumberOutsideTheListWearsTheFirstThemeAndTextIsNoNumberAtAll) {
    struct Case {
        const char* stored;
        TOfficeStyle worn;
        // -1 means that no entry is selected, so the combo does not pretend that one of the seven
        // was chosen.
        int index;
        std::vector<std::string> logged;
    };
    // Every round starts from olive, which tells the two outcomes apart. With "9" the number is
    // valid but past the last index, 6, so the style falls back to Luna; with "x" there is no
    // number to use, so olive stays and a second code is logged.
    const Case cases[] = {
        {"9", TOfficeStyle::Office2007Luna, -1, {"1.15:106"}},
        {"-2", TOfficeStyle::Office2007Luna, -1, {"1.15:106"}},
        // Not a whole number: the style stays as it was.
        {"x", TOfficeStyle::Office2003Olive, -1, {"1.15:105", "1.15:106"}},
        {"2.5", TOfficeStyle::Office2003Olive, -1, {"1.15:105", "1.15:106"}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Emptied each round, because the logged codes are compared as a complete list and would
        // otherwise pile up from case to case.
        shell.Exec("DELETE FROM ERRORES");
        shell.Exec(std::string("DELETE FROM OPCIONS WHERE op_tipus='WINDOWS_TEMA';"
                               "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('T1','WINDOWS_TEMA','") +
                   c.stored + "')");
        platform::ApplyOfficeStyle(TOfficeStyle::Office2003Olive);
        // Called directly and in this order: first the style, then the combo. The codes expected
        // in the log are those of the two calls together.
        MainForm->AplicarTema(MainForm->LiteQuery1);
        MainForm->CargarComboTemas(MainForm->LiteQuery1);
        EXPECT_EQ(platform::CurrentOfficeStyle(), c.worn);
        EXPECT_EQ(MainForm->CBOpcionesTema->Count(), 7);
        EXPECT_EQ(MainForm->CBOpcionesTema->ItemIndex(), c.index);
        EXPECT_EQ(Logged(), c.logged);
    }
}

TEST_F(ColourTheme, TypingIntoTheComboChangesNeitherItsTextNorTheTheme) {
    Start("ingles", "2");
    char32_t key = U'N';
    // The key is passed by reference and the handler sets it to 0, which is how a typed character
    // is swallowed before it reaches the text.
    MainForm->CBOpcionesTema->OnKeyPress(MainForm->CBOpcionesTema, key);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(MainForm->CBOpcionesTema->Text(), "Black");
    EXPECT_EQ(platform::CurrentOfficeStyle(), TOfficeStyle::Office2010Black);
}

TEST_F(ColourTheme, Screenshots) {
    const struct {
        const char* stored;
        const char* file;
    } shots[] = {{"2", "theme-black.png"}, {"4", "theme-olive.png"}};
    // A theme row must exist from the start, because the loop only updates it.
    Start("ingles", "2");
    shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) VALUES"
               "('A1','Household','€','dd/MM/yyyy',2),('A2','Savings','€','dd/MM/yyyy',2)");
    for (const auto& s : shots) {
        shell.Exec(std::string("UPDATE OPCIONS SET op_dato1_str='") + s.stored + "' WHERE op_tipus='WINDOWS_TEMA'");
        // Applies the theme just stored and must land on the accounts page; if another page is
        // active, the assert stops the test before a wrong picture is saved.
        MainForm->FormShow(MainForm);
        ASSERT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
        MainForm->GridCuentas->setFocus();
        Shell::Pump(50);
        QDir().mkpath(SCREENSHOT_DIR);
        const QString path = QString(SCREENSHOT_DIR) + "/" + s.file;
        ASSERT_TRUE(MainForm->grab().save(path, "PNG")) << path.toStdString();
    }
    // The general options, where the theme is chosen.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    // No theme is applied after the loop, so this picture still wears the olive of the last shot.
    Shell::Pump(50);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/options-general.png", "PNG"));
}
