// Renders the main window as a person sees it, to build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/ShellFixture.h"

namespace {

// The size check comes before the file is written, so a window that is not 1030 by 740 leaves no
// new picture. A failed ASSERT returns from this helper only, not from the calling test, so it is
// called last in each test.
void Save(const char* name) {
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/" + name;
    const QPixmap shot = MainForm->grab();
    ASSERT_EQ(shot.width(), 1030);
    ASSERT_EQ(shot.height(), 740);
    ASSERT_TRUE(shot.save(path, "PNG")) << path.toStdString();
    EXPECT_TRUE(QFile::exists(path));
}

}  // namespace

TEST(Screenshot, FirstStart) {
    Shell shell;
    shell.Start();
    Shell::Pump(50);
    Save("main-first-start.png");
}

TEST(Screenshot, Accounts) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    Shell::Pump(50);
    ASSERT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaCuentas");
    Save("main-accounts.png");
}

TEST(Screenshot, SpanishOperationsRibbon) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage("espanol");
    shell.Exec("INSERT INTO COMPTES(_id,nombre,moneda,formato_fecha,compt_cant_decimales) VALUES"
               "('A1','Casa','€','dd/MM/yyyy',2)");
    shell.Start();
    // Fills the grid from the accounts table first, because the click below opens the operations
    // of the account selected there; Casa is the only one this test inserts.
    MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
    MainForm->ButtonMostrarCuentaSeleccionar->Click();
    Shell::Pump(50);
    ASSERT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOperaciones");
    Save("main-espanol-ribbon.png");
}
