// Placing a row under its parent row and the indent of a tree level.
#include <gtest/gtest.h>

#include <random>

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

TEST(OrdenAnidado, PlacesEveryRowWhereFilaBajoPadreWouldOneByOne) {
    std::mt19937 gen(7);
    for (int ronda = 0; ronda < 200; ++ronda) {
        const int n = 1 + int(gen() % 40);
        std::vector<std::string> ids, padres;
        for (int i = 0; i < n; ++i) {
            ids.push_back("R" + std::to_string(i));
            // An earlier row, a later one (not there yet), its own id, none, or a self-group pointer.
            switch (gen() % 5) {
                case 0: padres.push_back(i ? "R" + std::to_string(gen() % i) : ""); break;
                case 1: padres.push_back("R" + std::to_string(i + 1 + int(gen() % 3))); break;
                case 2: padres.push_back("R" + std::to_string(i)); break;
                case 3: padres.push_back(""); break;
                default: padres.push_back("-R" + std::to_string(i)); break;
            }
        }
        // The one-by-one placing, below a heading row.
        platform::GridModel grid(30, 1);
        int filas = 1;
        for (int i = 0; i < n; ++i) {
            if (grid.RowCount() <= filas) grid.SetRowCount(filas + 1);
            const int destino = FilaBajoPadre(&grid, 1, filas, 25, padres[size_t(i)]);
            grid.SetCell(25, destino, ids[size_t(i)]);
            ++filas;
        }
        std::vector<std::string> esperado, obtenido;
        for (int r = 1; r < filas; ++r) esperado.push_back(grid.Cell(25, r));
        for (size_t i : OrdenAnidado(ids, padres)) obtenido.push_back(ids[i]);
        ASSERT_EQ(obtenido, esperado) << "round " << ronda;
    }
}
