/*
 * Saves, reads and deletes options through the form's query on a test database, then looks at the
 * OPCIONS rows directly with SQL. Opcion builds the record to store and OptionsDb opens the
 * database and counts the rows of a key. Together the cases fix how the account decides which rows
 * a replace or a delete touches, how numbers cross between text and the real columns, and that
 * quotes or SQL inside a value stay data. A refused save answers an empty string, a successful one
 * the new row's id.
 */
#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "tests/support/StatementTrace.h"
#include "tests/support/TestDb.h"

namespace {

// Fills slots 0, 1, 2 and 6 (key, first text, first number, account) and leaves the rest empty.
// Tests that need them set slot 3 for the second text, 4 for the second number and 5 for the date
// and time.
RegistroOpcion Opcion(const std::string& tipo, const std::string& texto, const std::string& numero = "",
                      const std::string& cuenta = "") {
    RegistroOpcion r{};
    r[0] = tipo;
    r[1] = texto;
    r[2] = numero;
    r[6] = cuenta;
    return r;
}

// The constructor uses EXPECT because the ASSERT macros return from the function, which a
// constructor does not allow. After a failed opening the test therefore goes on and its later
// checks fail too.
struct OptionsDb : CoreDb {
    OptionsDb() { EXPECT_TRUE(Open()); }
    std::string Count(const std::string& tipo) const {
        return Scalar("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='" + EscaparComillas(tipo) + "'");
    }
};

}  // namespace

TEST(Options, ReplaceKeepsOneRowWithoutReplaceAddsOne) {
    OptionsDb db;
    auto* q = db.form.LiteQuery1;
    EXPECT_FALSE(db.form.GuardarOpcion(q, Opcion("GAST_INGR_ORDEN", "1"), true).empty());
    EXPECT_FALSE(db.form.GuardarOpcion(q, Opcion("GAST_INGR_ORDEN", "2"), true).empty());
    EXPECT_EQ(db.Count("GAST_INGR_ORDEN"), "1");
    EXPECT_EQ(db.form.LeerOpcion(q, "GAST_INGR_ORDEN", "", "op_dato1_str"), "2");
    // Without replace the earlier row stays, so the key now has the rows "2" and "3".
    db.form.GuardarOpcion(q, Opcion("GAST_INGR_ORDEN", "3"), false);
    EXPECT_EQ(db.Count("GAST_INGR_ORDEN"), "2");
}

TEST(Options, AccountScopeAndTheGlobalReplace) {
    OptionsDb db;
    auto* q = db.form.LiteQuery1;
    // Account "-1" means no account, just like an empty one, and is stored as NULL. The answer is
    // the 36-character id of the new row.
    const std::string id = db.form.GuardarOpcion(q, Opcion("DEUDAS_ORDEN", "g", "", "-1"), true);
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(db.Scalar("SELECT IFNULL(id_cuenta,'<null>') FROM OPCIONS WHERE _id='" + id + "'"), "<null>");
    db.form.GuardarOpcion(q, Opcion("DEUDAS_ORDEN", "a", "", "A1"), false);
    db.form.GuardarOpcion(q, Opcion("DEUDAS_ORDEN", "b", "", "B'2"), false);
    EXPECT_EQ(db.form.LeerOpcion(q, "DEUDAS_ORDEN", "B'2", "op_dato1_str"), "b");
    // Replacing with an account touches only that account's row.
    db.form.GuardarOpcion(q, Opcion("DEUDAS_ORDEN", "a2", "", "A1"), true);
    // Still three: the global row, the one of A1 with its new text, and the one of B'2.
    EXPECT_EQ(db.Count("DEUDAS_ORDEN"), "3");
    EXPECT_EQ(db.form.LeerOpcion(q, "DEUDAS_ORDEN", "A1", "op_dato1_str"), "a2");
    // Replacing a global key removes the rows tied to accounts too.
    db.form.GuardarOpcion(q, Opcion("DEUDAS_ORDEN", "only"), true);
    EXPECT_EQ(db.Count("DEUDAS_ORDEN"), "1");
    for (const char* cuenta : {"", "-1"}) EXPECT_EQ(db.form.LeerOpcion(q, "DEUDAS_ORDEN", cuenta, "op_dato1_str"), "only");
}

TEST(Options, ValuesAndKeysWithApostrophesComeBackUnchanged) {
    OptionsDb db;
    auto* q = db.form.LiteQuery1;
    RegistroOpcion r = Opcion("KEY'S", "it's \"quoted\"; DROP TABLE COMPTES; --", "", "acc'1");
    r[3] = "second'";
    r[5] = "2026-03-07 09:05:03";
    ASSERT_FALSE(db.form.GuardarOpcion(q, r, true).empty());
    EXPECT_EQ(db.form.LeerOpcion(q, "KEY'S", "acc'1", "op_dato1_str"), "it's \"quoted\"; DROP TABLE COMPTES; --");
    EXPECT_EQ(db.form.LeerOpcion(q, "KEY'S", "acc'1", "op_dato2_str"), "second'");
    EXPECT_EQ(db.form.LeerOpcion(q, "KEY'S", "acc'1", "op_fecha_hora"), "2026-03-07 09:05:03");
    // The DROP TABLE in the text was stored and not run, so the table is still there.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='COMPTES'"), "1");
}

TEST(Options, NumberSlots) {
    OptionsDb db;
    auto* q = db.form.LiteQuery1;
    // The decimal comma is turned into a point before storing, so "12,5" becomes the real 12.5.
    // The empty text becomes NULL, which is why the query asks for its typeof: joining a NULL with
    // || would make the whole result NULL.
    RegistroOpcion r = Opcion("WINDOWS_TEMA", "", "12,5");
    r[4] = "-3";
    ASSERT_FALSE(db.form.GuardarOpcion(q, r, true).empty());
    EXPECT_EQ(db.Scalar("SELECT op_dato1_real || '|' || op_dato2_real || '|' || typeof(op_dato1_str) FROM OPCIONS "
                        "WHERE op_tipus='WINDOWS_TEMA'"),
              "12.5|-3.0|null");
    // Read back as text: the general form under the locale.
    EXPECT_EQ(db.form.LeerOpcion(q, "WINDOWS_TEMA", "", "op_dato1_real"), "12.5");
    // Only the locale changes here, not the row. The same 12.5 now reads with a comma, and -3.0
    // shows no decimals under either.
    db.app.UseLocale(platform::LocaleEsES());
    EXPECT_EQ(db.form.LeerOpcion(q, "WINDOWS_TEMA", "", "op_dato1_real"), "12,5");
    EXPECT_EQ(db.form.LeerOpcion(q, "WINDOWS_TEMA", "", "op_dato2_real"), "-3");
}

TEST(Options, ANumberSlotThatIsNoNumberWritesNoRowAndAnswersEmpty) {
    OptionsDb db;
    auto* q = db.form.LiteQuery1;
    // A single comma is a valid decimal, as "12,5" shows above, so "1,2,3" fails for its second
    // one. The exponent form is refused although SQLite itself would take it.
    for (const char* bad : {"abc", "1);DELETE FROM OPCIONS;--", "1,2,3", "1e5"}) {
        SCOPED_TRACE(bad);
        // Replacing resets the key to one row on each round, so the count below is 1 only if the
        // bad save added nothing and deleted nothing.
        db.form.GuardarOpcion(q, Opcion("ULT_SYNC", "keep"), true);
        EXPECT_EQ(db.form.GuardarOpcion(q, Opcion("ULT_SYNC", "new", bad), false), "");
        EXPECT_EQ(db.Count("ULT_SYNC"), "1");
    }
    // One logged error for each of the four bad values.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo='??:UG_01'"), "4");
    // The version row comes with the opened database. It would be gone if the DELETE hidden in the
    // second value had run.
    EXPECT_EQ(db.Count("VERSION_PROGRAMA"), "1");
}

TEST(Options, ReadingAndDeleting) {
    OptionsDb db;
    auto* q = db.form.LiteQuery1;
    EXPECT_EQ(db.form.LeerOpcion(q, "NADA", "", "op_dato1_str"), "");
    // A column name never comes from outside the program's own list.
    EXPECT_EQ(db.form.LeerOpcion(q, "VERSION_PROGRAMA", "", "op_dato1_real FROM OPCIONS; --"), "");
    EXPECT_EQ(db.form.LeerOpcion(q, "VERSION_PROGRAMA", "", "op_dato1_real"), "66");
    db.form.GuardarOpcion(q, Opcion("ULT_BACKUP", "x", "", "A1"), false);
    db.form.GuardarOpcion(q, Opcion("ULT_BACKUP", "y", "", "A2"), false);
    db.form.GuardarOpcion(q, Opcion("ULT_BACKUP", "z", "", "-1"), false);
    // Removes the A1 row only, leaving A2 and the global one. The empty account in the next call
    // removes every row of the key.
    db.form.EliminarTipoOpcion(q, "ULT_BACKUP", "A1");
    EXPECT_EQ(db.Count("ULT_BACKUP"), "2");
    db.form.EliminarTipoOpcion(q, "ULT_BACKUP", "");
    EXPECT_EQ(db.Count("ULT_BACKUP"), "0");
}

TEST(Options, ValuesAreBoundSoADigestNeverReachesAStatement) {
    OptionsDb db;
    auto* q = db.form.LiteQuery1;
    const std::string digest = "5f4dcc3b5aa765d61d8327deb882cf99";
    // Starts after the database is open, so it records the statements of the two saves and the
    // reads that follow.
    StatementTrace trace(db.form.LiteConnection1);
    ASSERT_FALSE(db.form.GuardarOpcion(q, Opcion("MASTER_PASSWORD", digest), true).empty());
    ASSERT_FALSE(db.form.GuardarOpcion(q, Opcion("MASTER_PASSWORD", digest, "", "C'1"), true).empty());
    // The second save replaces within account C'1 only, so the global row survives. SQLite sorts
    // NULL first, which puts the global row ahead.
    EXPECT_EQ(db.Column("SELECT op_dato1_str||'|'||IFNULL(id_cuenta,'') FROM OPCIONS WHERE op_tipus='MASTER_PASSWORD' "
                        "ORDER BY id_cuenta"),
              (std::vector<std::string>{digest + "|", digest + "|C'1"}));
    // Without this check a trace that recorded nothing would let the loop below pass.
    EXPECT_FALSE(trace.statements.empty());
    for (const auto& s : trace.statements) EXPECT_EQ(s.find(digest), std::string::npos) << s;
}
