// A restore in a process killed at random moments: after every kill the
// database passes the integrity check and is either the old one or the
// restored one, never a mix.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "maintenance/MainFormBackups.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

class File {
public:
    explicit File(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~File() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << (error ? error : "") << "\n" << sql;
        sqlite3_free(error);
    }
    std::string Text(const std::string& sql) {
        std::string out = "<none>";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            out = std::string("<error: ") + sqlite3_errmsg(db_) + ">";
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

void Fill(File& f, const std::string& prefijo, int n) {
    f.Exec("BEGIN");
    f.Exec("DELETE FROM MOVIMENTS");
    f.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" + std::to_string(n) +
           ") INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_categoria,mov_fecha,mov_notas) "
           "SELECT '" + prefijo + "'||i,'A1','" + prefijo + " movement '||i,i,'C1','2026-03-01',"
           "hex(randomblob(40)) FROM n");
    f.Exec("COMMIT");
}

}  // namespace

TEST(RestoreCrash, AKilledRestoreLeavesTheOldDatabaseOrTheRestoredOne) {
    TestApp app;
    {
        MainFormBackups form;
        ASSERT_TRUE(form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1));
    }
    constexpr int kViejos = 40000, kNuevos = 60000;
    const std::string copia = app.Path("restore.bck");
    {
        File f(app.DatabasePath());
        f.Exec("INSERT INTO COMPTES(_id,nombre) VALUES('A1','Casa')");
        Fill(f, "NEW", kNuevos);
        f.Exec("VACUUM INTO '" + copia + "'");
        Fill(f, "OLD", kViejos);
        f.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    int n = 0;
    const auto carpetaNueva = [&] {
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        return carpeta;
    };
    const auto resultado = [&](const std::string& carpeta) -> std::string {
        File f(carpeta + "/data/Tallyro.db");
        const std::string integridad = f.Text("PRAGMA integrity_check");
        if (integridad != "ok") return "integrity: " + integridad;
        const std::string viejos = f.Text("SELECT COUNT(*) FROM MOVIMENTS WHERE _id LIKE 'OLD%'");
        const std::string nuevos = f.Text("SELECT COUNT(*) FROM MOVIMENTS WHERE _id LIKE 'NEW%'");
        if (viejos == std::to_string(kViejos) && nuevos == "0") return "old";
        if (viejos == "0" && nuevos == std::to_string(kNuevos)) return "restored";
        return "mix: " + viejos + " old, " + nuevos + " new";
    };

    constexpr int kRuns = 20;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command = [&](const std::string& carpeta) { return std::vector<std::string>{RESTORE_CHILD, carpeta, copia}; },
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.1,
        .silence = std::chrono::seconds(20),
    });
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, "restored");
    }

    SCOPED_TRACE(res.Trace());
    for (const auto& r : res.kills) {
        ASSERT_TRUE(r.child.ready);
        EXPECT_TRUE(r.outcome == "old" || r.outcome == "restored") << "kill at " << r.killAtMs << " ms: " << r.outcome;
    }
    std::printf("%d kills over a %.0f ms restore: %d during it; %d left the old database, %d the restored one\n",
                kRuns, res.ms, res.During(), res.Count("old"), res.Count("restored"));
    EXPECT_GE(res.During(), kRuns / 4);
    EXPECT_GE(res.Count("old"), 1);
}
