// The wait window: size, no input, the turning circle, showing it twice.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/Formespera.h"
#include "app/Principalform.h"
#include "online/Formonline.h"
#include "tests/support/ShellFixture.h"

// No Show has run since the start, so the circle must still be at rest here. The mouse and focus
// flags are checked separately because each bars a different kind of input.
TEST(WaitWindow, IsBorderlessOfItsSizeAndTakesNoInput) {
    Shell shell;
    shell.Start();
    EXPECT_EQ(FormEspera->width(), 458);
    EXPECT_EQ(FormEspera->height(), 363);
    EXPECT_TRUE(FormEspera->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(FormEspera->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(FormEspera->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_FALSE(FormEspera->ProgressBar->Turning());
}

TEST(WaitWindow, TurnsWhileShownStopsWhenClosedAndShowsOnceWithTheLastTexts) {
    Shell shell;
    shell.Start();
    FormEspera->Label1->SetCaption("First");
    FormEspera->Show();
    // The texts change while the window is already up, so the second Show has to keep the newer
    // ones and not bring back "First".
    FormEspera->Label1->SetCaption("Second");
    FormEspera->Label2->SetCaption("detail");
    FormEspera->ProgressBar2->SetMax(100);
    FormEspera->ProgressBar2->SetPosition(40);
    FormEspera->Show();
    Shell::Pump(250);
    EXPECT_TRUE(FormEspera->isVisible());
    EXPECT_TRUE(FormEspera->ProgressBar->Turning());
    EXPECT_GT(FormEspera->ProgressBar->Step(), 0);
    EXPECT_EQ(FormEspera->Label1->Caption(), "Second");
    // Counting the top-level widgets by object name would reveal a second window made by the
    // second Show, which checks on FormEspera alone could not see.
    int shownWaitWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FormEspera" && w->isVisible()) ++shownWaitWindows;
    EXPECT_EQ(shownWaitWindows, 1);

    FormOnline->CerrarEspera();
    EXPECT_FALSE(FormEspera->isVisible());
    EXPECT_FALSE(FormEspera->ProgressBar->Turning());
    // A timer left running would move the step during another 250 ms of events, the same span that
    // moved it above.
    const int stoppedAt = FormEspera->ProgressBar->Step();
    Shell::Pump(250);
    EXPECT_EQ(FormEspera->ProgressBar->Step(), stoppedAt);
}

TEST(WaitWindow, ClosingItWhileHiddenOnlyRunsItsCloseHandler) {
    Shell shell;
    shell.Start();
    FormOnline->CerrarEspera();  // does nothing while hidden
    // Neither way of closing may rely on an earlier Show, as this test never makes one.
    FormEspera->Close();
    EXPECT_FALSE(FormEspera->isVisible());
    EXPECT_FALSE(FormEspera->ProgressBar->Turning());
}
