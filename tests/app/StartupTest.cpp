// The start-up sequence of the main window over a temporary application
// folder: first start, normal start, database failure, master password,
// a second run of the sequence, and the close.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "accounts/Forminputs.h"
#include "app/Principalform.h"
#include "core/Language.h"
#include "planning/Formfiltro_cat_y_cuentas.h"
#include "platform/ui/StringGrid.h"
#include "platform/os/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StatusIndicator.h"
#include "platform/ui/Timer.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Unprivileged.h"

using platform::BoxButtons;
using platform::BoxIcon;

namespace {

// Collects the visible flag of each entry in menu order, so callers compare the whole vector and
// an added, missing or moved entry fails too. For example {false, false, true} means three entries
// of which the last alone is shown.
std::vector<bool> MenuVisibility() {
    std::vector<bool> out;
    for (const auto& item : MainForm->AdvPreviewMenu1->MenuItems) out.push_back(item.Visible);
    return out;
}

}  // namespace

// CreateSchema and StoreLanguage are both left out here, so the sequence meets an existing but
// empty database file and no chosen language. It has to build the tables itself and then stay on
// the language page.
TEST(Startup, FirstStartWithAnEmptyDatabaseFileShowsOnlyTheLanguagePage) {
    Shell shell;
    shell.Start();

    EXPECT_TRUE(shell.app.dialogs.shown.empty());
    EXPECT_EQ(MainForm->DirAplicacion, shell.app.Dir());
    EXPECT_EQ(MainForm->DirAdjuntos, platform::PathJoin(shell.app.Dir(), "data/Attach"));
    EXPECT_EQ(MainForm->DirAdjuntosTemp, platform::PathJoin(shell.app.Dir(), "data/Attach/temp"));
    EXPECT_EQ(MainForm->width(), 1030);
    EXPECT_EQ(MainForm->height(), 740);
    // The database was created in the existing file.
    EXPECT_FALSE(QueryColumn(shell.app.DatabasePath(), "SELECT op_dato1_real FROM OPCIONS WHERE "
                                                       "op_tipus='VERSION_PROGRAMA'")
                     .empty());

    // No tab is visible although a page is active: the language page is shown without a tab, so
    // the user has no other page to switch to.
    EXPECT_TRUE(VisibleTabs(MainForm->PagerPrincipal).empty());
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaEscogerLenguaje");
    EXPECT_EQ(MenuVisibility(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(MainForm->TimerIniciaServicio->Enabled());
    // Still at three minutes and switched off. A start with a stored language shortens this to
    // 6000 ms and enables the timer, so the pair of values tells whether that part of the sequence
    // ran.
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 180000);
    EXPECT_TRUE(MainForm->TimerCompruebaAct->Enabled());
    EXPECT_EQ(MainForm->TimerCompruebaAct->Interval(), 2000);

    EXPECT_EQ(MainForm->CBLlenguatgeEscollir->Count(), 42);
    EXPECT_EQ(MainForm->CBLlenguatgeEscollir->Text(), "English");
    EXPECT_EQ(MainForm->StatusBar->PanelText(1), "Welcome");  // English texts from the language file
    EXPECT_EQ(MainForm->StatusBar->PanelText(2), "");
    EXPECT_EQ(MainForm->VersionTexto(), "1.15");
    EXPECT_EQ(MainForm->IdVersion, 66);
    EXPECT_EQ(MainForm->PrimerIndiceIcono, 13);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix. The prefix has 8 characters, which is why the serial is
    // cut from index 8.
    EXPECT_EQ(MainForm->IdDispositivo.rfind("WINDOWS-", 0), 0u);
    // The machine's own id as 8 upper-case hexadecimal digits, or a GUID text when none is readable.
    const std::string serie = MainForm->IdDispositivo.substr(8);
    // 36 is the length of a GUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_TRUE(serie.size() == 8 || serie.size() == 36) << serie;
    // The cast is needed because isdigit has undefined behaviour for negative char values.
    // Lower-case hexadecimal digits fail the check.
    for (char c : serie) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F') || c == '-') << serie;
}

// The counterpart of the first start: with the tables and a language stored beforehand, the
// sequence runs through to the accounts page. The values checked here are the reference for the
// failure tests below, which look for their absence.
TEST(Startup, StoredLanguageGivesTheOptionsAndAccountsTabsAndArmsTheServiceTimer) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();

    EXPECT_TRUE(shell.app.dialogs.shown.empty());
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (std::vector<std::string>{"PaginaOpciones", "PaginaCuentas"}));
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    EXPECT_EQ(ActiveName(MainForm->PagerCuentas), "PaginaCuentasMostrar");
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesOpGenerales");
    EXPECT_EQ(ActiveName(MainForm->PagerMenu), "PaginaInformacion");
    EXPECT_TRUE(VisibleTabs(MainForm->PagerMenu).empty());
    // Both flags are checked because a page can be hidden and still enabled. Without a master
    // password row the security page must be neither; the test with that row expects the reverse.
    EXPECT_FALSE(MainForm->PaginaSeguridad->TabVisible());
    EXPECT_FALSE(MainForm->PaginaSeguridad->TabEnabled());
    EXPECT_EQ(MenuVisibility(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 6000);
    EXPECT_TRUE(MainForm->TimerCompruebaAct->Enabled());
    EXPECT_TRUE(MainForm->ButtonMenu->isEnabled());
    // This platform's name, and no trailing blank without a product address.
    EXPECT_EQ(MainForm->Caption(), "Tallyro for Linux 1.15");

    // Statistics defaults and the update display.
    EXPECT_TRUE(MainForm->CBEstGastos->Checked());
    EXPECT_TRUE(MainForm->CBEstIngresos->Checked());
    EXPECT_TRUE(MainForm->CBEstDiferencia->Checked());
    EXPECT_TRUE(MainForm->CBEstAgrGrupo->Checked());
    EXPECT_TRUE(MainForm->CBEstIncluirTrans->Checked());
    EXPECT_FALSE(MainForm->CBEstAgrFormaDePago->Checked());
    EXPECT_FALSE(MainForm->CBEstAgrCategoria->Checked());
    EXPECT_EQ(MainForm->CBEstAgruparTipo->Items(), (std::vector<std::string>{"Week", "Month", "Year", "Total"}));
    // Index 1 is Month in the list above. The image selector below has the same four entries and
    // must start on the same index, so the two controls agree.
    EXPECT_EQ(MainForm->CBEstAgruparTipo->ItemIndex(), 1);
    EXPECT_EQ(MainForm->ImageEstadisticasGrafico->Count(), 4);
    EXPECT_EQ(MainForm->ImageEstadisticasGrafico->ItemIndex(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(MainForm->ImageEstadisticasGrafico->ImageIndex(i), i);
    EXPECT_EQ(ActiveName(MainForm->PagerEstadisticasResultado), "PaginaEstSinDatos");
    // These are compared with a literal day, so they hold only while the program takes 7 March
    // 2026 as today during the test, whatever the real date is.
    EXPECT_EQ(MainForm->DTMenuIngrGastFecha->Date(), platform::EncodeDate(2026, 3, 7));
    EXPECT_EQ(MainForm->DTPickerDeudasAnadirFechaExpiracion->Date(), platform::EncodeDate(2026, 3, 7));
    EXPECT_EQ(MainForm->FechaPresupuestos, platform::EncodeDate(2026, 3, 7));
    // Only the statistics result pager shows its tab strip; the dialogs'
    // inner pagers are set up as well, so they existed before the sequence.
    for (platform::TPager* p : {MainForm->PagerMenu, MainForm->PagerCuentas, MainForm->PagerMenuGastosIngresos,
                                MainForm->PagerOpCategories, MainForm->PagerOpDeudas, MainForm->PagerOpCupones,
                                MainForm->PagerOpPresupuestos, MainForm->PagerObjetivos, MainForm->PagerBusqueda,
                                MainForm->PagerOpciones, MainForm->PagerPresentacion, MainForm->PagerListaDeCompras,
                                MainForm->PagerImportar, FormInputs->PagerPrincipal, FormFiltroCatCuentas->PagerPrincipal})
        EXPECT_EQ(p->TabHeight(), 0) << p->objectName().toStdString();
    EXPECT_EQ(MainForm->PagerEstadisticasResultado->TabHeight(), 20);
    EXPECT_EQ(MainForm->LabelOpcionesActInfo->Caption(), Traducir("GENERAL_No_comprobado"));
    EXPECT_NE(MainForm->LabelOpcionesActInfo->Caption(), "???");
    EXPECT_EQ(MainForm->ButtonActComprobar->Caption(), "Check");
    EXPECT_EQ(MainForm->ButtonActComprobar->Tag, 0);
}

// Deleting the file is what sets this case apart from the first start, where an empty file is
// filled. A missing file must be reported and not created, and the address written to the
// installation settings must appear at the end of the message.
TEST(Startup, MissingDatabaseFileGivesOneEnglishBoxNoTimersAndNoFile) {
    Shell shell;
    shell.app.WriteInstallation("[product]\nwebsite = https://tallyro.example\n");
    ASSERT_TRUE(platform::DeleteFile(shell.app.DatabasePath()));
    shell.Start();
    Shell::Pump(50);

    ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
    const auto& box = shell.app.dialogs.shown[0];
    EXPECT_EQ(box.text,
              "It was a problem trying to connect to database, please try it again or download Tallyro from "
              "https://tallyro.example");
    EXPECT_EQ(box.icon, BoxIcon::Error);
    EXPECT_EQ(box.buttons, BoxButtons::Ok);
    EXPECT_FALSE(platform::FileExists(shell.app.DatabasePath()));
    EXPECT_FALSE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_FALSE(MainForm->TimerCompruebaAct->Enabled());
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (std::vector<std::string>{"PaginaOpciones", "PaginaCuentas"}));
    // The options page is active here, whereas a complete start moves on to the accounts page; the
    // sequence stopped before that step.
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOpciones");
    // The texts stay those of the design.
    EXPECT_EQ(MainForm->StatusBar->PanelText(1), "");
    // A complete start puts four entries in this list, so zero shows that the statistics defaults
    // were not reached.
    EXPECT_EQ(MainForm->CBEstAgruparTipo->Count(), 0);
    // The user can only leave: the pages take no input, the menu holds Exit alone.
    EXPECT_FALSE(MainForm->PagerPrincipal->isEnabled());
    // In Qt isEnabled() is also false when a parent widget is disabled, so controls inside the
    // pages show the lock without being disabled one by one.
    EXPECT_FALSE(MainForm->CBOpcionsLlenguatge->isEnabled());
    EXPECT_FALSE(MainForm->ButtonCuentasAnadir->isEnabled());
    EXPECT_EQ(MenuVisibility(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(MainForm->ButtonMenu->isEnabled());
}

// Same failure as above but with no installation settings written, so there is no address to name.
// The whole text is compared, so a dangling "or download" would fail.
TEST(Startup, WithoutAProductAddressTheDatabaseBoxEndsWithoutTheDownloadClause) {
    Shell shell;
    ASSERT_TRUE(platform::DeleteFile(shell.app.DatabasePath()));
    shell.Start();
    ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(shell.app.dialogs.shown[0].text,
              "It was a problem trying to connect to database, please try it again");
}

TEST(Startup, ADatabaseFileThatCannotBeWrittenStopsTheStartWithABoxNamingIt) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    namespace fs = std::filesystem;
    // The default mode of permissions() replaces all bits, which leaves the file readable by
    // everybody and writable by nobody. It must come after the schema and the language are stored,
    // since both write to this file.
    fs::permissions(shell.app.DatabasePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(shell.app.Path("Logs"), fs::perms::all);  // the user's own logs stay writable
    {
        // Permission bits do not hold back root, so a test run as root would still write to the
        // file. The guard covers the start alone; the inner block ends it before the checks.
        AsUnprivileged user(shell.app.Dir());
        shell.Start();
    }
    ASSERT_EQ(shell.app.dialogs.shown.size(), 1u);
    const auto& box = shell.app.dialogs.shown[0];
    EXPECT_EQ(box.text, "The database file " + shell.app.DatabasePath() +
                            " cannot be written. Check that you may write to it and to its folder, then start "
                            "Tallyro again.");
    EXPECT_EQ(box.icon, BoxIcon::Error);
    // Nothing starts that could pretend to save.
    EXPECT_FALSE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_FALSE(MainForm->TimerCompruebaAct->Enabled());
    // The same locked state as with a missing file: two tabs, no texts loaded, pages disabled and
    // only the last menu entry left. The two failures differ in the message of the box.
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (std::vector<std::string>{"PaginaOpciones", "PaginaCuentas"}));
    EXPECT_EQ(MainForm->StatusBar->PanelText(1), "");
    EXPECT_FALSE(MainForm->PagerPrincipal->isEnabled());
    EXPECT_EQ(MenuVisibility(), (std::vector<bool>{false, false, true}));
}

// The presence of the MASTER_PASSWORD row is enough to lock the window; no password is entered in
// this test. The row goes in before the start because the sequence decides on the layout while it
// runs.
TEST(Startup, StoredMasterPasswordLeavesOnlyTheSecurityPage) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('M1','MASTER_PASSWORD',"
               "'5f4dcc3b5aa765d61d8327deb882cf99')");
    shell.Start();

    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (std::vector<std::string>{"PaginaSeguridad"}));
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaSeguridad");
    // Goes through all pages, hidden ones included, and expects the enabled flag to be true for
    // the security page and false for the rest. A page that was merely hidden would fail here.
    for (int i = 0; i < MainForm->PagerPrincipal->PageCount(); ++i) {
        auto* page = MainForm->PagerPrincipal->Page(i);
        EXPECT_EQ(page->TabEnabled(), page == MainForm->PaginaSeguridad) << page->objectName().toStdString();
    }
    EXPECT_FALSE(MainForm->ButtonMenu->isEnabled());
    // isHidden() tells whether the widget itself was hidden, while a false isVisible() could also
    // come from a parent that is not shown.
    EXPECT_TRUE(MainForm->StatusIndicatorVersion->isHidden());
    EXPECT_EQ(MainForm->EditSeguridadMasterPassword->Text(), "");
    // focusWidget() gives the child that has the focus within this window, or will get it once the
    // window is activated, so the check does not depend on the window being active.
    EXPECT_EQ(MainForm->focusWidget(), MainForm->EditSeguridadMasterPassword);
}

// Leaves traces of use between two runs: entries in two id lists and a chart type other than the
// default. The second run must clear them, so it has to reset the state and not add to it.
TEST(Startup, RunningTheSequenceAgainRebuildsWithoutDuplicates) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    MainForm->IdsCategoriasMov->Add("stale");
    MainForm->IdsCuentasDestino->Add("stale");
    MainForm->ImageEstadisticasGrafico->SetItemIndex(3);

    // Calls the handler directly, as the window is already open. Lists that were appended to
    // without clearing would now hold 84 languages and 8 grouping entries instead of 42 and 4.
    MainForm->FormShow(MainForm);

    EXPECT_EQ(MainForm->CBLlenguatgeEscollir->Count(), 42);
    EXPECT_EQ(MainForm->CBEstAgruparTipo->Count(), 4);
    EXPECT_EQ(MainForm->ImageEstadisticasGrafico->Count(), 4);
    EXPECT_EQ(MainForm->ImageEstadisticasGrafico->ItemIndex(), 1);
    // The lists are reached through pointers, and closing the window sets at least one of them to
    // null, so each is checked before its count is read.
    for (auto* lista : {MainForm->IdsGruposCategoria, MainForm->IdsCategoriasMov, MainForm->IdsCategoriasLista,
                        MainForm->IdsFormasPagoMov, MainForm->IdsCategoriasDeudas, MainForm->IdsCategoriasCupones,
                        MainForm->IdsCuentasDestino}) {
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->Count(), 0);
    }
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), (std::vector<std::string>{"PaginaOpciones", "PaginaCuentas"}));
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_TRUE(shell.app.dialogs.shown.empty());
}

// One row of the closing table: pending and onlineAccount are the inputs, asks is the expected
// outcome. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct CloseCase {
    const char* name;
    bool pending;
    bool onlineAccount;
    bool asks;
};

class Closing : public ::testing::TestWithParam<CloseCase> {};

// Every case begins with a local account, and the online one is added to it. One online account
// among others is therefore enough for the question, while pending changes on local accounts alone
// are not.
TEST_P(Closing, AsksTheSyncQuestionOnlyWithPendingChangesOnAnOnlineAccountAndEndsWithZero) {
    const CloseCase c = GetParam();
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte) VALUES('C1','Local',0)");
    if (c.onlineAccount) shell.Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte) VALUES('C2','Online',1)");
    shell.Start();
    // Set after the start, directly on the form, so the case does not need a real change to an
    // account.
    MainForm->SyncPendiente = c.pending;
    int syncClicks = 0;
    // Replaces the button's own handler, so a Yes is counted here and no synchronisation runs.
    MainForm->ButtonOperacionesSincronizar->OnClick = [&](QObject*) { ++syncClicks; };
    // A Yes is prepared in all four cases. Where no question is due, the count of shown boxes
    // proves that it was not used.
    shell.app.dialogs.answers = {platform::BoxAnswer::Yes};

    // Under the fixture the end of the program arrives as an exception, so the test process lives
    // on and can check the exit code and what happened on the way.
    EXPECT_THROW(MainForm->Close(), platform::HaltRequested);

    ASSERT_TRUE(shell.haltCode.has_value());
    EXPECT_EQ(*shell.haltCode, 0);
    EXPECT_EQ(shell.app.dialogs.shown.size(), c.asks ? 1u : 0u);
    if (c.asks) {
        EXPECT_EQ(shell.app.dialogs.shown[0].text, Traducir("SINCRONIZAR_Desea_antes_de_irse"));
        EXPECT_EQ(shell.app.dialogs.shown[0].buttons, BoxButtons::YesNo);
        EXPECT_EQ(shell.app.dialogs.shown[0].icon, BoxIcon::Warning);
    }
    EXPECT_EQ(syncClicks, c.asks ? 1 : 0);
    // Closing also gives up the id lists: this pointer is set after a start and null again here.
    // Code that runs after the close must not use it.
    EXPECT_EQ(MainForm->IdsCategoriasMov, nullptr);
}

// The four rows are all combinations of the two inputs, and only true with true asks. A new input
// would double the table.
INSTANTIATE_TEST_SUITE_P(Cases, Closing,
                         ::testing::Values(CloseCase{"PendingOnline", true, true, true},
                                           CloseCase{"PendingLocalOnly", true, false, false},
                                           CloseCase{"NothingPendingOnline", false, true, false},
                                           CloseCase{"NothingPendingLocalOnly", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same setup as the PendingOnline case with the other answer. No skips the synchronisation
// only; it does not cancel the close, which still ends with code 0.
TEST(Startup, AnsweringNoToTheSyncQuestionLeavesWithoutSynchronising) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte) VALUES('C2','Online',1)");
    shell.Start();
    MainForm->SyncPendiente = true;
    int syncClicks = 0;
    MainForm->ButtonOperacionesSincronizar->OnClick = [&](QObject*) { ++syncClicks; };
    shell.app.dialogs.answers = {platform::BoxAnswer::No};

    EXPECT_THROW(MainForm->Close(), platform::HaltRequested);
    EXPECT_EQ(shell.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(syncClicks, 0);
    // If no halt was recorded the value becomes -1, so the check fails with a clear number instead
    // of reading an empty optional.
    EXPECT_EQ(shell.haltCode.value_or(-1), 0);
}

TEST(Startup, EveryFacetDialogIsMadeOnceInTheEntrysOrder) {
    Shell shell;
    shell.Start();
    std::vector<int> orden;
    for (const DialogoFaceta* d : MainForm->DialogosEnOrden()) orden.push_back(d->orden);
    // Comparing the whole sequence catches a missing dialog, one made twice and a wrong order at
    // once. A new dialog needs the next number here.
    EXPECT_EQ(orden, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_NE(FormInputs, nullptr);
    ASSERT_NE(FormFiltroCatCuentas, nullptr);
    // The password prompt's and the filter dialog's pagers lost their tabs in the start-up.
    EXPECT_EQ(FormInputs->PagerPrincipal->TabHeight(), 0);
    EXPECT_EQ(FormFiltroCatCuentas->PagerPrincipal->TabHeight(), 0);
}
