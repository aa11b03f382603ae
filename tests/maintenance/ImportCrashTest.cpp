// Importing 20,000 lines in a process killed at random moments of the
// import: after every kill the file passes the integrity check and holds
// the whole import or none of it.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/MainFormCore.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Seeds one small database and one CSV of kLineas rows, then lets killloop::Loop start an import
// child in a new copy of the data for each run and judge what is left on disk. Three lambdas carry
// the work: carpetaNueva builds the folder, the command names the child, and resultado turns the
// files into a verdict. Runs that were not killed must end as "all"; killed ones may also end as
// "none". The same constant drives the generator and the verdict, so they cannot drift apart.
constexpr int kLineas = 20000;

std::string Texto(const std::string& fichero, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out = "<none>";
    if (sqlite3_open(fichero.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace

TEST(ImportCrash, AKilledImportLeavesAllOrNoneOfIt) {
    TestApp app;
    {
        MainFormCore core;
        core.DirAplicacion = app.Dir();
        ASSERT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));
    }
    // The checkpoint moves everything from the WAL into the main file, because carpetaNueva copies
    // Tallyro.db alone.
    ExecOnFile(app.DatabasePath(),
               "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L1','WIN_LLENGUATGE','ingles');"
               "INSERT INTO COMPTES(_id,nombre) VALUES('A','Cash');PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string csv = app.Path("movements.csv");
    {
        std::ofstream f(csv, std::ios::binary);
        // Row 7 reads "Cash,2021/8/8,-7.25,Item 7". Days stop at 28, so every date exists in every
        // month.
        for (int i = 0; i < kLineas; ++i)
            f << "Cash," << 2020 + i % 6 << "/" << 1 + i % 12 << "/" << 1 + i % 28 << ",-" << i % 300 << ".25,Item "
              << i << "\n";
    }
    int n = 0;
    // The counter gives every call an unused folder; copy_file would throw if its target already
    // existed.
    const auto carpetaNueva = [&] {
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data/Lang");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        for (const char* lang : {"ingles.xml", "espanol.xml"})
            fs::copy_file(std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/" + lang,
                          carpeta + "/data/Lang/" + lang);
        return carpeta;
    };
    const auto resultado = [&](const std::string& carpeta) -> std::string {
        const std::string fichero = carpeta + "/data/Tallyro.db";
        const std::string integridad = Texto(fichero, "PRAGMA integrity_check");
        if (integridad != "ok") return "integrity: " + integridad;
        const std::string movimientos = Texto(fichero, "SELECT COUNT(*) FROM MOVIMENTS");
        const std::string categorias = Texto(fichero, "SELECT COUNT(*) FROM CATEGORIES");
        // Both tables must agree: 20000 movements with 0 categories is reported as partial,
        // although every line is there.
        if (movimientos == std::to_string(kLineas) && categorias == "1") return "all";
        if (movimientos == "0" && categorias == "0") return "none";
        return "partial: " + movimientos + " movements, " + categorias + " categories";
    };

    constexpr int kRuns = 20;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command = [&](const std::string& carpeta) { return std::vector<std::string>{IMPORT_CHILD, carpeta, csv}; },
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.25,
        .silence = std::chrono::seconds(30),
    });
    // If an undisturbed import did not give "all", the verdicts on the killed ones would prove
    // nothing.
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, "all");
    }

    SCOPED_TRACE(res.Trace());
    for (const auto& r : res.kills) {
        ASSERT_TRUE(r.child.ready);
        EXPECT_TRUE(r.outcome == "all" || r.outcome == "none") << "kill at " << r.killAtMs << " ms: " << r.outcome;
    }
    std::printf("%d kills over a %.0f ms import: %d during it; %d left all of it, %d none\n", kRuns, res.ms,
                res.During(), res.Count("all"), res.Count("none"));
    // At least 5 of the 20 kills must fall inside the import and one must leave nothing, or the
    // test could pass with every kill landing too late.
    EXPECT_GE(res.During(), kRuns / 4);
    EXPECT_GE(res.Count("none"), 1);
}
