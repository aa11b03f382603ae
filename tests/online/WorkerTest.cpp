// The worker's job table, its end when the database cannot be opened, a job
// nested inside another's stalled request, and the synchronisation buttons.
#include <gtest/gtest.h>

#include <QTimer>

#include "app/Formespera.h"
#include "core/Unitgeneral.h"
#include "online/Thread_general.h"
#include "platform/ui/Timer.h"
#include "tests/online/OnlineShell.h"

namespace {

// Runs worker jobs by name, by timer handler and by button click, and checks which requests they
// send and what state they leave in the window. A job's wait keeps the event loop turning, so a
// QTimer::singleShot set beforehand can look at the window, start a second job or try to close
// while the first is still busy. Tests that make the database unopenable do so by pointing
// MainForm->DirAplicacion at a missing folder, and put it back before going on.
const std::string kErrores = "/Tallyro_Segur/Upload/Notificar_errores.php";
const std::string kVersion = "/Tallyro_Segur/Selects/Windows_es_ultima_version.php";

struct JobRun {
    bool syncOk;
    std::string cuenta, modo;
};

// The results are read only after EsperarTrabajador returns, when the job has finished with them.
// They are copied out because the worker ends with this function.
JobRun RunAndRead(const std::string& job) {
    Thread_general w(job, true);
    w.Start();
    EsperarTrabajador(w);
    return {w.SyncOk, w.CuentaSync, w.ModoSync};
}

std::vector<std::string> Paths(const WebServicePeer& peer) {
    std::vector<std::string> out;
    for (const auto& e : peer.Log()) out.push_back(e.path);
    return out;
}

}  // namespace

TEST(Worker, JobTable) {
    struct Case {
        const char* job;
        bool uploads, version, syncs;
        const char* cuenta;
        const char* modo;
    };
    const Case cases[] = {
        {"TODOS", true, false, true, "", ""},
        {"SUBIR_ERRORES", true, false, false, "", ""},
        {"SUBIR_ERRORES;x;y", true, false, false, "", ""},
        {"BACKUP;x", false, false, false, "", ""},
        {"REPETICIONES", false, false, false, "", ""},
        {"COMPRUEBA_ACT_Y_NOTIFICA_EST", false, true, false, "", ""},
        {"SINCRONIZAR", false, false, true, "", ""},
        {"SINCRONIZAR;TODOS;TODOS", false, false, true, "TODOS", "TODOS"},
        {"SINCRONIZAR;ABC;TODOS", false, false, true, "ABC", "TODOS"},
        {"todos", false, false, false, "", ""},
        {"Sincronizar;TODOS;TODOS", false, false, false, "", ""},
        {"", false, false, false, "", ""},
    };
    OnlineShell o;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        // Each case starts with exactly one error to upload and an empty request log, so its
        // counts owe nothing to the case before.
        o.shell.Exec("DELETE FROM ERRORES");
        o.AddErrors(1);
        o.peer->ClearLog();
        const JobRun r = RunAndRead(c.job);
        const auto paths = Paths(*o.peer);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), kErrores), c.uploads ? 1 : 0);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), kVersion), c.version ? 1 : 0);
        EXPECT_EQ(paths.size(), (c.uploads ? 1u : 0u) + (c.version ? 2u : 0u));
        EXPECT_EQ(r.syncOk, c.syncs);
        EXPECT_EQ(r.cuenta, c.cuenta);
        EXPECT_EQ(r.modo, c.modo);
    }
}

TEST(Worker, ADatabaseThatCannotBeOpenedEndsTheJobAndTheTimerIsReArmed) {
    OnlineShell o;
    o.AddErrors(1);
    const std::string dir = MainForm->DirAplicacion;
    MainForm->DirAplicacion = dir + "/missing";
    MainForm->TimerCompruebaAct->SetEnabled(true);
    MainForm->TimerCompruebaActTimer(nullptr);
    EXPECT_TRUE(MainForm->TimerCompruebaAct->Enabled());
    // The intervals are in milliseconds: 20 minutes here and 30 for the service timer below. Both
    // handlers must re-arm their timer even when the job could not start its work, or the periodic
    // jobs would stop for good.
    EXPECT_EQ(MainForm->TimerCompruebaAct->Interval(), 1200000);
    MainForm->TimerIniciaServicioTimer(nullptr);
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 1800000);
    MainForm->DirAplicacion = dir;
    EXPECT_TRUE(o.peer->Log().empty());
    // The row added above is still the only one, so the failed opening neither uploaded it nor
    // logged another.
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES"), "1");
    EXPECT_TRUE(o.LogLines().empty());
    EXPECT_EQ(TrabajadoresActivos(), 0);
}

TEST(Worker, TheUpdateJobRunsToItsEndInsideAnotherJobsStalledRequest) {
    OnlineShell o;
    o.AddErrors(2);
    // The peer holds the upload for 1500 ms, which leaves room for the timer at 300 ms to fire in
    // the middle of it.
    PeerFault(*o.peer, kErrores, "stall", QJsonObject{{"ms", 1500}});
    bool nestedDone = false;
    int activeInside = 0;
    QTimer::singleShot(300, [&] {
        // Read before the second job starts, so the one worker counted is the stalled upload.
        activeInside = TrabajadoresActivos();
        MainForm->TimerCompruebaActTimer(nullptr);
        nestedDone = true;
    });
    RunJob("SUBIR_ERRORES");
    EXPECT_TRUE(nestedDone);
    EXPECT_EQ(activeInside, 1);
    const auto paths = Paths(*o.peer);
    // The upload comes first because the peer logged it before stalling; the two requests after it
    // belong to the nested job.
    EXPECT_EQ(paths, (std::vector<std::string>{kErrores, kVersion,
                                               "/Tallyro_Segur/Upload/Notificar_estadisticas.php"}));
    // The stalled upload failed: nothing deleted.
    EXPECT_EQ(o.shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE _id GLOB 'E[0-9][0-9][0-9]'"), "2");
    EXPECT_TRUE(MainForm->TimerCompruebaAct->Enabled());
}

TEST(SyncButtons, WithNoOnlineAccountNoWorkerAndTheWindowIsEnabledAgain) {
    OnlineShell o(false);
    // A fresh shell has no online account, so the click has nothing to synchronise, yet it must
    // still leave the window enabled and the service timer armed.
    MainForm->ButtonOpcionesSincronizarClick(nullptr);
    EXPECT_FALSE(FormEspera->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
    EXPECT_EQ(MainForm->TimerIniciaServicio->Interval(), 1800000);
}

TEST(SyncButtons, WaitWindowAndDisabledWindowWhileTheJobRuns) {
    OnlineShell o(false);
    o.shell.Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte) VALUES('A1','Online',1)");
    // Each flag starts at the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool visible = false, enabled = true, timer = true;
    std::string label;
    // A zero delay queues the callback for the next turn of the event loop, which comes while the
    // click handler below waits for its job. The handler returns after the job, so the captured
    // locals are still alive.
    QTimer::singleShot(0, [&] {
        visible = FormEspera->isVisible();
        enabled = MainForm->isEnabled();
        timer = MainForm->TimerIniciaServicio->Enabled();
        label = FormEspera->Label1->Caption();
    });
    MainForm->ButtonOpcionesSincronizarClick(nullptr);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(timer);
    EXPECT_EQ(label, Traducir("CUENTAS_SYNC_sincronizando_todos"));
    EXPECT_FALSE(FormEspera->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
}

TEST(SyncButtons, SyncPendingClearedOnlyAfterASuccessfulRun) {
    OnlineShell o(false);
    using Click = void (MainFormOnline::*)(QObject*);
    // Both buttons must behave alike, so each goes through a failing run and then a good one.
    for (Click click : {&MainFormOnline::ButtonOperacionesSincronizarClick, &MainFormOnline::AdvGlowButton6Click}) {
        // A database that cannot be opened: the body never runs.
        const std::string dir = MainForm->DirAplicacion;
        MainForm->DirAplicacion = dir + "/missing";
        MainForm->SyncPendiente = true;
        (MainForm->*click)(nullptr);
        MainForm->DirAplicacion = dir;
        // The failed run must keep the mark, or the pending changes would no longer be known to
        // need a synchronisation.
        EXPECT_TRUE(MainForm->SyncPendiente);
        (MainForm->*click)(nullptr);
        // The second click finds the database again. A run with no online account counts as a
        // success, so the mark is cleared.
        EXPECT_FALSE(MainForm->SyncPendiente);
        EXPECT_TRUE(MainForm->isEnabled());
        EXPECT_TRUE(MainForm->ButtonOperacionesSincronizar->isEnabled());
        EXPECT_TRUE(MainForm->TimerIniciaServicio->Enabled());
        EXPECT_FALSE(FormEspera->isVisible());
    }
}

TEST(Worker, ClosingFromInsideAJobsRequestDoesNotWaitOnTheJobBelowIt) {
    OnlineShell o;
    o.AddErrors(1);
    PeerFault(*o.peer, kErrores, "stall", QJsonObject{{"ms", 1500}});
    bool returned = false;
    // What the close handler does when the user closes the window during the request.
    QTimer::singleShot(300, [&] {
        // This call runs on top of the stalled job's own wait, and that job cannot finish until
        // the call returns. Waiting for it here would never end.
        EsperarTrabajadoresActivos();
        returned = true;
    });
    RunJob("SUBIR_ERRORES");
    EXPECT_TRUE(returned);
    // The interrupted job still winds up normally once the callback has returned.
    EXPECT_EQ(TrabajadoresActivos(), 0);
}
