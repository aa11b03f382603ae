// A first download of 20,000 rows in a process killed at random moments:
// after every kill the database passes the integrity check, and the next
// synchronisation brings it to exactly what the service holds.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>
#include <filesystem>

#include "core/MainFormCore.h"
#include "core/md5.h"
#include "tests/online/OnlineShell.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Every summary is checked against this count too, so a change here carries through to the rows
// put on the service and to the expected prefix.
constexpr int kFilas = 20000;

std::string Texto(const std::string& fichero, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out = "<none>";
    if (sqlite3_open(fichero.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    // SQLite normally hands back a handle even when opening fails, so the close stands outside the
    // check.
    sqlite3_close(db);
    return out;
}

// What a device holds of the account's movements, in one line.
constexpr const char* kResumen =
    "SELECT COUNT(*)||'/'||SUM(mov_cantidad)||'/'||SUM(length(mov_nombre))||'/'||SUM(sync_mod)||'/'||"
    "SUM(unicode(substr(_id,-1))*mov_cantidad) FROM MOVIMENTS";

}  // namespace

TEST(SyncDownloadCrash, AKilledDownloadLeavesASoundFileThatTheNextSyncCompletes) {
    TestApp app;
    WebServicePeer peer;
    const std::string user = "ana@example.com";
    const std::string md5 = CalcularMD5("secret");
    PeerControl(peer, "add_user", {{"user", QString::fromStdString(user)}, {"password", "secret"}});
    QJsonArray filas;
    // Row 1234 is "M001234", "item 257" (1234 % 977) and "234,5". Names and amounts repeat with
    // different periods, so a value landing in the wrong row tends to change the summary. Read as
    // decimals, the amounts add up to 10,000,000: twenty runs of 0 to 999 make 9,990,000, and the
    // halves add 10,000.
    for (int i = 0; i < kFilas; ++i)
        filas.append(QJsonObject{{"_id", QString("M%1").arg(i, 6, 10, QChar('0'))},
                                 {"id_cuenta", "ACC1"},
                                 {"mov_nombre", "item " + QString::number(i % 977)},
                                 {"mov_cantidad", QString::number(i % 1000) + ",5"},
                                 {"mov_categoria", "C1"},
                                 {"mov_fecha", "2026-01-02"}});
    ASSERT_TRUE(PeerControl(peer, "put_rows",
                            {{"user", QString::fromStdString(user)}, {"account", "ACC1"}, {"table", "MOVIMENTS"},
                             {"rows", filas}})
                    .value("ok")
                    .toBool());
    {
        // The block ends the core, and its hold on the database, before the file is written to and
        // copied below.
        MainFormCore core;
        core.DirAplicacion = app.Dir();
        ASSERT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));
    }
    // The checkpoint moves what is still in the write-ahead log into the main file. The folders
    // below receive only Tallyro.db, so without it these two rows could be left behind.
    ExecOnFile(app.DatabasePath(),
               "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L1','WIN_LLENGUATGE','ingles');"
               "INSERT INTO COMPTES(_id,nombre,compt_tipo_compte,compt_user_online,sync_mod) "
               "VALUES('ACC1','Cash',1,'" + user + "',1);PRAGMA wal_checkpoint(TRUNCATE)");

    int n = 0;
    const auto carpetaNueva = [&] {
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data/Lang");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        for (const char* lang : {"ingles.xml", "espanol.xml"})
            fs::copy_file(std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/" + lang, carpeta + "/data/Lang/" + lang);
        peer.CopyInstallationTo(carpeta);
        return carpeta;
    };
    // Each folder is a device of its own.
    const auto orden = [&](const std::string& carpeta) {
        // The device name comes from the folder, "run3" giving "DEV-run3". A second run in the
        // same folder is therefore the same device to the service, and takes up the killed
        // download instead of starting as a new one.
        return std::vector<std::string>{SYNC_DOWNLOAD_CHILD, carpeta, "DEV-" + fs::path(carpeta).filename().string(),
                                        user, md5, "ACC1"};
    };
    const auto resultado = [&](const std::string& carpeta) -> std::string {
        const std::string fichero = carpeta + "/data/Tallyro.db";
        // This must come before the next synchronisation, so that it judges the file as the kill
        // left it and not after later writes.
        const std::string integridad = Texto(fichero, "PRAGMA integrity_check");
        if (integridad != "ok") return "integrity: " + integridad;
        // The next synchronisation, left to end.
        const killloop::ChildRun siguiente = killloop::RunChild(orden(carpeta), std::nullopt, std::chrono::seconds(60));
        if (!siguiente.done) return "the next synchronisation did not end";
        return Texto(fichero, kResumen);
    };

    constexpr int kRuns = 20;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command = orden,
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.25,
        .silence = std::chrono::seconds(60),
    });
    ASSERT_FALSE(res.full.empty());
    const std::string esperado = res.full.front().outcome;
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test. It ties the expected text to the service's row count; without it, runs that all
    // stopped short at the same place would agree and pass.
    EXPECT_EQ(esperado.rfind(std::to_string(kFilas) + "/", 0), 0u) << esperado;
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, esperado);
    }
    SCOPED_TRACE(res.Trace());
    ASSERT_EQ(res.kills.size(), static_cast<size_t>(kRuns));
    for (const auto& r : res.kills) {
        // A child that never reported ready would have been killed before there was anything to
        // interrupt.
        ASSERT_TRUE(r.child.ready);
        EXPECT_EQ(r.outcome, esperado) << "kill at " << r.killAtMs << " ms";
    }
    std::printf("%d kills over a %.0f ms download of %d rows: %d during it\n", kRuns, res.ms, kFilas, res.During());
    // With 20 runs at least 5 kills must land inside the download; otherwise the equal outcomes
    // above would say little about interrupted writes.
    EXPECT_GE(res.During(), kRuns / 4);
}
