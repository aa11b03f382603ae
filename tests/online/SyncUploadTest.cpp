// One synchronisation against the stand-in web service: the upload runs, what
// each reply does to the queue and the marks, failures part-way, and the
// service's rows against the local ones afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QDir>
#include <QJsonArray>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>

#include "app/Formespera.h"
#include "core/Unitgeneral.h"
#include "online/MainFormOnline.h"
#include "platform/os/Files.h"
#include "platform/ui/Controls.h"
#include "tests/online/SyncFixture.h"

namespace {

const std::string kTrabajo = "SINCRONIZAR;" + kCuenta + ";TODOS";

// std::stoi throws when the text does not begin with a number, so a count that cannot be read ends
// the test instead of passing as 0.
int Numero(const std::string& s) { return std::stoi(s); }

}  // namespace

// Two file rows are added next to the movements: F1, an ordinary attachment, and B1, whose
// file_tipo 42 marks the backup kind that must stay on the device. The test follows both through
// the rows, the queue, the attachment pass and a second synchronisation.
TEST(SyncUpload, RunsOfFiftyWithTheAccountFirstAndBackupRowsNeverGo) {
    SyncShell o;
    AnadirMovimientos(o.shell, 119);
    o.shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_id_item,file_tipo,file_nombre,file_extension,file_tamano,"
                 "file_fecha_creacion,sync_mod) VALUES('F1','ACC1','M0001',1,'ticket','jpg',2048,'2026-02-01 08:00:00',0),"
                 "('B1','ACC1','-',42,'Tallyro_Backup','bck',999,'2026-02-01 08:00:00',0)");
    // The attachment's file is there: the attachment pass after the rows sends it.
    std::filesystem::create_directories(o.shell.app.Path("data/Attach"));
    platform::WriteFileBytes(o.shell.app.Path("data/Attach/F1.jpg"), std::string(2048, 'j'));
    EXPECT_TRUE(RunJob(kTrabajo));

    const auto envios = o.peer->LogOf(kSubida);
    ASSERT_EQ(envios.size(), 3u);
    std::vector<size_t> filas;
    for (const auto& e : envios) filas.push_back(TablasDelEnvio(e.jsonText).size());
    // The rows sent are 1 account, 1 attachment and 119 movements, 121 in all, which split into 50
    // + 50 + 21. B1 would have made it 122 and the last run 22.
    EXPECT_EQ(filas, (std::vector<size_t>{50, 50, 21}));
    const auto primero = TablasDelEnvio(envios[0].jsonText);
    EXPECT_EQ(primero[0], "COMPTES");
    EXPECT_EQ(primero[1], "FICHEROS");
    EXPECT_EQ(primero[2], "MOVIMENTS");
    // ValorDelEnvio counts row objects from 1 while the vector from TablasDelEnvio starts at 0, so
    // object 1 here is the same row as primero[0].
    EXPECT_EQ(ValorDelEnvio(envios[0].jsonText, 1, "_id"), kCuenta);
    // The rows' ids, not the body's text: random ids may hold "B1" anywhere.
    std::vector<std::string> ids;
    for (const auto& e : envios)
        for (size_t n = 1; n <= TablasDelEnvio(e.jsonText).size(); ++n)
            ids.push_back(ValorDelEnvio(e.jsonText, static_cast<int>(n), "_id"));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "F1"), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "B1"), 0);
    // rfind with position 0 only matches at the start of the text, so this is a prefix test: the
    // login object must come before the row objects. The prefix stops at the opening quote of the
    // password value.
    EXPECT_EQ(envios[0].jsonText.rfind("[{\"USUARI\":\"" + kUsuario + "\",\"PASS_USUARI\":\"", 0), 0u);

    // Everything sent left the queue and is in step; the backup row stays as it was.
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), "0");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), "0");
    // The attachment pass after the rows sent F1's file; its new upload state
    // goes with the next synchronisation, and nothing else differs.
    EXPECT_EQ(o.Count("SELECT file_subido||'/'||sync_mod FROM FICHEROS WHERE _id='F1'"), "1/0");
    EXPECT_EQ(o.Count("SELECT sync_mod FROM FICHEROS WHERE _id='B1'"), "0");
    EXPECT_EQ(FilasServicio(*o.peer, "MOVIMENTS").size(), 119);
    EXPECT_FALSE(FilasServicio(*o.peer, "FICHEROS").contains("B1"));
    // F1's row went up while file_subido was still 0, and the file followed later, so this single
    // column is one step behind on the service.
    EXPECT_EQ(DiferenciasConServicio(o.shell.app.DatabasePath(), *o.peer),
              "FICHEROS F1 file_subido: local '1', service '0'\n");

    // Step 4: the service has the date and the time taken; the end is shown.
    ASSERT_EQ(o.peer->LogOf(kUltimoCambio).size(), 1u);
    ASSERT_EQ(o.peer->LogOf(kTiempoSync).size(), 1u);
    // The clock is pinned during the test, so start and end are the same moment and the duration
    // is exactly 0.
    EXPECT_EQ(o.peer->LogOf(kTiempoSync)[0].Field("tiempo"), "0");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='ULT_SYNC' AND id_cuenta='ACC1'"), "1");
    EXPECT_EQ(MainForm->StatusBar->PanelText(1), Traducir("GENERAL_Bienvenido"));
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM ERRORES"), "0");

    // The next synchronisation brings the service in step.
    EXPECT_TRUE(RunJob(kTrabajo));
    EXPECT_EQ(o.Count("SELECT sync_mod FROM FICHEROS WHERE _id='F1'"), "1");
    EXPECT_EQ(DiferenciasConServicio(o.shell.app.DatabasePath(), *o.peer), "");
}

// The queue holds 1000 movements and 250 categories, 1250 rows. One job must send them all, keep
// the bar moving over the full total and reach step 4 a single time.
TEST(SyncUpload, OneSynchronisationDrainsAQueueLargerThanAPass) {
    SyncShell o;
    AnadirMovimientos(o.shell, 1000);
    // The recursive query counts i from 1 to 250 and makes the ids C001 to C250, each with
    // sync_mod=0 so that it still has to be sent.
    o.shell.Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<250) "
                 "INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta,sync_mod) SELECT printf('C%03d',i),'Cat '||i,'ACC1',0 FROM k");
    // ultimo starts below any bar value, so the first value seen, even 0, does not count as a
    // fall.
    int maximo = 0, ultimo = -1;
    bool subeSiempre = true;
    QObject::connect(FormEspera->ProgressBar2, &QProgressBar::valueChanged, [&](int v) {
        // The wait window's label ends in the step number and the user. Only values shown during
        // step 3, the upload, are followed, because other steps use the same bar with ranges of
        // their own.
        if (FormEspera->Label2->text().endsWith(QString::fromStdString(" 3:" + kUsuario))) {
            if (v < ultimo && ultimo != 60) {
                subeSiempre = false;
                // The failure is recorded on the spot because only here are both values known; 450
                // after 500, for example, is reported with the bar's maximum.
                ADD_FAILURE() << v << " after " << ultimo << " of " << FormEspera->ProgressBar2->maximum();
            }
            ultimo = v;
            // The largest maximum seen is kept, so a range that was set anew for each pass would
            // show up below as a figure under 1250.
            maximo = std::max(maximo, FormEspera->ProgressBar2->maximum());
        }
    });
    EXPECT_TRUE(RunJob(kTrabajo));
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), "0");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM CATEGORIES WHERE sync_mod=0"), "0");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), "0");
    EXPECT_EQ(FilasServicio(*o.peer, "MOVIMENTS").size(), 1000);
    // The bar ran over the whole step, not over one pass.
    EXPECT_EQ(maximo, 1250);
    EXPECT_EQ(ultimo, 1250);
    EXPECT_TRUE(subeSiempre);
    // The closing date goes out once for the whole account, not once for each pass over the queue.
    ASSERT_EQ(o.peer->LogOf(kUltimoCambio).size(), 1u);
}

// Each reply comes with status 200, so only its text decides. A text starting with CORR clears the
// queue and sets the marks; another text leaves both as they were. CORRECTO_XYZ is accepted and
// still logged, since it is not the plain CORRECTO.
TEST(SyncUpload, OnlyAReplyStartingCorrAcceptsARun) {
    struct Case {
        const char* reply;
        bool accepted;
        // Expected number of SERV_16 rows in ERRORES. It is separate from accepted because
        // CORRECTO_XYZ has both.
        int serv16;
    };
    const Case cases[] = {
        {"ERRX", false, 1},
        {"CORRECTO", true, 0},
        {"CORRECTO_XYZ", true, 1},
        {"ERRORES", false, 1},
        {"<html><body>Service unavailable</body></html>", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // A new shell for each reply gives an empty error table and an untouched queue, so the
        // counts below belong to this case alone.
        SyncShell o;
        AnadirMovimientos(o.shell, 3);
        PeerFault(*o.peer, kSubida, "body", {{"text", c.reply}, {"code", 200}});
        // RunJob returns true for refused runs as well, so its result says nothing about whether
        // the rows were accepted; the queue, the marks and ERRORES do.
        EXPECT_TRUE(RunJob(kTrabajo));
        // A refusal that arrives with status 200 is not tried again within the job, unlike the
        // status 500 in the next test, which is tried three times.
        EXPECT_EQ(o.peer->LogOf(kSubida).size(), 1u);
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), c.accepted ? "0" : "3");
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=1"), c.accepted ? "3" : "0");
        // err_tipo holds a prefix, a colon and then the tag, so the pattern skips whatever stands
        // before the colon.
        EXPECT_EQ(Numero(o.Count("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:SERV_16'")), c.serv16);
        // A refused run leaves the account incomplete: no step 4.
        EXPECT_EQ(o.peer->LogOf(kUltimoCambio).size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:SYNC'"), c.accepted ? "0" : "1");
    }
}

TEST(SyncUpload, AFailedMiddleRunStaysQueuedAndTheNextSynchronisationCompletes) {
    SyncShell o;
    AnadirMovimientos(o.shell, 120);
    // Every attempt of the second run fails.
    PeerFault(*o.peer, kSubida, "status", {{"code", 500}, {"skip", 1}, {"count", 3}});
    EXPECT_TRUE(RunJob(kTrabajo));
    const auto envios = o.peer->LogOf(kSubida);
    // The first run takes one request, the second takes three failed attempts, and the third still
    // goes out and succeeds: 1 + 3 + 1 = 5. A failed run does not stop the ones after it.
    ASSERT_EQ(envios.size(), 5u);
    const auto segundo = TablasDelEnvio(envios[1].jsonText);
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), "50");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), "50");
    // The entries still queued are the second run's rows.
    std::string ids;
    // Builds a quoted, comma-separated list for the IN clause from the 50 row objects of the
    // second request, which is the first failed attempt.
    for (int n = 1; n <= 50; ++n) ids += (n > 1 ? "," : "") + ("'" + ValorDelEnvio(envios[1].jsonText, n, "_id") + "'");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR WHERE sub_id_subir IN (" + ids + ")"), "50");
    // The three failed attempts leave one error row for the run, not one for each attempt.
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%:SERV_36'"), "1");
    EXPECT_EQ(o.Count("SELECT err_descripcion FROM ERRORES WHERE err_tipo LIKE '%:SYNC'"), "INCOMPLETA");
    EXPECT_TRUE(o.peer->LogOf(kUltimoCambio).empty());

    // The log is emptied so that the count of step 4 requests below covers the second
    // synchronisation only.
    o.peer->ClearLog();
    EXPECT_TRUE(RunJob(kTrabajo));
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), "0");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), "0");
    EXPECT_EQ(o.peer->LogOf(kUltimoCambio).size(), 1u);
    EXPECT_EQ(DiferenciasConServicio(o.shell.app.DatabasePath(), *o.peer), "");
}

// The service has stored the rows but the program cannot know it, so it must keep them queued and
// send them again. That is only harmless if the service treats a repeated row as the same row.
TEST(SyncUpload, ARunAppliedButWhoseReplyWasLostIsSentAgainWithoutDoubles) {
    SyncShell o;
    AnadirMovimientos(o.shell, 30);
    // Three attempts each applied by the service, each reply lost.
    PeerFault(*o.peer, kSubida, "drop_after", {{"count", 3}});
    EXPECT_TRUE(RunJob(kTrabajo));
    // The 30 rows fit in one run, so the three requests are three attempts at it. They also use up
    // the fault, and the next job gets ordinary replies.
    EXPECT_EQ(o.peer->LogOf(kSubida).size(), 3u);
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), "30");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=1"), "0");
    EXPECT_EQ(FilasServicio(*o.peer, "MOVIMENTS").size(), 30);

    EXPECT_TRUE(RunJob(kTrabajo));
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR"), "0");
    const QJsonArray origenes = PeerControl(*o.peer, "state").value("row_origins").toArray();
    int movimientos = 0;
    // The comparison adds 1 for each entry of MOVIMENTS and 0 for the rest. The rows were sent
    // four times, yet the total must be 30 and not 120.
    for (const auto& v : origenes) movimientos += v.toObject().value("table").toString() == "MOVIMENTS";
    EXPECT_EQ(movimientos, 30);
    EXPECT_EQ(DiferenciasConServicio(o.shell.app.DatabasePath(), *o.peer), "");
}

TEST(SyncUpload, TheWaitWindowShowsTheShareSentAndASnapshotOfIt) {
    SyncShell o;
    AnadirMovimientos(o.shell, 1200);
    MainForm->resize(1030, 740);
    QPixmap foto;
    int visto = -1;
    QObject::connect(FormEspera->ProgressBar2, &QProgressBar::valueChanged, [&](int v) {
        const bool paso3 = FormEspera->Label2->text().endsWith(QString::fromStdString(" 3:" + kUsuario));
        // The picture is taken once, at the first step 3 value of at least 600 out of 1200. The
        // check on the maximum skips values that arrive while the bar has another range.
        if (!paso3 || !foto.isNull() || FormEspera->ProgressBar2->maximum() != 1200 || v < 600) return;
        visto = v;
        EXPECT_TRUE(FormEspera->isVisible());
        auto* barra = MainForm->StatusBar->findChild<QProgressBar*>("StatusBarProgress");
        // A failed ASSERT leaves only this handler, not the test. The picture then stays null and
        // the check after the job fails.
        ASSERT_NE(barra, nullptr);
        // This runs inside the signal of ProgressBar2, so the status bar must already hold the new
        // value by the time ProgressBar2 changes.
        EXPECT_EQ(barra->value(), v);
        EXPECT_EQ(barra->maximum(), 1200);
        foto = MainForm->grab();
        QPainter pintor(&foto);
        const QPixmap espera = FormEspera->grab();
        // The wait window is a separate window and is missing from the main window's grab, so it
        // is drawn over the centre. In a picture 1030 wide, a window 400 wide would start at x =
        // 315.
        pintor.drawPixmap((foto.width() - espera.width()) / 2, (foto.height() - espera.height()) / 2, espera);
    });
    // The job starts from the button here, and the checks below rely on Click returning only after
    // the synchronisation has ended.
    MainForm->ButtonOperacionesSincronizar->Click();
    EXPECT_GE(visto, 600);
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), "0");
    EXPECT_FALSE(MainForm->SyncPendiente);
    ASSERT_FALSE(foto.isNull());
    QDir().mkpath(SCREENSHOT_DIR);
    ASSERT_TRUE(foto.save(QString(SCREENSHOT_DIR) + "/sync-progress.png", "PNG"));
}

TEST(SyncUpload, ARowChangedOrDeletedWhileItsRunIsOnItsWayIsNotMarkedSent) {
    SyncShell o;
    AnadirMovimientos(o.shell, 3);
    bool hecho = false;
    // The run's rows are read and its body built; the request is next. The
    // user's saves run here as they would inside the request.
    QObject::connect(FormEspera->ProgressBar2, &QProgressBar::valueChanged, [&](int v) {
        // The value 0 is passed over, and the maximum of 3 ties the change to the upload of these
        // three rows.
        if (hecho || v == 0 || FormEspera->ProgressBar2->maximum() != 3 ||
            !FormEspera->Label2->text().endsWith(QString::fromStdString(" 3:" + kUsuario)))
            return;
        // Set before the statements so that they run once, and not again during the second
        // synchronisation.
        hecho = true;
        o.shell.Exec("UPDATE MOVIMENTS SET mov_nombre='Edited',sync_mod=0 WHERE _id='M0002';"
                     "DELETE FROM MOVIMENTS WHERE _id='M0003';"
                     "DELETE FROM A_SUBIR WHERE sub_id_subir='M0003';"
                     "INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) "
                     "VALUES('Q1','ACC1','MOVIMENTS','M0003','ELIMINAR')");
    });
    EXPECT_TRUE(RunJob(kTrabajo));
    ASSERT_TRUE(hecho);
    // The untouched row shows that the run itself was accepted, so the two rows below are held
    // back because of their changes and not by a failure.
    EXPECT_EQ(o.Count("SELECT sync_mod FROM MOVIMENTS WHERE _id='M0001'"), "1");
    EXPECT_EQ(o.Count("SELECT sync_mod FROM MOVIMENTS WHERE _id='M0002'"), "0");
    EXPECT_EQ(o.Count("SELECT sub_accion FROM A_SUBIR WHERE sub_id_subir='M0002'"), "INSERTAR");
    // The reply to the sent insert must not remove this newer entry, or the deletion would be lost
    // from the queue.
    EXPECT_EQ(o.Count("SELECT sub_accion FROM A_SUBIR WHERE sub_id_subir='M0003'"), "ELIMINAR");
    // The next synchronisation sends the row as it is now.
    EXPECT_TRUE(RunJob(kTrabajo));
    EXPECT_EQ(FilasServicio(*o.peer, "MOVIMENTS").value("M0002").toObject().value("mov_nombre").toString(), "Edited");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM A_SUBIR WHERE sub_accion='INSERTAR'"), "0");
    EXPECT_EQ(o.Count("SELECT sync_mod FROM MOVIMENTS WHERE _id='M0002'"), "1");
}
