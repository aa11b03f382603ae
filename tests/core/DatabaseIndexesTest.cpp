// The indexes of the database file: made on a new file and on the first
// opening of an older one, one that cannot be made costs only itself; and
// the version row, rewritten only when it does not already hold this version.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/Schema.h"
#include "core/Unitgeneral.h"
#include "platform/os/Files.h"
#include "tests/support/TestDb.h"
#include "tools/sample_data/SampleData.h"

namespace {

std::vector<std::string> IndexNames(const CoreDb& db) {
    return db.Column("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'IDX%' ORDER BY name");
}

std::vector<std::string> ExpectedIndexNames() {
    std::vector<std::string> names;
    for (const auto& i : Indices()) names.push_back(i.nombre);
    std::sort(names.begin(), names.end());
    return names;
}

// The tables of a file written before the indexes existed, with some rows.
void MakeFileWithoutIndexes(const CoreDb& db, const std::string& skipTable = "", const std::string& extra = "") {
    std::string sql;
    for (const auto& t : TablasBase())
        if (t.nombre != skipTable) sql += t.sentencia;
    for (const auto& t : TablasAdicionales()) sql += t.sentencia;
    sql += extra;
    sql += "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_real) VALUES('V1','VERSION_PROGRAMA',66);"
           "INSERT INTO COMPTES(_id,nombre) VALUES('A','Casa');"
           "INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta) VALUES"
           "('M1',5,'C',0,'2026-01-02','A'),('M2',7,'C',1,'2026-01-03 00:00:00','A');";
    db.Exec(sql);
}

// The file change counter of the database header: it moves with every
// transaction that writes.
std::string ChangeCounter(const CoreDb& db) { return platform::ReadFileBytes(db.app.DatabasePath()).substr(24, 4); }

}  // namespace

TEST(DatabaseIndexes, NewAndOlderFilesGetEveryIndex) {
    {
        CoreDb db;
        ASSERT_TRUE(db.Open());
        EXPECT_EQ(IndexNames(db), ExpectedIndexNames());
    }
    CoreDb db;
    MakeFileWithoutIndexes(db);
    ASSERT_TRUE(db.Open());
    EXPECT_EQ(IndexNames(db), ExpectedIndexNames());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM MOVIMENTS"), "2");
    EXPECT_EQ(db.Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST(DatabaseIndexes, AnIndexThatCannotBeMadeIsLoggedAndTheOthersAreMade) {
    CoreDb db;
    // A damaged older file whose FICHEROS lacks the owner column.
    MakeFileWithoutIndexes(db, "FICHEROS",
                           "CREATE TABLE FICHEROS(_id VARCHAR(50) PRIMARY KEY,id_cuenta VARCHAR(50),"
                           "sync_mod INTEGER DEFAULT 0 NOT NULL);");
    ASSERT_TRUE(db.Open());
    auto expected = ExpectedIndexNames();
    expected.erase(std::find(expected.begin(), expected.end(), "IDX_FICHEROS_ITEM"));
    EXPECT_EQ(IndexNames(db), expected);
    EXPECT_EQ(db.Column("SELECT err_tipo FROM ERRORES"), std::vector<std::string>{"1.15:4"});
    EXPECT_NE(db.Scalar("SELECT err_descripcion FROM ERRORES").find("IDX_FICHEROS_ITEM"), std::string::npos);
}

TEST(DatabaseIndexes, AGeneratedSampleFileCarriesThem) {
    CoreDb db;
    OpcionesDatosEjemplo opciones;
    opciones.cuentas = 2;
    opciones.movimientos = 300;
    ASSERT_EQ(GenerarDatosEjemplo(db.app.DatabasePath(), opciones), "");
    EXPECT_EQ(IndexNames(db), ExpectedIndexNames());
    EXPECT_EQ(db.Scalar("PRAGMA integrity_check"), "ok");
}

TEST(DatabaseVersionRow, RewrittenOnlyWhenItDoesNotHoldThisVersion) {
    const struct {
        const char* what;
        const char* rows;  // the version rows before the opening
        bool rewritten;
    } cases[] = {
        {"this version", "('V1','VERSION_PROGRAMA',66)", false},
        {"an older version", "('V1','VERSION_PROGRAMA',65)", true},
        {"a fraction above it", "('V1','VERSION_PROGRAMA',66.5)", true},
        {"this version twice", "('V1','VERSION_PROGRAMA',66),('V2','VERSION_PROGRAMA',66)", true},
        {"no version row", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoreDb db;
        ASSERT_TRUE(db.Open());
        db.Exec("DELETE FROM OPCIONS WHERE op_tipus='VERSION_PROGRAMA'");
        // Another option keeps the file from counting as new.
        db.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L','WIN_LLENGUATGE','ingles')");
        if (*c.rows) db.Exec(std::string("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_real) VALUES") + c.rows);
        const std::string counter = ChangeCounter(db);

        MainFormCore again;
        ASSERT_TRUE(again.AbrirBaseDatos(again.LiteScript1, again.LiteQuery1));
        EXPECT_EQ(db.Column("SELECT op_dato1_real FROM OPCIONS WHERE op_tipus='VERSION_PROGRAMA'"),
                  std::vector<std::string>{"66.0"});
        if (c.rewritten) {
            EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='VERSION_PROGRAMA' AND _id LIKE 'V%'"),
                      "0");
        } else {
            // Nothing at all was written: the opening of an up-to-date file only reads.
            EXPECT_EQ(db.Scalar("SELECT _id FROM OPCIONS WHERE op_tipus='VERSION_PROGRAMA'"), "V1");
            EXPECT_EQ(ChangeCounter(db), counter);
        }
    }
}
