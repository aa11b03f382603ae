// The first start's language choice in a process killed at random moments:
// whatever the moment, the next start either shows the language page again
// (nothing was chosen) or has the demonstration account whole; never a
// chosen language without the account.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "core/MainFormCore.h"
#include "core/QueryHelpers.h"
#include "maintenance/DemoDates.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

std::string Uno(const std::string& fichero, const std::string& sql) {
    const auto filas = QueryColumn(fichero, sql);
    return filas.empty() ? "<none>" : filas.front();
}

// What the database holds of a first start.
std::string Estado(const std::string& carpeta) {
    const std::string fichero = carpeta + "/data/Tallyro.db";
    // Comes before the counts because they mean nothing in a damaged file; SQLite answers with the
    // single word ok when it finds no damage.
    const std::string integridad = Uno(fichero, "PRAGMA integrity_check");
    if (integridad != "ok") return "integrity: " + integridad;
    const std::string idioma = Uno(fichero, "SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'");
    const std::string cuentas = Uno(fichero, "SELECT COUNT(*) FROM COMPTES");
    const std::string demo = Uno(fichero, "SELECT COUNT(*) FROM COMPTES WHERE _id='-666qzv'");
    const std::string articulos = Uno(fichero, "SELECT COUNT(*) FROM LISTA_VALORES WHERE id_cuenta='-666qzv'");
    const std::string pendiente = Uno(fichero, "SELECT COUNT(*) FROM OPCIONS WHERE op_tipus=" +
                                                   TextoSQL(OpcionCuentaDemoPendiente));
    // The named states are tested from the emptiest to the complete one. The last needs exactly
    // one account, the demonstration one, with list items and nothing still due. Any other mixture
    // is spelled out with its counts, so a failure shows what was half done.
    if (idioma == "0" && cuentas == "0") return "nothing chosen";
    if (idioma == "1" && cuentas == "0") return "a language without the account";
    if (idioma == "1" && demo == "1" && cuentas == "1" && articulos != "0" && pendiente == "0")
        return "the account whole";
    return "language " + idioma + ", accounts " + cuentas + ", demonstration " + demo + ", list items " + articulos +
           ", still due " + pendiente;
}

}  // namespace

TEST(FirstStartCrash, AKilledFirstStartLeavesTheNextStartTheWholeAccountOrTheLanguagePage) {
    TestApp app;
    {
        MainFormCore core;
        core.DirAplicacion = app.Dir();
        // The schema is made once here, and each run starts from a copy of it, so the runs measure
        // the first start and not the making of the tables.
        ASSERT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));
    }
    // Moves what is still in the write-ahead log into the main file. Each run copies that file
    // alone, so anything left in the log would be missing from the copies.
    ExecOnFile(app.DatabasePath(), "PRAGMA wal_checkpoint(TRUNCATE)");

    int n = 0;
    const auto carpetaNueva = [&] {
        // The counter gives every run its own folder, so nothing left by a killed process reaches
        // the next one.
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data/Lang");
        fs::create_directories(carpeta + "/data/Attach/temp");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        fs::copy_file(std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/ingles.xml",
                      carpeta + "/data/Lang/ingles.xml");
        return carpeta;
    };
    // What the kill left, then what the next start leaves.
    const auto resultado = [&](const std::string& carpeta) {
        // Has to be read before the next start, which is expected to change what the kill left.
        const std::string antes = Estado(carpeta);
        const auto siguiente =
            killloop::RunChild({FIRST_START_CHILD, carpeta, "start"}, std::nullopt, std::chrono::seconds(30));
        // A start that hangs gives a text that matches none of the accepted outcomes, so it fails
        // the test as well.
        if (!siguiente.done) return antes + " -> the next start did not end";
        return antes + " -> " + Estado(carpeta);
    };

    constexpr int kRuns = 32;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command = [&](const std::string& carpeta) { return std::vector<std::string>{FIRST_START_CHILD, carpeta, "accept"}; },
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.25,
        .silence = std::chrono::seconds(30),
    });
    // Runs that were not killed must already have the account whole, and starting once more must
    // leave it so.
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, "the account whole -> the account whole");
    }

    SCOPED_TRACE(res.Trace());
    std::map<std::string, int> dejado;
    for (const auto& r : res.kills) {
        ASSERT_TRUE(r.child.ready);
        // The outcome is cut at the arrow: what comes before is what the kill left, and the 4
        // skipped characters are the arrow with its spaces.
        const std::string antes = r.outcome.substr(0, r.outcome.find(" -> "));
        const std::string despues = r.outcome.substr(r.outcome.find(" -> ") + 4);
        // A language without the account is allowed on the left side only, as the next start has
        // to complete it. Staying at "nothing chosen" is accepted only when that was also the
        // state before.
        EXPECT_TRUE(despues == "the account whole" || (antes == "nothing chosen" && despues == antes))
            << "kill at " << r.killAtMs << " ms: " << r.outcome;
        ++dejado[antes];
    }
    std::printf("%d kills over a %.0f ms first start, %d during it; what they left for the next start:\n", kRuns,
                res.ms, res.During());
    for (const auto& [que, cuantas] : dejado) std::printf("  %2d %s\n", cuantas, que.c_str());
    // At least 8 of the 32 kills have to land while the first start is running; with fewer, the
    // checks above would pass without having tested much.
    EXPECT_GE(res.During(), kRuns / 4);
}
