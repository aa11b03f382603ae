// Pictures of the online-user window's pages, for a person to look at: the
// menu, the login of an existing user, the user's online accounts and the
// reset of a password.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "online/Formonline.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "tests/online/OnlineUsersFixture.h"

namespace {

// Adds the saving of pictures to the online-user fixture; the folder is created first because
// QPixmap::save does not create it.
class OnlineScreens : public OnlineUsers {
protected:
    OnlineScreens() { QDir().mkpath(SCREENSHOT_DIR); }
    void Save(const char* name) {
        // Lets pending events run, so that the picture shows the page just filled in. The width
        // check catches a window whose size has changed, which would make the pictures hard to
        // compare.
        Shell::Pump(50);
        const QPixmap shot = FormOnline->grab();
        EXPECT_EQ(shot.width(), 700);
        ASSERT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/" + name, "PNG"));
    }
};

}  // namespace

TEST_F(OnlineScreens, EveryPage) {
    AddUser("ana.garcia@example.com", "pw");
    AddOnlineAccount("ana.garcia@example.com", "ONL1", "Household", 3);
    AddOnlineAccount("ana.garcia@example.com", "ONL2", "Holidays 2026", 1);
    AddOnlineAccount("ana.garcia@example.com", "ONL3", "Car", 0);
    ShowWindow();
    Save("online-menu.png");

    // Never submitted: this password is there to be seen in the picture, and the next Login types
    // the real one over it.
    Login(false, "ana.garcia@example.com", "secret");
    EXPECT_TRUE(FormOnline->LabelOlvidadoPassword->isVisibleTo(FormOnline));
    Save("online-login.png");

    Login(false, "ana.garcia@example.com", "pw");
    FormOnline->ButtonLoginLogin->Click();
    ASSERT_EQ(FormOnline->PagerPrincipal->ActivePage(), FormOnline->PaginaCuentasOnline);
    // Three accounts and the header row.
    EXPECT_EQ(FormOnline->GridCuentasOnlineDisp->RowCount(), 4);
    FormOnline->GridCuentasOnlineDisp->SelectRow(2);
    Save("online-accounts.png");

    FormOnline->PagerPrincipal->SetActivePage(FormOnline->PaginaPedirCodigoConf);
    FormOnline->EditEmailPedirCodigo->SetText("ana.garcia@example.com");
    FormOnline->ButtonPedirCodigoPedir->Click();
    ASSERT_EQ(FormOnline->PagerPrincipal->ActivePage(), FormOnline->PaginaResetearPassword);
    FormOnline->EditResetPassConfCodigo->SetText("482913");
    FormOnline->EditResetPassNuevoPass->SetText("new secret");
    Save("online-reset.png");
}
