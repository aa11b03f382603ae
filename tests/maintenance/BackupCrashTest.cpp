// The backup job in a process killed at random moments: whatever the moment,
// once the next run has been, every backup row has its file and every file
// the job made has its row, nothing temporary stays, and files the job did
// not make (a manual backup, a user's own) are left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/MainFormCore.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Minutes of the day: the killed run makes 09:05's backup, the next 09:06's.
constexpr int kMinutoMatado = 9 * 60 + 5, kMinutoSiguiente = kMinutoMatado + 1;
// Named like the job's own backups but without a row in FICHEROS, and dated a day before the seven
// older ones, so a retention that went by the files in the folder would take it first.
const std::string kManual = "Tallyro_Backup_y2026-m3-d5-h8-m0.bck";
const std::string kDelUsuario = "notes.txt";

// What is wrong in an application folder's backups, each kind once, in order.
std::set<std::string> Problemas(const std::string& carpeta) {
    // A set gives the kinds in the same order however the folder is listed, so equal states read
    // as equal texts and can be counted.
    std::set<std::string> p;
    const std::string backups = carpeta + "/Backups";
    std::set<std::string> ficheros;
    for (const auto& e : fs::directory_iterator(backups)) ficheros.insert(e.path().filename().string());
    std::set<std::string> filas;
    for (const std::string& f :
         QueryColumn(carpeta + "/data/Tallyro.db", "SELECT file_nombre FROM FICHEROS WHERE file_tipo=42"))
        filas.insert(f);
    if (!ficheros.count(kManual) || !ficheros.count(kDelUsuario)) p.insert("a file not the job's gone");
    for (const std::string& f : filas)
        if (!ficheros.count(f + ".bck")) p.insert("a row without its file");
    for (const std::string& f : ficheros) {
        if (f == kManual || f == kDelUsuario) continue;
        // The length comes first because size() - 4 would wrap round on a shorter name. Whatever
        // does not end in .bck counts as temporary. Only names with -h9- are opened as databases:
        // the killed run and the next one work at 09:05 and 09:06, while the older files, from
        // hour 1, just hold the word "old" and would fail quick_check.
        if (f.size() < 4 || f.compare(f.size() - 4, 4, ".bck") != 0)
            p.insert("a temporary file");
        else if (!filas.count(f.substr(0, f.size() - 4)))
            p.insert("a file without its row");
        else if (f.find("-h9-") != std::string::npos &&
                 QueryColumn(backups + "/" + f, "PRAGMA quick_check") != std::vector<std::string>{"ok"})
            p.insert("a backup that is not sound");
    }
    return p;
}

std::string Texto(const std::set<std::string>& p) {
    std::string t;
    for (const std::string& s : p) t += (t.empty() ? "" : ", ") + s;
    return t.empty() ? "sound" : t;
}

}  // namespace

TEST(BackupCrash, AKilledBackupLeavesNothingTheNextRunDoesNotSettle) {
    TestApp app;
    {
        MainFormCore core;
        core.DirAplicacion = app.Dir();
        ASSERT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));
    }
    // 40000 movements, each with 40 random bytes as 80 hex digits, add some 3.2 million characters
    // of notes, so that the backup takes long enough for kills to land inside it.
    std::string filas =
        "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L1','WIN_LLENGUATGE','ingles');"
        "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_fecha_hora) VALUES"
        "('M1','ULT_INSERCION','POR_HACER','2026-03-07 07:00:00');"
        "INSERT INTO COMPTES(_id,nombre) VALUES('A1','Casa');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40000) "
        "INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_categoria,mov_fecha,mov_notas) "
        "SELECT 'M'||i,'A1','Item '||i,i,'C1','2026-03-01',hex(randomblob(40)) FROM n;";
    // Seven older backups: the new one makes eight, and retention takes two.
    for (int i = 0; i < 7; ++i)
        filas += "INSERT INTO FICHEROS(_id,id_cuenta,file_tipo,file_nombre,file_extension,file_id_item,"
                 "file_fecha_creacion) VALUES('B" + std::to_string(i) + "','',42,'Tallyro_Backup_y2026-m3-d6-h1-m" +
                 std::to_string(i) + "','bck','-1','2026-03-06 01:0" + std::to_string(i) + ":00');";
    // carpetaNueva copies only the .db file. Rows still in the write-ahead log would be missing
    // from the copies, so the checkpoint moves them into the database and empties the log.
    ExecOnFile(app.DatabasePath(), filas + "PRAGMA wal_checkpoint(TRUNCATE)");

    int n = 0;
    // Each run gets a folder of its own, run0, run1 and so on, that starts sound: the seven old
    // files carry the names of the seven rows, and the two others are the ones Problemas exempts
    // from having a row.
    const auto carpetaNueva = [&] {
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data/Lang");
        fs::create_directories(carpeta + "/data/Attach/temp");
        fs::create_directories(carpeta + "/Logs");
        fs::create_directories(carpeta + "/Backups");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        fs::copy_file(std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/ingles.xml",
                      carpeta + "/data/Lang/ingles.xml");
        for (int i = 0; i < 7; ++i)
            std::ofstream(carpeta + "/Backups/Tallyro_Backup_y2026-m3-d6-h1-m" + std::to_string(i) + ".bck") << "old";
        std::ofstream(carpeta + "/Backups/" + kManual) << "made by hand";
        std::ofstream(carpeta + "/Backups/" + kDelUsuario) << "the user's";
        return carpeta;
    };
    // What the kill left, then what is left once the next run has been.
    const auto resultado = [&](const std::string& carpeta) {
        const std::string antes = Texto(Problemas(carpeta));
        const auto siguiente = killloop::RunChild({BACKUP_CHILD, carpeta, std::to_string(kMinutoSiguiente)},
                                                  std::nullopt, std::chrono::seconds(30));
        // The text after the arrow is then not "sound", so a next run that hangs fails the check
        // on the kills.
        if (!siguiente.done) return antes + " -> the next run did not end";
        return antes + " -> " + Texto(Problemas(carpeta));
    };

    constexpr int kRuns = 32;
    const killloop::Result res = killloop::Loop({
        .freshFolder = carpetaNueva,
        .command =
            [&](const std::string& carpeta) {
                return std::vector<std::string>{BACKUP_CHILD, carpeta, std::to_string(kMinutoMatado)};
            },
        .outcome = resultado,
        .runs = kRuns,
        .spread = 1.25,
        .silence = std::chrono::seconds(30),
    });
    // A run left to finish has to leave the folder sound by itself, so both sides of the arrow
    // count here; for a kill only the right side does.
    for (const auto& r : res.full) {
        ASSERT_TRUE(r.child.done);
        EXPECT_EQ(r.outcome, "sound -> sound");
    }

    SCOPED_TRACE(res.Trace());
    std::map<std::string, int> dejado;
    for (const auto& r : res.kills) {
        ASSERT_TRUE(r.child.ready);
        // The 4 is the length of the arrow with its spaces. In "a temporary file -> sound" it is
        // found at 16, so the text from 20 on is "sound" and the first 16 characters become the
        // key counted in dejado.
        const std::string despues = r.outcome.substr(r.outcome.find(" -> ") + 4);
        EXPECT_EQ(despues, "sound") << "kill at " << r.killAtMs << " ms: " << r.outcome;
        ++dejado[r.outcome.substr(0, r.outcome.find(" -> "))];
    }
    std::printf("%d kills over a %.0f ms backup, %d during it; what they left for the next run:\n", kRuns, res.ms,
                res.During());
    for (const auto& [que, cuantas] : dejado) std::printf("  %2d %s\n", cuantas, que.c_str());
    // With 32 runs at least 8 kills have to fall during the backup; if they all came before or
    // after it, the checks above would pass without testing an interruption.
    EXPECT_GE(res.During(), kRuns / 4);
}
