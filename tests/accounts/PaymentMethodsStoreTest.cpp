/*
 * Checks how `GuardarFormaPago` stores payment methods in a database holding two accounts, X and
 * Y. The fixture adds four rows to the inherited database, and its two helpers read the default
 * marks and whole rows back as text. Saving takes an id, empty for a new row, an account and a
 * record of slots, and answers the id stored or an empty string when the row is refused. The
 * parameterised test varies the default slot, while the others cover empty slots, full updates and
 * refusals.
 */
#include <gtest/gtest.h>

#include "tests/accounts/CategoriesDb.h"

namespace {

// X starts with one default, X1, while Y has two. A save for X that also cleared defaults
// elsewhere would show at once in Y, and the rows start with `sync_mod` 1 so that a rewrite is
// visible.
struct PaymentDb : CategoriesDb {
    PaymentDb() {
        Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto,sync_mod) VALUES"
             "('X1','X','Cash',1,1),('X2','X','Card',0,1),('Y1','Y','Cash',1,1),('Y2','Y','Card',1,1)");
    }
    // Joins the ids in id order, each followed by a semicolon, for example "Y1;Y2;". An account
    // without a default gives an empty string.
    std::string Defaults(const std::string& cuenta) const {
        std::string out;
        for (const auto& id : Column("SELECT _id FROM FORMA_DE_PAGO WHERE fp_defecto=1 AND id_cuenta='" + cuenta +
                                     "' ORDER BY _id"))
            out += id + ";";
        return out;
    }
    std::string Row(const std::string& id) const {
        // The icon needs `IFNULL` because joining NULL with `||` would turn the whole row into
        // NULL.
        return Scalar("SELECT id_cuenta||'|'||fp_nombre||'|'||fp_defecto||'|'||IFNULL(fp_icono,'<null>')||'|'||"
                      "fp_baja||'|'||sync_mod FROM FORMA_DE_PAGO WHERE _id='" + EscaparComillas(id) + "'");
    }
};

struct DefaultCase {
    const char* what;
    const char* id;       // row updated, "" for a new one
    const char* defecto;  // slot 3
    const char* defaultsX;  // X's defaults afterwards, "NEW" standing for the new id
};

class PaymentDefault : public ::testing::TestWithParam<DefaultCase> {};

}  // namespace

TEST_P(PaymentDefault, OneDefaultPerAccountOtherAccountsUntouched) {
    const DefaultCase c = GetParam();
    PaymentDb db;
    const std::string id = db.form.GuardarFormaPago(db.q, c.id, "X", FormaPago("Bank", c.defecto));
    ASSERT_FALSE(id.empty());
    std::string expected = c.defaultsX;
    // A new row's id is known only after saving, so the placeholder is replaced here.
    if (const auto at = expected.find("NEW"); at != std::string::npos) expected.replace(at, 3, id);
    EXPECT_EQ(db.Defaults("X"), expected);
    EXPECT_EQ(db.Defaults("Y"), "Y1;Y2;");
    EXPECT_EQ(db.Scalar("SELECT sync_mod FROM FORMA_DE_PAGO WHERE _id='Y1'"), "1");
}

// Making X2 the default takes the mark from X1. Dropping X1 with "0" leaves the account with no
// default, as no other row is promoted.
INSTANTIATE_TEST_SUITE_P(
    Slot3, PaymentDefault,
    ::testing::Values(DefaultCase{"new default", "", "1", "NEW;"}, DefaultCase{"new plain", "", "", "X1;"},
                      DefaultCase{"new zero", "", "0", "X1;"}, DefaultCase{"update to default", "X2", "1", "X2;"},
                      DefaultCase{"default stays default", "X1", "1", "X1;"},
                      DefaultCase{"default dropped", "X1", "0", ""}));

TEST(PaymentMethodStore, EmptySlotsAreStoredAsZeroAndUpdateWritesEveryColumn) {
    PaymentDb db;
    // The braces leave the slots empty. As the rows below show, slot 0 is the name, slot 1 the
    // icon and slot 2 goes to `fp_baja`.
    RegistroFormaPago r{};
    r[0] = "O'Brien's card";
    const std::string id = db.form.GuardarFormaPago(db.q, "", "X", r);
    EXPECT_EQ(db.Row(id), "X|O'Brien's card|0|0|0|0");
    r[1] = "icono_banco";
    r[2] = "1";
    // X2 belonged to X and is saved for Y, so the update moves it to the other account as well.
    EXPECT_EQ(db.form.GuardarFormaPago(db.q, "X2", "Y", r), "X2");
    EXPECT_EQ(db.Row("X2"), "Y|O'Brien's card|0|icono_banco|1|0");
    // The quote is escaped without changing the caller's record, which can be saved again as it
    // is.
    EXPECT_EQ(r[0], "O'Brien's card");
}

TEST(PaymentMethodStore, ARefusedRowAnswersEmptyAndKeepsTheAccountDefault) {
    PaymentDb db;
    // The id X2 is taken: the insert fails and X1 stays the default.
    EXPECT_EQ(db.form.GuardarFormaPago(db.q, "", "X", FormaPago("Dup", "1", "X2")), "");
    // The refused row asked to be the default, so X1 would have lost its mark if clearing it had
    // outlived the failed insert.
    EXPECT_EQ(db.Defaults("X"), "X1;");
    EXPECT_EQ(db.Row("X2"), "X|Card|0|<null>|0|1");
    // A number that is not a plain decimal is refused before anything runs.
    RegistroFormaPago r = FormaPago("Bad", "1");
    r[2] = "0) --";
    EXPECT_EQ(db.form.GuardarFormaPago(db.q, "", "X", r), "");
    EXPECT_EQ(db.form.GuardarFormaPago(db.q, "X2", "X", r), "");
    EXPECT_EQ(db.Defaults("X"), "X1;");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FORMA_DE_PAGO"), "4");
}
