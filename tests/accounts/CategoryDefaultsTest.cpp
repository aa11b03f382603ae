/*
 * Checks the rows the form creates by itself: the default categories and payment methods, the
 * reserved transfer rows and the replacement for lost payment methods. The names of these rows
 * come from a language file, so the fixture writes one and loads it before a test body runs. Each
 * test then calls a method of the form and reads the tables back as text, often joining columns
 * with bars so that one string covers a whole row.
 */
#include <gtest/gtest.h>

#include "platform/os/Files.h"
#include "tests/accounts/CategoriesDb.h"

namespace {

// An English file with every default key but the home category's.
const char* const kIngles =
    "<resources>\n"
    "  <string name=\"CODIGO_cat_defecto_sueldo\">Salary</string>\n"
    "  <string name=\"CODIGO_cat_defecto_vehiculo\">Car</string>\n"
    "  <string name=\"CODIGO_cat_defecto_alimentacion\">Food</string>\n"
    "  <string name=\"CODIGO_cat_defecto_entretenimiento\">Fun</string>\n"
    "  <string name=\"CODIGO_cat_defecto_compras\">Shopping</string>\n"
    "  <string name=\"CODIGO_cat_defecto_telefono\">Phone</string>\n"
    "  <string name=\"CODIGO_forma_pago_defecto_efectivo\">Cash</string>\n"
    "  <string name=\"CODIGO_forma_pago_defecto_tarjeta\">Card</string>\n"
    "  <string name=\"CODIGO_forma_pago_defecto_dom_banco\">Bank's debit</string>\n"
    "  <string name=\"CATEGORIES_Transferencia\">Transfer</string>\n"
    "  <string name=\"GENERAL_Forma_de_pago\">Payment method</string>\n"
    "</resources>\n";

// The file has to be on disk before CargarIdioma looks for it. The expected name also proves that
// the English file was picked, without which the names in the later checks would not match.
struct LanguageDb : CategoriesDb {
    LanguageDb() {
        platform::WriteFileBytes(app.Path("data/Lang/ingles.xml"), kIngles);
        EXPECT_EQ(form.CargarIdioma(nullptr, app.Dir()), "ingles");
    }
    // The account is put into the SQL text, so its quotes are doubled first; A'1 would otherwise
    // end the literal early. The count comes back as text and is compared with strings such as
    // "8".
    std::string Count(const std::string& table, const std::string& cuenta) const {
        return Scalar("SELECT COUNT(*) FROM " + table + " WHERE id_cuenta='" + EscaparComillas(cuenta) + "'");
    }
};

// The counts are text because they are compared with what Count returns. They include the loose
// category that the test adds beforehand: 8 means seven defaults plus that one, 1 means that no
// default was made.
struct WhatCase {
    const char* que;
    const char* categorias;
    const char* formasPago;
    const char* sueltaPlaced;  // where the account's loose category ends
};

class DefaultSet : public ::testing::TestWithParam<WhatCase> {};

}  // namespace

TEST_P(DefaultSet, WhichPartIsCreated) {
    const WhatCase c = GetParam();
    LanguageDb db;
    // The loose row shows a side effect: creating the categories also places the account's loose
    // ones, so its group goes from -1 to -LOOSE. When the categories are not asked for, it must
    // stay at -1.
    db.AddCat("LOOSE", "A'1", 0, "-1");
    db.form.CrearCategoriasPorDefecto(db.q, "A'1", c.que);
    EXPECT_EQ(db.Count("CATEGORIES", "A'1"), c.categorias) << c.que;
    EXPECT_EQ(db.Count("FORMA_DE_PAGO", "A'1"), c.formasPago) << c.que;
    EXPECT_EQ(db.Place("LOOSE"), c.sueltaPlaced) << c.que;
    // Two counts are joined as text, so "00" means that neither table holds a new row without the
    // +++ prefix. That prefix is what a call without the fourth argument gives.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE _id<>'LOOSE' AND _id NOT LIKE '+++%'") +
                  db.Scalar("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE _id NOT LIKE '+++%'"),
              "00");
}

INSTANTIATE_TEST_SUITE_P(What, DefaultSet,
                         ::testing::Values(WhatCase{"TODO", "8", "3", "-LOOSE|"}, WhatCase{"", "8", "3", "-LOOSE|"},
                                           WhatCase{"CATEGORIAS", "8", "0", "-LOOSE|"},
                                           WhatCase{"FORMAS_DE_PAGO", "1", "3", "-1|"},
                                           WhatCase{"todo", "1", "0", "-1|"}, WhatCase{"Otro", "1", "0", "-1|"}));

TEST(DefaultSet, RowsOfTheWholeSet) {
    LanguageDb db;
    // Both rows start as defaults. OLD shares the account with the new set and must lose its mark;
    // KEEP belongs to ACC2 and must not.
    db.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_defecto) VALUES('OLD','ACC','Old',1),"
            "('KEEP','ACC2','Keep',1)");
    db.form.CrearCategoriasPorDefecto(db.q, "ACC", "TODO");
    EXPECT_EQ(db.Column("SELECT nombre_cat||'|'||icono_cat||'|'||tipo_categoria||'|'||cat_tipo||'|'||cat_tipo_datos||"
                        "'|'||baja||'|'||cat_nivell_grup||'|'||counter_sels||'|'||sync_mod||'|'||length(_id)||'|'||"
                        "(cat_grupo_pertenece='-'||_id)||'|'||(cat_grupo_nombre=nombre_cat) FROM CATEGORIES "
                        "ORDER BY rowid"),
              (std::vector<std::string>{"Salary|icono_dinero|1|0|0|0|0|0|0|39|1|1",
                                        "Car|icono_cotxe_2|0|0|0|0|0|0|0|39|1|1",
                                        "???|icono_casa|0|0|0|0|0|0|0|39|1|1",
                                        "Food|icono_amburguesa|0|0|0|0|0|0|0|39|1|1",
                                        "Fun|icono_show|0|0|0|0|0|0|0|39|1|1",
                                        "Shopping|icono_carrito|0|0|0|0|0|0|0|39|1|1",
                                        "Phone|icono_telefono|0|0|0|0|0|0|0|39|1|1"}));
    EXPECT_EQ(db.Column("SELECT fp_nombre||'|'||fp_icono||'|'||fp_defecto||'|'||fp_baja||'|'||sync_mod FROM "
                        "FORMA_DE_PAGO WHERE _id LIKE '+++%' ORDER BY rowid"),
              (std::vector<std::string>{"Cash|icono_dinero_3|1|0|0", "Card|icono_tarjeta_credito|0|0|0",
                                        "Bank's debit|icono_banco|0|0|0"}));
    // The cash method is the account's only default; other accounts keep theirs.
    EXPECT_EQ(db.Scalar("SELECT fp_defecto FROM FORMA_DE_PAGO WHERE _id='OLD'"), "0");
    EXPECT_EQ(db.Scalar("SELECT fp_defecto FROM FORMA_DE_PAGO WHERE _id='KEEP'"), "1");
    // A second call gives a second set.
    db.form.CrearCategoriasPorDefecto(db.q, "ACC", "TODO");
    // Seven categories from each call make 14: the method does not look for an earlier set. The
    // default mark is still moved, so the second cash method takes it from the first and the count
    // below stays at 1.
    EXPECT_EQ(db.Count("CATEGORIES", "ACC"), "14");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE fp_defecto=1 AND id_cuenta='ACC'"), "1");
}

TEST(DefaultSet, AnEmptyIdModeGivesPlainIds) {
    LanguageDb db;
    // The fourth argument is given as empty here, which drops the +++ prefix and leaves the 36
    // characters of the id.
    db.form.CrearCategoriasPorDefecto(db.q, "ACC", "TODO", "");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE length(_id)=36 AND _id NOT LIKE '+++%'"), "7");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE length(_id)=36 AND _id NOT LIKE '+++%'"), "3");
}

TEST(TransferRows, MadeOnceWithTheReservedIdRemovedFromThePickers) {
    LanguageDb db;
    // The second call has to find the rows by their id, 666777888- followed by the account, and
    // add nothing. The apostrophe in the account ends up inside that id too, so it must survive
    // both the lookup and the insert.
    db.form.AsegurarCategoriaTransferencia(db.q, "A'1");
    db.form.AsegurarCategoriaTransferencia(db.q, "A'1");
    EXPECT_EQ(db.Column("SELECT _id||'|'||nombre_cat||'|'||icono_cat||'|'||cat_tipo||'|'||tipo_categoria||'|'||baja||"
                        "'|'||cat_grupo_pertenece||'|'||cat_grupo_nombre FROM CATEGORIES"),
              std::vector<std::string>{
                  "666777888-A'1|Transfer|icono_transferencia|0|0|1|-666777888-A'1|Transfer"});
    EXPECT_EQ(db.Column("SELECT _id||'|'||id_cuenta||'|'||fp_nombre||'|'||fp_icono||'|'||fp_baja||'|'||fp_defecto "
                        "FROM FORMA_DE_PAGO"),
              std::vector<std::string>{"666777888-A'1|A'1|Transfer|icono_transferencia|1|0"});
    // Nothing may be logged either, so a second insert that fails quietly would not pass as
    // "already there".
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ERRORES"), "0");
}

TEST(TransferRows, ExistingRowsAreLeftAsTheyAre) {
    LanguageDb db;
    // The last argument is the group name, not the category's own: the helper names a row with an
    // n before its id. That is why the name read back below is n666777888-ACC.
    db.AddCat("666777888-ACC", "ACC", 0, "-666777888-ACC", "Mine");
    db.form.AsegurarCategoriaTransferencia(db.q, "ACC");
    EXPECT_EQ(db.Cat("666777888-ACC", "nombre_cat"), "n666777888-ACC");
    EXPECT_EQ(db.Scalar("SELECT fp_nombre FROM FORMA_DE_PAGO WHERE _id='666777888-ACC'"), "Transfer");
    // Only the payment method was missing: the category was not touched.
    EXPECT_EQ(db.Cat("666777888-ACC", "sync_mod"), "1");
}

TEST(PaymentRepair, MissingMethodsShareOneReplacementAndASecondRunFindsNothing) {
    LanguageDb db;
    db.Exec("INSERT INTO FORMA_DE_PAGO(_id,id_cuenta,fp_nombre,fp_baja) VALUES('OK','ACC','Ok',0),"
            "('GONE','ACC','Gone',1),('ELSE','OTHER','Else',0)");
    // M1, M2 and M3 need repair: the id 0, a method of another account and an id that does not
    // exist. M4 and M5 are fine, since a removed method such as GONE still exists in the account.
    // M6 has the id 0 too but lies in OTHER, which this call must leave alone.
    db.AddMov("M1", "ACC", "C", "2026-01-01", "0");
    db.AddMov("M2", "ACC", "C", "2026-01-01", "ELSE");
    db.AddMov("M3", "ACC", "C", "2026-01-01", "MISSING'1");
    db.AddMov("M4", "ACC", "C", "2026-01-01", "OK");
    db.AddMov("M5", "ACC", "C", "2026-01-01", "GONE");
    db.AddMov("M6", "OTHER", "C", "2026-01-01", "0");
    db.form.RepararFormasDePago(db.q, "ACC");
    const auto nuevas = db.Column("SELECT _id||'|'||fp_nombre||'|'||fp_icono||'|'||fp_baja||'|'||fp_defecto||'|'||"
                                  "sync_mod FROM FORMA_DE_PAGO WHERE _id NOT IN ('OK','GONE','ELSE')");
    ASSERT_EQ(nuevas.size(), 1u);
    // The new id is not known beforehand, so its 36 characters are cut from the joined row and
    // used to build the expected texts.
    const std::string nueva = nuevas[0].substr(0, 36);
    EXPECT_EQ(nuevas[0], nueva + "|Payment method|icono_default|0|0|0");
    // The three repaired movements share one new id and get sync_mod 0; the other three keep both
    // their method and their 1.
    EXPECT_EQ(db.Column("SELECT mov_id_forma_pago||'|'||sync_mod FROM MOVIMENTS ORDER BY _id"),
              (std::vector<std::string>{nueva + "|0", nueva + "|0", nueva + "|0", "OK|1", "GONE|1", "0|1"}));
    db.form.RepararFormasDePago(db.q, "ACC");
    // Three methods were inserted and one replacement was made. A fifth row would mean that the
    // second run did not accept the first run's replacement.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FORMA_DE_PAGO"), "4");
    EXPECT_FALSE(db.q->Active());
}

TEST(PaymentRepair, NoReplacementStoredMeansNoMovementMoved) {
    LanguageDb db;
    db.AddMov("M1", "ACC", "C", "2026-01-01", "0");
    // The store cannot write: the movements keep their payment id.
    db.Exec("DROP TABLE FORMA_DE_PAGO");
    // The CHECK refuses rows of ACC, so the replacement cannot be stored. The movements may be
    // changed only after that insert has worked; otherwise M1 would point to a method that does
    // not exist.
    db.Exec("CREATE TABLE FORMA_DE_PAGO(_id VARCHAR(50) PRIMARY KEY, id_cuenta VARCHAR(50), "
            "CHECK (id_cuenta <> 'ACC'))");
    db.form.RepararFormasDePago(db.q, "ACC");
    EXPECT_EQ(db.Scalar("SELECT mov_id_forma_pago FROM MOVIMENTS"), "0");
}
