/*
 * Checks how categories are tied to their groups. A member stores its group's id and a copy of the
 * group's name, while a top category stores its own id after a minus sign. The methods that place,
 * release or rename must keep both values in step, mark the changed rows with sync_mod 0 and leave
 * other rows alone.
 */
#include <gtest/gtest.h>

#include "tests/accounts/CategoriesDb.h"

TEST(CategoryGroups, PlacingLooseCategories) {
    CategoriesDb db;
    // Both -1 and 0 mean loose. A also carries the stale group name "old", which placing has to
    // clear.
    db.AddCat("A", "ACC", 0, "-1", "old");
    db.AddCat("B", "ACC", 0, "0");
    db.AddCat("GONE", "ACC", 0, "-1", "", 1);
    // Four rows must stay as they are: a loose group, a member of G, the reserved transfer row and
    // a row of another account.
    db.AddCat("LOOSEGROUP", "ACC", 1, "-1");
    db.AddCat("IN", "ACC", 0, "G", "G");
    db.AddCat("666777888-ACC", "ACC", 0, "-1");
    db.AddCat("OTHER", "ACC2", 0, "-1");
    // Placing changes the group but not the level, so the 2 must survive.
    db.Exec("UPDATE CATEGORIES SET cat_nivell_grup=2 WHERE _id='A'");
    EXPECT_TRUE(db.form.AgruparCategoriasSueltas(db.q, "ACC"));
    EXPECT_EQ(db.Place("A"), "-A|");
    EXPECT_EQ(db.Place("B"), "-B|");
    EXPECT_EQ(db.Place("GONE"), "-GONE|");
    EXPECT_EQ(db.Cat("A", "cat_nivell_grup"), "2");
    EXPECT_EQ(db.Cat("A", "sync_mod"), "0");
    EXPECT_EQ(db.Place("LOOSEGROUP"), "-1|");
    EXPECT_EQ(db.Place("IN"), "G|G");
    EXPECT_EQ(db.Place("666777888-ACC"), "-1|");
    EXPECT_EQ(db.Place("OTHER"), "-1|");
    EXPECT_FALSE(db.q->Active());
}

TEST(CategoryGroups, PlacingIdsWithApostrophes) {
    CategoriesDb db;
    db.AddCat("it's", "a'c", 0, "-1");
    EXPECT_TRUE(db.form.AgruparCategoriasSueltas(db.q, "a'c"));
    EXPECT_EQ(db.Place("it's"), "-it's|");
}

TEST(CategoryGroups, UndoSendsMembersToTheTopButNotTheTransferCategory) {
    CategoriesDb db;
    db.AddCat("G", "ACC", 1, "-G", "G");
    db.AddCat("A", "ACC", 0, "G", "G");
    db.AddCat("B", "ACC", 1, "G", "G");
    db.AddCat("666777888-ACC", "ACC", 0, "G", "G");
    db.AddCat("C", "ACC", 0, "H", "H");
    db.Exec("UPDATE CATEGORIES SET cat_nivell_grup=2 WHERE _id='A'");
    // The row of G itself stays; undoing a group only releases its members.
    EXPECT_TRUE(db.form.DeshacerGrupoCategorias(db.q, "G"));
    EXPECT_EQ(db.Place("A"), "-A|");
    EXPECT_EQ(db.Place("B"), "-B|");
    EXPECT_EQ(db.Cat("A", "cat_nivell_grup"), "2");
    EXPECT_EQ(db.Cat("B", "sync_mod"), "0");
    EXPECT_EQ(db.Place("666777888-ACC"), "G|G");
    EXPECT_EQ(db.Place("C"), "H|H");
    EXPECT_EQ(db.Place("G"), "-G|G");
}

TEST(CategoryGroups, RenameRewritesTheMembersCopiesOnly) {
    CategoriesDb db;
    db.AddCat("G", "ACC", 1, "-G", "G");
    db.AddCat("A", "ACC", 0, "G", "G");
    db.AddCat("C", "ACC", 0, "H", "H");
    EXPECT_TRUE(db.form.RenombrarGrupoCategorias(db.q, "G", "Kid's stuff"));
    EXPECT_EQ(db.Place("A"), "G|Kid's stuff");
    EXPECT_EQ(db.Cat("A", "sync_mod"), "0");
    // The group's own name is not rewritten here, just the copies in its members.
    EXPECT_EQ(db.Cat("G", "nombre_cat"), "nG");
    EXPECT_EQ(db.Place("C"), "H|H");
}

TEST(CategoryGroups, BudgetUse) {
    CategoriesDb db;
    db.Exec("INSERT INTO REL_PRES_FILTR_CATEGORIAS(_id,id_filtr_cat_presupuesto,id_filtr_cat_categoria) "
            "VALUES('R1','P1','C''1')");
    EXPECT_TRUE(db.form.CategoriaEnPresupuesto(db.q, "C'1"));
    EXPECT_FALSE(db.form.CategoriaEnPresupuesto(db.q, "C2"));
}

TEST(CategoryGroups, LevelCountsTheRowsOnTheWayUp) {
    CategoriesDb db;
    db.AddCat("TOP", "ACC", 1, "-TOP", "TOP");
    db.AddCat("CHILD", "ACC", 1, "TOP", "TOP");
    db.AddCat("GRANDCHILD", "ACC", 0, "CHILD", "CHILD");
    db.AddCat("LOOSE", "ACC", 1, "-1");
    // Stored loops the store never makes but the data may hold.
    db.AddCat("SELF", "ACC", 1, "SELF");
    db.AddCat("L1", "ACC", 1, "L2");
    db.AddCat("L2", "ACC", 1, "L3");
    db.AddCat("L3", "ACC", 1, "L1");
    db.AddCat("TAIL", "ACC", 0, "L1");
    // The walk counts each row once and ends when it meets a row again. L1 goes L1, L2, L3 and
    // stops at 3; TAIL adds itself to that loop and gives 4. An unknown id gives 0.
    const std::pair<const char*, int> cases[] = {{"TOP", 1},  {"CHILD", 2}, {"GRANDCHILD", 3}, {"LOOSE", 1},
                                                 {"NOPE", 0}, {"SELF", 1},  {"L1", 3},         {"TAIL", 4}};
    for (const auto& [id, nivel] : cases) EXPECT_EQ(db.form.NivelCategoria(db.q, id), nivel) << id;
}
