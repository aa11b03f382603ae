/*
 * Saves categories, and in one test payment methods, through the form of a CategoriesDb that each
 * test builds for itself, then reads the rows back to see what was stored. An empty id argument
 * asks for an insert and a row id for an update; the answer is the row's id, or an empty string
 * when the save is refused. Records are addressed by slot number: 4 and 5 hold the group pointer
 * and name, 6 the level, 7 the data type, 15 baja. Saving one category can also rewrite others, so
 * several tests check the rows around it.
 */
#include <gtest/gtest.h>

#include "tests/accounts/CategoriesDb.h"

namespace {

struct IdModeCase {
    const char* modo;
    const char* prefijo;  // what the new id begins with
    size_t largo;         // its length
};

class CategoryIdMode : public ::testing::TestWithParam<IdModeCase> {};

}  // namespace

// Both saves get the same modo, so the two tables are held to one rule for new ids. The accounts
// differ, so a save that stored the wrong one would show.
TEST_P(CategoryIdMode, NewIdFollowsSlot19ForCategoriesAndPaymentMethods) {
    const IdModeCase c = GetParam();
    CategoriesDb db;
    const std::string cat = db.form.GuardarCategoria(db.q, "", Categoria("Casa", "0", "", c.modo), "ACC");
    const std::string fp = db.form.GuardarFormaPago(db.q, "", "ACC2", FormaPago("Cash", "", c.modo));
    for (const std::string& id : {cat, fp}) {
        // rfind from position 0 tests only the start of the string. An empty prefix is found in
        // any id, so for the empty mode the length alone decides.
        EXPECT_EQ(id.rfind(c.prefijo, 0), 0u) << id;
        EXPECT_EQ(id.size(), c.largo) << id;
    }
    EXPECT_EQ(db.Cat(cat, "id_cuenta"), "ACC");
    // A preset id may hold an apostrophe, as pre'set does, and it must be doubled inside this
    // literal.
    EXPECT_EQ(db.Scalar("SELECT id_cuenta FROM FORMA_DE_PAGO WHERE _id='" + EscaparComillas(fp) + "'"), "ACC2");
}

// INCREMENTAL gives three plus signs and 36 more characters, 39 in total. Where the length equals
// that of the prefix, as 13 for 666777888-ACC, the id must be the preset itself.
INSTANTIATE_TEST_SUITE_P(Modes, CategoryIdMode,
                         ::testing::Values(IdModeCase{"", "", 36}, IdModeCase{"INCREMENTAL", "+++", 39},
                                           IdModeCase{"666777888-ACC", "666777888-ACC", 13},
                                           IdModeCase{"pre'set", "pre'set", 7}));

TEST(CategoryStore, TwoIncrementalInsertsGiveTwoIds) {
    CategoriesDb db;
    const std::string a = db.form.GuardarCategoria(db.q, "", Categoria("A", "0", "", "INCREMENTAL"), "ACC");
    const std::string b = db.form.GuardarCategoria(db.q, "", Categoria("B", "0", "", "INCREMENTAL"), "ACC");
    EXPECT_NE(a, b);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM CATEGORIES WHERE _id LIKE '+++%'"), "2");
}

namespace {

struct PointerCase {
    bool update;
    const char* slot4;
    const char* slot5;
    bool ownGroup;            // stored as "-" + its own id with its own name
    const char* stored;       // otherwise the pointer stored
    const char* storedName;   // and the group name stored
};

class CategoryPointer : public ::testing::TestWithParam<PointerCase> {};

}  // namespace

TEST_P(CategoryPointer, GroupPointerOnInsertAndUpdate) {
    const PointerCase c = GetParam();
    CategoriesDb db;
    RegistroCategoria r = Categoria("Food's", "0", c.slot4);
    r[5] = c.slot5;
    std::string id;
    if (c.update) {
        // The row starts with G9 and Old, which no case expects, so an update that left the
        // pointer alone would fail.
        db.AddCat("ROW", "ACC", 0, "G9", "Old");
        id = db.form.GuardarCategoria(db.q, "ROW", r, "ACC");
        EXPECT_EQ(id, "ROW");
    } else {
        id = db.form.GuardarCategoria(db.q, "", r, "ACC");
        // The own-group expectation is built from id, so a refused insert has to stop the test
        // here.
        ASSERT_EQ(id.size(), 36u);
    }
    // Place joins pointer and group name with a bar: ROW as its own group reads "-ROW|Food's", and
    // the "x" given in slot 5 is dropped.
    if (c.ownGroup) EXPECT_EQ(db.Place(id), "-" + id + "|Food's");
    else EXPECT_EQ(db.Place(id), std::string(c.stored) + "|" + c.storedName);
    EXPECT_EQ(db.Cat(id, "sync_mod"), "0");
    EXPECT_EQ(r[4], c.slot4);  // the caller's record is left as given
}

// Insert and update read slot 4 differently. On insert "" and "0" make the category its own group
// while "-1" is stored; on update "", "-1" and "666" make it its own group while "0" is stored.
// The group id G1 is stored as given on both paths.
INSTANTIATE_TEST_SUITE_P(
    Slot4, CategoryPointer,
    ::testing::Values(PointerCase{false, "", "x", true, "", ""}, PointerCase{false, "0", "x", true, "", ""},
                      PointerCase{false, "-1", "", false, "-1", ""},
                      PointerCase{false, "G1", "Grupo", false, "G1", "Grupo"},
                      PointerCase{true, "", "x", true, "", ""}, PointerCase{true, "-1", "x", true, "", ""},
                      PointerCase{true, "666", "x", true, "", ""}, PointerCase{true, "0", "", false, "0", ""},
                      PointerCase{true, "G1", "Grupo", false, "G1", "Grupo"}));

TEST(CategoryStore, UpdateKeepsBajaWhenEmptyAndZeroesEmptyLevelAndDataType) {
    CategoriesDb db;
    db.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta,baja,cat_nivell_grup,cat_tipo_datos,sync_mod) "
            "VALUES('ROW','Car','ACC',1,3,1,1)");
    RegistroCategoria r = Categoria("Car");
    EXPECT_EQ(db.form.GuardarCategoria(db.q, "ROW", r, "ACC"), "ROW");
    // In SQLite a NULL operand makes the whole || result NULL, so this also fails if the update
    // leaves one of the columns NULL. The row began as 1, 3, 1, 1: baja stays and the other three
    // become 0.
    EXPECT_EQ(db.Scalar("SELECT baja||'|'||cat_nivell_grup||'|'||cat_tipo_datos||'|'||sync_mod FROM CATEGORIES"),
              "1|0|0|0");
    // A value in slot 15 does replace the stored baja, so only an empty slot means "keep".
    r[15] = "0";
    r[6] = "2";
    r[7] = "1";
    db.form.GuardarCategoria(db.q, "ROW", r, "ACC");
    EXPECT_EQ(db.Scalar("SELECT baja||'|'||cat_nivell_grup||'|'||cat_tipo_datos FROM CATEGORIES"), "0|2|1");
}

// G was a group and is saved with the group flag "0", so rows pointing at it would be left in a
// group that no longer exists. They become loose, pointer "-1" and no group name, whether plain
// like A or a group like B. OTHER points at the same id from ACC2 and must stay.
TEST(CategoryStore, AGroupSavedAsPlainCategoryReleasesItsMembersInItsAccount) {
    CategoriesDb db;
    db.AddCat("G", "ACC", 1, "-G", "G");
    db.AddCat("A", "ACC", 0, "G", "G");
    db.AddCat("B", "ACC", 1, "G", "G");
    db.AddCat("OTHER", "ACC2", 0, "G", "G");
    EXPECT_EQ(db.form.GuardarCategoria(db.q, "G", Categoria("G", "0", "-G"), "ACC"), "G");
    EXPECT_EQ(db.Place("A"), "-1|");
    EXPECT_EQ(db.Place("B"), "-1|");
    EXPECT_EQ(db.Cat("A", "sync_mod"), "0");
    EXPECT_EQ(db.Place("OTHER"), "G|G");
}

namespace {

// Group G at the top and a chain of members M1 in G, M2 in M1, ... Mn;
// G is moved under Mn (under itself when n is 0).
class CategoryCycle : public ::testing::TestWithParam<int> {};

}  // namespace

// With n = 2 the start is M2 in M1 in G, and G is moved under M2, which would close a ring. The
// save keeps the requested move and cuts M1 from G instead, leaving G in M2 in M1. The level of G
// is then 3, one for each category on that chain.
TEST_P(CategoryCycle, MovingAGroupUnderItsOwnDescendantLeavesTheFirstLinkLoose) {
    const int n = GetParam();
    CategoriesDb db;
    db.AddCat("G", "ACC", 1, "-G", "G");
    // Ends as the last member of the chain, or stays G when n is 0, which makes the move one of G
    // under itself.
    std::string padre = "G";
    for (int i = 1; i <= n; ++i) {
        const std::string m = "M" + std::to_string(i);
        db.AddCat(m, "ACC", 1, padre, "n" + padre);
        padre = m;
    }
    RegistroCategoria r = Categoria("G", "1", padre);
    r[5] = "n" + padre;
    EXPECT_EQ(db.form.GuardarCategoria(db.q, "G", r, "ACC"), "G");
    if (n == 0) {
        EXPECT_EQ(db.Place("G"), "-1|");
        return;
    }
    EXPECT_EQ(db.Place("G"), padre + "|n" + padre);
    EXPECT_EQ(db.Place("M1"), "-1|");
    // Starts at 2 because the link of M1 is the one that was cut; the deeper links must survive.
    for (int i = 2; i <= n; ++i)
        EXPECT_EQ(db.Cat("M" + std::to_string(i), "cat_grupo_pertenece"), "M" + std::to_string(i - 1));
    // No chain from G leads back to G any more.
    EXPECT_EQ(db.form.NivelCategoria(db.q, "G"), n + 1);
}

INSTANTIATE_TEST_SUITE_P(Depths, CategoryCycle, ::testing::Values(0, 1, 2, 3));

// A walk up from L1 goes round L1 and L2 without meeting G or a top, so a cycle search that
// stopped only at those would not return. Both moves of G are accepted, and neither may loosen A
// or the links of the loop.
TEST(CategoryStore, MovesThatMakeNoCycleDetachNothingAlsoOverAStoredLoop) {
    CategoriesDb db;
    db.AddCat("G", "ACC", 1, "-G", "G");
    db.AddCat("A", "ACC", 0, "G", "G");
    db.AddCat("H", "ACC", 1, "-H", "H");
    // A loop already in the data, not through G.
    db.AddCat("L1", "ACC", 1, "L2");
    db.AddCat("L2", "ACC", 1, "L1");
    EXPECT_EQ(db.form.GuardarCategoria(db.q, "G", Categoria("G", "1", "H"), "ACC"), "G");
    EXPECT_EQ(db.form.GuardarCategoria(db.q, "G", Categoria("G", "1", "L1"), "ACC"), "G");
    EXPECT_EQ(db.Place("A"), "G|G");
    EXPECT_EQ(db.Cat("L1", "cat_grupo_pertenece"), "L2");
    EXPECT_EQ(db.Cat("L2", "cat_grupo_pertenece"), "L1");
    EXPECT_EQ(db.Cat("G", "cat_grupo_pertenece"), "L1");
}

TEST(CategoryStore, RefusedRowsAnswerEmptyAndWriteNothing) {
    struct Case {
        const char* what;
        int slot;
        const char* value;
    };
    const Case cases[] = {{"empty kind", 2, ""},     {"empty movement type", 3, ""},
                          {"text as level", 6, "1 OR 1=1"}, {"text as data type", 7, "x"},
                          {"text as baja", 15, "0,1"}};
    for (const Case& c : cases) {
        CategoriesDb db;
        db.AddCat("G", "ACC", 1, "-G", "G");
        db.AddCat("A", "ACC", 0, "G", "G");
        RegistroCategoria r = Categoria("New");
        r[static_cast<size_t>(c.slot)] = c.value;
        EXPECT_EQ(db.form.GuardarCategoria(db.q, "", r, "ACC"), "") << c.what;
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM CATEGORIES"), "2") << c.what;
        // An update that fails leaves the row and its members as they were.
        RegistroCategoria u = Categoria("Renamed", "0", "-G");
        u[static_cast<size_t>(c.slot)] = c.value;
        // This update also turns G into a plain category, which on success would release A. A
        // still being in G shows that a refused save leaves the members alone too.
        EXPECT_EQ(db.form.GuardarCategoria(db.q, "G", u, "ACC"), "") << c.what;
        EXPECT_EQ(db.Cat("G", "nombre_cat"), "nG") << c.what;
        EXPECT_EQ(db.Place("A"), "G|G") << c.what;
        EXPECT_NE(db.Scalar("SELECT COUNT(*) FROM ERRORES WHERE err_tipo LIKE '%UG_01'"), "0") << c.what;
    }
}

TEST(CategoryStore, ATakenPresetIdAnswersEmptyAndKeepsTheFirstRow) {
    CategoriesDb db;
    EXPECT_EQ(db.form.GuardarCategoria(db.q, "", Categoria("First", "0", "", "P1"), "ACC"), "P1");
    // The empty id argument makes this an insert even though P1 exists, so it must not turn into
    // an update of the first row.
    EXPECT_EQ(db.form.GuardarCategoria(db.q, "", Categoria("Second", "0", "", "P1"), "ACC"), "");
    EXPECT_EQ(db.Cat("P1", "nombre_cat"), "First");
}

TEST(CategoryStore, NamesWithApostrophesStoredAsTypedForEachAccount) {
    CategoriesDb db;
    const RegistroCategoria r = Categoria("Mom's 'car'; DROP TABLE COMPTES; --");
    const std::string a = db.form.GuardarCategoria(db.q, "", r, "A'1");
    const std::string b = db.form.GuardarCategoria(db.q, "", r, "B'2");
    EXPECT_EQ(r[0], "Mom's 'car'; DROP TABLE COMPTES; --");
    for (const auto& [id, cuenta] : {std::pair{a, "A'1"}, std::pair{b, "B'2"}}) {
        EXPECT_EQ(db.Cat(id, "nombre_cat"), r[0]);
        // With no pointer given, each new category is its own group, so its name is written a
        // second time as the group name and needs the same quoting there.
        EXPECT_EQ(db.Cat(id, "cat_grupo_nombre"), r[0]);
        EXPECT_EQ(db.Cat(id, "id_cuenta"), cuenta);
    }
    // The table named in the text still exists, so the DROP was stored as part of the name and not
    // run.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='COMPTES'"), "1");
}
