// A restore in a process killed at random moments, followed by a start of
// the program: after every kill the database passes the integrity check and
// is either the old one or the restored one, never a mix; restored, it
// carries its marks (no backup due, a full exchange for the online account)
// and the replaced data waits in the backups folder; and the start leaves no
// copy of the database in Temp and no way back cut short.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "maintenance/MainFormBackups.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Builds a backup of NEW rows and a current database of OLD rows, then restores one over the other
// in children killed along the way. After each run, resultado first lets a second child perform a
// normal start, then names the state it finds, and only "old" and "restored" are accepted after a
// kill. File holds one SQLite connection for a scope and closes it at the end. Its Exec records a
// failure and carries on, while Text returns errors as text that matches no expected value.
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

// Replaces all movements with n rows in one transaction. The ids run from prefijo1 to prefijo
// followed by n, which lets the verdict tell by LIKE where a row came from. The 80 random hex
// digits in the notes give each row some bulk.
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

TEST(RestoreCrash, AKilledRestoreLeavesTheOldDatabaseOrTheRestoredOneWithItsMarks) {
    TestApp app;
    {
        MainFormBackups form;
        ASSERT_TRUE(form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1));
    }
    // The two counts differ, so a total alone already shows which side a database came from.
    constexpr int kViejos = 40000, kNuevos = 60000;
    const std::string copia = app.Path("restore.bck");
    {
        File f(app.DatabasePath());
        // The order matters: the NEW rows are written and marked, VACUUM INTO copies them to the
        // backup, and only then do the OLD rows replace them. VACUUM cannot run inside a
        // transaction, so Fill must have committed first.
        f.Exec("INSERT INTO COMPTES(_id,nombre,compt_tipo_compte) VALUES('A1','Casa',1)");
        // The backup claims every row was sent.
        Fill(f, "NEW", kNuevos);
        f.Exec("UPDATE MOVIMENTS SET sync_mod=1");
        f.Exec("UPDATE COMPTES SET sync_mod=1");
        f.Exec("VACUUM INTO '" + copia + "'");
        Fill(f, "OLD", kViejos);
        // Only the main file is copied for each run, so rows still in the WAL would be lost.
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
    // A missing folder counts as empty, because directory_iterator would throw. carpetaNueva
    // creates neither Temp nor Backups.
    const auto ficheros = [](const std::string& carpeta) {
        std::vector<std::string> nombres;
        if (fs::exists(carpeta))
            for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename());
        return nombres;
    };
    // The checks go from general to specific: the start ends, nothing is left over, the file is
    // intact, the rows come from one side, and then the marks and the saved data. The first that
    // fails names the verdict.
    const auto resultado = [&](const std::string& carpeta) -> std::string {
        // The next start of the program.
        if (!killloop::RunChild({RESTORE_CHILD, carpeta, "--start"}, std::nullopt, std::chrono::seconds(20)).done)
            return "the start did not end";
        std::string sobras;
        for (const auto& nombre : ficheros(carpeta + "/Temp")) sobras += " Temp/" + nombre;
        std::optional<std::string> vuelta;
        for (const auto& nombre : ficheros(carpeta + "/Backups")) {
            // A .bck file is taken as the replaced data; anything else in Backups counts as a
            // leftover, as does every file in Temp.
            if (nombre.ends_with(".bck"))
                vuelta = carpeta + "/Backups/" + nombre;
            else
                sobras += " Backups/" + nombre;
        }
        if (!sobras.empty()) return "left:" + sobras;

        File f(carpeta + "/data/Tallyro.db");
        const std::string integridad = f.Text("PRAGMA integrity_check");
        if (integridad != "ok") return "integrity: " + integridad;
        const std::string viejos = f.Text("SELECT COUNT(*) FROM MOVIMENTS WHERE _id LIKE 'OLD%'");
        const std::string nuevos = f.Text("SELECT COUNT(*) FROM MOVIMENTS WHERE _id LIKE 'NEW%'");
        const std::string intercambio =
            f.Text("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='SYNC_INTERCAMBIO_COMPLETO' AND id_cuenta='A1'");
        // 40000 OLD and 0 NEW rows is "old". If the exchange mark is there too, the verdict
        // becomes "old, marked" and fails, because the marks must arrive together with the
        // restored data.
        if (viejos == std::to_string(kViejos) && nuevos == "0") return intercambio == "0" ? "old" : "old, marked";
        if (viejos != "0" || nuevos != std::to_string(kNuevos)) return "mix: " + viejos + " old, " + nuevos + " new";
        // The backup was made with sync_mod=1 on every movement and account, so a sum of 0 shows
        // that the restore cleared them all.
        const std::string enviadas = f.Text("SELECT (SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod<>0)+"
                                            "(SELECT COUNT(*) FROM COMPTES WHERE sync_mod<>0)");
        const std::string hecho = f.Text("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
        if (intercambio != "1" || enviadas != "0" || hecho != "HECHO")
            return "restored without its marks: " + intercambio + " exchange, " + enviadas + " claimed sent, " + hecho;
        // Required only after a restore: an untouched old database has nothing to keep.
        if (!vuelta) return "restored without a way back";
        File v(*vuelta);
        const std::string guardados = v.Text("SELECT COUNT(*) FROM MOVIMENTS WHERE _id LIKE 'OLD%'");
        // The saved file must hold all 40000 OLD rows, or going back would lose data.
        if (guardados != std::to_string(kViejos)) return "restored; the way back holds " + guardados;
        return "restored";
    };

    constexpr int kRuns = 32;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command = [&](const std::string& carpeta) { return std::vector<std::string>{RESTORE_CHILD, carpeta, copia}; },
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.1,
        .silence = std::chrono::seconds(20),
    });
    // Restores that are not killed must succeed, or the outcomes below would not speak about the
    // kills.
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, "restored");
    }

    SCOPED_TRACE(res.Trace());
    for (const auto& r : res.kills) {
        // A child that never got ready would leave the old database and pass for a survived kill.
        ASSERT_TRUE(r.child.ready);
        EXPECT_TRUE(r.outcome == "old" || r.outcome == "restored") << "kill at " << r.killAtMs << " ms: " << r.outcome;
    }
    std::printf("%d kills over a %.0f ms restore: %d during it; %d left the old database, %d the restored one\n",
                kRuns, res.ms, res.During(), res.Count("old"), res.Count("restored"));
    // At least 8 of the 32 kills must hit the restore while it runs, and one must leave the old
    // database; kills that all came too late would prove nothing.
    EXPECT_GE(res.During(), kRuns / 4);
    EXPECT_GE(res.Count("old"), 1);
}
