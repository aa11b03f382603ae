// The budget store: which records are refused, how a row is written and
// updated, the relation rows that repeat the filters, and deletions with
// their queue entries, each written whole or not at all.
#include "tests/planning/BudgetsFixture.h"

namespace {

// Runs the form's budget store against a database holding one open account, then reads the tables
// back with plain SQL and compares whole rows as text joined with bars. Most tests save a budget
// first and pass the id it returns to the filter and deletion calls, because relation rows and
// queue entries are tied to that id. Where a write has to fail halfway, a temporary trigger
// refuses it, and the test checks what is left in the tables.
class Store : public BudgetsShell {
protected:
    void SetUp() override {
        BudgetsShell::SetUp();
        Account("A", "Casa");
        Open("A");
        q = MainForm->LiteQuery1;
    }
    // A record that passes validation as it stands. Slots not set here stay empty, and the decimal
    // comma in the default limit takes every save of it through the conversion to 120.5.
    static RegistroPresupuesto Record(const std::string& nombre = "Food", const std::string& tipo = "1",
                                      const std::string& maximo = "120,50") {
        RegistroPresupuesto r{};
        r[kPresNombre] = nombre;
        r[kPresTipo] = tipo;
        r[kPresMaximo] = maximo;
        r[kPresAvisar] = "1";
        return r;
    }
    // In SQL, joining NULL with || makes the whole result NULL, so the two filter columns are
    // given a visible <null> to tell NULL from empty text. The %g format drops trailing zeros:
    // 120.50 reads as 120.5 and 900 as 900.
    std::string Row(const std::string& id) const {
        return Scalar("SELECT pres_nombre||'|'||pres_tipo||'|'||printf('%g',pres_maximo)||'|'||pres_avisar||'|'||"
                      "pres_avisar_porcentaje||'|'||pres_se_acumula||'|'||COALESCE(pres_text_filtro_cat,'<null>')||'|'||"
                      "COALESCE(pres_text_filtro_cuentas,'<null>')||'|'||pres_fecha_ini_acumula||'|'||id_cuenta||'|'||"
                      "sync_mod FROM PRESUPUESTOS WHERE _id=" + TextoSQL(id));
    }
    std::vector<std::string> CategoryRows(const std::string& id) const {
        return Column("SELECT id_filtr_cat_categoria||'|'||id_cuenta||'|'||sync_mod FROM REL_PRES_FILTR_CATEGORIAS "
                      "WHERE id_filtr_cat_presupuesto=" + TextoSQL(id) + " ORDER BY id_filtr_cat_categoria");
    }
    std::vector<std::string> AccountRows(const std::string& id) const {
        return Column("SELECT id_cuenta||'|'||sync_mod FROM REL_PRES_FILTR_CUENTAS WHERE id_filtr_cu_presupuesto=" +
                      TextoSQL(id) + " ORDER BY id_cuenta");
    }
    std::string Queued(const std::string& tabla) const {
        return Scalar("SELECT COUNT(*) FROM A_SUBIR WHERE sub_taula='" + tabla + "' AND sub_accion='ELIMINAR'");
    }
    // The same query object serves one store call after another within a test, so each call must
    // leave it usable for the next.
    TLiteQuery* q = nullptr;
};

struct ValidCase {
    int slot;
    const char* valor;
    bool valido;
};

class Validation : public Store, public ::testing::WithParamInterface<ValidCase> {};

}  // namespace

TEST_P(Validation, NumbersAndRequiredSlots) {
    const ValidCase c = GetParam();
    RegistroPresupuesto r = Record();
    // Only this slot differs from an accepted record, so the verdict depends on it alone.
    r[static_cast<size_t>(c.slot)] = c.valor;
    EXPECT_EQ(MainForm->ValidarDatosPresupuesto(r), c.valido);
    // The store refuses what the check refuses, and writes nothing then.
    const std::string id = MainForm->GuardarPresupuesto(q, "", r, "A");
    // An empty id is how the store reports a refusal.
    EXPECT_EQ(!id.empty(), c.valido);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRESUPUESTOS"), c.valido ? "1" : "0");
}

// The pairs mark the edges: type 5 passes and 6 does not, and 29 February passes in 2024 but not
// in 2023. A limit may use a comma or a dot, but not both. Text after a number refuses the whole
// value, so 12abc is not cut down to 12.
INSTANTIATE_TEST_SUITE_P(
    Slots, Validation,
    ::testing::Values(ValidCase{kPresNombre, "", false}, ValidCase{kPresTipo, "", false},
                      ValidCase{kPresTipo, "5", true}, ValidCase{kPresTipo, "6", false},
                      ValidCase{kPresTipo, "1 OR 1=1", false}, ValidCase{kPresMaximo, "", false},
                      ValidCase{kPresMaximo, "12,50", true}, ValidCase{kPresMaximo, "12.50", true},
                      ValidCase{kPresMaximo, "0", true}, ValidCase{kPresMaximo, "-5", false},
                      ValidCase{kPresMaximo, "1.234,5", false}, ValidCase{kPresMaximo, "12abc", false},
                      ValidCase{kPresMaximo, "1);DROP TABLE COMPTES;--", false}, ValidCase{kPresMaximo, ",", false},
                      ValidCase{kPresAvisar, "", false}, ValidCase{kPresAvisar, "2", false},
                      ValidCase{kPresAvisarPorcentaje, "", true}, ValidCase{kPresAvisarPorcentaje, "80", true},
                      ValidCase{kPresAvisarPorcentaje, "80,5", false}, ValidCase{kPresAvisarPorcentaje, "-1", false},
                      ValidCase{kPresAvisarPorcentaje, "1234567890", false}, ValidCase{kPresSeAcumula, "x", false},
                      ValidCase{kPresFechaIniAcumula, "2024-02-29", true},
                      ValidCase{kPresFechaIniAcumula, "2023-02-29", false},
                      ValidCase{kPresFechaIniAcumula, "yesterday", false}));

TEST_F(Store, InsertThenUpdateEveryColumnButTheAccount) {
    RegistroPresupuesto r = Record("Tom's food", "4", "120,50");
    r[kPresFiltroCat] = "C'1,C2";
    r[kPresFiltroCuentas] = "A";
    const std::string id = MainForm->GuardarPresupuesto(q, "", r, "A");
    // 36 characters is the length of a GUID written with hyphens: 32 hexadecimal digits and 4
    // hyphens.
    ASSERT_EQ(id.size(), 36u);
    // Empty percentage and carry-over flag take their defaults.
    EXPECT_EQ(Row(id), "Tom's food|4|120.5|1|100|0|C'1,C2|A||A|0");

    // Sets the flag to 1 so that the 0 expected after the update can only come from the store
    // resetting it.
    shell.Exec("UPDATE PRESUPUESTOS SET sync_mod=1");
    RegistroPresupuesto u = Record("Rent", "2", "900");
    u[kPresAvisar] = "0";
    u[kPresAvisarPorcentaje] = "80";
    u[kPresSeAcumula] = "1";
    u[kPresFechaIniAcumula] = "2024-01-10";
    // The account passed here differs from the stored one, and the row below must still show A.
    EXPECT_EQ(MainForm->GuardarPresupuesto(q, id, u, "OTHER"), id);
    // The filters left empty in the second record replace the old lists with empty text, not NULL.
    EXPECT_EQ(Row(id), "Rent|2|900|0|80|1|||2024-01-10|A|0");

    // A budget gone meanwhile is not saved again.
    EXPECT_EQ(MainForm->GuardarPresupuesto(q, "GONE", u, "A"), "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRESUPUESTOS"), "1");
}

TEST_F(Store, RelationRowsFollowTheFilters) {
    const std::string id = MainForm->GuardarPresupuesto(q, "", Record(), "A");
    // Empty items of a list give no row.
    EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CATEGORIAS", id, "C1,,C'2,", "A"), 1);
    // The result tells success, not a number of rows: an empty list gives 1 and writes nothing.
    EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CUENTAS", id, "", "A"), 1);
    EXPECT_EQ(CategoryRows(id), (std::vector<std::string>{"C'2|A|0", "C1|A|0"}));
    EXPECT_TRUE(AccountRows(id).empty());
    // The budget was saved with empty filter text, so this answer can only come from the relation
    // rows.
    EXPECT_TRUE(MainForm->CategoriaEnFiltroPresupuesto(q, id, "C'2"));
    EXPECT_FALSE(MainForm->CategoriaEnFiltroPresupuesto(q, id, "C3"));

    // The old rows go first, so that the -1 row is the only category row when the lookups below
    // run.
    EXPECT_EQ(MainForm->EliminarFiltrosPresupuesto(q, "CATEGORIAS", id, "A"), 1);
    EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CATEGORIAS", id, "-1", "A"), 1);
    EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CUENTAS", id, "A,B", "A"), 1);
    EXPECT_EQ(CategoryRows(id), std::vector<std::string>{"-1|A|0"});
    EXPECT_EQ(AccountRows(id), (std::vector<std::string>{"A|0", "B|0"}));
    // "-1" covers every category.
    EXPECT_TRUE(MainForm->CategoriaEnFiltroPresupuesto(q, id, "C3"));
    EXPECT_TRUE(MainForm->CategoriaEnFiltroPresupuesto(q, id, PrefijoTransferencia + "A"));
    // The rows removed were queued for deletion, one entry each.
    EXPECT_EQ(Queued("REL_PRES_FILTR_CATEGORIAS"), "2");

    // Without a budget id nothing is done.
    EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CUENTAS", "", "X", "A"), 0);
    EXPECT_EQ(MainForm->EliminarFiltrosPresupuesto(q, "CUENTAS", "", "A"), 0);
}

TEST_F(Store, ALongFilterIsWrittenAndRemovedWhole) {
    const std::string id = MainForm->GuardarPresupuesto(q, "", Record(), "A");
    std::string lista;
    // Builds K0,K1 and so on up to K1199, with a comma before every item but the first.
    for (int i = 0; i < 1200; ++i) lista += (i ? "," : "") + std::string("K") + std::to_string(i);
    EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CATEGORIAS", id, lista, "A"), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT id_filtr_cat_categoria) FROM REL_PRES_FILTR_CATEGORIAS"), "1200");
    EXPECT_EQ(MainForm->EliminarFiltrosPresupuesto(q, "CATEGORIAS", id, "A"), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REL_PRES_FILTR_CATEGORIAS"), "0");
    EXPECT_EQ(Queued("REL_PRES_FILTR_CATEGORIAS"), "1200");
    // Each row keeps one entry: queuing again replaces it.
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT sub_id_subir) FROM A_SUBIR"), "1200");
}

TEST_F(Store, ARelationRowThatCannotBeWrittenLeavesNone) {
    const std::string id = MainForm->GuardarPresupuesto(q, "", Record(), "A");
    // The trigger accepts A and refuses B. ABORT undoes only the statement that failed, so a row
    // for A written by an earlier statement would remain unless the store rolled back its
    // transaction.
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON REL_PRES_FILTR_CUENTAS WHEN NEW.id_cuenta='B' "
               "BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_EQ(MainForm->GuardarFiltrosPresupuesto(q, "CUENTAS", id, "A,B", "A"), 0);
    EXPECT_TRUE(AccountRows(id).empty());
    // A transaction left open after the failure would take in whatever the connection writes next.
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());
}

TEST_F(Store, DeletingABudgetQueuesItAndAFailedQueueKeepsIt) {
    const std::string id = MainForm->GuardarPresupuesto(q, "", Record(), "A");
    // With every queue insert refused, the deletion cannot be recorded for upload, so the budget
    // row has to stay.
    shell.Exec("CREATE TRIGGER refuse BEFORE INSERT ON A_SUBIR BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_EQ(MainForm->EliminarPresupuesto(q, id, "A"), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRESUPUESTOS"), "1");
    shell.Exec("DROP TRIGGER refuse");
    // The same id is deleted once the trigger is gone, which shows that the failed attempt left
    // nothing blocking a retry.
    EXPECT_EQ(MainForm->EliminarPresupuesto(q, id, "A"), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PRESUPUESTOS"), "0");
    EXPECT_EQ(Scalar("SELECT sub_id_subir||'|'||id_cuenta FROM A_SUBIR WHERE sub_taula='PRESUPUESTOS'"), id + "|A");
}

TEST_F(Store, TheListIsTheAccountsBudgetsByKindAndName) {
    Budget("Zeta", 1, "10");
    Budget("Alfa", 1, "10", "", "", true);
    Budget("Beta", 0, "10", "", "", true);
    Account("B", "Otra");
    // Kind 0 would put this row among the first results if the list were not limited to account A.
    shell.Exec("INSERT INTO PRESUPUESTOS(_id,pres_nombre,pres_maximo,pres_tipo,id_cuenta) VALUES('X','Other',1,0,'B')");
    auto nombres = [&](bool soloAvisar) {
        // The query has to run before the rows are read, since the reader takes them from the same
        // q.
        MainForm->ConsultarPresupuestos(q, "A", soloAvisar);
        std::vector<std::string> n;
        for (const auto& f : MainForm->LeerFilasPresupuestos(q)) n.push_back(f[kFilaPresNombre]);
        return n;
    };
    // Kind comes before name: Beta is of kind 0 and leads, then Alfa and Zeta, both of kind 1,
    // follow in name order although Zeta was added first.
    EXPECT_EQ(nombres(false), (std::vector<std::string>{"Beta", "Alfa", "Zeta"}));
    // Zeta was created without the warning flag, so it is the one that drops out.
    EXPECT_EQ(nombres(true), (std::vector<std::string>{"Beta", "Alfa"}));
}
