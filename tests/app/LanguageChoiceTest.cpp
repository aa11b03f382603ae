// The language choice of the main window: the first start with only the
// language page, accepting a language there, a later start in the stored
// language, choosing again from the options page, stored rows naming no
// language, and typing into the language combos.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/LanguageTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"
#include "tests/support/ShellFixture.h"

namespace {

// Reads the flags of the top-level items in menu order; sub-items are not looked at. With the
// items New, Operations and Exit, {true, false, true} means that Operations is the hidden one.
std::vector<bool> MenuVisibility() {
    std::vector<bool> out;
    for (const auto& item : MainForm->AdvPreviewMenu1->MenuItems) out.push_back(item.Visible);
    return out;
}

// Flattens the two menu levels into one list, each item followed by its sub-items. The two leading
// spaces keep the level in the text, so a sub-item that moved up to the top level would not
// compare equal.
std::vector<std::string> MenuCaptions() {
    std::vector<std::string> out;
    for (const auto& item : MainForm->AdvPreviewMenu1->MenuItems) {
        out.push_back(item.Caption);
        for (const auto& sub : item.SubItems) out.push_back("  " + sub.Caption);
    }
    return out;
}

// Returns every stored language row, not just the first, so a duplicate or a left-over old row
// shows as an extra element. An empty list means that no language has been chosen yet.
std::vector<std::string> LanguageRows(Shell& shell) {
    return QueryColumn(shell.app.DatabasePath(),
                       "SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE' ORDER BY _id");
}

// Gives "" both for no row and for several, so comparing the result with an id also proves that
// there is exactly one row.
std::string LanguageRowId(Shell& shell) {
    const auto ids = QueryColumn(shell.app.DatabasePath(), "SELECT _id FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'");
    return ids.size() == 1 ? ids[0] : "";
}

// Keeps the table's order, which the tests rely on when they pick by number: 0 is English, 1 is
// Spanish and 2 is German in both combos.
std::vector<std::string> TableItems() {
    std::vector<std::string> out;
    for (const auto& idioma : TablaIdiomas) out.push_back(idioma.elemento);
    return out;
}

// ASSERT_TRUE leaves just this helper, which must return void for it; the calling test is marked
// as failed but runs on. A folder that could not be made shows up as a failed save.
void SaveScreenshot(const char* name) {
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/" + name;
    ASSERT_TRUE(MainForm->grab().save(path, "PNG")) << path.toStdString();
}

// The ribbon and menu texts a window shows in English and in Spanish.
struct Texts {
    const char* opciones;
    const char* cuentas;
    const char* seguridad;
    // In the flattened form of MenuCaptions, sub-items with two leading spaces.
    std::vector<std::string> menu;
    const char* bienvenido;
};

// Written out here instead of being looked up with Traducir, so a text taken from the wrong key or
// the wrong language file shows as a difference.
const Texts kEnglish{"OPTIONS",
                     "ACCOUNTS",
                     "Master password",
                     {"New", "  Add account", "Operations", "  Categories and payment methods",
                      "  Expenses and income", "  Debts", "  Budgets", "  Coupons", "  Search", "Exit"},
                     "Welcome"};
const Texts kSpanish{"OPCIONES",
                     "CUENTAS",
                     "Contraseña maestra",
                     {"Nuevo", "  Añadir cuenta", "Operaciones", "  Categorías y formas de pago",
                      "  Gastos e ingresos", "  Deudas", "  Presupuestos", "  Cupones", "  Buscar", "Salir"},
                     "Bienvenido"};

// Checks the ribbon, the menu and the status bar together, so a language applied to just some of
// them fails. EXPECT rather than ASSERT reports every text that differs in one run.
void ExpectTexts(const Texts& t) {
    EXPECT_EQ(MainForm->PaginaOpciones->Caption(), t.opciones);
    EXPECT_EQ(MainForm->PaginaCuentas->Caption(), t.cuentas);
    // The master-password tab keeps its letter case.
    EXPECT_EQ(MainForm->PaginaSeguridad->Caption(), t.seguridad);
    EXPECT_EQ(MenuCaptions(), t.menu);
    EXPECT_EQ(MainForm->StatusBar->PanelText(1), t.bienvenido);
}

// Types text into a widget as the keyboard would.
void Type(QWidget* w, const QString& text) {
    // sendEvent delivers straight to the widget and returns when it has been handled, so the
    // widget needs no focus and the letters arrive in order. The key code is 0; the letter travels
    // in the event's text alone.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

}  // namespace

// Neither CreateSchema nor StoreLanguage is called before Start, so there is no stored choice to
// find.
TEST(LanguageChoice, FirstStartShowsOnlyTheLanguagePageInEnglishWithTheTimerOff) {
    Shell shell;
    shell.Start();
    Shell::Pump(50);

    EXPECT_TRUE(VisibleTabs(MainForm->PagerPrincipal).empty());
    // The page is active without being among the visible tabs, so the empty tab list above does
    // not say which page is shown.
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaEscogerLenguaje");
    EXPECT_EQ(MenuVisibility(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(MainForm->CBLlenguatgeEscollir->Items(), TableItems());
    EXPECT_EQ(MainForm->CBOpcionsLlenguatge->Items(), TableItems());
    EXPECT_EQ(MainForm->CBLlenguatgeEscollir->Text(), "English");
    EXPECT_EQ(MainForm->CBOpcionsLlenguatge->ItemIndex(), 0);
    EXPECT_FALSE(MainForm->TimerIniciaServicio->Enabled());
    // The three minutes (180000 ms) are already set while the timer is still off; accepting a
    // language only has to enable it.
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 180000);
    // English is preselected but not stored: until the user accepts, the next start must still
    // count as a first start.
    EXPECT_TRUE(LanguageRows(shell).empty());
    ExpectTexts(kEnglish);
    EXPECT_EQ(MainForm->PaginaEscogerLenguaje->Caption(), "LANGUAGE");
    SaveScreenshot("first-start-language.png");
}

TEST(LanguageChoice, AcceptingSpanishStoresItAppliesItAndArmsTheTimerForThreeMinutes) {
    Shell shell;
    shell.Start();
    ASSERT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaEscogerLenguaje");

    MainForm->CBLlenguatgeEscollir->SetItemIndex(1);
    MainForm->ButtonLenguajeAceptar->click();  // the real button, as a user's click
    Shell::Pump(50);

    EXPECT_EQ(LanguageRows(shell), (std::vector<std::string>{"espanol"}));
    // The row gets a generated id of 36 characters, unlike the "L1" that the fixture's
    // StoreLanguage leaves.
    EXPECT_EQ(LanguageRowId(shell).size(), 36u);
    ExpectTexts(kSpanish);
    // The first choice leads to the options page, while a later start opens the accounts page.
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOpciones");
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (std::vector<std::string>{"PaginaOpciones", "PaginaCuentas"}));
    EXPECT_EQ(MenuVisibility(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 180000);
    EXPECT_EQ(MainForm->CBOpcionsLlenguatge->Text(), "Español");
    // The sequence ran again: the first-start combo is back on English.
    EXPECT_EQ(MainForm->CBLlenguatgeEscollir->ItemIndex(), 0);
    EXPECT_TRUE(shell.app.dialogs.shown.empty());
    SaveScreenshot("main-espanol.png");
}

TEST(LanguageChoice, LaterStartInSpanishArmsTheTimerForSixSeconds) {
    Shell shell;
    shell.app.WriteInstallation("[product]\nwebsite = https://tallyro.example\n");
    // The order matters: the row needs its table, and Start reads the row to decide between the
    // language page and the normal window.
    shell.CreateSchema();
    shell.StoreLanguage("espanol");
    shell.Start();

    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (std::vector<std::string>{"PaginaOpciones", "PaginaCuentas"}));
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 6000);
    ExpectTexts(kSpanish);
    EXPECT_EQ(MainForm->CBOpcionsLlenguatge->ItemIndex(), 1);
    EXPECT_EQ(MainForm->Caption(), "Tallyro for Linux 1.15 https://tallyro.example");
    // Starting reads the choice and leaves the stored row as it was.
    EXPECT_EQ(LanguageRows(shell), (std::vector<std::string>{"espanol"}));
}

struct ChoiceCase {
    const char* name;
    const char* stored;
    // An index into the combo, which has the table's order. It differs from shown when the picked
    // language has no file: German is picked as 2 and shown as 0.
    int picked;
    const char* file;
    const Texts* texts;
    int shown;  // the options combo shows the language loaded
};

class ChoosingInOptions : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoosingInOptions, ReplacesTheRowReappliesTheTextsAndLeavesTheTimer) {
    const ChoiceCase c = GetParam();
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage(c.stored);
    shell.Start();
    // "L1" is the id of the fixture's row. It must be there at the start, or the changed id
    // checked below would prove nothing.
    ASSERT_EQ(LanguageRowId(shell), "L1");
    ASSERT_TRUE(MainForm->TimerIniciaServicio->Enabled());

    // Qt sends activated for a user's pick and not for an index set by code, so the test sets the
    // index first and then emits the signal itself.
    MainForm->CBOpcionsLlenguatge->SetItemIndex(c.picked);
    emit MainForm->CBOpcionsLlenguatge->activated(c.picked);  // as the user's pick
    Shell::Pump(20);

    EXPECT_EQ(LanguageRows(shell), (std::vector<std::string>{c.file}));
    const std::string id = LanguageRowId(shell);
    // Choosing Spanish again leaves the value "espanol" unchanged, so the new id is what shows
    // that the row was replaced. An empty id would pass here too; the length check below rules
    // that out.
    EXPECT_NE(id, "L1");
    EXPECT_EQ(id.size(), 36u);
    ExpectTexts(*c.texts);
    EXPECT_EQ(MainForm->CBOpcionsLlenguatge->ItemIndex(), c.shown);
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOpciones");
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    // Still the six seconds of a later start. Going through the first-start sequence again would
    // have set 180000.
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 6000);
    EXPECT_EQ(MenuVisibility(), (std::vector<bool>{true, false, true}));
}

// A language without a file (German) is stored as chosen and shows English.
INSTANTIATE_TEST_SUITE_P(Cases, ChoosingInOptions,
                         ::testing::Values(ChoiceCase{"SameSpanishAgain", "espanol", 1, "espanol", &kSpanish, 1},
                                           ChoiceCase{"SpanishToEnglish", "espanol", 0, "ingles", &kEnglish, 0},
                                           ChoiceCase{"EnglishToSpanish", "ingles", 1, "espanol", &kSpanish, 1},
                                           ChoiceCase{"GermanWithoutFile", "espanol", 2, "aleman", &kEnglish, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class StoredRowWithoutLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(StoredRowWithoutLanguage, CountsAsAChoiceWithEnglishTexts) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage(GetParam());
    shell.Start();

    // The presence of a row, not its value, decides that this is a later start; an unusable value
    // affects just the texts, which fall back to English.
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (std::vector<std::string>{"PaginaOpciones", "PaginaCuentas"}));
    EXPECT_EQ(MenuVisibility(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 6000);
    ExpectTexts(kEnglish);
    EXPECT_EQ(MainForm->CBOpcionsLlenguatge->ItemIndex(), 0);
    EXPECT_EQ(MainForm->CBOpcionsLlenguatge->Text(), "English");
}

// Names are matched exactly: "Espanol" differs from the table's "espanol" in one capital and is
// refused. "../Lang/espanol" would lead back to the Spanish file if it were used as a path, and
// the English texts show that it is not.
INSTANTIATE_TEST_SUITE_P(Cases, StoredRowWithoutLanguage,
                         ::testing::Values("", "klingon", "../Lang/espanol", "Espanol"));

TEST(LanguageChoice, TypingIntoEitherLanguageComboChangesNothing) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("espanol");
    shell.Start();
    // Both combos as the keyboard reaches them.
    for (platform::TComboBox* combo : {MainForm->CBOpcionsLlenguatge, MainForm->CBLlenguatgeEscollir}) {
        // Each combo is compared with its own start value, since the options combo shows the
        // stored Spanish and the first-start combo need not.
        const int before = combo->ItemIndex();
        // A plain QComboBox that is not editable still jumps to the entry matching the typed
        // letters, so isEditable alone would not prove that typing is ignored. One word is a
        // language's own name, the other the name of a language file.
        Type(combo, "Deutsch");
        Type(combo, "ingles");
        Shell::Pump(10);
        EXPECT_EQ(combo->ItemIndex(), before) << combo->objectName().toStdString();
        EXPECT_FALSE(combo->isEditable());
    }
    // The unchanged id shows that the row was not even replaced by an equal one.
    EXPECT_EQ(LanguageRowId(shell), "L1");
    EXPECT_EQ(LanguageRows(shell), (std::vector<std::string>{"espanol"}));
    ExpectTexts(kSpanish);
}

TEST(LanguageChoice, AFailedStoreIsLoggedAndKeepsTheStoredLanguage) {
    Shell shell;
    shell.CreateSchema();
    // Must come before the trigger, which refuses every later insert of a language row, this one
    // included. Rows of other types and the error log are not affected.
    shell.StoreLanguage("espanol");
    // The database refuses the new row: the old one must not be lost with it.
    shell.Exec("CREATE TRIGGER refuse_language BEFORE INSERT ON OPCIONS WHEN NEW.op_tipus='WIN_LLENGUATGE' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    shell.Start();
    ASSERT_TRUE(MainForm->TimerIniciaServicio->Enabled());

    MainForm->CBOpcionsLlenguatge->SetItemIndex(0);
    emit MainForm->CBOpcionsLlenguatge->activated(0);
    Shell::Pump(20);

    // The old row must survive the failed insert. Had it been deleted for good beforehand, the
    // list would be empty and the next start would ask for the language again.
    EXPECT_EQ(LanguageRows(shell), (std::vector<std::string>{"espanol"}));
    // The options page opens even though storing failed; the texts stay Spanish although the combo
    // was set to English.
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOpciones");
    ExpectTexts(kSpanish);
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 6000);
    // The failure is recorded in the ERRORES table and no dialog interrupts the user.
    EXPECT_FALSE(QueryColumn(shell.app.DatabasePath(), "SELECT _id FROM ERRORES").empty());
    EXPECT_TRUE(shell.app.dialogs.shown.empty());
}
