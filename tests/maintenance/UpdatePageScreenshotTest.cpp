// The update page as a person sees it when no updater could be obtained:
// what happened, the progress bar and the way back, to build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"
#include "tests/support/ShellFixture.h"

TEST(UpdatePageScreenshot, UpdatePageAfterAFailedDownload) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    MainForm->TimerIniciaServicio->SetEnabled(false);
    MainForm->TimerCompruebaAct->SetEnabled(false);
    MainForm->ButtonActComprobar->Tag = 1;
    MainForm->ButtonActComprobar->Click();  // no update server is set: nothing is fetched
    Shell::Pump(20);
    ASSERT_EQ(MainForm->PagerPrincipal->ActivePage(), MainForm->PaginaActualizar);
    ASSERT_FALSE(MainForm->ButtonActVolver->isHidden());
    QDir().mkpath(SCREENSHOT_DIR);
    ASSERT_TRUE(MainForm->grab().save(QString(SCREENSHOT_DIR) + "/update-page.png", "PNG"));
}
