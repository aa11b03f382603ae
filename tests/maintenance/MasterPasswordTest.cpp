// The master password through the security page of the options and the lock
// page at start: setting, changing and clearing it, unlocking, the digest's
// form, the masked fields and a setting that cannot be stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "app/Principalform.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/md5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StatementTrace.h"

using platform::BoxIcon;

namespace {

// Runs the real main window against a database of its own and follows the master password from the
// options page into OPCIONS and back out at the lock page. The fixture's helpers press the same
// controls as a user, and Restart runs the start-up sequence again in the same window, which is
// when the stored digest decides whether to lock. Tests compare three things: the stored digest,
// the visible tabs and the message boxes recorded so far. These two tabs are what an open window
// shows.
const std::vector<std::string> kSinBloqueo = {"PaginaOpciones", "PaginaCuentas"};

// Google Test builds a new fixture for each test, so the database and the recorded boxes are not
// shared between tests.
class MasterPassword : public ::testing::Test {
protected:
    // The schema has to exist before the language row is stored, and both come before the window
    // starts. No password is stored yet, so each test begins unlocked.
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
    }
    // IFNULL makes a row holding NULL read the same as one holding an empty text.
    std::string Stored() const {
        return shell.Scalar("SELECT IFNULL(op_dato1_str,'') FROM OPCIONS WHERE op_tipus='MASTER_PASSWORD'");
    }
    void OpenPage() { MainForm->ButtonopcionesSeguridad->Click(); }
    // The user's own click on the box.
    void ClickBox() { MainForm->CBOpSeguridadMasterPassword->click(); }
    // Replaces the field's text before confirming. Tests that clear the password, or confirm
    // without a change, press the button directly.
    void Confirm(const std::string& text) {
        MainForm->EditOpcionesSegMasterPassword->SetText(text);
        MainForm->ButtonMasterPasswordValidar->Click();
    }
    // The start-up sequence again, as the next start runs it.
    void Restart() {
        MainForm->FormShow(MainForm);
        Shell::Pump(0);
    }
    // All three signs are needed: the lock page is the only visible tab, it is the active one, and
    // the menu button is disabled. With the menu enabled, the window would not count as locked.
    bool Locked() const {
        return VisibleTabs(MainForm->PagerPrincipal) == std::vector<std::string>{"PaginaSeguridad"} &&
               ActiveName(MainForm->PagerPrincipal) == "PaginaSeguridad" && !MainForm->ButtonMenu->isEnabled();
    }
    void Unlock(const std::string& text) {
        MainForm->EditSeguridadMasterPassword->SetText(text);
        MainForm->ButtonSeguridadAceptarPass->Click();
    }
    // The texts come in the order shown and pile up over the whole test, so later counts include
    // earlier boxes.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& b : shell.app.dialogs.shown) out.push_back(b.text);
        return out;
    }

    Shell shell;
};

}  // namespace

TEST_F(MasterPassword, SetOnTheOptionsPageItLocksTheNextStartUntilItIsTyped) {
    OpenPage();
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesSeguridad");
    EXPECT_FALSE(MainForm->CBOpSeguridadMasterPassword->Checked());
    EXPECT_TRUE(MainForm->EditOpcionesSegMasterPassword->isHidden());
    EXPECT_TRUE(MainForm->ButtonOpcionesSegMasterPasswordCambiar->isHidden());
    ClickBox();
    EXPECT_FALSE(MainForm->EditOpcionesSegMasterPassword->isHidden());
    EXPECT_TRUE(MainForm->ButtonOpcionesSegMasterPasswordCambiar->isHidden());
    // An apostrophe is doubled before digesting, as every stored digest was.
    Confirm("o'k");
    // Setting and unlocking must double the apostrophe alike, or typing o'k below would not open
    // the window.
    EXPECT_EQ(Stored(), CalcularMD5("o''k"));
    ASSERT_EQ(Boxes(), std::vector<std::string>{Traducir("OPCIONES_SEGURIDAD_Master_password_correcto")});
    EXPECT_EQ(shell.app.dialogs.shown[0].icon, BoxIcon::Information);
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesOpGenerales");
    // Changing it takes effect at the next start.
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kSinBloqueo);

    Restart();
    ASSERT_TRUE(Locked());
    EXPECT_EQ(MainForm->EditSeguridadMasterPassword->Text(), "");
    // A wrong text: the box each time, the field keeps it, still locked.
    for (int vez = 0; vez < 2; ++vez) {
        // Differs from the password only by the apostrophe, so it also shows that the quote is not
        // simply dropped.
        Unlock("ok");
        EXPECT_TRUE(Locked());
        EXPECT_EQ(MainForm->EditSeguridadMasterPassword->Text(), "ok");
    }
    EXPECT_EQ(shell.app.dialogs.shown.back().text, Traducir("ERROR_Password_incorrecto"));
    EXPECT_EQ(shell.app.dialogs.shown.back().icon, BoxIcon::Error);
    // One box from saving and two from the wrong attempts; the successful unlock below adds none.
    EXPECT_EQ(shell.app.dialogs.shown.size(), 3u);

    Unlock("o'k");
    // As a start without a master password leaves the window.
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kSinBloqueo);
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    EXPECT_TRUE(MainForm->ButtonMenu->isEnabled());
    EXPECT_FALSE(MainForm->PaginaSeguridad->TabEnabled());
    for (const char* tab : {"PaginaOpciones", "PaginaCuentas"})
        EXPECT_TRUE(MainForm->findChild<platform::TPage*>(tab)->TabEnabled()) << tab;
    EXPECT_EQ(shell.app.dialogs.shown.size(), 3u);
}

TEST_F(MasterPassword, AnUnlockedWindowStaysUnlockedWhenTheLanguageIsChanged) {
    // Writing the digest by SQL bypasses the options page and its confirmation box, so the test
    // can expect no boxes at the end.
    shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('M1','MASTER_PASSWORD','" + CalcularMD5("uno") +
               "')");
    Restart();
    ASSERT_TRUE(Locked());
    Unlock("uno");
    ASSERT_EQ(VisibleTabs(MainForm->PagerPrincipal), kSinBloqueo);
    // Spanish chosen on the options page: the texts change, the lock does not come back.
    MainForm->CBOpcionsLlenguatge->SetItemIndex(1);
    // The handler is called directly with the new index already set, and it stores the choice, as
    // the next check shows.
    MainForm->CBOpcionsLlenguatgeSelect(MainForm->CBOpcionsLlenguatge);
    EXPECT_EQ(shell.Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'"), "espanol");
    EXPECT_FALSE(Locked());
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kSinBloqueo);
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOpciones");
    EXPECT_TRUE(MainForm->ButtonMenu->isEnabled());
    EXPECT_FALSE(MainForm->PaginaSeguridad->TabVisible());
    EXPECT_TRUE(Boxes().empty());
}

// Being unlocked earlier in the same run must not count: each start compares with the digest
// stored at that moment.
TEST_F(MasterPassword, AWindowUnlockedInThisRunFollowsWhatIsStoredWhenTheStartRunsAgain) {
    shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('M1','MASTER_PASSWORD','" + CalcularMD5("uno") +
               "')");
    Restart();
    Unlock("uno");
    ASSERT_FALSE(Locked());

    // A removal that could not be written: the password is still there, and
    // the start run again (a restore, a language change) asks for it.
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON OPCIONS WHEN NEW.op_tipus='MASTER_PASSWORD' "
               "BEGIN SELECT RAISE(ABORT,'refused'); END");
    OpenPage();
    // A password is stored, so the box opens ticked and this click unticks it, which asks for
    // removal.
    ClickBox();
    ASSERT_FALSE(MainForm->CBOpSeguridadMasterPassword->Checked());
    MainForm->ButtonMasterPasswordValidar->Click();
    EXPECT_EQ(Boxes(), std::vector<std::string>{Traducir("ERROR_GENERAL")});
    // The old digest must survive the refused write; losing it would leave the data open after an
    // error message.
    ASSERT_EQ(Stored(), CalcularMD5("uno"));
    Restart();
    EXPECT_TRUE(Locked());
    Unlock("uno");
    ASSERT_FALSE(Locked());

    // Another password in the database (a restored one): it is asked for.
    shell.Exec("DROP TRIGGER refuse");
    shell.Exec("UPDATE OPCIONS SET op_dato1_str='" + CalcularMD5("dos") + "' WHERE op_tipus='MASTER_PASSWORD'");
    Restart();
    EXPECT_TRUE(Locked());
    // The password that opened the window a moment ago no longer fits, because the stored digest
    // is now that of "dos".
    Unlock("uno");
    EXPECT_TRUE(Locked());
    Unlock("dos");
    EXPECT_FALSE(Locked());
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kSinBloqueo);
}

// The digest of an empty text is itself not empty, so an empty password still locks the window.
// Only an empty stored value means that there is no password.
TEST_F(MasterPassword, AnEmptyPasswordIsStoredAsTheDigestOfTheEmptyTextAndAnEmptyEntryUnlocks) {
    OpenPage();
    ClickBox();
    Confirm("");
    EXPECT_EQ(Stored(), CalcularMD5(""));
    Restart();
    ASSERT_TRUE(Locked());
    Unlock("");
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kSinBloqueo);
}

TEST_F(MasterPassword, AStoredPasswordIsKeptUntilChangedAndGoneWhenCleared) {
    shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('M1','MASTER_PASSWORD','" + CalcularMD5("uno") +
               "')");
    OpenPage();
    EXPECT_TRUE(MainForm->CBOpSeguridadMasterPassword->Checked());
    EXPECT_FALSE(MainForm->ButtonOpcionesSegMasterPasswordCambiar->isHidden());
    EXPECT_TRUE(MainForm->EditOpcionesSegMasterPassword->isHidden());
    // Confirming without pressing Change changes nothing and says nothing.
    MainForm->ButtonMasterPasswordValidar->Click();
    EXPECT_EQ(Stored(), CalcularMD5("uno"));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesSeguridad");

    // Pressing Change is what makes the next confirmation count; the button then hides itself.
    MainForm->ButtonOpcionesSegMasterPasswordCambiar->Click();
    EXPECT_TRUE(MainForm->ButtonOpcionesSegMasterPasswordCambiar->isHidden());
    Confirm("dos");
    EXPECT_EQ(Stored(), CalcularMD5("dos"));
    // Changing the password must replace the row, not add a second one beside it.
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='MASTER_PASSWORD'"), "1");

    // Unticked and confirmed: no master password, the next start is open.
    OpenPage();
    // The box is ticked because "dos" is stored, so this click clears it. The field and the Change
    // button stay hidden, as there is nothing to type.
    ClickBox();
    EXPECT_TRUE(MainForm->EditOpcionesSegMasterPassword->isHidden());
    EXPECT_TRUE(MainForm->ButtonOpcionesSegMasterPasswordCambiar->isHidden());
    MainForm->ButtonMasterPasswordValidar->Click();
    EXPECT_EQ(Stored(), "");
    // One box for the change to "dos" and one for the removal; the first confirmation, without
    // Change, showed none.
    EXPECT_EQ(Boxes().size(), 2u);
    Restart();
    EXPECT_EQ(VisibleTabs(MainForm->PagerPrincipal), kSinBloqueo);
    EXPECT_FALSE(MainForm->PaginaSeguridad->TabVisible());
}

// The lock page is hidden here, but its controls can still be driven from code. With nothing to
// compare against, the handler simply opens the accounts page.
TEST_F(MasterPassword, WithoutAStoredPasswordTheUnlockAcceptsAnyText) {
    Unlock("anything");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    EXPECT_FALSE(MainForm->PaginaSeguridad->TabVisible());
}

TEST_F(MasterPassword, TheDigestIsBoundAndNeverPartOfAStatement) {
    OpenPage();
    ClickBox();
    // Attached after the page is open, so the trace covers the saving and not the setup.
    StatementTrace trace(MainForm->LiteConnection1);
    Confirm("secreto");
    const std::string digest = CalcularMD5("secreto");
    ASSERT_EQ(Stored(), digest);
    // An empty trace would make the next check pass without proving anything.
    EXPECT_FALSE(trace.statements.empty());
    EXPECT_TRUE(trace.Containing(digest).empty());
}

// The trigger refuses the row, so there must be an error box in place of the confirmation, and the
// security page stays open for another try.
TEST_F(MasterPassword, ASettingThatCannotBeStoredIsNotReportedAsSaved) {
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON OPCIONS WHEN NEW.op_tipus='MASTER_PASSWORD' "
               "BEGIN SELECT RAISE(ABORT,'refused'); END");
    OpenPage();
    ClickBox();
    Confirm("secreto");
    EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='MASTER_PASSWORD'"), "0");
    EXPECT_EQ(Boxes(), std::vector<std::string>{Traducir("ERROR_GENERAL")});
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesSeguridad");
}

// The mask affects only what is drawn: "abc" displays as "###" while Text() still returns "abc",
// which is what gets digested.
TEST_F(MasterPassword, BothFieldsShowAHashForEveryTypedCharacter) {
    for (platform::TEdit* field : {MainForm->EditSeguridadMasterPassword, MainForm->EditOpcionesSegMasterPassword}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->SetText("abc");
        EXPECT_EQ(field->displayText().toStdString(), "###");
        EXPECT_EQ(field->Text(), "abc");
    }
}

TEST_F(MasterPassword, Screenshots) {
    QDir().mkpath(SCREENSHOT_DIR);
    // The other tests only read the state of the controls; a picture also needs the options page
    // in front.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    OpenPage();
    ClickBox();
    MainForm->EditOpcionesSegMasterPassword->SetText("secreto");
    Shell::Pump(50);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/options-security.png", "PNG"));
    // The lock page appears only at a start with a stored password, so it is saved before Restart.
    Confirm("secreto");
    Restart();
    // Typed for the picture only; it is never submitted.
    MainForm->EditSeguridadMasterPassword->SetText("abc");
    Shell::Pump(50);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/master-password-lock.png", "PNG"));
}
