/*
 * These tests save accounts through GuardarCuenta and then read the COMPTES row back as one text.
 * The second argument picks the operation: an empty id inserts and answers the new id, any other
 * id updates that row and answers the same id, and a failed insert answers an empty text. Each
 * test opens its own database, so rows carry over only between the steps of one test. The later
 * tests also check that password digests stay out of the error records and the traced statements.
 */
#include <gtest/gtest.h>

#include "accounts/MainFormAccounts.h"
#include "core/Unitgeneral.h"
#include "tests/support/StatementTrace.h"
#include "tests/support/TestDb.h"

namespace {

struct AccountsDb : TestDb<MainFormAccounts> {
    AccountsDb() { EXPECT_TRUE(Open()); }
    // Joins thirteen columns with bars in a fixed order, ending in sync_mod, so one comparison
    // covers the whole row. In SQL a NULL operand makes the whole || result NULL, so a NULL in one
    // column would hide the others.
    std::string Row(const std::string& id) const {
        return Scalar("SELECT nombre||'|'||contrasena||'|'||moneda||'|'||formato_fecha||'|'||"
                      "compt_cant_decimales||'|'||compt_tipo_orden||'|'||compt_tipo_compte||'|'||"
                      "compt_user_online||'|'||compt_pass_online||'|'||compt_dia_mes_start||'|'||"
                      "compt_sec_select||'|'||compt_sec_saldo_fin||'|'||sync_mod FROM COMPTES WHERE _id='" +
                          EscaparComillas(id) + "'");
    }
};

// Fills just the slots an insert needs here and leaves the rest empty. Slot 13 is one of those:
// the row then gets 1 in compt_sec_saldo_fin, while the demo record below stores 0 by setting it.
RegistroCuenta NewAccount(const std::string& name) {
    RegistroCuenta r{};
    r[0] = name;
    r[2] = "€";
    r[3] = "dd/MM/yyyy";
    r[4] = "2";
    r[8] = "0";
    r[10] = "1";
    r[12] = "1";
    return r;
}

// Distinctive enough to be searched for in the error table, the log file and the traced
// statements.
const std::string kDigest = "900150983cd24fb0d6963f7d28e17f72";

}  // namespace

TEST(AccountStore, InsertDefaultsAndPresetId) {
    AccountsDb db;
    auto* q = db.form.LiteQuery1;
    RegistroCuenta r = NewAccount("L'Estalvi");
    r[5] = "1";  // an insert is always local, whatever the record says
    r[6] = "user@example.com";
    r[7] = kDigest;
    const std::string id = db.form.GuardarCuenta(q, "", r);
    // With slot 19 empty the store makes the id itself, a text of 36 characters.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(db.Row(id), "L'Estalvi||€|dd/MM/yyyy|2|0|0|||1|1|1|0");

    RegistroCuenta demo = NewAccount("Demo");
    // Slot 19 presets the id, which is then stored and answered in place of a generated one.
    demo[19] = IdCuentaDemostracion;
    demo[13] = "0";
    EXPECT_EQ(db.form.GuardarCuenta(q, "", demo), IdCuentaDemostracion);
    EXPECT_EQ(db.Row(IdCuentaDemostracion), "Demo||€|dd/MM/yyyy|2|0|0|||1|1|0|0");
}

TEST(AccountStore, UpdateSlotRules) {
    AccountsDb db;
    auto* q = db.form.LiteQuery1;
    RegistroCuenta r = NewAccount("Casa");
    r[1] = kDigest;
    const std::string id = db.form.GuardarCuenta(q, "", r);
    // An insert stores a local account, so the linked state is written straight into the table.
    // sync_mod=1 lets the first case show that an update sets it back to 0.
    ExecOnFile(db.app.DatabasePath(), "UPDATE COMPTES SET compt_user_online='u@x.es',compt_pass_online='" + kDigest +
                                          "',compt_tipo_compte=1,sync_mod=1");
    // Ends with a bar so that each case only has to append the expected sync_mod.
    const std::string linked = "Casa|" + kDigest + "|€|dd/MM/yyyy|2|0|1|u@x.es|" + kDigest + "|1|1|1|";

    struct Case {
        const char* name;
        RegistroCuenta record;
        std::string expected;
    };
    // In an update an empty name, currency or number slot leaves its column alone. The password
    // and online slots need sentinels for that, -1 and -666, because there an empty text means
    // removal.
    RegistroCuenta keepAll{};
    keepAll[1] = "-1";
    keepAll[6] = keepAll[7] = "-666";
    RegistroCuenta removePassword = keepAll;
    removePassword[1] = "";
    RegistroCuenta oneSentinel = keepAll;
    oneSentinel[7] = "0123456789abcdef0123456789abcdef";
    // Slots 6 and 7 stay empty instead of holding -666, so both online columns are cleared, and
    // slot 5 turns the account local.
    RegistroCuenta unlink{};
    unlink[1] = "-1";
    unlink[5] = "0";
    RegistroCuenta rename = keepAll;
    rename[0] = "Casa d'en Pere";
    rename[10] = "15";
    // The cases run in this order on the same row and build on each other. The rename expects no
    // password and no online user because the two cases before it removed them, so moving a case
    // changes the expected texts after it.
    const Case cases[] = {
        {"sentinels keep everything, sync_mod goes to 0", keepAll, linked + "0"},
        {"one -666 keeps both online columns", oneSentinel, linked + "0"},
        {"empty password slot removes it", removePassword, "Casa||€|dd/MM/yyyy|2|0|1|u@x.es|" + kDigest + "|1|1|1|0"},
        {"empty online slots unlink", unlink, "Casa||€|dd/MM/yyyy|2|0|0|||1|1|1|0"},
        {"name with an apostrophe", rename, "Casa d'en Pere||€|dd/MM/yyyy|2|0|0|||15|1|1|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db.form.GuardarCuenta(q, id, c.record), id);
        EXPECT_EQ(db.Row(id), c.expected);
        // Marks the row again, so the next case proves its own reset of sync_mod.
        ExecOnFile(db.app.DatabasePath(), "UPDATE COMPTES SET sync_mod=1");
    }
    // An id that no row has changes nothing and still answers the id.
    EXPECT_EQ(db.form.GuardarCuenta(q, "NOPE", keepAll), "NOPE");
}

TEST(AccountStore, FailedStatementAnswersEmptyAndKeepsSecretsOutOfTheLog) {
    AccountsDb db;
    auto* q = db.form.LiteQuery1;
    RegistroCuenta missingNumber = NewAccount("Sin decimales");
    missingNumber[1] = kDigest;
    // The decimals slot is a number with no default on insert, so leaving it empty makes the save
    // fail.
    missingNumber[4] = "";
    EXPECT_EQ(db.form.GuardarCuenta(q, "", missingNumber), "");
    RegistroCuenta injected = NewAccount("Inyección");
    // A number slot carrying SQL text makes the whole insert fail. The count on sqlite_master
    // further down confirms that the MOVIMENTS table is still there.
    injected[10] = "1,1,1,0); DROP TABLE MOVIMENTS; --";
    EXPECT_EQ(db.form.GuardarCuenta(q, "", injected), "");
    RegistroCuenta duplicate = NewAccount("Dup");
    duplicate[1] = kDigest;
    // The same preset id is saved twice: the first call creates the row, the second collides with
    // it and answers an empty text.
    duplicate[19] = "SAME";
    EXPECT_EQ(db.form.GuardarCuenta(q, "", duplicate), "SAME");
    EXPECT_EQ(db.form.GuardarCuenta(q, "", duplicate), "");

    EXPECT_EQ(QueryColumn(db.app.DatabasePath(), "SELECT COUNT(*) FROM COMPTES"), std::vector<std::string>{"1"});
    EXPECT_EQ(QueryColumn(db.app.DatabasePath(), "SELECT COUNT(*) FROM sqlite_master WHERE name='MOVIMENTS'"),
              std::vector<std::string>{"1"});
    const auto errors = QueryColumn(db.app.DatabasePath(), "SELECT err_tipo||' '||err_descripcion FROM ERRORES");
    // One record for each failed save: the missing number, the SQL text and the repeated id.
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& e : errors) {
        // rfind with start 0 can only match at the beginning, so this checks the prefix.
        EXPECT_EQ(e.rfind("??:UG_01 ", 0), 0u) << e;
        EXPECT_EQ(e.find(kDigest), std::string::npos) << e;
    }
    for (const auto& line : FileLines(RutaLogErrores())) EXPECT_EQ(line.find(kDigest), std::string::npos) << line;
}

TEST(AccountStore, PasswordDigestsAreBoundAndNeverInAStatement) {
    AccountsDb db;
    auto* q = db.form.LiteQuery1;
    const std::string online = "0cc175b9c0f1b6a831c399e269772661";
    // Attached before the first save, so that both the insert and the update are recorded.
    StatementTrace trace(db.form.LiteConnection1);
    RegistroCuenta r = NewAccount("Casa");
    r[1] = kDigest;
    const std::string id = db.form.GuardarCuenta(q, "", r);
    ASSERT_FALSE(id.empty());
    RegistroCuenta cambio{};
    cambio[1] = kDigest;
    cambio[6] = "ana@example.com";
    cambio[7] = online;
    ASSERT_EQ(db.form.GuardarCuenta(q, id, cambio), id);

    EXPECT_EQ(db.Scalar("SELECT contrasena||'|'||compt_user_online||'|'||compt_pass_online FROM COMPTES"),
              kDigest + "|ana@example.com|" + online);
    // Without this a trace that recorded nothing would let the two checks below pass.
    EXPECT_GE(trace.statements.size(), 2u);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(trace.Containing(kDigest).empty()) << trace.Containing(kDigest).front();
    EXPECT_TRUE(trace.Containing(online).empty()) << trace.Containing(online).front();
}
