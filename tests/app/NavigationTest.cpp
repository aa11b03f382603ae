// The service timer's job loop with the worker, the page refresh on a ribbon
// change, the information button, the application menu and the progress
// pump of web transfers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "accounts/Forminputs.h"
#include "app/Formespera.h"
#include "app/Principalform.h"
#include "online/Thread_general.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"
#include "tests/support/ShellFixture.h"

namespace {

// The schema and the language texts go into the database before Start, because the tests use
// MainForm and its texts as soon as it returns.
void StartNormally(Shell& shell) {
    shell.CreateSchema();
    shell.StoreLanguage();
    shell.Start();
}

}  // namespace

// The handler is called directly and returns only when its job is over, but it keeps processing
// events meanwhile. The zero-delay callback uses that to look at the timer from inside the job.
TEST(ServiceTimer, DisabledWhileTheJobRunsHandlersRunInsideAndReenabledAfter) {
    Shell shell;
    StartNormally(shell);
    ASSERT_TRUE(MainForm->TimerIniciaServicio->Enabled());

    bool ranInside = false;
    // The start values are the opposite of what is expected, so a callback that never ran cannot
    // pass the checks.
    bool enabledInside = true;
    int intervalInside = 0;
    // Posted before the job starts: it can only run inside the wait loop.
    QTimer::singleShot(0, [&]() {
        ranInside = true;
        enabledInside = MainForm->TimerIniciaServicio->Enabled();
        intervalInside = MainForm->TimerIniciaServicio->Interval();
    });
    MainForm->TimerIniciaServicioTimer(MainForm->TimerIniciaServicio);

    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(enabledInside);
    EXPECT_EQ(intervalInside, 1800000);
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 1800000);
    // The interval is 1800000 ms, thirty minutes. More than 1700000 ms left means that the
    // countdown began within the last 100 seconds, so it was started afresh around this job.
    EXPECT_GT(MainForm->TimerIniciaServicio->Remaining(), 1700000);
}

TEST(ServiceTimer, FiresFromTheMessageLoopAndRearmsForThirtyMinutes) {
    Shell shell;
    StartNormally(shell);
    // With 30 ms the timer comes due well within the 300 ms of pumping. As the test itself set 30,
    // reading 1800000 afterwards proves that the handler ran and put the long interval back.
    MainForm->TimerIniciaServicio->SetInterval(30);
    Shell::Pump(300);
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 1800000);
}

// The name becomes the end of the test's name, and the job is the text handed to the worker.
struct JobCase {
    const char* name;
    const char* job;
};

class WorkerJobs : public ::testing::TestWithParam<JobCase> {};

// A job text the worker does not know, or an empty one, must raise the flag too, as code waiting
// for the flag would otherwise wait without end.
TEST_P(WorkerJobs, RaisesItsFinishedFlagWhateverTheJob) {
    Shell shell;
    StartNormally(shell);
    Thread_general worker(GetParam().job, true);
    // Checked before Start, so the true value seen after the wait can only come from the run.
    EXPECT_FALSE(worker.Acabado);
    worker.SetPriority(platform::TThreadPriority::tpLower);
    worker.Start();
    EsperarTrabajador(worker);
    EXPECT_TRUE(worker.Acabado);
    EXPECT_TRUE(worker.Finished());
}

// GoogleTest wants parameter names that are unique and made of letters, digits or underscores. A
// job text with semicolons cannot serve, hence the separate name, which gives for example
// Jobs/WorkerJobs.RaisesItsFinishedFlagWhateverTheJob/Sync.
INSTANTIATE_TEST_SUITE_P(Jobs, WorkerJobs,
                         ::testing::Values(JobCase{"All", "TODOS"}, JobCase{"Backup", "BACKUP"},
                                           JobCase{"Sync", "SINCRONIZAR;-666qzv;TODOS"},
                                           JobCase{"UpdateCheck", "COMPRUEBA_ACT_Y_NOTIFICA_EST"},
                                           JobCase{"Unknown", "NO_SUCH_JOB"}, JobCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateTimer, RunsItsJobThenWaitsTwentyMinutes) {
    Shell shell;
    StartNormally(shell);
    // Starts as true, so the false expected below shows two things at once: the callback ran
    // during the job and the timer was off at that moment.
    bool enabledInside = true;
    QTimer::singleShot(0, [&]() { enabledInside = MainForm->TimerCompruebaAct->Enabled(); });
    MainForm->TimerCompruebaActTimer(MainForm->TimerCompruebaAct);
    EXPECT_FALSE(enabledInside);
    EXPECT_TRUE(MainForm->TimerCompruebaAct->Enabled());
    EXPECT_EQ(MainForm->TimerCompruebaAct->Interval(), 1200000);
}

TEST(Navigation, OptionsRibbonPageGoesBackToTheGeneralPageOnlyWhenTheMainWindowIsActive) {
    Shell shell;
    StartNormally(shell);
    // The refresh depends on the main window being active, so the activation is pumped through and
    // asserted before the pages change.
    MainForm->activateWindow();
    Shell::Pump(20);
    ASSERT_TRUE(MainForm->Active());

    // The options pager is first put on a different page, otherwise its return to the general one
    // could not be seen.
    MainForm->PagerOpciones->SetActivePage(MainForm->PaginaPresentacion);
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaOpcionesOpGenerales");

    // With a dialog as the active window the change refreshes nothing.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaCuentas);
    MainForm->PagerOpciones->SetActivePage(MainForm->PaginaPresentacion);
    FormInputs->Show();
    FormInputs->activateWindow();
    Shell::Pump(20);
    ASSERT_FALSE(MainForm->Active());
    // The ribbon was moved to the accounts page above, so this is a real page change. The options
    // pager keeps its page only because the dialog holds the activation.
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaOpciones);
    EXPECT_EQ(ActiveName(MainForm->PagerOpciones), "PaginaPresentacion");
    FormInputs->Hide();
}

TEST(Navigation, InformationButtonShowsTheAccountInformationPage) {
    Shell shell;
    StartNormally(shell);
    // Leaves the information page first, so the button has to bring it back.
    MainForm->PagerMenu->SetActivePage(MainForm->PaginaOpDeudas);
    MainForm->ButtonOpInfo->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerPrincipal), "PaginaOperaciones");
    EXPECT_EQ(ActiveName(MainForm->PagerMenu), "PaginaInformacion");
}

// Each button's handler is replaced by a recorder, so the real operation does not run and the
// sender tells which button the action clicked.
TEST(Navigation, EachMenuActionClicksItsRibbonButton) {
    Shell shell;
    StartNormally(shell);
    struct Pair {
        platform::TAction* action;
        platform::TButton* button;
    };
    const std::vector<Pair> pairs = {
        {MainForm->ActionMenuOpCategories, MainForm->ButtonMenuAdminCategoriaGrupos},
        {MainForm->ActionMenuOpGastIngr, MainForm->ButtonAnadirGastosIngresos},
        {MainForm->ActionMenuOpDeudas, MainForm->ButtonAnadirDeudas},
        {MainForm->ActionMenuOpPres, MainForm->ButtonPresupuestos},
        {MainForm->ActionMenuOpCupones, MainForm->ButtonCupones},
        {MainForm->ActionMenuOpBuscar, MainForm->ButtonMenuBusqueda},
    };
    std::vector<QObject*> clicked;
    for (const auto& p : pairs) p.button->OnClick = [&clicked](QObject* s) { clicked.push_back(s); };
    for (const auto& p : pairs) {
        // Emptied for each action, so a size of one means exactly one click by this action.
        clicked.clear();
        p.action->Execute();
        ASSERT_EQ(clicked.size(), 1u) << p.action->objectName().toStdString();
        EXPECT_EQ(clicked[0], p.button) << p.action->objectName().toStdString();
    }
    // The menu's "Operations" entries run the same actions.
    const auto& ops = MainForm->AdvPreviewMenu1->MenuItems.at(1).SubItems;
    ASSERT_EQ(ops.size(), pairs.size());
    // Compared by position: the order of the pairs above has to follow the order of the menu
    // entries. The sizes are asserted first, which keeps the index inside both lists.
    for (size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(ops[i].Action, pairs[i].action);
}

TEST(Navigation, TheMenuButtonOpensTheVisibleMenuItems) {
    Shell shell;
    StartNormally(shell);
    MainForm->ButtonMenu->Click();
    Shell::Pump(10);
    QMenu* menu = MainForm->AdvPreviewMenu1->LastMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> titles;
    for (auto* a : menu->actions()) titles.push_back(a->text().toStdString());
    // The list is exact, so the "Operations" entry with its sub-items must not appear in the
    // opened menu in this state.
    EXPECT_EQ(titles, (std::vector<std::string>{"New", "Exit"}));
    menu->close();
}

TEST(Navigation, TransferProgressProcessesPendingEvents) {
    Shell shell;
    StartNormally(shell);
    bool ran = false;
    QTimer::singleShot(0, [&]() { ran = true; });
    // Nothing here pumps events after the callback is queued, so it can run only if the progress
    // handler processes them itself.
    MainForm->IdHTTP1Work(nullptr, 0, 1024);
    EXPECT_TRUE(ran);
}

TEST(ServiceTimer, ClosingTheWindowWhileAJobRunsLetsTheJobFinishFirst) {
    Shell shell;
    StartNormally(shell);
    Thread_general worker("TODOS", true);
    worker.Start();
    // The job body waits for the main thread, which is busy closing.
    EXPECT_THROW(MainForm->Close(), platform::HaltRequested);
    EXPECT_TRUE(worker.Acabado);
    EXPECT_EQ(TrabajadoresActivos(), 0);
    // A missing halt code becomes -1 and fails, so it is not mistaken for a normal end with 0.
    EXPECT_EQ(shell.haltCode.value_or(-1), 0);
    EsperarTrabajador(worker);  // so a failure above ends the test instead of hanging it
}
