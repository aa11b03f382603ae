// Placing a row under its parent row and the indent of a tree level.
#include <gtest/gtest.h>

#include "core/GridHelpers.h"

namespace {

// Ids in column 25 of rows filled so far, one spare row at the end as the
// list builders keep while they fill.
platform::GridModel ConIds(const std::vector<std::string>& ids) {
    platform::GridModel grid(30, int(ids.size()) + 1);
    for (size_t r = 0; r < ids.size(); ++r) {
        grid.SetCell(25, int(r), ids[r]);
        grid.SetCell(1, int(r), "name " + ids[r]);
    }
    return grid;
}

}  // namespace

TEST(FilaBajoPadre, OpensTheRowBelowTheParentAndMovesTheRest) {
    auto grid = ConIds({"", "G1", "G2", "C1"});
    const int fila = FilaBajoPadre(&grid, 1, 4, 25, "G1");
    EXPECT_EQ(fila, 2);
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(25, 1), "G1");
    EXPECT_EQ(grid.Cell(25, 2), "");
    EXPECT_EQ(grid.Cell(1, 2), "");
    EXPECT_EQ(grid.Cell(25, 3), "G2");
    EXPECT_EQ(grid.Cell(1, 3), "name G2");
    EXPECT_EQ(grid.Cell(25, 4), "C1");
}

TEST(FilaBajoPadre, NoParentLeavesTheGridAndAnswersTheNextRow) {
    struct Caso {
        const char* padre;
        int desde;
    } casos[] = {{"", 0}, {"-G1", 0}, {"-1", 0}, {"X9", 0}, {"G0", 1}};
    for (const auto& c : casos) {
        auto grid = ConIds({"G0", "G1", "C1"});
        EXPECT_EQ(FilaBajoPadre(&grid, c.desde, 3, 25, c.padre), 3) << c.padre;
        ASSERT_EQ(grid.RowCount(), 4) << c.padre;
        EXPECT_EQ(grid.Cell(25, 0), "G0");
        EXPECT_EQ(grid.Cell(25, 2), "C1");
    }
}

TEST(FilaBajoPadre, OnlyTheFilledRowsAreSearched) {
    // A stale id in the spare row is not a parent.
    auto grid = ConIds({"G0", "G1"});
    grid.SetCell(25, 2, "OLD");
    EXPECT_EQ(FilaBajoPadre(&grid, 0, 2, 25, "OLD"), 2);
    EXPECT_EQ(grid.RowCount(), 3);
}

TEST(Sangria, OneUnitPerLevel) {
    struct Caso {
        const char* nivel;
        const char* esperada;
    } casos[] = {{"", ""},       {"0", ""},         {"1", "  -  "},    {"2", "  -    -  "},
                 {"-3", ""},     {"abc", ""},       {"99999999999", ""}, {"2x", "  -    -  "}};
    for (const auto& c : casos) EXPECT_EQ(Sangria(c.nivel, "  -  "), c.esperada) << c.nivel;
    EXPECT_EQ(Sangria("3", "  "), "      ");
    EXPECT_EQ(Sangria("1000", "  ").size(), 200u);
}
