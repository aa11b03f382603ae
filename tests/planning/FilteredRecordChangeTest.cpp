// Saving and deleting a budget or an objective with its filter links as one
// change: whichever statement of it is refused, the file stays as it was,
// and the same change without the refusal goes through whole.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "planning/FilteredRecordStore.h"
#include "tests/planning/PlanningFixture.h"

namespace {

using V = std::vector<std::string>;

// One kind of record filtered by accounts and categories.
struct Kind {
    const char* name;
    const char* table;
    const char* accountLinks;
    const char* categoryLinks;
    const char* categoryColumn;
    const char* rowText;  // what a change of the record writes, as one text
    // Both members are functions because this table is built before a test has set up its window.
    // The store binds MainForm only when it is called, so it has to be called from inside a
    // running test, as the fixture does.
    AlmacenFiltrado (*store)();
    Registro20 (*record)(const std::string& nombre, const std::string& cantidad);
};

// The four calls fill the store by position: save the record, delete its links, write its links,
// delete the record. ObjectiveStore has to keep the same order, as the tests treat both stores
// alike.
AlmacenFiltrado BudgetStore() {
    return {std::bind_front(&MainFormPlanning::GuardarPresupuesto, MainForm),
            std::bind_front(&MainFormPlanning::EliminarFiltrosPresupuesto, MainForm),
            std::bind_front(&MainFormPlanning::GuardarFiltrosPresupuesto, MainForm),
            std::bind_front(&MainFormPlanning::EliminarPresupuesto, MainForm)};
}
// Fields not set here keep the value-initialised state of r{}. The amount is passed as typed text,
// so "250,5" with a comma is a valid input and is expected back from the table as 250.5.
Registro20 Budget(const std::string& nombre, const std::string& cantidad) {
    RegistroPresupuesto r{};
    r[kPresNombre] = nombre;
    r[kPresTipo] = "1";
    r[kPresMaximo] = cantidad;
    r[kPresAvisar] = "0";
    return r;
}
AlmacenFiltrado ObjectiveStore() {
    return {std::bind_front(&MainFormObjectives::GuardarObjetivo, MainForm),
            std::bind_front(&MainFormObjectives::EliminarFiltrosObjetivo, MainForm),
            std::bind_front(&MainFormObjectives::GuardarFiltrosObjetivo, MainForm),
            std::bind_front(&MainFormObjectives::EliminarObjetivo, MainForm)};
}
Registro20 Objective(const std::string& nombre, const std::string& cantidad) {
    RegistroObjetivo r{};
    r[kObjNombre] = nombre;
    r[kObjCantidad] = cantidad;
    r[kObjFechaIni] = "2026-01-01";
    r[kObjFechaFin] = "2026-12-31";
    return r;
}

const Kind kKinds[] = {
    {"budget", "PRESUPUESTOS", "REL_PRES_FILTR_CUENTAS", "REL_PRES_FILTR_CATEGORIAS", "id_filtr_cat_categoria",
     "pres_nombre||'|'||printf('%g',pres_maximo)", BudgetStore, Budget},
    {"objective", "OBJETIVOS", "REL_OBJ_FILTR_CUE", "REL_OBJ_FILTR_CAT", "id_filtr_obj_cat_categoria",
     "obj_nombre||'|'||printf('%g',obj_cant_objetivo)", ObjectiveStore, Objective},
};

// The statement refused, as a trigger's event: %T stands for the record's
// table, %A and %C for its account and category links.
const char* const kSaveSteps[] = {
    "UPDATE ON %T",
    "DELETE ON %A",
    "DELETE ON %C",
    "INSERT ON A_SUBIR WHEN NEW.sub_taula='%A'",
    "INSERT ON A_SUBIR WHEN NEW.sub_taula='%C'",
    "INSERT ON %A",
    "INSERT ON %C",
    "INSERT ON OPCIONS",
};
// Deleting touches the links before the record, so a refusal at "DELETE ON %T" comes when link
// rows are already gone and queued, and those have to come back too.
const char* const kDeleteSteps[] = {
    "DELETE ON %A",
    "DELETE ON %C",
    "INSERT ON A_SUBIR WHEN NEW.sub_taula='%C'",
    "INSERT ON A_SUBIR WHEN NEW.sub_taula='%T'",
    "DELETE ON %T",
    "INSERT ON OPCIONS",
};

using Step = std::tuple<Kind, const char*>;

// A stored record with two account links and two category links, and no
// data-changed mark yet.
class LinkedRecord : public FilterEditorShell, public ::testing::WithParamInterface<Step> {
protected:
    void SetUp() override {
        FilterEditorShell::SetUp();
        Category("PAY", "A", "Salary", 1, false, "icono_dinero");
        Open("A");
        q = MainForm->LiteQuery1;
        // Has to be set before the first call of Fill, which takes the table names from it.
        kind = std::get<0>(GetParam());
        // The empty id makes this a new record. Accounts A and B and categories FOOD and PAY give
        // the four link rows the tests start from.
        ASSERT_TRUE(GuardarConFiltros(*MainForm, q, kind.store(), "", kind.record("car", "100"), "A,B", "FOOD,PAY", "A"));
        id = Scalar(Fill("SELECT _id FROM %T"));
        // The save above left its own mark. Without this deletion a mark written by a refused
        // change could not be told from the one already there.
        shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_INSERCION'");
    }
    // Puts the current kind's table names into a text. For a budget, "DELETE ON %A" becomes
    // "DELETE ON REL_PRES_FILTR_CUENTAS". Each search starts again from the beginning, so a table
    // name that contained its own marker would make the loop endless.
    std::string Fill(std::string texto) const {
        for (const auto& [marca, valor] : {std::pair{"%T", kind.table}, std::pair{"%A", kind.accountLinks},
                                           std::pair{"%C", kind.categoryLinks}})
            for (size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca))
                texto.replace(p, 2, valor);
        return texto;
    }
    // RAISE(ABORT) in SQLite undoes only the statement that fired the trigger and leaves the
    // transaction open. Whatever earlier statements of the change wrote is therefore still there
    // until the tested code rolls it back, which is what the snapshots check.
    void RefuseStep() {
        shell.Exec("CREATE TRIGGER refuse BEFORE " + Fill(std::get<1>(GetParam())) +
                   " BEGIN SELECT RAISE(ABORT,'refused'); END");
    }
    // The order is added here, so a query passed in must not bring its own ORDER BY. After a UNION
    // ALL it sorts the combined result, which lets callers compare lists without caring about
    // insertion order.
    V Rows(const std::string& sql) const { return Column(Fill(sql) + " ORDER BY 1"); }
    // Every row the change may touch.
    V Snapshot() const {
        // The mark comes first, then the record with its id, the link ids and the queue entries.
        // Comparing two snapshots shows a row lost, added or renumbered in any of these tables.
        V todo{Mark()};
        for (const std::string& sql :
             {std::string("SELECT _id||'|'||") + kind.rowText + " FROM %T", std::string("SELECT _id FROM %A"),
              std::string("SELECT _id FROM %C"), std::string("SELECT sub_id_subir||'|'||sub_accion FROM A_SUBIR")}) {
            const V filas = Rows(sql);
            todo.insert(todo.end(), filas.begin(), filas.end());
        }
        return todo;
    }
    V LinkIds() const { return Rows("SELECT _id FROM %A UNION ALL SELECT _id FROM %C"); }

    Kind kind{};
    std::string id;
    TLiteQuery* q = nullptr;
};

// The two classes add nothing. They exist so that saving and deleting can each be instantiated
// with their own list of steps.
class SaveWithLinks : public LinkedRecord {};
class DeleteWithLinks : public LinkedRecord {};

// The step's text has spaces, quotes and percent signs, which a test name may not contain, so its
// index is used. The step varies fastest: budget_0 to budget_7 are the save steps of a budget,
// objective_8 to objective_15 the same steps for an objective.
std::string StepName(const ::testing::TestParamInfo<Step>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(info.index);
}

}  // namespace

TEST_P(SaveWithLinks, ARefusedStepStoresNothingAndTheSameSaveLaterStoresAll) {
    const V antes = Snapshot();
    const V viejos = LinkIds();
    RefuseStep();
    // Going from four links to one account and no category filter makes the save delete old links
    // as well as insert new ones, so every step in the list is reached.
    EXPECT_FALSE(GuardarConFiltros(*MainForm, q, kind.store(), id, kind.record("bike", "250,5"), "B", "", "A"));
    EXPECT_EQ(Snapshot(), antes);
    // A transaction left open would take the second attempt in with the failed one.
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());

    shell.Exec("DROP TRIGGER refuse");
    ASSERT_TRUE(GuardarConFiltros(*MainForm, q, kind.store(), id, kind.record("bike", "250,5"), "B", "", "A"));
    EXPECT_EQ(Rows(std::string("SELECT _id||'|'||") + kind.rowText + " FROM %T"), V{id + "|bike|250.5"});
    EXPECT_EQ(Rows("SELECT id_cuenta FROM %A"), V{"B"});
    // Every category is the one row "-1".
    EXPECT_EQ(Rows(std::string("SELECT ") + kind.categoryColumn + " FROM %C"), V{"-1"});
    // Just the four old link ids are queued for deletion. The record itself was updated in place,
    // so its id must not appear.
    EXPECT_EQ(Rows("SELECT sub_id_subir FROM A_SUBIR WHERE sub_accion='ELIMINAR'"), viejos);
    EXPECT_EQ(Mark(), "POR_HACER");
}

TEST_P(DeleteWithLinks, ARefusedStepDeletesNothingAndTheSameDeletionLaterDeletesAll) {
    const V antes = Snapshot();
    V borrados = LinkIds();
    borrados.push_back(id);
    // Rows returns the queue sorted by SQLite, so the expected ids, links and record together,
    // need the same order.
    std::sort(borrados.begin(), borrados.end());
    RefuseStep();
    EXPECT_FALSE(EliminarConFiltros(*MainForm, q, kind.store(), id, "A"));
    EXPECT_EQ(Snapshot(), antes);
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());

    shell.Exec("DROP TRIGGER refuse");
    ASSERT_TRUE(EliminarConFiltros(*MainForm, q, kind.store(), id, "A"));
    EXPECT_TRUE(Rows("SELECT _id FROM %T").empty());
    EXPECT_TRUE(LinkIds().empty());
    EXPECT_EQ(Rows("SELECT sub_id_subir FROM A_SUBIR WHERE sub_accion='ELIMINAR'"), borrados);
    EXPECT_EQ(Mark(), "POR_HACER");
}

// Two kinds by eight steps give 16 save tests. The deletion below has six steps and gives 12.
INSTANTIATE_TEST_SUITE_P(Steps, SaveWithLinks, ::testing::Combine(::testing::ValuesIn(kKinds),
                                                                  ::testing::ValuesIn(kSaveSteps)),
                         StepName);
INSTANTIATE_TEST_SUITE_P(Steps, DeleteWithLinks, ::testing::Combine(::testing::ValuesIn(kKinds),
                                                                    ::testing::ValuesIn(kDeleteSteps)),
                         StepName);
