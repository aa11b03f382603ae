/*
 * Opens database files in many states and checks what the opening makes, changes, logs or refuses:
 * new, missing, unreadable, older, incomplete and unwritable ones. Each test prepares the file in
 * the folder of a CoreDb, opens it, then reads back the tables, the version row and the logged
 * errors. Older files are not stored samples: they are built from the current creation statements,
 * leaving out what their version lacked. Where a file must be opened afresh after a first opening,
 * another MainFormCore is pointed at the same folder.
 */
#include <filesystem>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "core/Schema.h"
#include "core/Unitgeneral.h"
#include "platform/os/Files.h"
#include "tests/support/TestDb.h"
#include "tests/support/Unprivileged.h"

namespace {

// The creation statement of a table without the given columns.
std::string WithoutColumns(const std::string& statement, const std::set<std::string>& dropped) {
    // The text between the first "(" and the last ");" is cut at its commas, and the pieces that
    // stay are joined again. "CREATE TABLE T(a INTEGER,b TEXT);" without b gives "CREATE TABLE T(a
    // INTEGER);".
    const auto open = statement.find('(');
    const std::string head = statement.substr(0, open + 1);
    std::string body = statement.substr(open + 1, statement.rfind(");") - open - 1);
    std::string out;
    size_t start = 0;
    while (start <= body.size()) {
        size_t comma = body.find(',', start);
        if (comma == std::string::npos) comma = body.size();
        const std::string column = body.substr(start, comma - start);
        // A column's name is whatever precedes the first space of its piece, so a blank or line
        // break after a comma would keep the name from matching and the column would stay.
        if (!dropped.count(column.substr(0, column.find(' ')))) out += (out.empty() ? "" : ",") + column;
        start = comma + 1;
    }
    return head + out + ");";
}

// A database as an older program version left it: the tables and columns it
// had, a group category, an account, and its version row (none for 0).
void MakeOldDatabase(const std::string& path, int version, bool objectiveTables) {
    // Each limit is the first version whose files have the column. Version 21 lacks all six, 50
    // lacks cat_tipo_datos and the three fuel columns, and 58 only the fuel ones.
    std::set<std::string> dropped;
    if (version < 22) dropped.insert("cat_nivell_grup");
    if (version < 34) dropped.insert("compt_sec_saldo_fin");
    if (version < 56) dropped.insert("cat_tipo_datos");
    if (version < 59) dropped.insert({"mov_gasofa_volum", "mov_gasofa_mileage", "mov_gasofa_coste_litro"});
    const std::set<std::string> listTables = {"LISTA_COMPRAS", "LISTA_VALORES", "CAMPOS_AUXILIARES"};
    const std::set<std::string> objectives = {"OBJETIVOS", "REL_OBJ_FILTR_CAT", "REL_OBJ_FILTR_CUE"};
    std::string sql;
    for (const auto& t : TablasBase()) {
        if (version < 20 && listTables.count(t.nombre)) continue;
        if (!objectiveTables && objectives.count(t.nombre)) continue;
        sql += WithoutColumns(t.sentencia, dropped) + "\n";
    }
    sql += "INSERT INTO COMPTES(_id,nombre) VALUES('A1','Casa');";
    sql += "INSERT INTO COMPTES(_id,nombre) VALUES('A2','Viajes');";
    sql += "INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta,cat_tipo) VALUES('G1','Hogar','A1',1);";
    // The 3 and the 0 are marks: they differ from what the migrations write (level 0, final
    // balance 1), so a later reading shows whether a migration touched the row. They are set only
    // where the column exists, since the statement would fail otherwise.
    if (version >= 22) sql += "UPDATE CATEGORIES SET cat_nivell_grup=3;";
    if (version >= 34) sql += "UPDATE COMPTES SET compt_sec_saldo_fin=0 WHERE _id='A2';";
    sql += "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('O1','WIN_LLENGUATGE','espanol');";
    // Without this row the opening cannot tell the file's age, but the language row above still
    // keeps OPCIONS from being empty, which would make the file count as new.
    if (version > 0)
        sql += "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_real) VALUES('V1','VERSION_PROGRAMA'," +
               std::to_string(version) + ");";
    ExecOnFile(path, sql);
}

bool HasColumn(const CoreDb& db, const std::string& table, const std::string& column) {
    return db.Scalar("SELECT COUNT(*) FROM pragma_table_info('" + table + "') WHERE name='" + column + "'") == "1";
}

bool HasTable(const CoreDb& db, const std::string& table) {
    return db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='" + table + "'") == "1";
}

void ExpectVersion66(const CoreDb& db) {
    // Comparing the whole column also proves that there is a single version row: a leftover old
    // one would add a second element.
    EXPECT_EQ(db.Column("SELECT op_dato1_real FROM OPCIONS WHERE op_tipus='VERSION_PROGRAMA'"),
              std::vector<std::string>{"66.0"});
}

}  // namespace

TEST(Database, EmptyFileGetsEveryTableAndVersion66) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    // The total catches a table too many, and the loops below name one that is missing. A new
    // table in the schema needs this number changed.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='table'"), "24");
    for (const auto& t : TablasBase()) EXPECT_TRUE(HasTable(db, t.nombre)) << t.nombre;
    for (const char* t : {"SALDOS_INICIALES", "PLANTILLAS", "OPCIONS_A_GUARDAR"}) EXPECT_TRUE(HasTable(db, t)) << t;
    ExpectVersion66(db);
    // Column order is part of the file format.
    EXPECT_EQ(db.Column("SELECT name FROM pragma_table_info('FORMA_DE_PAGO')"),
              (std::vector<std::string>{"_id", "id_cuenta", "fp_nombre", "fp_defecto", "fp_icono", "fp_baja", "sync_mod"}));
    // Opening again on the open connections leaves one version row.
    ASSERT_TRUE(db.Open());
    ExpectVersion66(db);
}

TEST(Database, MissingFileFailsAndCreatesNothing) {
    CoreDb db;
    // SQLite normally creates a file that is not there, so the test checks afterwards that the
    // failed opening left none behind.
    ASSERT_TRUE(platform::DeleteFile(db.app.DatabasePath()));
    EXPECT_FALSE(db.Open());
    EXPECT_FALSE(platform::FileExists(db.app.DatabasePath()));
    const auto lines = FileLines(RutaLogErrores());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(":1.15 3 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("does not exist"), std::string::npos) << lines[0];
}

TEST(Database, FileOfRandomBytesFailsAndIsLeftAsItWas) {
    CoreDb db;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(42);
    std::string bytes(8192, '\0');
    for (auto& b : bytes) b = static_cast<char>(gen());
    platform::WriteFileBytes(db.app.DatabasePath(), bytes);
    EXPECT_FALSE(db.Open());
    EXPECT_EQ(platform::ReadFileBytes(db.app.DatabasePath()), bytes);
    EXPECT_FALSE(platform::FileExists(db.app.DatabasePath() + "-journal"));
}

TEST(Database, ExistingFileWithEmptyOptionsIsTreatedAsNew) {
    CoreDb db;
    MakeOldDatabase(db.app.DatabasePath(), 21, false);
    // This removes the language row along with the version row, unlike version 0 in the migration
    // test, which keeps the language and is not taken for new.
    db.Exec("DELETE FROM OPCIONS");
    ASSERT_TRUE(db.Open());
    ExpectVersion66(db);
    // The creation statements changed no existing table and no column was added.
    EXPECT_FALSE(HasColumn(db, "CATEGORIES", "cat_tipo_datos"));
    // MakeOldDatabase left this table out, so the creation statements do add whole tables even
    // though they leave existing ones alone.
    EXPECT_TRUE(HasTable(db, "OBJETIVOS"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM COMPTES"), "2");
}

TEST(Database, MigrationsFromEveryOlderVersion) {
    struct Case {
        int version;
        bool levelAdded;        // cat_nivell_grup added, groups at level 0
        bool finalBalanceSet;   // compt_sec_saldo_fin (re)set to 1 on every account
        bool objectivesMade;    // objectives tables created by the migrations (else made again and logged)
        bool dataColumnAdded;   // cat_tipo_datos
        bool fuelAdded;         // the three fuel columns
    };
    // The versions sit beside the points where a step stops applying: 21 and 22 for the group
    // level, 50 and 51 for the objective tables, 58 for the fuel columns.
    const Case cases[] = {
        {0, false, false, true, false, false},
        {21, true, true, true, true, true},
        {22, false, true, true, true, true},
        {33, false, true, true, true, true},
        {50, false, false, true, true, true},
        {51, false, false, false, true, true},
        {58, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        CoreDb db;
        // The objective tables are left out of every file, even at 51 and 58, where no migration
        // makes them any more. There the opening makes the three again and logs one row for each.
        MakeOldDatabase(db.app.DatabasePath(), c.version, false);
        ASSERT_TRUE(db.Open());
        ExpectVersion66(db);
        for (const char* t : {"LISTA_COMPRAS", "LISTA_VALORES", "CAMPOS_AUXILIARES", "SALDOS_INICIALES"})
            EXPECT_TRUE(HasTable(db, t)) << t;
        EXPECT_TRUE(HasTable(db, "OBJETIVOS"));
        EXPECT_TRUE(HasTable(db, "REL_OBJ_FILTR_CUE"));
        if (c.version == 0) {
            // Column additions only run for a known older version.
            EXPECT_FALSE(HasColumn(db, "CATEGORIES", "cat_nivell_grup"));
            EXPECT_FALSE(HasColumn(db, "COMPTES", "compt_sec_saldo_fin"));
        } else {
            // At 21 the level column is new and reads 0; from 22 on the 3 already stored must
            // survive. The balance is read from A2, the account that carries the 0 mark.
            EXPECT_EQ(db.Scalar("SELECT cat_nivell_grup FROM CATEGORIES WHERE _id='G1'"), c.levelAdded ? "0" : "3");
            EXPECT_EQ(db.Scalar("SELECT compt_sec_saldo_fin FROM COMPTES WHERE _id='A2'"),
                      c.finalBalanceSet ? "1" : "0");
        }
        // The column is present either because a migration added it or because the file was built
        // with it: 58 adds nothing here yet has it, and 0 has neither.
        EXPECT_EQ(HasColumn(db, "CATEGORIES", "cat_tipo_datos"), c.dataColumnAdded || c.version >= 56);
        for (const char* col : {"mov_gasofa_volum", "mov_gasofa_mileage", "mov_gasofa_coste_litro"})
            EXPECT_EQ(HasColumn(db, "MOVIMENTS", col), c.fuelAdded || c.version >= 59) << col;
        // Only tables that no migration made are logged, one row each.
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), c.objectivesMade ? "0" : "3");
        EXPECT_EQ(db.Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'"), "espanol");
    }
}

TEST(Database, ColumnThatAlreadyExistsIsLoggedAndTheOpeningGoesOn) {
    CoreDb db;
    // The objective tables are included so that no missing table is logged, and the two error rows
    // expected below come from the duplicate columns alone.
    MakeOldDatabase(db.app.DatabasePath(), 55, true);
    // A version 55 file lacks this column and the fuel ones. Adding two by hand makes both
    // migrations meet a column that exists, yet the version must still reach 66.
    db.Exec("ALTER TABLE CATEGORIES ADD COLUMN cat_tipo_datos INTEGER DEFAULT 0");
    db.Exec("ALTER TABLE MOVIMENTS ADD COLUMN mov_gasofa_volum DOUBLE DEFAULT 0");
    ASSERT_TRUE(db.Open());
    ExpectVersion66(db);
    EXPECT_EQ(db.Column("SELECT err_tipo FROM ERRORES"), (std::vector<std::string>{"1.15:4", "1.15:4"}));
    // The fuel script stopped at its first statement.
    EXPECT_FALSE(HasColumn(db, "MOVIMENTS", "mov_gasofa_mileage"));
}

TEST(Database, TablesMissingFromAFileInUseAreMadeAgainAndLogged) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    db.Exec("DROP TABLE COMPTES; DROP TABLE FORMA_DE_PAGO;");

    MainFormCore again;
    again.DirAplicacion = db.app.Dir();
    ASSERT_TRUE(again.AbrirBaseDatos(again.LiteScript1, again.LiteQuery1));
    EXPECT_TRUE(HasTable(db, "COMPTES"));
    EXPECT_TRUE(HasTable(db, "FORMA_DE_PAGO"));
    std::string log;
    for (const auto& line : FileLines(RutaLogErrores())) log += line + "\n";
    EXPECT_NE(log.find("table COMPTES was missing"), std::string::npos) << log;
    EXPECT_NE(log.find("table FORMA_DE_PAGO was missing"), std::string::npos) << log;
    // A whole file logs nothing of the kind.
    MainFormCore third;
    third.DirAplicacion = db.app.Dir();
    // The lines about the two tables made again stay in the log, so the third opening is judged by
    // the count not growing.
    const size_t before = FileLines(RutaLogErrores()).size();
    ASSERT_TRUE(third.AbrirBaseDatos(third.LiteScript1, third.LiteQuery1));
    EXPECT_EQ(FileLines(RutaLogErrores()).size(), before);
}

struct UnwritableCase {
    const char* name;
    bool fileReadOnly;
    bool folderReadOnly;
};

class UnwritableDatabase : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableDatabase, IsAFailedOpeningThatSaysSo) {
    const UnwritableCase c = GetParam();
    CoreDb db;
    ASSERT_TRUE(db.Open());
    db.Exec("INSERT INTO COMPTES(_id,nombre) VALUES('A1','Casa')");
    // Both connections must be closed: when the last one goes, SQLite moves the write-ahead log
    // into the file and deletes it. Otherwise the bytes compared below could miss the inserted
    // row.
    db.form.LiteConnection1->Disconnect();
    db.form.LiteConnectionErrores->Disconnect();
    // A closed file in write-ahead mode leaves no log files behind.
    ASSERT_FALSE(platform::FileExists(db.app.DatabasePath() + "-wal"));
    namespace fs = std::filesystem;
    if (c.fileReadOnly) fs::permissions(db.app.DatabasePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (c.folderReadOnly) {
        // The file itself gets full permissions so that only the folder stands in the way. The
        // folder keeps read and execute, so the file can be reached but nothing can be created
        // beside it.
        fs::permissions(db.app.DatabasePath(), fs::perms::all, fs::perm_options::add);
        fs::permissions(db.app.Path("data"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    const std::string before = platform::ReadFileBytes(db.app.DatabasePath());
    bool opened = true;
    {
        // Permissions do not hold back a privileged user such as root, so the opening runs as an
        // ordinary one. The block ends before the folder's permissions are restored, and again is
        // destroyed before user.
        AsUnprivileged user(db.app.Dir());
        MainFormCore again;
        again.DirAplicacion = db.app.Dir();
        opened = again.AbrirBaseDatos(again.LiteScript1, again.LiteQuery1);
        EXPECT_TRUE(again.BaseNoEscribible);
    }
    // Files in a folder without write permission cannot be deleted, so the owner's access comes
    // back before any check or cleanup.
    fs::permissions(db.app.Path("data"), fs::perms::owner_all);
    EXPECT_FALSE(opened);
    EXPECT_EQ(platform::ReadFileBytes(db.app.DatabasePath()), before);
}

// gtest appends the returned name to the test's own, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UnwritableDatabase,
                         ::testing::Values(UnwritableCase{"ReadOnlyFile", true, false},
                                           UnwritableCase{"ReadOnlyFolder", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Database, AWritableFileIsNotTakenForAnUnwritableOne) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    EXPECT_FALSE(db.form.BaseNoEscribible);
    // Nothing of the check stays in the file.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'tallyro%'"), "0");
}

TEST(Database, TheFileAndItsLogFilesAreTheOwnersAlone) {
    CoreDb db;
    namespace fs = std::filesystem;
    // Group and others may read the file at first, so the test passes only if the opening takes
    // that away.
    fs::permissions(db.app.DatabasePath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                               fs::perms::others_read);
    ASSERT_TRUE(db.Open());
    // The two log files exist only while the database is in use, so they are checked with the
    // connections still open.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string path = db.app.DatabasePath() + suffix;
        ASSERT_TRUE(platform::FileExists(path)) << path;
        EXPECT_EQ(fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << path;
    }
}
