// Sums of money at the account's decimals: the sums binary floating point
// gets a hair wrong compare, round and give percentages as on paper.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Money.h"

namespace {

// The sum of `n` equal amounts, added one by one as a loop over payments does.
double Suma(int n, double cada) {
    double total = 0;
    for (int i = 0; i < n; ++i) total += cada;
    return total;
}

struct SumCase {
    int n;
    double cada, total;
};

}  // namespace

TEST(Money, RepeatedPaymentsReachTheirTotalExactly) {
    const SumCase casos[] = {{24, 32.16, 771.84}, {24, 4.07, 97.68}, {36, 2.32, 83.52}, {10, 0.10, 1.0},
                             {3, 0.1, 0.3}};
    for (const SumCase& c : casos) {
        const double suma = Suma(c.n, c.cada);
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.cada));
        EXPECT_EQ(CompararImportes(suma, c.total, 2), 0);
        EXPECT_EQ(RedondearImporte(suma, 2), c.total);
        EXPECT_EQ(UnidadesImporte(suma, 2), std::llround(c.total * 100));
        EXPECT_EQ(PorcentajeImportes(suma, c.total, 2), 100.0);
    }
    // The floating sums themselves miss, or the table shows nothing.
    EXPECT_NE(Suma(24, 32.16), 771.84);
    EXPECT_NE(Suma(10, 0.10), 1.0);
}

TEST(Money, RestsRoundingAndOrder) {
    EXPECT_EQ(RedondearImporte(10 - 9.99, 2), 0.01);
    EXPECT_EQ(RedondearImporte(32.160000000001, 2), 32.16);
    EXPECT_EQ(RedondearImporte(2.5, 0), 3.0);
    // Halves as typed round away from zero, whatever their binary form.
    EXPECT_EQ(RedondearImporte(1.005, 2), 1.01);
    EXPECT_EQ(RedondearImporte(-1.005, 2), -1.01);
    EXPECT_EQ(UnidadesImporte(0.125, 2), 13);
    EXPECT_EQ(UnidadesImporte(1.0049, 2), 100);
    EXPECT_EQ(RedondearImporte(-2.345, 1), -2.3);
    EXPECT_EQ(RedondearImporte(1.23456, 3), 1.235);
    EXPECT_EQ(CompararImportes(771.83, 771.84, 2), -1);
    EXPECT_EQ(CompararImportes(771.85, 771.84, 2), 1);
    // Differences below the last decimal are no difference.
    EXPECT_EQ(CompararImportes(5.001, 5.0, 2), 0);
    EXPECT_EQ(CompararImportes(5.4, 5.0, 0), 0);
    EXPECT_EQ(CompararImportes(5.6, 5.0, 0), 1);
    EXPECT_EQ(PorcentajeImportes(20.76, 20.76, 2), 100.0);
    EXPECT_EQ(PorcentajeImportes(50, 200, 2), 25.0);
}

TEST(Money, DecimalsOutOfRangeAndHugeValuesAreSafe) {
    EXPECT_EQ(UnidadesImporte(1.5, -1), 150);
    EXPECT_EQ(UnidadesImporte(1.5, 40), 150);
    EXPECT_EQ(UnidadesImporte(1e300, 2), 9200000000000000000LL);
    EXPECT_EQ(UnidadesImporte(-1e300, 2), -9200000000000000000LL);
    EXPECT_EQ(UnidadesImporte(std::nan(""), 2), 0);
}
