/*
 * Turns comma-separated id lists into SQL conditions and compares the text, then runs category
 * queries built from such lists. The text cases fix how a list is split and quoted; the queries
 * show that the engine accepts the result and which rows it lets through. The longer lists cover
 * both sides of a limit of 5,000 ids.
 */
#include <gtest/gtest.h>

#include "tests/accounts/CategoriesDb.h"

namespace {

struct FilterCase {
    const char* lista;
    const char* columna;
    const char* condicion;
};

class FilterClause : public ::testing::TestWithParam<FilterCase> {};

}  // namespace

TEST_P(FilterClause, ConditionOfAFilterText) {
    const FilterCase c = GetParam();
    CategoriesDb db;
    EXPECT_EQ(db.form.FiltroSQL(c.lista, c.columna), c.condicion);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FilterClause,
    ::testing::Values(FilterCase{"", "c._id", ""}, FilterCase{"-1", "m.id_cuenta", ""},
                      FilterCase{"A", "c._id", " AND (c._id IN ('A'))"},
                      FilterCase{"A,B,C", "id_cuenta", " AND (id_cuenta IN ('A','B','C'))"},
                      FilterCase{"it's", "c._id", " AND (c._id IN ('it''s'))"},
                      FilterCase{"A,", "c._id", " AND (c._id IN ('A',''))"},
                      FilterCase{"A,,B", "v._id", " AND (v._id IN ('A','','B'))"},
                      FilterCase{"-1,A", "c._id", " AND (c._id IN ('-1','A'))"},
                      FilterCase{"TODOS_QZV", "c._id", " AND (c._id IN ('TODOS_QZV'))"},
                      FilterCase{"A", "col'x", " AND (col''x IN ('A'))"}));

TEST(FilterClause, AnApostropheInAnIdCannotWidenTheCondition) {
    CategoriesDb db;
    db.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta) VALUES('a','x','A'),('b','y','B')");
    db.form.AbrirCategorias(db.q, "", "' OR '1'='1", "POR_NOMBRE", true);
    // A refused statement would give no rows either, so the query must be open before its
    // emptiness proves anything.
    ASSERT_TRUE(db.q->Active());
    EXPECT_TRUE(db.q->Eof());
}

TEST(FilterClause, ALongerListIsCutAtTheLimitAndLogged) {
    CategoriesDb db;
    std::string lista = "A";
    // Builds 5,001 ids, A and I1 to I5000. The first 5,000 are kept, so I4999 is the last one and
    // the brackets must still close after it.
    for (int i = 1; i < 5001; ++i) lista += ",I" + std::to_string(i);
    const std::string condicion = db.form.FiltroSQL(lista, "c._id");
    EXPECT_NE(condicion.find(",'I4999'))"), std::string::npos);
    EXPECT_EQ(condicion.find("I5000"), std::string::npos);
    const auto lineas = FileLines(RutaLogErrores());
    ASSERT_FALSE(lineas.empty());
    EXPECT_NE(lineas.back().find("148"), std::string::npos);
}

TEST(FilterClause, AListAtTheLimitIsAStatementTheEngineRuns) {
    CategoriesDb db;
    // 5,000 accounts' ids, every tenth with one category.
    std::string lista;
    std::string filas;
    for (int i = 0; i < 5000; ++i) {
        lista += (i ? "," : "") + std::string("C") + std::to_string(i);
        // Every tenth account gets a category, 0 to 4990, which makes 500 rows. OTHER belongs to
        // an account outside the list and would make it 501.
        if (i % 10 == 0) filas += std::string(filas.empty() ? "" : ",") + "('K" + std::to_string(i) + "','n','C" +
                                  std::to_string(i) + "')";
    }
    db.Exec("INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta) VALUES" + filas + ",('OTHER','n','ELSEWHERE')");
    db.form.AbrirCategorias(db.q, "", lista, "POR_NOMBRE", true);
    ASSERT_TRUE(db.q->Active()) << "the statement was refused";
    EXPECT_EQ(db.q->RecordCount(), 500);
}
