// The suggestions page as a person sees it, to build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "app/Principalform.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pager.h"
#include "tests/support/ShellFixture.h"

namespace {

// The options page is opened first and its suggestions button clicked, so the form is reached
// through the program's own handlers and then filled in.
TEST(SuggestionScreenshot, SuggestionPage) {
    Shell shell;
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    MainForm->ButtonOpcionesEnviarSugerencias->Click();
    MainForm->MemoOpcionesSugerencia->SetText(
        "It would help me a lot if the budgets page could also show weekly budgets.\nThank you for the program!");
    MainForm->EditMailToRespond->SetText("reader@example.org");
    Shell::Pump(20);
    // Checked before the grab, so a wrong page fails here and leaves no misleading picture.
    ASSERT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesEnviarSugerencia");
    // QPixmap's save makes no folders; mkpath also succeeds when the folder already exists.
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QString(SCREENSHOT_DIR) + "/suggestion.png";
    ASSERT_TRUE(MainForm->grab().save(path, "PNG")) << path.toStdString();
}

}  // namespace
