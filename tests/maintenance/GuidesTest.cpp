// The presentation pages, the tutorials page and the outside links: moving
// through the pages, the video language an interface language starts on,
// which address each button opens, and that only https addresses are opened.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "core/Language.h"
#include "maintenance/HttpsLink.h"
#include "maintenance/TutorialLinks.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

namespace {

// A started window with English stored, on the general options.
void StartNormally(Shell& shell) {
    // The order matters: the language is stored in a table of the schema, and the start has to
    // find it there to skip the language page.
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    // Both pagers are set by hand, so the tests begin on the same page wherever the start itself
    // ended.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    MainForm->PagerOpciones->SetActivePage(MainForm->PaginaOpcionesOpGenerales);
}

// The entries of the error log tagged `tag`.
std::vector<std::string> Logged(const Shell& shell, const std::string& tag) {
    // The tag is the part of err_tipo after the colon, and rowid order is the order in which the
    // entries were written.
    return shell.Column("SELECT err_descripcion FROM ERRORES WHERE err_tipo LIKE '%:" + tag + "' ORDER BY rowid");
}

}  // namespace

TEST(HttpsLink, OnlyHttpsAddressesWithAHostAreOpened) {
    // The scheme is expected for refused addresses too, because the log names it. It keeps its
    // letter case, HTTPS for HTTPS, and is empty when the text does not begin with one, as with a
    // leading space or a plain path.
    const struct {
        const char* enlace;
        bool abre;
        const char* esquema;
    } casos[] = {
        {"https://videos.example.org/watch?v=abc", true, "https"},
        {"HTTPS://Example.org/", true, "HTTPS"},
        {"https://example.org:8443/a%20b", true, "https"},
        {"http://example.org/", false, "http"},
        {"file:///etc/passwd", false, "file"},
        {"javascript:alert(1)", false, "javascript"},
        {"https://", false, "https"},
        {"https:///path", false, "https"},
        {" https://example.org", false, ""},
        {"https://example.org/a b", false, "https"},
        {"https://example.org/\nfile:///x", false, "https"},
        {"https://user:pw@example.org/", false, "https"},
        {"https:\\\\example.org", false, "https"},
        {"/usr/bin/xterm", false, ""},
        {"", false, ""},
    };
    // The two functions are checked apart because a scheme of https does not settle the matter: a
    // missing host, a space, a line break, a user name or backslashes refuse the address all the
    // same. A port and percent escapes are accepted.
    for (const auto& c : casos) {
        EXPECT_EQ(EsEnlaceHttps(c.enlace), c.abre) << c.enlace;
        EXPECT_EQ(EsquemaDeEnlace(c.enlace), c.esquema) << c.enlace;
    }
}

TEST(TutorialLinks, InterfaceLanguagesWithVideosChooseTheirOwnAndTheRestEnglish) {
    // The two combos are ordered differently, so positions cannot be passed from one to the other:
    // interface language 4 is video language 8, and 12 is 7. Languages without videos, and -1 for
    // no selection, give 0, which is English.
    const struct {
        int idioma;
        int video;
    } casos[] = {{0, 0},  {1, 1},  {2, 2},   {3, 3},   {4, 8},  {5, 4},  {6, 5}, {7, 0}, {9, 0},
                 {10, 10}, {12, 7}, {13, 6}, {14, 9}, {25, 0}, {26, 11}, {41, 0}, {-1, 0}};
    for (const auto& c : casos) EXPECT_EQ(PosicionVideoDeIdioma(c.idioma), c.video) << c.idioma;
    // Ties the number to the name: interface language 26 gives position 11, which must be Greek
    // and, in the setting below, end in _el.
    EXPECT_EQ(std::string(IdiomasVideo[11]), "ελληνικά");
    // Settings by topic and language; positions without videos are English.
    EXPECT_EQ(AjusteEnlaceTutorial("desktop_add_debt", 11), "tutorials.desktop_add_debt_el");
    EXPECT_EQ(AjusteEnlaceTutorial("android_add_expense", 0), "tutorials.android_add_expense_en");
    EXPECT_EQ(AjusteEnlaceTutorial("android_add_expense", -1), "tutorials.android_add_expense_en");
    // Position 11 is the last with videos; one past it must fall back to English and not read
    // beyond the list.
    EXPECT_EQ(AjusteEnlaceTutorial("android_add_expense", 12), "tutorials.android_add_expense_en");
}

TEST(Presentation, ButtonsWalkThePagesAndAlwaysStartAtTheFirst) {
    Shell shell;
    StartNormally(shell);
    MainForm->ButtonopcionesVerPresentacion->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaPresentacion");
    EXPECT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion1");
    // With a height of 0 the pager shows no tabs, which leaves the buttons as the way through the
    // pages.
    EXPECT_EQ(MainForm->PagerPresentacion->TabHeight(), 0);
    MainForm->ButtonPres1Next->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion2");
    MainForm->ButtonPres2Next->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion3");

    // Stopped at page 3, left for another options page: the button starts over.
    MainForm->PagerOpciones->SetActivePage(MainForm->PaginaOpcionesOpGenerales);
    MainForm->ButtonopcionesVerPresentacion->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion1");
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOpciones");

    // The third page leads to the tutorials.
    MainForm->ButtonPres1Next->Click();
    MainForm->ButtonPres2Next->Click();
    MainForm->ButtonPresentVerTutoriales->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpVerTutoriales");
    // Its back button returns to the general options.
    MainForm->AdvGlowButton5->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesOpGenerales");

    // Texts in the stored language, the copied captions included.
    EXPECT_EQ(MainForm->Label80->Caption(), Traducir("PRESENTACION_Pres1_titulo"));
    // Captions are compared with the translation table and not with fixed English, so a reworded
    // text does not break the test.
    EXPECT_EQ(MainForm->ButtonPres3Next->Caption(), Traducir("GENERAL_Siguiente"));
    EXPECT_EQ(MainForm->Label94->Caption(), Traducir("PRESENTACION_Pres_2_listas_de_compras"));
    EXPECT_EQ(MainForm->ButtonTutWinAgregarDeuda->Caption(), Traducir("TUTORIALES_Como_insertar_una_deuda"));
}

TEST(Presentation, FinishingTheFirstStartLandsOnTheAccountsListWithTheDemonstrationAccount) {
    Shell shell;
    // Nothing is stored beforehand, so this start shows the language page and makes the account
    // after the click.
    shell.Start();
    MainForm->activateWindow();
    Shell::Pump(20);
    MainForm->ButtonLenguajeAceptar->Click();
    // Asserted because the clicks that follow belong to the presentation and would mean nothing on
    // another page.
    ASSERT_EQ(ActiveName(MainForm->PagerPresentacion), "PaginaPresentacion1");
    MainForm->activateWindow();
    Shell::Pump(20);
    MainForm->ButtonPres1Next->Click();
    MainForm->ButtonPres2Next->Click();
    MainForm->ButtonPres3Next->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    // Column 25 of the list carries the id and column 0 the name the user sees.
    EXPECT_EQ(MainForm->GridCuentas->Cell(25, 1), IdCuentaDemostracion);
    EXPECT_EQ(MainForm->GridCuentas->Cell(0, 1), "Demonstration account");
    // The next visit of the options shows the general page.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    // The options pager had stopped at the presentation, so this shows that opening the options
    // again does not return there.
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesOpGenerales");
}

TEST(Tutorials, PageStartsOnTheInterfacesVideoLanguageAndButtonsFollowTheCombo) {
    Shell shell;
    // Two gaps are needed further down: desktop_add_expense has no Italian entry, and the budget
    // video has a file address. The settings are written before the window starts.
    shell.app.WriteInstallation(
        "[tutorials]\n"
        "android_add_expense_en = https://videos.example.org/android-expense-en\n"
        "android_add_expense_el = https://videos.example.org/android-expense-el\n"
        "android_add_expense_es = https://videos.example.org/android-expense-es\n"
        "desktop_add_expense_es = https://videos.example.org/desktop-expense-es\n"
        "desktop_add_expense_en = https://videos.example.org/desktop-expense-en\n"
        "android_sync_desktop_en = https://videos.example.org/sync-desktop-en\n"
        "desktop_add_budget_en = file:///etc/passwd\n");
    StartNormally(shell);
    // A reference to the list of opened addresses, so clearing it below empties the record itself
    // and later checks see new openings only.
    auto& abiertos = shell.app.dialogs.opened;

    const struct {
        int idioma;
        const char* video;
    } idiomas[] = {{26, "ελληνικά"}, {25, "English"}, {9, "English"}, {0, "English"}, {13, "日本語"}};
    // The combo has to be chosen anew on each visit: after Greek, language 25 has no videos and
    // must go back to English instead of keeping the last choice.
    for (const auto& i : idiomas) {
        MainForm->CBOpcionsLlenguatge->SetItemIndex(i.idioma);
        MainForm->ButtonOpcionesVerTutoriales->Click();
        EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpVerTutoriales");
        EXPECT_EQ(MainForm->CBTutosLenguajes->Text(), i.video) << i.idioma;
    }
    // The order counts as well as the names, since the position in the combo selects the setting.
    EXPECT_EQ(MainForm->CBTutosLenguajes->Items(), std::vector<std::string>(IdiomasVideo.begin(), IdiomasVideo.end()));

    // Greek interface: the Greek video.
    MainForm->CBOpcionsLlenguatge->SetItemIndex(26);
    // The loop ended on Japanese, so the page is opened again to bring the combo back to Greek.
    MainForm->ButtonOpcionesVerTutoriales->Click();
    MainForm->ButtonTutAndrAgregarGasto->Click();
    // The user's pick of the combo wins over the interface language, and
    // the desktop button of the same topic opens its own video.
    MainForm->CBTutosLenguajes->SetItemIndex(1);
    MainForm->ButtonTutAndrAgregarGasto->Click();
    MainForm->ButtonTutWinAgregarGasto->Click();
    // A language whose video the installation does not name opens nothing.
    MainForm->CBTutosLenguajes->SetItemIndex(4);
    // Position 4 is Italian. The click adds nothing to the opened addresses, but it leaves the
    // first of the two log entries checked below.
    MainForm->ButtonTutWinAgregarGasto->Click();
    // No selection is English.
    MainForm->CBTutosLenguajes->SetItemIndex(-1);
    MainForm->ButtonTutWinAgregarGasto->Click();
    MainForm->ButtonTutAndrSyncWindows->Click();
    // Six clicks give five addresses in the order of the clicks; the Italian one is the one
    // missing.
    EXPECT_EQ(abiertos, (std::vector<std::string>{
                            "https://videos.example.org/android-expense-el",
                            "https://videos.example.org/android-expense-es",
                            "https://videos.example.org/desktop-expense-es",
                            "https://videos.example.org/desktop-expense-en",
                            "https://videos.example.org/sync-desktop-en",
                        }));

    // A file address from the settings is refused and logged, never opened.
    abiertos.clear();
    MainForm->CBTutosLenguajes->SetItemIndex(0);
    MainForm->ButtonTutWinAgregarPresupuesto->Click();
    EXPECT_TRUE(abiertos.empty());
    const auto entradas = Logged(shell, "222");
    // The first entry comes from the earlier Italian click, the second from the click just made. A
    // missing setting and a refused address are worded differently, and the second tells only the
    // scheme.
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[0], "the setting tutorials.desktop_add_expense_it holds no address");
    EXPECT_EQ(entradas[1],
              "refused to open the setting tutorials.desktop_add_budget_en: not an https address (file:)");
    // The address itself never reaches the log.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_descripcion LIKE '%passwd%'"), "0");
    // Neither case interrupts the user with a message; the log is the only trace.
    EXPECT_TRUE(shell.app.dialogs.shown.empty());
}

TEST(OutsideLinks, StoreAndDonationButtonsOpenTheirSettingsOnlyWhenHttps) {
    Shell shell;
    shell.app.WriteInstallation(
        "[links]\n"
        "android_store = https://store.example.org/details?id=tallyro\n"
        "donation = http://example.org/donate\n");
    StartNormally(shell);
    auto& abiertos = shell.app.dialogs.opened;
    // Of these three clicks two lead to the store. The donation setting has an http address, so
    // its click opens nothing and leaves one log entry.
    MainForm->ButtonOpcionesMasInformacion->Click();
    MainForm->AdvGlowButton9->Click();
    MainForm->ButtonOpPaginaWeb->Click();
    EXPECT_EQ(abiertos, (std::vector<std::string>{"https://store.example.org/details?id=tallyro",
                                                  "https://store.example.org/details?id=tallyro"}));
    // The wording is the same as for the tutorials, but the tag is 196 here and 222 there, so the
    // log tells which routine refused.
    EXPECT_EQ(Logged(shell, "196"), std::vector<std::string>{
                                        "refused to open the setting links.donation: not an https address (http:)"});
    // The buttons sit where their labels are.
    EXPECT_EQ(MainForm->AdvGlowButton9->parentWidget(), MainForm->LabelCuentasAndroid->parentWidget());
    EXPECT_FALSE(MainForm->ButtonOpPaginaWeb->isHidden());
    EXPECT_EQ(MainForm->LabelOpcionesAndroidDisponible->Caption(), Traducir("OPCIONES_Tambien_disponible_en_android"));

    // The routine every link goes through.
    abiertos.clear();
    // Called with an address and not a setting, so the entry says "the link" and gives no name.
    // The path is left out of it, and the refusal does not keep the next call from opening its
    // address.
    MainForm->AbrirEnlace("file:///home/user/.ssh/id_rsa");
    MainForm->AbrirEnlace("https://example.org/help");
    EXPECT_EQ(abiertos, std::vector<std::string>{"https://example.org/help"});
    EXPECT_EQ(Logged(shell, "222"),
              std::vector<std::string>{"refused to open the link: not an https address (file:)"});
}
