// Renders the main window as a person sees it, to build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "app/Principalform.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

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
