// The automatic backup job run through the worker: when it copies, what the
// copy holds (rows still in the write-ahead log included), its file row and
// marks, the six kept, a folder it cannot write, a copy it cannot record,
// what an interrupted run left, and the attachments copied beside a backup
// made outside the default folder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Principalform.h"
#include "core/QueryHelpers.h"
#include "online/Thread_general.h"
#include "platform/os/Files.h"
#include "tests/support/ShellFixture.h"

namespace fs = std::filesystem;

namespace {

// The pinned clock's local moment: 7 March 2026 09:05.
const std::string kNombre = "Tallyro_Backup_y2026-m3-d7-h9-m5";

class BackupJob : public ::testing::Test {
protected:
    void SetUp() override {
        shell.CreateSchema();
        shell.StoreLanguage();
        shell.Start();
    }
    void Due() {
        shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
        shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_fecha_hora) VALUES"
                   "('M1','ULT_INSERCION','POR_HACER','2026-03-07 08:00:00')");
    }
    void Run() {
        Thread_general worker("BACKUP", true);
        worker.Start();
        EsperarTrabajador(worker);
    }
    std::string Mark() const {
        return shell.Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    }
    int Rows() const { return std::stoi(shell.Scalar("SELECT COUNT(*) FROM FICHEROS WHERE file_tipo=42")); }
    static std::vector<std::string> Files(const std::string& carpeta) {
        std::vector<std::string> n;
        if (fs::is_directory(carpeta))
            for (const auto& e : fs::directory_iterator(carpeta))
                if (e.is_regular_file()) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    std::string Backups() const { return shell.app.Path("Backups"); }

    Shell shell;
};

TEST_F(BackupJob, CopiesOnlyWhenABackupIsDue) {
    for (const char* marca : {"", "HECHO", "por_hacer"}) {
        SCOPED_TRACE(marca);
        shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
        if (*marca)
            shell.Exec(std::string("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('M1','ULT_INSERCION','") +
                       marca + "')");
        Run();
        EXPECT_TRUE(Files(Backups()).empty());
        EXPECT_EQ(Rows(), 0);
    }
}

TEST_F(BackupJob, TheCopyHoldsRowsStillInTheWriteAheadLog) {
    // Rows committed through the window's connection, not yet checkpointed.
    TLiteQuery* q = MainForm->LiteQuery1;
    LimpiarSQL(q);
    q->SQL.Add("INSERT INTO COMPTES(_id,nombre) VALUES('A1','Casa')");
    ASSERT_EQ(EjecutarSQL(q), "");
    for (int i = 0; i < 40; ++i) {
        LimpiarSQL(q);
        q->SQL.Add("INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_categoria,mov_fecha) VALUES('M" +
                   std::to_string(i) + "','A1','Pan',1.5,'C1','2026-03-01')");
        ASSERT_EQ(EjecutarSQL(q), "");
    }
    Due();
    const std::string base = shell.app.DatabasePath();
    ASSERT_GT(platform::FileSize(base + "-wal"), 0);
    // What a plain copy of the file alone would have held.
    const std::string copiaSimple = shell.app.Path("plain.db");
    fs::copy_file(base, copiaSimple);
    EXPECT_EQ(QueryColumn(copiaSimple, "SELECT COUNT(*) FROM MOVIMENTS"), std::vector<std::string>{"0"});

    Run();

    const std::string copia = Backups() + "/" + kNombre + ".bck";
    EXPECT_EQ(Files(Backups()), std::vector<std::string>{kNombre + ".bck"});
    EXPECT_EQ(QueryColumn(copia, "SELECT COUNT(*) FROM MOVIMENTS"), std::vector<std::string>{"40"});
    EXPECT_EQ(QueryColumn(copia, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    // The copy opens alone: a rollback journal, no log beside it.
    EXPECT_EQ(QueryColumn(copia, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
    EXPECT_EQ(fs::status(copia).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    EXPECT_EQ(Mark(), "HECHO");
    EXPECT_EQ(shell.Scalar("SELECT op_fecha_hora FROM OPCIONS WHERE op_tipus='ULT_BACKUP'"), "2026-03-07 08:05:03");
    EXPECT_EQ(shell.Column("SELECT file_nombre||'|'||file_extension||'|'||CAST(file_tamano AS INTEGER)||'|'||file_subido||'|'||"
                           "file_id_item||'|'||IFNULL(id_cuenta,'') FROM FICHEROS WHERE file_tipo=42"),
              std::vector<std::string>{kNombre + "|bck|" + std::to_string(fs::file_size(copia)) + "|0|-1|"});
}

TEST_F(BackupJob, KeepsTheSixNewestAndDeletesAtMostFiftyRowsARun) {
    struct Caso {
        int antiguas;
        int filasDespues;
    };
    // Six older copies: one goes. Sixty (and one more): 56 are old, their files all go, 50 rows go.
    for (const Caso caso : {Caso{6, 6}, Caso{60, 12}}) {
        SCOPED_TRACE(caso.antiguas);
        shell.Exec("DELETE FROM FICHEROS");
        fs::remove_all(Backups());
        fs::create_directories(Backups());
        for (int i = 0; i < caso.antiguas; ++i) {
            const std::string nombre = "Tallyro_Backup_old" + std::to_string(i);
            std::ofstream(Backups() + "/" + nombre + ".bck") << "old";
            char dia[32];
            std::snprintf(dia, sizeof dia, "2026-01-01 %02d:%02d:00", i / 60, i % 60);
            shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_tipo,file_nombre,file_extension,file_id_item,"
                       "file_fecha_creacion) VALUES('F" + std::to_string(i) + "','',42,'" + nombre + "','bck','-1','" +
                       dia + "')");
        }
        // A row that names a file outside the folder: its file is left alone.
        std::ofstream(shell.app.Path("outside.bck")) << "keep";
        shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_tipo,file_nombre,file_extension,file_id_item,"
                   "file_fecha_creacion) VALUES('EVIL','',42,'../outside','bck','-1','2025-01-01 00:00:00')");
        Due();
        Run();
        EXPECT_EQ(Rows(), caso.filasDespues);
        const auto quedan = Files(Backups());
        ASSERT_EQ(quedan.size(), 6u);
        EXPECT_EQ(quedan.back(), kNombre + ".bck");
        // The five newest old ones stay, the older ones go.
        for (int i = caso.antiguas - 5; i < caso.antiguas; ++i)
            EXPECT_TRUE(fs::exists(Backups() + "/Tallyro_Backup_old" + std::to_string(i) + ".bck")) << i;
        EXPECT_TRUE(fs::exists(shell.app.Path("outside.bck")));
    }
}

TEST_F(BackupJob, AFolderThatCannotBeWrittenLeavesTheBackupDue) {
    std::ofstream(shell.app.Path("a-file")) << "x";
    for (const std::string& carpeta : std::vector<std::string>{shell.app.Path("missing/parent/Backups"), shell.app.Path("a-file")}) {
        SCOPED_TRACE(carpeta);
        shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='WIN-UBIC-COPY'");
        shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('W1','WIN-UBIC-COPY','" + carpeta + "')");
        Due();
        Run();
        EXPECT_EQ(Mark(), "POR_HACER");
        EXPECT_EQ(Rows(), 0);
        EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='ULT_BACKUP'"), "0");
        EXPECT_EQ(shell.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%SERV_30'"),
                  "1");
        shell.Exec("DELETE FROM ERRORES");
    }
    EXPECT_FALSE(fs::exists(shell.app.Path("missing")));
}

TEST_F(BackupJob, ACopyThatCannotBeRecordedLeavesNoFileBehind) {
    Due();
    // Another connection holds the write lock for the whole run.
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(shell.app.DatabasePath().c_str(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Run();
    EXPECT_TRUE(Files(Backups()).empty());
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Mark(), "POR_HACER");

    // Still due: the next run, the lock gone, makes it.
    Run();
    EXPECT_EQ(Files(Backups()), std::vector<std::string>{kNombre + ".bck"});
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Mark(), "HECHO");
}

TEST_F(BackupJob, WhatAnInterruptedRunLeftIsSettledByTheRows) {
    fs::create_directories(Backups());
    const std::string base = Backups() + "/Tallyro_Backup_y2026-m3-d";
    // A sound database to stand for a whole copy.
    const std::string copia = shell.app.Path("copy.db");
    ExecOnFile(shell.app.DatabasePath(), "VACUUM INTO '" + copia + "'");
    struct Resto {
        const char* fichero;  // after base
        bool conFila;         // a backup row names it
        bool copiaEntera;     // a whole database, else a few bytes
        const char* queda;    // what the folder holds of it afterwards, "" for nothing
    } restos[] = {
        // Recorded, not yet named: it takes its name.
        {"1-h1-m1.bck.part", true, true, "1-h1-m1.bck"},
        // Recorded but cut short: not a backup.
        {"1-h1-m2.bck.part", true, false, ""},
        // Copied, not recorded.
        {"1-h1-m3.bck.part", false, true, ""},
        // The engine's files of a copy being written.
        {"1-h1-m4.bck.part.part", false, false, ""},
        {"1-h1-m4.bck.part.part-journal", false, false, ""},
        // A removal whose row is still in is undone; one whose row is out ends.
        {"1-h1-m5.bck.del", true, true, "1-h1-m5.bck"},
        {"1-h1-m6.bck.del", false, true, ""},
        // Not of this job: a manual backup, names that only look alike.
        {"1-h1-m7.bck", false, true, "1-h1-m7.bck"},
        {"1-h1-m8.bck.partial", false, false, "1-h1-m8.bck.partial"},
        {"1-h1-m9.bck.del.txt", false, false, "1-h1-m9.bck.del.txt"},
    };
    std::vector<std::string> esperados = {"notes.part"};
    std::ofstream(Backups() + "/notes.part") << "the user's";
    int n = 0;
    for (const Resto& r : restos) {
        const std::string ruta = base + r.fichero;
        if (r.copiaEntera)
            fs::copy_file(copia, ruta);
        else
            std::ofstream(ruta) << "cut";
        if (r.conFila) {
            const std::string nombre = fs::path(ruta).filename().string();
            shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_tipo,file_nombre,file_extension,file_id_item,"
                       "file_fecha_creacion) VALUES('R" + std::to_string(n++) + "','',42,'" +
                       nombre.substr(0, nombre.find(".bck")) + "','bck','-1','2026-03-01 01:00:00')");
        }
        if (*r.queda) esperados.push_back("Tallyro_Backup_y2026-m3-d" + std::string(r.queda));
    }
    std::sort(esperados.begin(), esperados.end());
    // Nothing due: the leftovers are settled all the same.
    Run();
    EXPECT_EQ(Files(Backups()), esperados);
    EXPECT_EQ(QueryColumn(base + "1-h1-m1.bck", "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(Rows(), 3);
}

TEST_F(BackupJob, ABackupInAnotherFolderTakesTheAttachmentsAlong) {
    const std::string otra = shell.app.Path("Elsewhere");
    fs::create_directories(otra);
    shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('W1','WIN-UBIC-COPY','" + otra + "')");
    std::ofstream(shell.app.Path("data/Attach/AT1.jpg")) << "picture";
    std::ofstream(shell.app.Path("data/Attach/AT2.pdf")) << "paper";
    std::ofstream(shell.app.Path("secret.jpg")) << "not an attachment";
    shell.Exec("INSERT INTO FICHEROS(_id,id_cuenta,file_tipo,file_nombre,file_extension,file_id_item,"
               "file_fecha_creacion) VALUES('AT1','A1',1,'a','jpg','M1','2026-03-01'),"
               "('AT2','A1',5,'b','pdf','C1','2026-03-01'),('GONE','A1',1,'c','png','M2','2026-03-01'),"
               "('../../secret','A1',1,'d','jpg','M3','2026-03-01')");
    // A copy already beside the backup stays as it is.
    fs::create_directories(otra + "/Attach");
    std::ofstream(otra + "/Attach/AT2.pdf") << "copied before";
    Due();
    Run();
    EXPECT_EQ(Files(otra), std::vector<std::string>{kNombre + ".bck"});
    EXPECT_EQ(Files(otra + "/Attach"), (std::vector<std::string>{"AT1.jpg", "AT2.pdf"}));
    EXPECT_EQ(FileLines(otra + "/Attach/AT1.jpg"), std::vector<std::string>{"picture"});
    EXPECT_EQ(FileLines(otra + "/Attach/AT2.pdf"), std::vector<std::string>{"copied before"});
    EXPECT_FALSE(fs::exists(Backups()));
    EXPECT_EQ(Mark(), "HECHO");
    EXPECT_EQ(Rows(), 1);
}

}  // namespace
