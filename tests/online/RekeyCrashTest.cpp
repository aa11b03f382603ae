// Moving an account of 20,000 movements to its online id in a process killed
// at random moments: after every kill the file passes the integrity check
// and holds the account either all under its old id or all under the new.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "accounts/MainFormAccounts.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

std::string Text(sqlite3* db, const std::string& sql) {
    std::string out = "<none>";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
}

// A failing statement is recorded with SQLite's message and its own text but does not stop the
// test, so later checks still run on whatever was seeded.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << (error ? error : "") << sql;
    sqlite3_free(error);
}

// Where the account's rows are: "old", "new", or what is mixed.
std::string Where(sqlite3* db) {
    // Five counts joined by slashes: the account, its movements, categories, list values, and the
    // budgets whose filter text is exactly 'OTH,' plus the id.
    const std::string sql =
        "SELECT (SELECT COUNT(*) FROM COMPTES WHERE _id='{}')||'/'||(SELECT COUNT(*) FROM MOVIMENTS WHERE id_cuenta='{}')"
        "||'/'||(SELECT COUNT(*) FROM CATEGORIES WHERE id_cuenta='{}')||'/'||(SELECT COUNT(*) FROM LISTA_VALORES WHERE "
        "id_cuenta='{}')||'/'||(SELECT COUNT(*) FROM PRESUPUESTOS WHERE pres_text_filtro_cuentas='OTH,{}')";
    // Puts the id in place of each {} and runs the query. The search resumes where the id was put,
    // so an id must not itself contain {}.
    auto of = [&](const std::string& id) {
        std::string s = sql;
        for (size_t p = s.find("{}"); p != std::string::npos; p = s.find("{}", p)) s.replace(p, 2, id);
        return Text(db, s);
    };
    // These counts mirror the rows the test seeds, so change both together. Both ids are counted:
    // a move stopped after 8,000 movements would give old 1/12000/50/30/1 and new 0/8000/0/0/0,
    // which is mixed, and so is any lost or doubled row.
    const std::string full = "1/20000/50/30/1", none = "0/0/0/0/0";
    const std::string viejo = of("OLD"), nuevo = of("NEW");
    if (viejo == full && nuevo == none) return "old";
    if (viejo == none && nuevo == full) return "new";
    return "mixed: old " + viejo + " new " + nuevo;
}

}  // namespace

TEST(RekeyCrash, AKilledMoveLeavesTheAccountAllOldOrAllNew) {
    TestApp app;
    {
        // Opening through the form prepares the tables that the inserts below fill. The form is
        // gone before the second connection opens.
        MainFormAccounts form;
        ASSERT_TRUE(form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1));
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(app.DatabasePath().c_str(), &db), SQLITE_OK);
        Exec(db, "BEGIN");
        Exec(db, "INSERT INTO COMPTES(_id,nombre) VALUES('OLD','Home'),('OTH','Other')");
        // Row i=1 becomes M1 in category C1 dated 2020-01-02; the dates repeat after 2,000 rows.
        Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20000) INSERT INTO "
                 "MOVIMENTS(_id,mov_categoria,mov_fecha,id_cuenta,mov_cantidad) SELECT 'M'||i,'C'||(i%50),"
                 "date('2020-01-01','+'||(i%2000)||' days'),'OLD',i FROM n");
        Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<50) INSERT INTO "
                 "CATEGORIES(_id,nombre_cat,id_cuenta) SELECT 'C'||i,'Cat '||i,'OLD' FROM n");
        Exec(db, "INSERT INTO LISTA_COMPRAS(_id,id_cuenta,lista_nombre) VALUES('L','OLD','Market')");
        Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<30) INSERT INTO "
                 "LISTA_VALORES(_id,lista_id,lista_val_nombre,lista_val_categoria,id_cuenta) SELECT 'V'||i,'L','x','C1',"
                 "'OLD' FROM n");
        // The budget belongs to OTH and names OLD only inside its comma-separated filter, so the
        // move must rewrite that text as well as the id_cuenta columns.
        Exec(db, "INSERT INTO PRESUPUESTOS(_id,pres_nombre,pres_maximo,pres_tipo,id_cuenta,pres_text_filtro_cuentas) "
                 "VALUES('P','Both',1,1,'OTH','OTH,OLD')");
        Exec(db, "COMMIT");
        // Empties the write-ahead log into the database file. The runs copy only that file, so
        // rows still in the log would be missing from the copies.
        Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        EXPECT_EQ(Where(db), "old");
        sqlite3_close(db);
    }

    int n = 0;
    // Each run works on its own copy of the seeded file. The counter keeps folder names apart, as
    // copy_file fails on an existing target.
    const auto carpetaNueva = [&] {
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        return carpeta;
    };
    // Reading the file here lets SQLite first recover what the killed child left, as the next
    // start of the program would. Rows are counted only once the integrity check says ok.
    const auto resultado = [](const std::string& carpeta) -> std::string {
        sqlite3* db = nullptr;
        if (sqlite3_open((carpeta + "/data/Tallyro.db").c_str(), &db) != SQLITE_OK) return "unopenable";
        const std::string integridad = Text(db, "PRAGMA integrity_check");
        const std::string donde = integridad == "ok" ? Where(db) : "integrity: " + integridad;
        sqlite3_close(db);
        return donde;
    };
    constexpr int kRuns = 20;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command = [](const std::string& carpeta) {
            return std::vector<std::string>{REKEY_CHILD, carpeta, "OLD", "NEW"};
        },
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.25,
        .silence = std::chrono::seconds(10),
    });
    // A move left to finish must end as "new"; without that, "old" after a kill would prove
    // nothing.
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, "new");
    }
    SCOPED_TRACE(res.Trace());
    for (const auto& r : res.kills) {
        // A child stopped before it was ready would leave an untouched copy, which reads "old" and
        // would pass untested.
        ASSERT_TRUE(r.child.ready);
        EXPECT_TRUE(r.outcome == "old" || r.outcome == "new") << "kill at " << r.killAtMs << " ms: " << r.outcome;
    }
    std::printf("%d kills over a %.0f ms move: %d during it; %d left it old, %d new\n", kRuns, res.ms, res.During(),
                res.Count("old"), res.Count("new"));
    // At least 5 of the 20 kills must fall during the move, and one must leave the old id, so
    // badly timed kills cannot pass the test.
    EXPECT_GE(res.During(), kRuns / 4);
    EXPECT_GE(res.Count("old"), 1);
}
