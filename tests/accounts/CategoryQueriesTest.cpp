/*
 * Runs the form's category queries over six hand-written rows and compares the ids, names and
 * counts they give. Each test builds its own ListDb, whose constructor inserts the rows, and
 * passes its query object to the form. The list test is table driven: a ListCase holds the
 * arguments and the expected ids, AbrirCategorias opens the query, and Ids reads it to the end.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/accounts/CategoriesDb.h"

namespace {

// Names, levels, groups and counters are chosen so that each named order gives another sequence.
// The doubled quotes store Yank's and C'1, which puts a quote into the data.
struct ListDb : CategoriesDb {
    ListDb() {
        // id, name, account, cat_tipo, level, group name, counter, baja
        Exec("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta,cat_tipo,cat_nivell_grup,cat_grupo_nombre,counter_sels,"
             "baja) VALUES"
             "('c1','Bravo','A',0,1,'Zulu',5,0),"
             "('c2','Alpha','A',0,0,'Alpha',1,0),"
             "('g1','Zulu','A',1,0,'Zulu',0,0),"
             "('c3','Delta','B',0,2,'Yank''s',9,0),"
             "('c4','Charlie','A',0,0,'Charlie',7,1),"
             "('c5','Echo','C''1',0,0,'Echo',3,0)");
    }
    // Reads on from the current row and leaves the query at its end, so call it once after
    // opening. Each id is followed by a blank, as in the expected strings.
    std::string Ids() {
        std::string out;
        for (; !q->Eof(); q->Next()) out += q->FieldByName("_id").AsString() + " ";
        return out;
    }
};

// In the cases, cuentas is a comma list, and "-1" or "" takes in every account; bajas true adds
// the removed rows.
struct ListCase {
    const char* tipo;
    const char* cuentas;
    const char* orden;
    bool bajas;
    const char* ids;  // in order; "*" first: any order, compared sorted
};

class CategoryList : public ::testing::TestWithParam<ListCase> {};

// A piece counts when a blank follows it, so "c5 c3 " becomes "c3 c5 ".
std::string Sorted(std::string text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(' ', start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    std::sort(parts.begin(), parts.end());
    std::string out;
    for (const auto& p : parts) out += p + " ";
    return out;
}

}  // namespace

TEST_P(CategoryList, KindsAccountsOrdersAndRemovedRows) {
    const ListCase c = GetParam();
    ListDb db;
    db.form.AbrirCategorias(db.q, c.tipo, c.cuentas, c.orden, c.bajas);
    ASSERT_TRUE(db.q->Active());
    std::string expected = c.ids;
    // The empty check comes first because the NOBODY case expects no ids.
    if (!expected.empty() && expected[0] == '*') EXPECT_EQ(Sorted(db.Ids()), Sorted(expected.substr(1)));
    else EXPECT_EQ(db.Ids(), expected);
}

// POR_ESTADISTICA puts the highest counter first: c4 with 7, c1 with 5, c2 with 1. Without removed
// rows c4 drops out.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryList,
    ::testing::Values(ListCase{"", "-1", "POR_NOMBRE", true, "c2 c1 c4 c3 c5 g1 "},
                      ListCase{"TODO", "", "POR_NOMBRE", false, "c2 c1 c3 c5 g1 "},
                      ListCase{"CATEGORIES", "A", "POR_ESTADISTICA", false, "c1 c2 "},
                      ListCase{"CATEGORIES", "A", "POR_ESTADISTICA", true, "c4 c1 c2 "},
                      ListCase{"GRUPO", "A,B", "POR_NIVEL", false, "g1 "},
                      ListCase{"", "A,B", "POR_NIVEL", false, "c2 g1 c1 c3 "},
                      ListCase{"", "A,B", "POR_GRUPO", false, "g1 c2 c1 c3 "},
                      ListCase{"", "C'1", "POR_NOMBRE", false, "c5 "},
                      ListCase{"", "B,C'1", "SIN_ORDEN", false, "*c3 c5 "},
                      ListCase{"", "NOBODY", "POR_NOMBRE", true, ""}));

// An id with quotes is compared as plain text, matches no row and gives an empty name.
TEST(CategoryQueries, NameByIdAnyAccountAndRemovedRowsAlike) {
    ListDb db;
    EXPECT_EQ(db.form.NombreCategoria(db.q, "c4"), "Charlie");
    EXPECT_EQ(db.form.NombreCategoria(db.q, "c3"), "Delta");
    EXPECT_EQ(db.form.NombreCategoria(db.q, "x' OR '1'='1"), "");
}

TEST(CategoryQueries, CountIncludesGroupsRemovedRowsAndTheTransferCategory) {
    ListDb db;
    db.AddCat("666777888-B", "B", 0, "-666777888-B", "", 1);
    db.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta,baja) VALUES('r1','Removed','ONLYGONE',1)");
    // A has c1, c2, g1 and the removed c4. B has c3 and the row added above. The empty account
    // counts the whole table, 6 + 2 = 8.
    const std::pair<const char*, int> cases[] = {{"A", 4}, {"B", 2}, {"C'1", 1}, {"ONLYGONE", 1}, {"NONE", 0}, {"", 8}};
    for (const auto& [cuenta, total] : cases) EXPECT_EQ(db.form.ContarCategorias(db.q, cuenta), total) << cuenta;
}
