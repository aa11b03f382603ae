// Deleting an account in a process killed at random moments of the
// deletion: after every kill the file passes the integrity check and holds
// the account either whole or not at all.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "accounts/MainFormAccounts.h"
#include "core/Schema.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Every table that keeps rows of an account, by its id_cuenta column.
std::vector<std::string> AccountTables() {
    std::vector<std::string> tablas;
    std::vector<DefinicionTabla> todas = TablasBase();
    for (const auto& t : TablasAdicionales()) todas.push_back(t);
    for (const auto& t : todas)
        if (t.nombre != "A_SUBIR" && t.nombre != "ERRORES" && t.sentencia.find("id_cuenta VARCHAR") != std::string::npos)
            tablas.push_back(t.nombre);
    return tablas;
}

// A direct connection, so the test reads the file as the next start would.
class File {
public:
    explicit File(const std::string& path) { open_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK; }
    ~File() { sqlite3_close(db_); }
    bool Exec(const std::string& sql) {
        char* error = nullptr;
        const bool ok = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
        if (!ok) ADD_FAILURE() << (error ? error : "") << "\n" << sql;
        sqlite3_free(error);
        return ok;
    }
    std::string Text(const std::string& sql) {
        std::string out = "<none>";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    bool Open() const { return open_; }

private:
    sqlite3* db_ = nullptr;
    bool open_ = false;
};

// The rows each account holds in each table: "table account" -> count.
std::map<std::string, std::string> Counts(File& f, const std::vector<std::string>& tablas) {
    std::map<std::string, std::string> n;
    for (const char* cuenta : {"GONE", "KEEP"}) {
        n[std::string("COMPTES ") + cuenta] = f.Text(std::string("SELECT COUNT(*) FROM COMPTES WHERE _id='") + cuenta + "'");
        for (const auto& t : tablas)
            n[t + " " + cuenta] = f.Text("SELECT COUNT(*) FROM " + t + " WHERE id_cuenta='" + cuenta + "'");
    }
    return n;
}

// Fills every account table for two accounts, many movements and categories
// for the one to delete, so the deletion lasts long enough to be hit.
void Fill(const std::string& path, const std::vector<std::string>& tablas) {
    File f(path);
    ASSERT_TRUE(f.Open());
    f.Exec("BEGIN");
    f.Exec("INSERT INTO COMPTES(_id,nombre) VALUES('GONE','Old'),('KEEP','Kept')");
    for (const auto& t : tablas) {
        std::string columnas = "_id,id_cuenta", valores = "'" + t + "'||c||i,c";
        for (int k = 0;; ++k) {
            const std::string nombre = f.Text("SELECT name FROM pragma_table_info('" + t + "') WHERE \"notnull\"=1 AND "
                                              "dflt_value IS NULL AND name NOT IN ('_id','id_cuenta') LIMIT 1 OFFSET " +
                                              std::to_string(k));
            if (nombre == "<none>") break;
            columnas += "," + nombre;
            valores += ",'1'";
        }
        const int filas = t == "MOVIMENTS" ? 30000 : t == "CATEGORIES" ? 5000 : 20;
        f.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" + std::to_string(filas) +
               "), a(c) AS (VALUES('GONE'),('KEEP')) INSERT INTO " + t + "(" + columnas + ") SELECT " + valores +
               " FROM n, a WHERE c='GONE' OR i<=10");
    }
    f.Exec("COMMIT");
    // The file alone holds everything, ready to be copied.
    f.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace

TEST(AccountDeletionCrash, AKilledDeletionLeavesTheAccountWholeOrGone) {
    TestApp app;
    {
        MainFormAccounts form;
        ASSERT_TRUE(form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1));
    }
    const auto tablas = AccountTables();
    ASSERT_GE(tablas.size(), 20u);
    Fill(app.DatabasePath(), tablas);
    std::map<std::string, std::string> entero;
    {
        File f(app.DatabasePath());
        entero = Counts(f, tablas);
    }
    ASSERT_EQ(entero["MOVIMENTS GONE"], "30000");

    int n = 0;
    const auto carpetaNueva = [&] {
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        return carpeta;
    };
    // What the file holds after a run: "whole", "gone", or what is wrong.
    const auto resultado = [&](const std::string& carpeta) -> std::string {
        File f(carpeta + "/data/Tallyro.db");
        const std::string integridad = f.Text("PRAGMA integrity_check");
        if (integridad != "ok") return "integrity: " + integridad;
        const auto ahora = Counts(f, tablas);
        bool whole = true, gone = true;
        std::string distinto;
        for (const auto& [clave, antes] : entero) {
            const std::string& hay = ahora.at(clave);
            const bool borrable = clave.ends_with(" GONE");
            whole = whole && hay == antes;
            gone = gone && (borrable ? hay == "0" : hay == antes);
            if (hay != antes) distinto += " " + clave + "=" + hay + "(was " + antes + ")";
        }
        return whole ? "whole" : gone ? "gone" : "partial:" + distinto;
    };

    // Two runs left to end time the deletion; the kills are spread over it
    // and a little past it.
    constexpr int kRuns = 20;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command = [](const std::string& carpeta) {
            return std::vector<std::string>{DELETION_CHILD, carpeta, "GONE"};
        },
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.25,
        .silence = std::chrono::seconds(10),
    });
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, "gone");
    }

    SCOPED_TRACE(res.Trace());
    for (const auto& r : res.kills) {
        ASSERT_TRUE(r.child.ready);
        EXPECT_TRUE(r.outcome == "whole" || r.outcome == "gone") << "kill at " << r.killAtMs << " ms: " << r.outcome;
    }
    std::printf("%d kills over a %.0f ms deletion: %d during it; %d left the account whole, %d gone\n", kRuns,
                res.ms, res.During(), res.Count("whole"), res.Count("gone"));
    // The kills must really have landed inside the deletion, or the test
    // proves nothing.
    EXPECT_GE(res.During(), kRuns / 4);
    EXPECT_GE(res.Count("whole"), 1);
}
