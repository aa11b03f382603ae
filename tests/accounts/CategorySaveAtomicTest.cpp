// Saving from the category editor is one change: the row, its copies in
// every account, the group upkeep and the data-changed mark are written
// together or not at all, and a notice about the saved row is shown only
// once it is saved.
#include <gtest/gtest.h>

#include "core/Language.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "tests/accounts/CategoryPageFixture.h"

namespace {

// Makes the database refuse one write in the middle of a save, then checks that nothing else of
// that save stayed behind.
class CategorySaveAtomic : public CategoryPage {
protected:
    void SetUp() override {
        CategoryPage::SetUp();
        MainForm->ButtonMenuAdminCategoriaGrupos->Click();
        // Same name as G in the account in use, so the copy made for this account finds a group to
        // go under.
        Cat("W-G", kOtra, "Gastos casa", 1, "-W-G", "", 0, "-1", "icono_casa");
        // Budget P1 names group S, so moving a category into S is a change the user gets a notice
        // about.
        shell.Exec("INSERT INTO REL_PRES_FILTR_CATEGORIAS(_id,id_filtr_cat_presupuesto,id_filtr_cat_categoria) "
                   "VALUES('R1','P1','CAT-S')");
    }
    // Every row the save could touch, to compare before and after.
    std::vector<std::string> State() const {
        // Rows are sorted by id and prefixed with their table, so two states compare equal
        // whatever the storage order. ERRORES is left out because a refused save adds a row there.
        std::vector<std::string> filas;
        for (const char* t : {"CATEGORIES", "FORMA_DE_PAGO", "OPCIONS", "A_SUBIR"})
            for (const auto& f : Column(std::string("SELECT * FROM ") + t + " ORDER BY _id"))
                filas.push_back(t + (" " + f));
        return filas;
    }
    // RAISE(ABORT) undoes the statement that failed and leaves the transaction open, so earlier
    // writes go away only if the save rolls them back. The trigger name is fixed: drop it before
    // calling this again.
    void Refuse(const std::string& when) {
        shell.Exec("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT,'refused'); END");
    }
};

}  // namespace

// One case refuses a row in CATEGORIES, the other the mark in OPCIONS. Either refusal must take
// back whatever else the save wrote.
TEST_F(CategorySaveAtomic, ANewCategoryForEveryAccountIsAllOrNothing) {
    const struct {
        const char* caso;
        const char* trigger;
    } cases[] = {
        {"the copy in the last account", "BEFORE INSERT ON CATEGORIES WHEN NEW.id_cuenta='-666qzv'"},
        {"the data-changed mark", "BEFORE INSERT ON OPCIONS WHEN NEW.op_tipus='ULT_INSERCION'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        shell.Exec("DROP TRIGGER IF EXISTS refuse");
        // Emptied so that the count of 'refused' errors below belongs to this case alone.
        shell.Exec("DELETE FROM ERRORES");
        Refuse(c.trigger);
        // Taken before the editor opens, so it also shows that opening and filling it stores
        // nothing.
        const auto antes = State();
        MainForm->ButtonMenuCatAnadir->Click();
        MainForm->CBMenuCatTipo->SetItemIndex(0);
        MainForm->CBMenuCatTipo->OnChange(MainForm->CBMenuCatTipo);
        MainForm->EditMenuCatNombre->SetText("Agua");
        MainForm->IconoCategoriaSel = "icono_casa";
        MainForm->CBMenuCatGrupo->SetItemIndex(MainForm->IdsGruposCategoria->IndexOf(tree::G));
        MainForm->CheckBoxCatAnadirTodasCategorias->SetChecked(true);
        MainForm->ButtonCatInsertar->Click();

        EXPECT_EQ(State(), antes);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE nombre_cat='Agua'"), "0");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_descripcion LIKE 'refused%'"), "1");
        // A failed save must also end its transaction and enable the window again, or the next
        // save could not start cleanly.
        EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());
        EXPECT_TRUE(MainForm->isEnabled());
    }
    // The same save without the trigger goes through, one row for each of the three accounts,
    // which shows that the trigger was what stopped it above.
    shell.Exec("DROP TRIGGER refuse");
    MainForm->ButtonMenuCatAnadir->Click();
    MainForm->EditMenuCatNombre->SetText("Agua");
    MainForm->IconoCategoriaSel = "icono_casa";
    MainForm->CBMenuCatGrupo->SetItemIndex(MainForm->IdsGruposCategoria->IndexOf(tree::G));
    MainForm->CheckBoxCatAnadirTodasCategorias->SetChecked(true);
    MainForm->ButtonCatInsertar->Click();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE nombre_cat='Agua'"), "3");
    EXPECT_EQ(Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "POR_HACER");
}

TEST_F(CategorySaveAtomic, TheBudgetNoticeFollowsOnlyASavedMove) {
    // The refused pass must come first: it leaves A in G, so the second pass is again a move from
    // G into S. The second pass also drops the trigger the first one made.
    for (const bool guardado : {false, true}) {
        SCOPED_TRACE(guardado ? "saved" : "refused");
        dialogs().shown.clear();
        if (!guardado) Refuse("BEFORE INSERT ON OPCIONS WHEN NEW.op_tipus='ULT_INSERCION'");
        else shell.Exec("DROP TRIGGER refuse");
        MainForm->GridMenuCategories->SelectRow(ListRow(tree::A));
        MainForm->ButtonMenuCatEditar->Click();
        MainForm->CBMenuCatGrupo->SetItemIndex(MainForm->IdsGruposCategoria->IndexOf(tree::S));
        MainForm->ButtonCatInsertar->Click();
        EXPECT_EQ(Scalar("SELECT cat_grupo_pertenece FROM CATEGORIES WHERE _id='CAT-A'"),
                  guardado ? tree::S : tree::G);
        // The refused move shows no box at all, neither the notice nor an error.
        EXPECT_EQ(dialogs().shown.size(), guardado ? 1u : 0u);
    }
}
