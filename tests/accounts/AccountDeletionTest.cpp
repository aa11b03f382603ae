/*
 * Seeds a database file with two accounts, one to delete and one to keep, runs the form's
 * EliminarDatosCuenta on the first and reads the file back through separate queries. The seeding
 * takes its table list from the schema definitions, so a new account table joins the tests by
 * itself. One test expects a complete sweep that leaves the upload queue as it was. The other
 * removes a table beforehand and expects the sweep to be undone as a whole. Both open the database
 * through the form before they seed it.
 */
#include <gtest/gtest.h>

#include "accounts/MainFormAccounts.h"
#include "core/Schema.h"
#include "core/Unitgeneral.h"
#include "tests/support/TestApp.h"

namespace {

// Every table that has an id_cuenta column, with one row for each of two accounts.
std::vector<std::string> FillAccountTables(const std::string& db) {
    std::vector<std::string> tables;
    std::vector<DefinicionTabla> all = TablasBase();
    for (const auto& t : TablasAdicionales()) all.push_back(t);
    for (const auto& t : all) {
        // COMPTES is keyed by _id and gets its rows after the loop. ERRORES stays empty so the
        // tests can count logged errors from zero.
        if (t.nombre == "COMPTES" || t.nombre == "A_SUBIR" || t.nombre == "ERRORES") continue;
        if (t.sentencia.find("id_cuenta VARCHAR") == std::string::npos) continue;
        tables.push_back(t.nombre);
        // The quote in GONE'1 would end an SQL string early, so it also tests the escaping inside
        // the sweep.
        for (const char* account : {"GONE'1", "KEEP"}) {
            // Fill NOT NULL columns with a placeholder of their type.
            std::string columns = "_id,id_cuenta", values = "'" + t.nombre + EscaparComillas(account) + "','" +
                                                             EscaparComillas(account) + "'";
            // Selects the columns an INSERT cannot omit. The text '1' suits them because SQLite
            // turns it into a number where the column has numeric affinity.
            for (const auto& name : QueryColumn(db, "SELECT name FROM pragma_table_info('" + t.nombre +
                                                        "') WHERE \"notnull\"=1 AND dflt_value IS NULL AND name NOT IN ('_id','id_cuenta')")) {
                columns += "," + name;
                values += ",'1'";
            }
            ExecOnFile(db, "INSERT INTO " + t.nombre + "(" + columns + ") VALUES(" + values + ")");
        }
    }
    ExecOnFile(db, "INSERT INTO COMPTES(_id,nombre) VALUES('GONE''1','Old'),('KEEP','Kept');"
                   "INSERT INTO A_SUBIR(_id,id_cuenta,sub_taula,sub_id_subir,sub_accion) "
                   "VALUES('Q1','GONE''1','MOVIMENTS','M1','ELIMINAR')");
    return tables;
}

}  // namespace

TEST(AccountDeletion, SweepRemovesOnlyTheAccountsRowsAndQueuesNothing) {
    TestApp app;
    MainFormAccounts form;
    ASSERT_TRUE(form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1));
    const auto tables = FillAccountTables(app.DatabasePath());
    ASSERT_GE(tables.size(), 20u);

    form.EliminarDatosCuenta("GONE'1", form.LiteQuery1);

    EXPECT_EQ(QueryColumn(app.DatabasePath(), "SELECT _id FROM COMPTES"), std::vector<std::string>{"KEEP"});
    // Exactly one KEEP row per table: a missing row would mean the sweep took too much, a GONE'1
    // row too little.
    for (const auto& t : tables)
        EXPECT_EQ(QueryColumn(app.DatabasePath(), "SELECT id_cuenta FROM " + t + " WHERE id_cuenta IS NOT NULL"), std::vector<std::string>{"KEEP"}) << t;
    // The queue keeps what it had and gets nothing new.
    EXPECT_EQ(QueryColumn(app.DatabasePath(), "SELECT _id FROM A_SUBIR"), std::vector<std::string>{"Q1"});
    EXPECT_EQ(QueryColumn(app.DatabasePath(), "SELECT COUNT(*) FROM ERRORES"), std::vector<std::string>{"0"});
}

TEST(AccountDeletion, AFailingStatementIsLoggedAndTheAccountStaysWhole) {
    TestApp app;
    MainFormAccounts form;
    ASSERT_TRUE(form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1));
    const auto tables = FillAccountTables(app.DatabasePath());
    // Dropped after the seeding, so the returned list still names CUPONES and the loop below has
    // to skip it.
    ExecOnFile(app.DatabasePath(), "DROP TABLE CUPONES");

    form.EliminarDatosCuenta("GONE'1", form.LiteQuery1);

    EXPECT_EQ(QueryColumn(app.DatabasePath(), "SELECT err_tipo FROM ERRORES"), std::vector<std::string>{"??:UG_01"});
    // The tables swept before and after the failing one keep the account's rows.
    EXPECT_EQ(QueryColumn(app.DatabasePath(), "SELECT _id FROM COMPTES ORDER BY _id"),
              (std::vector<std::string>{"GONE'1", "KEEP"}));
    for (const auto& t : tables) {
        if (t == "CUPONES") continue;
        EXPECT_EQ(QueryColumn(app.DatabasePath(), "SELECT COUNT(*) FROM " + t + " WHERE id_cuenta='GONE''1'"),
                  std::vector<std::string>{"1"}) << t;
    }
    EXPECT_FALSE(form.LiteConnection1->InTransaction());
}
