// A synchronisation of 20,000 changed rows in a process killed at random
// moments: after every kill the file passes the integrity check, no row is
// marked as sent that the service lacks, and the next synchronisation
// completes with the service holding exactly the local rows.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QJsonObject>
#include <cstdio>
#include <filesystem>
#include <set>

#include "core/MainFormCore.h"
#include "core/md5.h"
#include "tests/online/SyncFixture.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Counts the account row too: the seed makes 19,999 movements, and with the one account that is
// 20,000.
constexpr int kFilas = 20000;

std::string Texto(const std::string& fichero, const std::string& sql) {
    const auto filas = QueryColumn(fichero, sql);
    return filas.empty() ? "<none>" : filas.front();
}

}  // namespace

TEST(SyncCrash, AKilledSynchronisationMarksNothingTheServiceLacks) {
    TestApp app;
    WebServicePeer peer;
    {
        // The program's own opening prepares the tables; the block ends its use of the file before
        // the seed is written.
        MainFormCore core;
        core.DirAplicacion = app.Dir();
        ASSERT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));
    }
    // The account stores the MD5 of "clave", the password each run registers with the service, so
    // the two must change together. Movement i=1 becomes M00001 with 1.5 on 2000-01-02. The
    // closing checkpoint brings all rows into the database file, the only one copied for a run.
    ExecOnFile(app.DatabasePath(),
               "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L1','WIN_LLENGUATGE','ingles');"
               "INSERT INTO COMPTES(_id,nombre,compt_tipo_compte,compt_user_online,compt_pass_online) VALUES('" +
                   kCuenta + "','Casa',1,'" + kUsuario + "','" + CalcularMD5("clave") +
                   "');"
                   "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i<" +
                   std::to_string(kFilas - 1) +
                   ") INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_fecha,id_cuenta) SELECT "
                   "printf('M%05d',i),'Item '||i,i+0.5,'C1',date('2000-01-01','+'||i||' days'),'" +
                   kCuenta + "' FROM k;PRAGMA wal_checkpoint(TRUNCATE)");

    int n = 0;
    // The service is shared by all runs, so it is reset first; rows kept from an earlier run would
    // hide ones this run marked as sent but never delivered. The user is registered again after
    // the reset.
    const auto carpetaNueva = [&] {
        PeerControl(peer, "reset");
        PeerControl(peer, "add_user", {{"user", QString::fromStdString(kUsuario)}, {"password", "clave"}});
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data/Lang");
        fs::create_directories(carpeta + "/data/Attach/temp");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        for (const char* lang : {"ingles.xml", "espanol.xml"})
            fs::copy_file(std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/" + lang, carpeta + "/data/Lang/" + lang);
        // Gives the child the settings of this test's service, so it synchronises with the peer
        // inspected below.
        peer.CopyInstallationTo(carpeta);
        return carpeta;
    };
    // Also used by the outcome check, so the follow-up run starts exactly as the killed one did.
    const auto orden = [&](const std::string& carpeta) {
        return std::vector<std::string>{SYNC_CHILD, carpeta, kCuenta};
    };
    // The order matters: the state left by the kill is checked before the next synchronisation,
    // which changes both sides and could cover up a wrong mark.
    const auto resultado = [&](const std::string& carpeta) -> std::string {
        const std::string fichero = carpeta + "/data/Tallyro.db";
        const std::string integridad = Texto(fichero, "PRAGMA integrity_check");
        if (integridad != "ok") return "integrity: " + integridad;
        // Checked in one direction only. A row the service holds but the file does not yet mark as
        // sent is no failure here, as a kill can fall between the two; the follow-up run has to
        // settle it.
        const QJsonObject servicio = FilasServicio(peer, "MOVIMENTS");
        int faltan = 0;
        for (const auto& id : QueryColumn(fichero, "SELECT _id FROM MOVIMENTS WHERE sync_mod=1"))
            faltan += !servicio.contains(QString::fromStdString(id));
        if (faltan) return std::to_string(faltan) + " rows marked sent that the service lacks";
        // The next synchronisation, left to end, completes.
        const auto siguiente = killloop::RunChild(orden(carpeta), std::nullopt, std::chrono::seconds(120));
        // The follow-up ran in the same folder, on the file as the kill left it. Only after it
        // ends must the queue be empty, no movement unsent and both sides equal.
        if (!siguiente.done) return "the next synchronisation did not complete";
        if (Texto(fichero, "SELECT COUNT(*) FROM A_SUBIR") != "0") return "entries left queued";
        if (Texto(fichero, "SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0") != "0") return "rows left unsent";
        const std::string diferencias = DiferenciasConServicio(fichero, peer);
        // Thousands of rows may differ, so the message is cut to 300 characters.
        return diferencias.empty() ? "sound" : "differs: " + diferencias.substr(0, 300);
    };

    constexpr int kRuns = 20;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command = orden,
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.25,
        .silence = std::chrono::seconds(120),
    });
    // Synchronisations left to finish must be sound too, or a failure after a kill could not be
    // put down to the kill.
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, "sound");
    }
    SCOPED_TRACE(res.Trace());
    for (const auto& r : res.kills) {
        // A child that never got ready sent nothing, and the follow-up run alone would then make
        // the outcome sound.
        ASSERT_TRUE(r.child.ready);
        EXPECT_EQ(r.outcome, "sound") << "kill at " << r.killAtMs << " ms";
    }
    std::printf("%d kills over a %.0f ms synchronisation of %d rows: %d during it\n", kRuns, res.ms, kFilas,
                res.During());
    // At least 5 of the 20 kills must land during the synchronisation, or the test has not shown
    // enough.
    EXPECT_GE(res.During(), kRuns / 4);
}
