// Saving and deleting from the category editor through the page's own
// buttons, with scripted answers to its boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Language.h"
#include "platform/os/StringList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/CategoryPageFixture.h"
#include "tests/support/UnreadableColumn.h"

namespace {

// Records whether the main window was enabled when each box was shown.
class BoxesWithWindowState : public ScriptedDialogs {
public:
    // One entry for each box, in the order shown.
    std::vector<bool> enabled;
    platform::BoxAnswer ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon icon,
                                    platform::BoxButtons buttons) override {
        // Noted before the base class answers, while the save that raised the box is still
        // running.
        enabled.push_back(MainForm->isEnabled());
        return ScriptedDialogs::ShowMessage(text, title, icon, buttons);
    }
};

// Opens the category page on top of the shared rows and gives the tests short ways to fill the
// editor and read back what was stored.
class CategorySave : public CategoryPage {
protected:
    using CategoryPage::Cat;
    void SetUp() override {
        CategoryPage::SetUp();
        MainForm->ButtonMenuAdminCategoriaGrupos->Click();
    }
    // A new row of the list's kind, filled as the user does.
    void NewRow(int tipo, const std::string& nombre, const std::string& icono, int grupo = 0) {
        // The button opens the editor, so it comes before the fields. In grupo, 0 is the entry for
        // no group and -1 means that nothing is chosen.
        MainForm->ButtonMenuCatAnadir->Click();
        MainForm->CBMenuCatTipo->SetItemIndex(tipo);
        // The handler is called by hand, so the editor reacts to the kind before the other fields
        // are filled.
        MainForm->CBMenuCatTipo->OnChange(MainForm->CBMenuCatTipo);
        MainForm->EditMenuCatNombre->SetText(nombre);
        MainForm->IconoCategoriaSel = icono;
        MainForm->CBMenuCatGrupo->SetItemIndex(grupo);
    }
    // The id must be in the list. The check on the label makes sure the editor holds the row asked
    // for before a test changes it; when it fails it leaves this helper, not the test.
    void Edit(const std::string& id) {
        MainForm->GridMenuCategories->SelectRow(ListRow(id));
        MainForm->ButtonMenuCatEditar->Click();
        ASSERT_EQ(MainForm->LabelMenuCatIdSel->Caption(), id);
    }
    // Ids in this list stand at the same positions as the entries of the group box, so the result
    // can go straight to SetItemIndex.
    int GroupPos(const std::string& id) const { return MainForm->IdsGruposCategoria->IndexOf(id); }
    // The condition is pasted in as it stands and the count comes back as text, hence comparisons
    // with "3" and not 3.
    std::string Count(const std::string& where) const { return Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE " + where); }
    // Reads one column of a row. The using line above keeps the inserting Cat of the base class in
    // reach, which this overload would otherwise hide. A null column comes back as "<null>", so it
    // is not mistaken for an empty text.
    std::string Cat(const std::string& id, const std::string& col) const {
        return Scalar("SELECT IFNULL(" + col + ",'<null>') FROM CATEGORIES WHERE _id='" + id + "'");
    }
    // New rows get their id during the save, so tests find them by name and account. The name must
    // match exactly, blanks included.
    std::string IdByName(const std::string& nombre, const std::string& cuenta = kCuenta) const {
        return Scalar("SELECT _id FROM CATEGORIES WHERE nombre_cat=" + TextoSQL(nombre) + " AND id_cuenta=" +
                      TextoSQL(cuenta));
    }
};

}  // namespace

TEST_F(CategorySave, IncompleteEditorShowsMissingDataAndStoresNothing) {
    // nombre labels the case in the test output; nombreCaso is what gets typed as the category
    // name.
    struct Caso { const char* nombre; int tipo; const char* icono; const char* nombreCaso; int grupo; };
    // Each case spoils one field and fills the rest properly, so the box can be put down to that
    // field. Position -1 in the group box is refused for categories and groups alike, while
    // position 0, no group, is a valid choice.
    for (const Caso& c : {Caso{"no icon", 0, "-1", "Cine", 0}, Caso{"empty icon", 0, "", "Cine", 0},
                          Caso{"blank name", 0, "icono_casa", "   ", 0}, Caso{"no kind", -1, "icono_casa", "Cine", 0},
                          Caso{"category without group entry", 0, "icono_casa", "Cine", -1},
                          Caso{"group without group entry", 1, "icono_casa", "Cine", -1}}) {
        SCOPED_TRACE(c.nombre);
        dialogs().shown.clear();
        NewRow(c.tipo, c.nombreCaso, c.icono, c.grupo);
        // Counted after the editor is filled and before the save, so the comparison covers the
        // save alone.
        const std::string antes = Count("1=1");
        MainForm->ButtonCatInsertar->Click();
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].text, Traducir("ERROR_Faltan_datos"));
        EXPECT_EQ(Count("1=1"), antes);
        EXPECT_TRUE(MainForm->isEnabled());
        // The editor stays open, so the user can complete what was typed.
        EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesAnadir");
        // Closes the editor so that the next case opens a new one.
        MainForm->ButtonMenuCatAnadirCancelar->Click();
    }
    // The three methods from the fixture: nothing was stored as a payment method either.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM FORMA_DE_PAGO"), "3");
}

// A missing icon is used on purpose: it makes the save show a box, and that box is the moment at
// which the window's state can be looked at.
TEST_F(CategorySave, WindowIsDisabledDuringASaveAndEnabledAfter) {
    BoxesWithWindowState boxes;
    platform::SetDialogs(&boxes);
    NewRow(0, "Cine", "-1");
    MainForm->ButtonCatInsertar->Click();
    // Put back before the assertions, because boxes is local and a failed ASSERT would leave the
    // test with the program still pointing at it.
    platform::SetDialogs(&dialogs());
    ASSERT_EQ(boxes.enabled.size(), 1u);
    EXPECT_FALSE(boxes.enabled[0]);
    EXPECT_TRUE(MainForm->isEnabled());
}

// "  Cine  " is stored as "Cine  ": leading blanks go, trailing ones stay. The lookup by name
// below depends on that.
TEST_F(CategorySave, NewTopCategoryIsItsOwnGroupAndKeepsTrailingBlanks) {
    NewRow(0, "  Cine  ", "icono_musica");
    // Entry 1 is income and is stored as tipo_categoria 1, as in the fixture's category B.
    MainForm->CBMenuCatTipoTransaccion->SetItemIndex(1);
    MainForm->ButtonCatInsertar->Click();
    const std::string id = IdByName("Cine  ");
    // Stops here when no row was stored, since the checks below all build on this id.
    ASSERT_NE(id, "<none>");
    // With no group chosen the row points at itself: its own id with a minus in front, at level 0.
    EXPECT_EQ(Cat(id, "cat_grupo_pertenece"), "-" + id);
    EXPECT_EQ(Cat(id, "tipo_categoria"), "1");
    EXPECT_EQ(Cat(id, "cat_nivell_grup"), "0");
    EXPECT_EQ(Cat(id, "icono_cat"), "icono_musica");
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");
    EXPECT_GT(ListRow(id), 0);
    EXPECT_EQ(Scalar("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "POR_HACER");
    EXPECT_TRUE(Errors().empty());
}

// The level is the group's plus one: S stands at 1, so the new row gets 2. The name is copied from
// the group's row.
TEST_F(CategorySave, NewCategoryInAGroupTakesItsNameAndLevel) {
    NewRow(0, "Gas", "icono_casa");
    MainForm->CBMenuCatGrupo->SetItemIndex(GroupPos(tree::S));
    MainForm->ButtonCatInsertar->Click();
    const std::string id = IdByName("Gas");
    EXPECT_EQ(Cat(id, "cat_grupo_pertenece"), tree::S);
    EXPECT_EQ(Cat(id, "cat_grupo_nombre"), "Servicios");
    EXPECT_EQ(Cat(id, "cat_nivell_grup"), "2");
    // Inside its group's block, after K, which was read after it.
    EXPECT_EQ(ListRow(tree::K), ListRow(tree::S) + 1);
    EXPECT_EQ(ListRow(id), ListRow(tree::K) + 1);
}

// A group without a parent differs from a category without one: it stores plain "-1", not its own
// id with a minus. Its tipo_categoria is -1 as well, since a group is neither expense nor income.
TEST_F(CategorySave, NewGroupWithoutParentStaysLooseAtTheTop) {
    NewRow(1, "Ocio", "icono_musica");
    MainForm->ButtonCatInsertar->Click();
    const std::string id = IdByName("Ocio");
    EXPECT_EQ(Cat(id, "cat_tipo"), "1");
    EXPECT_EQ(Cat(id, "tipo_categoria"), "-1");
    EXPECT_EQ(Cat(id, "cat_grupo_pertenece"), "-1");
    EXPECT_GT(ListRow(id), 0);
}

// A starts in G with sync_mod 1. Taking entry 0 leaves it with "-CAT-A" as its group, and the save
// sets sync_mod back to 0.
TEST_F(CategorySave, EditedCategoryTakenOutOfItsGroupPointsAtItself) {
    Edit(tree::A);
    MainForm->CBMenuCatGrupo->SetItemIndex(0);
    MainForm->ButtonCatInsertar->Click();
    EXPECT_EQ(Cat(tree::A, "cat_grupo_pertenece"), std::string("-") + tree::A);
    EXPECT_EQ(Cat(tree::A, "sync_mod"), "0");
}

// Members keep a copy of their group's name, so a rename has to reach them: K, in S, gets the new
// name, while A, in G, keeps its own group's. The quote in the new name checks that it is stored
// as typed in both places.
TEST_F(CategorySave, RenamingAGroupRenamesItInItsMembers) {
    Edit(tree::S);
    MainForm->EditMenuCatNombre->SetText("Luz y agua's");
    MainForm->ButtonCatInsertar->Click();
    EXPECT_EQ(Cat(tree::S, "nombre_cat"), "Luz y agua's");
    EXPECT_EQ(Cat(tree::K, "cat_grupo_nombre"), "Luz y agua's");
    EXPECT_EQ(Cat(tree::A, "cat_grupo_nombre"), "Gastos casa");
}

TEST_F(CategorySave, NewCategoryForEveryAccountGoesUnderTheGroupOfTheSameName) {
    // The copy for this account is matched by the group's name, since ids differ between accounts:
    // under CAT-G here, under W-G there.
    Cat("W-G", kOtra, "Gastos casa", 1, "-W-G", "", 0, "-1", "icono_casa");
    NewRow(0, "Agua", "icono_casa");
    MainForm->CBMenuCatGrupo->SetItemIndex(GroupPos(tree::G));
    MainForm->CheckBoxCatAnadirTodasCategorias->SetChecked(true);
    MainForm->ButtonCatInsertar->Click();
    EXPECT_EQ(Count("nombre_cat='Agua'"), "3");
    EXPECT_EQ(Cat(IdByName("Agua"), "cat_grupo_pertenece"), tree::G);
    EXPECT_EQ(Cat(IdByName("Agua", kOtra), "cat_grupo_pertenece"), "W-G");
    // The demonstration account has no such group: the row is its own group,
    // at the level computed in the account in use.
    const std::string demo = IdByName("Agua", IdCuentaDemostracion);
    EXPECT_EQ(Cat(demo, "cat_grupo_pertenece"), "-" + demo);
    // G is at level 0, so the level computed is 1, and the copy keeps it even though it has no
    // parent here.
    EXPECT_EQ(Cat(demo, "cat_nivell_grup"), "1");
    EXPECT_TRUE(dialogs().shown.empty());
}

// P1 names S alone, so a move brings the notice when S is the group entered or the group left.
TEST_F(CategorySave, BudgetNoticeWhenMovingIntoOrOutOfAFilteredGroup) {
    shell.Exec("INSERT INTO REL_PRES_FILTR_CATEGORIAS(_id,id_filtr_cat_presupuesto,id_filtr_cat_categoria) "
               "VALUES('R1','P1','CAT-S')");
    struct Caso { const char* id; const char* grupo; bool aviso; };
    // The order matters: each case starts from where the one before left the row. A goes from G
    // into S and then back out, B does the same, and D goes from the top into G.
    for (const Caso& c : {Caso{tree::A, tree::S, true},    // into S
                          Caso{tree::A, tree::G, true},    // out of S
                          Caso{tree::B, tree::S, true}, Caso{tree::B, tree::G, true},
                          Caso{tree::D, tree::G, false}}) {  // between groups no budget names
        SCOPED_TRACE(std::string(c.id) + " to " + c.grupo);
        dialogs().shown.clear();
        Edit(c.id);
        MainForm->CBMenuCatGrupo->SetItemIndex(GroupPos(c.grupo));
        MainForm->ButtonCatInsertar->Click();
        EXPECT_EQ(Cat(c.id, "cat_grupo_pertenece"), c.grupo);
        // An ASSERT, because the next line reads the first box.
        ASSERT_EQ(dialogs().shown.size(), c.aviso ? 1u : 0u);
        if (c.aviso) { EXPECT_EQ(dialogs().shown[0].text, Traducir("CATEGORIES_Ins_desea_en_presupuesto")); }
    }
}

// FP-1 is the default at the start. Saving a new default must clear it there and set that row's
// sync_mod to 0, as its content changed too.
TEST_F(CategorySave, DefaultPaymentMethodLeavesNoOtherDefault) {
    MainForm->RadioMenuCategoriasFormasDePago->click();
    MainForm->ButtonMenuCatAnadir->Click();
    MainForm->EditMenuCatNombre->SetText("Transfer");
    MainForm->IconoCategoriaSel = "icono_banco";
    MainForm->CheckBoxAnadirFormadePagoDef->SetChecked(true);
    MainForm->ButtonCatInsertar->Click();
    EXPECT_EQ(Column("SELECT fp_nombre FROM FORMA_DE_PAGO WHERE fp_defecto=1 AND id_cuenta='ACC1'"),
              (std::vector<std::string>{"Transfer"}));
    EXPECT_EQ(Scalar("SELECT sync_mod FROM FORMA_DE_PAGO WHERE _id='FP-1'"), "0");
    EXPECT_TRUE(Errors().empty());
    // Cash, Card and the new Transfer; the removed cheque is not listed.
    EXPECT_EQ(ListIds().size(), 3u);
}

// What happens to a deleted method depends on its movements. FP-2 has none, so its row goes and
// the deletion is queued in A_SUBIR. FP-1 is used by M1, so its row stays, marked removed, and
// nothing is queued.
TEST_F(CategorySave, DeletingPaymentMethods) {
    MainForm->RadioMenuCategoriasFormasDePago->click();
    Mov("M1", tree::A, "FP-1");
    Mov("M2", tree::A, "GONE");  // a payment method whose row is missing
    struct Caso { const char* id; bool usado; };
    for (const Caso& c : {Caso{"FP-2", false}, Caso{"FP-1", true}}) {
        SCOPED_TRACE(c.id);
        // Emptied so that the queue checked below holds what this case added.
        shell.Exec("DELETE FROM A_SUBIR");
        MainForm->GridMenuCategories->SelectRow(ListRow(c.id));
        MainForm->ButtonMenuCatEditar->Click();
        dialogs().answers = {platform::BoxAnswer::No};
        MainForm->ButtonOpCatAnadirEliminar->Click();
        // After No the row is still there and in use. The editor stays open on it as well, which
        // is why the next click needs no new selection.
        EXPECT_EQ(Scalar(std::string("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE _id='") + c.id + "' AND fp_baja=0"), "1");
        dialogs().answers = {platform::BoxAnswer::Yes};
        MainForm->ButtonOpCatAnadirEliminar->Click();
        EXPECT_EQ(dialogs().shown.back().text, Traducir("FORMA_DE_PAGO_Esta_seguro"));
        if (c.usado) {
            // Two columns joined: fp_baja 1, then sync_mod 0.
            EXPECT_EQ(Scalar(std::string("SELECT fp_baja||sync_mod FROM FORMA_DE_PAGO WHERE _id='") + c.id + "'"), "10");
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM A_SUBIR"), "0");
        } else {
            EXPECT_EQ(Scalar(std::string("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE _id='") + c.id + "'"), "0");
            EXPECT_EQ(Column("SELECT sub_id_subir||' '||sub_accion FROM A_SUBIR"),
                      (std::vector<std::string>{std::string(c.id) + " ELIMINAR"}));
        }
        EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");
        EXPECT_EQ(ListRow(c.id), -1);
    }
    // The repair gave the movement with a missing method an existing one.
    const std::string fp = Scalar("SELECT mov_id_forma_pago FROM MOVIMENTS WHERE _id='M2'");
    EXPECT_NE(fp, "GONE");
    // Checks that the row exists, not that it is in use: FP-1 is marked removed by now and would
    // still count.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE _id=" + TextoSQL(fp)), "1");
}

// The three parts build on each other: K is marked removed in the second, and the third then
// deletes the group it was in.
TEST_F(CategorySave, DeletingCategories) {
    // Without movements: removed at once, nothing asked.
    Edit(tree::D);
    MainForm->ButtonOpCatAnadirEliminar->Click();
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(Count("_id='CAT-D'"), "0");
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesResumen");

    // With movements: asked first; No leaves it, Yes marks it removed.
    Mov("M1", tree::K);
    Edit(tree::K);
    dialogs().answers = {platform::BoxAnswer::No};
    MainForm->ButtonOpCatAnadirEliminar->Click();
    // The list of boxes is not cleared in this test, so a count of one also confirms that deleting
    // D showed none.
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, Traducir("CATEGORIES_Moviments_no_seran_eliminados"));
    EXPECT_EQ(Cat(tree::K, "baja"), "0");
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesAnadir");
    dialogs().answers = {platform::BoxAnswer::Yes};
    MainForm->ButtonOpCatAnadirEliminar->Click();
    EXPECT_EQ(Cat(tree::K, "baja"), "1");
    // The movement keeps pointing at K, which is why the row is marked and not deleted.
    EXPECT_EQ(Scalar("SELECT mov_categoria FROM MOVIMENTS WHERE _id='M1'"), tree::K);
    EXPECT_EQ(ListRow(tree::K), -1);

    // A group's members go to the top.
    Edit(tree::S);
    MainForm->ButtonOpCatAnadirEliminar->Click();
    EXPECT_EQ(Count("_id='CAT-S'"), "0");
    // K is already marked removed and is moved out all the same, so it does not point at a group
    // that is gone.
    EXPECT_EQ(Cat(tree::K, "cat_grupo_pertenece"), std::string("-") + tree::K);
}

// In the other accounts a name already present stops a second copy, so two saves leave one row
// each there and two in the account in use.
TEST_F(CategorySave, ForEveryAccountTwiceAddsNoSecondCopyWhereTheNameIsThere) {
    for (int vez = 0; vez < 2; ++vez) {
        NewRow(0, "Agua", "icono_casa");
        MainForm->CheckBoxCatAnadirTodasCategorias->SetChecked(true);
        MainForm->ButtonCatInsertar->Click();
    }
    EXPECT_EQ(Count("nombre_cat='Agua' AND id_cuenta='ACC2'"), "1");
    EXPECT_EQ(Count("nombre_cat='Agua' AND id_cuenta=" + TextoSQL(IdCuentaDemostracion)), "1");
    // The account in use gets the row the user asked for each time.
    EXPECT_EQ(Count("nombre_cat='Agua' AND id_cuenta='ACC1'"), "2");
}

// Making a method the default takes two changes, clearing the old one and setting the new one. If
// the second is refused, the first must be undone, or the account would have no default.
TEST_F(CategorySave, ARefusedDefaultPaymentMethodLeavesTheAccountWithItsDefault) {
    MainForm->RadioMenuCategoriasFormasDePago->click();
    struct Caso {
        const char* name;
        const char* trigger;
        const char* edit;  // "" for a new row
    };
    // In the edited case the trigger looks at FP-2 alone, so clearing FP-1 is let through and has
    // to be taken back.
    for (const Caso& c : {Caso{"new", "BEFORE INSERT ON FORMA_DE_PAGO", ""},
                          Caso{"edited", "BEFORE UPDATE OF fp_defecto ON FORMA_DE_PAGO WHEN NEW._id='FP-2'", "FP-2"}}) {
        SCOPED_TRACE(c.name);
        shell.Exec(std::string("CREATE TRIGGER refuse ") + c.trigger + " BEGIN SELECT RAISE(ABORT,'refused'); END");
        // An empty id takes the branch that makes a new row.
        if (*c.edit) {
            MainForm->GridMenuCategories->SelectRow(ListRow(c.edit));
            MainForm->ButtonMenuCatEditar->Click();
        } else {
            MainForm->ButtonMenuCatAnadir->Click();
            MainForm->EditMenuCatNombre->SetText("Transfer");
            MainForm->IconoCategoriaSel = "icono_banco";
        }
        MainForm->CheckBoxAnadirFormadePagoDef->SetChecked(true);
        MainForm->ButtonCatInsertar->Click();
        // FP-1 must be the one default left: neither none nor two.
        EXPECT_EQ(Column("SELECT _id FROM FORMA_DE_PAGO WHERE fp_defecto=1 AND id_cuenta='ACC1'"),
                  (std::vector<std::string>{"FP-1"}));
        // Both cases use the same trigger name, so it has to go before the next one is created.
        shell.Exec("DROP TRIGGER refuse");
    }
}

// D has no movements and would normally go without a question. When the count fails, that must not
// be read as zero: the user is asked, and No keeps the row.
TEST_F(CategorySave, AMovementCountThatCannotBeReadAsksBeforeDeleting) {
    Edit(tree::D);
    {
        // Lives for this block only, so the checks after it run once it is gone.
        UnreadableColumn roto(MainForm->LiteConnection1, "MOVIMENTS", "mov_categoria");
        dialogs().answers = {platform::BoxAnswer::No};
        MainForm->ButtonOpCatAnadirEliminar->Click();
    }
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, Traducir("CATEGORIES_Moviments_no_seran_eliminados"));
    EXPECT_EQ(Count("_id='CAT-D'"), "1");
    const auto errores = Errors();
    // The search starts at position 0 and goes no further, so it matches the error type at the
    // start of the text and not somewhere inside it. Other errors may stand before it.
    EXPECT_NE(std::find_if(errores.begin(), errores.end(),
                           [](const std::string& e) { return e.rfind("1.15:81 ", 0) == 0; }),
              errores.end());
}

// Row 0 is the header, so row 1 is the first entry. Edit must open that entry, though no row was
// selected here.
TEST_F(CategorySave, AFilledListHasItsFirstRowCurrentSoEditWorksWithoutAClick) {
    ASSERT_EQ(MainForm->GridMenuCategories->Row(), 1);
    MainForm->ButtonMenuCatEditar->Click();
    EXPECT_EQ(ActiveName(MainForm->PagerOpCategories), "PaginaOpCategoriesAnadir");
    ASSERT_FALSE(ListIds().empty());
    EXPECT_EQ(MainForm->LabelMenuCatIdSel->Caption(), ListIds().front());
}

TEST_F(CategorySave, AfterASaveTheSavedRowIsTheCurrentOne) {
    // A new row sorts above the one that was current; an edited one moves.
    Edit(tree::K);
    NewRow(0, "Aaa first", "icono_casa");
    MainForm->ButtonCatInsertar->Click();
    const std::string nuevo = IdByName("Aaa first");
    // Compares the id in the current row, not the row number, because a save can move the row to
    // another place in the list.
    EXPECT_EQ(MainForm->GridMenuCategories->Cell(25, MainForm->GridMenuCategories->Row()), nuevo);
    MainForm->ButtonMenuCatEditar->Click();
    EXPECT_EQ(MainForm->LabelMenuCatIdSel->Caption(), nuevo);
    // The same row, renamed so that it sorts elsewhere: the selection has to follow it.
    MainForm->EditMenuCatNombre->SetText("Zzz last");
    MainForm->ButtonCatInsertar->Click();
    EXPECT_EQ(MainForm->GridMenuCategories->Cell(25, MainForm->GridMenuCategories->Row()), nuevo);
    // Payment methods too.
    MainForm->RadioMenuCategoriasFormasDePago->click();
    MainForm->ButtonMenuCatAnadir->Click();
    MainForm->EditMenuCatNombre->SetText("Aaa cheque");
    MainForm->IconoCategoriaSel = "icono_banco";
    MainForm->ButtonCatInsertar->Click();
    // Payment methods share the grid and its id column, so the same check works for them.
    const std::string fp = Scalar("SELECT _id FROM FORMA_DE_PAGO WHERE fp_nombre='Aaa cheque'");
    EXPECT_EQ(MainForm->GridMenuCategories->Cell(25, MainForm->GridMenuCategories->Row()), fp);
}
