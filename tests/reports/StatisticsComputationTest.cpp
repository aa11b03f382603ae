// The statistics computation on the real page: every period kind and
// grouping against direct sums of the same question, ranges whose last
// period is partial, transfers, filters, empty rows, the rows above the
// header, and the one grouped statement it sums with.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/Language.h"
#include "platform/ui/Chart.h"
#include "reports/StatisticsModel.h"
#include "tests/reports/StatisticsFixture.h"
#include "tests/support/StatementTrace.h"

namespace {

// Two decimals are fixed here, so a cell matches only while MainForm->NumDecimales is "2"; the
// last test sets it to "3" for a moment and puts it back.
std::string Shown(double v) { return NumeroConMiles(v, 2); }

class Statistics : public StatisticsPage {
protected:
    // Every data row stands for one key of the direct sums, shows its sum,
    // and every key has its row; nothing is left unplaced.
    void ExpectTableIsTheDirectSums(const Pedido& p) {
        const auto sumas = Direct(p);
        // Counts rows per key rather than just noting the key, so a key split over two rows shows
        // up as 2 in the closing loop.
        std::map<std::string, int> vistas;
        for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r) {
            const std::string key = RowKey(Table(), r, p);
            ++vistas[key];
            EXPECT_EQ(Table()->Cell(ColEst::Clase, r), "DATO") << r;
            const auto s = sumas.find(key);
            if (s == sumas.end()) {
                // A non-fatal failure, so the remaining rows are still checked; the continue is
                // needed because s has no sum to read. Rows without any movement would land here,
                // which is why the questions passed to this check leave vacios unset.
                ADD_FAILURE() << "row " << r << " " << key << " has no movement";
                continue;
            }
            // The displayed text is compared as formatted, thousands separators included, but it
            // is rounded to two decimals. The next check reads CantidadSimple, which must agree
            // within 1e-6, so an error smaller than a cent is caught there.
            EXPECT_EQ(Table()->Cell(AmountCol(Table()), r), Shown(s->second)) << key;
            EXPECT_NEAR(TextoADouble(Table()->Cell(ColEst::CantidadSimple, r)), s->second, 1e-6) << key;
        }
        // The opposite direction: operator[] yields 0 for a key that no row showed, so a missing
        // row fails here just as a repeated one does.
        for (const auto& [key, suma] : sumas) EXPECT_EQ(vistas[key], 1) << key << " = " << suma;
        EXPECT_EQ(Errors("174"), 0);
    }
};

}  // namespace

TEST_F(Statistics, EveryPeriodAndGroupingSumsWhatTheDatabaseSums) {
    struct Caso {
        const char* que;
        Pedido p;
    };
    // Fills in the period and the range, then lets ajuste switch on what is special to the case;
    // whatever ajuste leaves alone keeps the default of Pedido. The parameter is auto so that each
    // case can pass its own lambda.
    auto pedido = [](int periodo, const char* desde, const char* hasta, auto ajuste) {
        Pedido p;
        p.periodo = periodo;
        p.desde = desde;
        p.hasta = hasta;
        ajuste(p);
        return p;
    };
    const Caso casos[] = {
        {"a year by month and category",
         pedido(PeriodoMes, "2025-01-01", "2025-12-31", [](Pedido& p) { p.categoria = true; })},
        {"two years by week and category",
         pedido(PeriodoSemana, "2025-01-01", "2026-12-31", [](Pedido& p) { p.categoria = true; })},
        {"two years by year and payment method",
         pedido(PeriodoAno, "2025-01-01", "2026-12-31", [](Pedido& p) { p.formaPago = true; })},
        {"the whole range by group",
         pedido(PeriodoTotal, "2025-03-15", "2026-02-10", [](Pedido& p) { p.categoria = p.grupo = true; })},
        {"months by group and payment method",
         pedido(PeriodoMes, "2025-02-01", "2025-09-30",
                [](Pedido& p) { p.categoria = p.grupo = p.formaPago = true; })},
        {"months by category and payment method, three accounts, no transfers",
         pedido(PeriodoMes, "2025-01-01", "2025-12-31", [](Pedido& p) {
             p.categoria = p.formaPago = true;
             p.cuentas = "A,B,C";
             p.transferencias = false;
         })},
        {"two accounts merged by category name",
         pedido(PeriodoMes, "2025-01-01", "2025-06-30", [](Pedido& p) {
             // Merging by name needs at least two accounts to take effect; with a single one the
             // page goes on grouping by id, as the next test shows.
             p.categoria = p.nombre = true;
             p.cuentas = "A,B";
         })},
        {"two accounts merged by group name",
         pedido(PeriodoAno, "2025-01-01", "2026-12-31", [](Pedido& p) {
             p.categoria = p.grupo = p.nombre = true;
             p.cuentas = "A,B";
         })},
        {"weeks over a new year without grouping", pedido(PeriodoSemana, "2025-12-01", "2026-01-31", [](Pedido& p) {
             p.cuentas = "A,B,C";
         })},
        {"expenses alone", pedido(PeriodoMes, "2025-01-01", "2025-12-31", [](Pedido& p) {
             p.categoria = true;
             p.ingresos = false;
         })},
        {"income alone", pedido(PeriodoSemana, "2025-01-01", "2025-06-30", [](Pedido& p) {
             p.categoria = true;
             p.gastos = false;
             p.cuentas = "A,B";
         })},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Compute(c.p);
        // A range without movements would give no rows and no direct sums, and the comparison
        // would then pass without checking anything. Being an ASSERT, it ends the whole test and
        // not just this case.
        ASSERT_GT(Table()->RowCount(), Table()->FixedRows());
        ExpectTableIsTheDirectSums(c.p);
    }
}

TEST_F(Statistics, MergingByNameCountsOnlyWhileTheBoxIsShown) {
    Pedido p;
    p.categoria = p.nombre = true;
    p.cuentas = "A";
    Compute(p);
    // One account: the box is hidden, so the rows stay by category id.
    EXPECT_TRUE(MainForm->CBEstAgruparNombre->isHidden());
    // The page was asked with nombre set, but the expected keys must be built without it. Passing
    // p itself would make the check look for category names where the rows carry ids.
    Pedido porId = p;
    porId.nombre = false;
    ExpectTableIsTheDirectSums(porId);

    p.cuentas = "A,B";
    Compute(p);
    EXPECT_FALSE(MainForm->CBEstAgruparNombre->isHidden());
    // Both accounts' "Food" in one row a month.
    int food = 0;
    // Adds 1 for each March row whose category key is the name "Food". If the two accounts were
    // kept apart, their keys would be ids and the count would not be 1.
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r)
        food += Table()->Cell(ColEst::ClaveCategoria, r) == "Food" && Table()->Cell(ColEst::ClavePeriodo, r) == "202503";
    EXPECT_EQ(food, 1);
    ExpectTableIsTheDirectSums(p);
}

TEST_F(Statistics, RangesWithPartialPeriodsPlaceEveryResult) {
    struct Caso {
        const char* que;
        int periodo;
        const char* desde;
        const char* hasta;
        // Blocks advance by whole periods from the first day, and the last one falls back to the
        // calendar start of its period when a full step would pass the end. From 15 January to 10
        // April the steps give 15 January, 15 February and 15 March; 15 April is too late, so the
        // last block starts on 1 April. Likewise 22 January is past the 21st, so the last week
        // starts on Monday the 20th.
        V inicios;  // the blocks' starts
    } casos[] = {
        {"one day", PeriodoMes, "2025-03-05", "2025-03-05", {"2025-03-05"}},
        {"months from the 15th to the 10th", PeriodoMes, "2025-01-15", "2025-04-10",
         {"2025-01-15", "2025-02-15", "2025-03-15", "2025-04-01"}},
        {"weeks from a Wednesday to a Tuesday", PeriodoSemana, "2025-01-01", "2025-01-21",
         {"2025-01-01", "2025-01-08", "2025-01-15", "2025-01-20"}},
        {"years from July", PeriodoAno, "2025-07-01", "2026-03-31", {"2025-07-01", "2026-01-01"}},
        // 1 to 4 January, before the new year's first Monday, are a block of their own.
        {"weeks from the Monday before New Year", PeriodoSemana, "2025-12-29", "2026-01-11",
         {"2025-12-29", "2026-01-01", "2026-01-05"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Pedido p;
        p.periodo = c.periodo;
        p.desde = c.desde;
        p.hasta = c.hasta;
        p.categoria = true;
        p.cuentas = "A,B,C";
        // Keeps a row even for blocks without movements, so that every expected start can appear
        // in the table. It also rules out the row-by-row check of the fixture, hence the
        // comparison of grand totals below.
        p.vacios = true;
        Compute(p);
        EXPECT_EQ(Errors("174"), 0);
        // Every block's rows, in time order.
        V inicios;
        // Only neighbouring repeats are dropped. A block whose rows were scattered, or out of time
        // order, would leave its start in the list twice or in the wrong place and fail the
        // comparison.
        for (const auto& s : DataRows(ColEst::InicioPeriodo))
            if (inicios.empty() || inicios.back() != s) inicios.push_back(s);
        EXPECT_EQ(inicios, c.inicios);
        // What the table shows adds up to every movement of the range.
        double tabla = 0, directo = 0;
        for (const auto& t : DataRows(AmountCol(Table())))
            if (!t.empty()) tabla += TextoADouble(t);
        for (const auto& [k, v] : Direct(p)) directo += v;
        // Guards the next check against passing as zero equals zero.
        EXPECT_GT(directo, 0);
        // The table side adds up amounts already rounded for display, so the tolerance is a cent
        // and not the 1e-6 used for unrounded sums.
        EXPECT_NEAR(tabla, directo, 0.01);
    }
}

TEST_F(Statistics, ANewYearsDaysBeforeItsFirstMondayAreAWeekOfTheirOwn) {
    // Two accounts: 1 January 2026 has income and expenses, 31 December 2025
    // an expense and interest.
    Pedido p;
    p.periodo = PeriodoSemana;
    p.desde = "2025-12-24";
    p.hasta = "2026-01-11";
    p.cuentas = "A,B";
    Compute(p);
    EXPECT_EQ(Errors("174"), 0);
    // Each block's sums by type against the movements of its days.
    struct Bloque {
        // The year followed by the week, counted from the year's first Monday: 5 January 2026
        // opens 202601, and the four days before it belong to 202600.
        const char* clave;
        // The start the rows carry, which need not be the block's first day. Steps of seven days
        // from 24 December give 31 December and 7 January, while the sums cover whole calendar
        // weeks, from 29 December and from 5 January.
        const char* inicio;
        const char* desde;
        const char* hasta;
    } bloques[] = {
        {"202551", "2025-12-24", "2025-12-24", "2025-12-28"},
        {"202552", "2025-12-31", "2025-12-29", "2025-12-31"},
        {"202600", "2026-01-01", "2026-01-01", "2026-01-04"},
        {"202601", "2026-01-07", "2026-01-05", "2026-01-11"},
    };
    std::map<std::string, std::map<std::string, double>> tabla;  // key -> type -> sum
    // A set per block, so that rows of one block disagreeing about their start leave more than one
    // element.
    std::map<std::string, std::set<std::string>> inicios;
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r) {
        const std::string clave = Table()->Cell(ColEst::ClavePeriodo, r);
        inicios[clave].insert(Table()->Cell(ColEst::InicioPeriodo, r));
        const std::string suma = Table()->Cell(ColEst::CantidadSimple, r);
        // An empty cell means no movement and is skipped; it adds nothing to the sum of its type.
        if (!suma.empty()) tabla[clave][Table()->Cell(ColEst::TipoMov, r)] += TextoADouble(suma);
    }
    // Must come before the loop below, whose operator[] would add any missing key and hide the
    // difference. It also proves that the table has no block beyond the four listed.
    EXPECT_EQ(inicios.size(), std::size(bloques));
    for (const Bloque& b : bloques) {
        SCOPED_TRACE(b.clave);
        EXPECT_EQ(inicios[b.clave], std::set<std::string>{b.inicio});
        for (const char* tipo : {"0", "1"}) {
            // TOTAL gives 0.0 where SUM would give NULL, so std::stod has a number to read even
            // for a block without movements of this type. The substr cuts off any time of day, so
            // the last day is compared as a plain date.
            const double directo = std::stod(shell.Scalar(
                "SELECT printf('%.6f',TOTAL(mov_cantidad)) FROM MOVIMENTS WHERE id_cuenta IN ('A','B') AND "
                "mov_tipo_mov=" + std::string(tipo) + " AND substr(mov_fecha,1,10) BETWEEN '" + b.desde + "' AND '" +
                b.hasta + "'"));
            EXPECT_NEAR(tabla[b.clave][tipo], directo, 1e-6) << "type " << tipo;
        }
    }
    // The days 1 to 4 January must hold both expenses and income; otherwise the comparisons above
    // could match on zeros alone.
    EXPECT_GT(tabla["202600"]["0"], 0);
    EXPECT_GT(tabla["202600"]["1"], 0);
}

TEST_F(Statistics, EmptyRowsAreLeftOutUnlessAskedForAndAZeroSumIsShown) {
    Pedido p;
    p.categoria = true;
    p.vacios = true;
    Compute(p);
    // Every block holds the keys of the whole range in one order, the
    // largest sum first.
    const int filas = Table()->RowCount() - Table()->FixedRows();
    // Twelve months with the same number of rows each. The block size derived from this is used to
    // address rows, so the test cannot go on if the division leaves a remainder.
    ASSERT_EQ(filas % 12, 0);
    const int porBloque = filas / 12;
    // The type is part of the key because income and expenses are ordered separately, income
    // first.
    auto clave = [&](int r) { return Table()->Cell(ColEst::TipoMov, r) + "|" + Table()->Cell(ColEst::ClaveCategoria, r); };
    V primerBloque;
    for (int i = 0; i < porBloque; ++i) primerBloque.push_back(clave(Table()->FixedRows() + i));
    for (int b = 1; b < 12; ++b)
        for (int i = 0; i < porBloque; ++i)
            EXPECT_EQ(clave(Table()->FixedRows() + b * porBloque + i), primerBloque[size_t(i)]);
    // Income first; then expenses, the largest sum over the year first.
    EXPECT_EQ(primerBloque, (V{"1|C_SAL", "0|C_RENT", "0|C_FOOD", "0|666777888-A", "0|C_ELEC", "0|C_CAR", "0|C_WATER",
                               "0|C_GIFT"}));
    int vacias = 0;
    for (const auto& t : DataRows(AmountCol(Table()))) vacias += t.empty();
    // With eight keys in each of twelve months there are 96 rows, of which 6 + 11 = 17 are empty,
    // so 79 should remain once vacios is off.
    EXPECT_EQ(vacias, 6 /* water in odd months */ + 11 /* gifts outside March */);

    p.vacios = false;
    Compute(p);
    EXPECT_EQ(Table()->RowCount() - Table()->FixedRows(), filas - vacias);
    for (const auto& t : DataRows(AmountCol(Table()))) EXPECT_FALSE(t.empty());
    // The gifts' movement of 0 keeps its row.
    bool regalos = false;
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r)
        if (Table()->Cell(ColEst::ClaveCategoria, r) == "C_GIFT") {
            regalos = true;
            // A sum of zero is shown as a number, whereas a missing sum is an empty cell. Leaving
            // out rows by testing for zero would lose this one.
            EXPECT_EQ(Table()->Cell(AmountCol(Table()), r), "0.00");
            EXPECT_EQ(Table()->Cell(ColEst::ClavePeriodo, r), "202503");
        }
    EXPECT_TRUE(regalos);
}

TEST_F(Statistics, TransfersStayOutOfDataRowsUnlessCheckedButCountInTotalsAndBalances) {
    Pedido p;
    p.categoria = p.totales = p.saldos = true;
    p.transferencias = false;
    Compute(p);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix;
    // the transfer keys go on with the account after it.
    for (const auto& k : DataRows(ColEst::ClaveCategoria)) EXPECT_NE(k.rfind("666777888", 0), 0u) << k;
    ExpectTableIsTheDirectSums(p);
    // Sums one type for account A without any transfer filter, which is what the totals and
    // balances must follow even when the data rows leave transfers out. IFNULL covers a range
    // without movements, where SUM is NULL.
    auto suma = [&](int tipo, const std::string& desde, const std::string& hasta) {
        return std::stod(shell.Scalar("SELECT printf('%.6f',IFNULL(SUM(mov_cantidad),0)) FROM MOVIMENTS WHERE id_cuenta='A' "
                                      "AND mov_tipo_mov=" + std::to_string(tipo) + " AND substr(mov_fecha,1,10) BETWEEN '" +
                                      desde + "' AND '" + hasta + "'"));
    };
    const double ingresos = suma(1, "2025-01-01", "2025-12-31"), gastos = suma(0, "2025-01-01", "2025-12-31");
    // The transfers out (12 x 100) are among the expenses of the total.
    EXPECT_EQ(Table()->Cell(0, 0), "Income:  " + Shown(ingresos) + " EUR");
    EXPECT_EQ(Table()->Cell(0, 1), "Expenses:  " + Shown(gastos) + " EUR");
    EXPECT_EQ(Table()->Cell(0, 2), "Difference:  " + Shown(ingresos - gastos) + " EUR");
    EXPECT_EQ(Table()->Cell(0, 3), "Initial balance 01/01/2025:  1,000.00 EUR");
    // The opening 1,000.00 of 2025 plus income less expenses, transfers included: the money has
    // left the account whether or not its rows are shown.
    EXPECT_EQ(Table()->Cell(0, 4), "Final balance 31/12/2025:  " + Shown(1000 + ingresos - gastos) + " EUR");
    double sinTransferencias = 0;
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r)
        if (Table()->Cell(ColEst::TipoMov, r) == "0") sinTransferencias += TextoADouble(Table()->Cell(AmountCol(Table()), r));
    // The total of the expenses exceeds the sum of the visible expense rows by exactly the hidden
    // transfers, 12 x 100 = 1200.
    EXPECT_NEAR(gastos - sinTransferencias, 1200, 0.001);

    p.transferencias = true;
    Compute(p);
    ExpectTableIsTheDirectSums(p);
    int transferencias = 0;
    // One transfer row for each of the twelve months.
    for (const auto& k : DataRows(ColEst::ClaveCategoria)) transferencias += k == PrefijoTransferencia + "A";
    EXPECT_EQ(transferencias, 12);

    // A range over a new year: each balance starts from its own day's year.
    p.desde = "2025-07-01";
    p.hasta = "2026-06-30";
    Compute(p);
    // Opening balance of 2025 plus the movements from 1 January up to the day before the range, 30
    // June.
    EXPECT_EQ(Table()->Cell(0, 3), "Initial balance 01/07/2025:  " +
                                       Shown(1000 + suma(1, "2025-01-01", "2025-06-30") - suma(0, "2025-01-01", "2025-06-30")) +
                                       " EUR");
    // Starts from the 1,234.50 that 2026 opens with and adds only the movements of 2026. Carrying
    // the initial balance forward through the second half of 2025 would give another figure.
    EXPECT_EQ(Table()->Cell(0, 4), "Final balance 30/06/2026:  " +
                                       Shown(1234.5 + suma(1, "2026-01-01", "2026-06-30") - suma(0, "2026-01-01", "2026-06-30")) +
                                       " EUR");
}

TEST_F(Statistics, TotalsCountAMovementWhoseCategoryIsGoneThatNoRowShows) {
    Pedido p;
    p.categoria = p.grupo = p.totales = true;
    p.periodo = PeriodoTotal;
    Compute(p);
    const std::string antes = Table()->Cell(0, 1);
    const int filas = Table()->RowCount();
    // A lambda called on the spot so that the list can be const. It starts at row 1 to skip the
    // header, so grid row r is compared with grupos[r - 1] later.
    const V grupos = [&] {
        V g;
        for (int r = 1; r < MainForm->GridEstadisticasResumenGrupos->RowCount(); ++r)
            g.push_back(MainForm->GridEstadisticasResumenGrupos->Cell(2, r));
        return g;
    }();
    // No category has the id GONE, so a sum that joins the categories and drops what does not
    // match would lose these 1000.
    shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_fecha,id_cuenta) "
               "VALUES('ORPHAN',1000,'GONE',0,'FP_CASH','2025-06-01','A')");
    // The same question as before; it has to be computed anew because the rows have changed
    // underneath it.
    Compute(p);
    const double gastos = std::stod(shell.Scalar(
        "SELECT printf('%.6f',SUM(mov_cantidad)) FROM MOVIMENTS WHERE id_cuenta='A' AND mov_tipo_mov<>1 AND "
        "substr(mov_fecha,1,10) BETWEEN '2025-01-01' AND '2025-12-31'"));
    // Makes sure the total moved at all, before comparing it with the direct sum.
    EXPECT_NE(Table()->Cell(0, 1), antes);
    EXPECT_EQ(Table()->Cell(0, 1), "Expenses:  " + Shown(gastos) + " EUR");
    // No row and no group takes it.
    EXPECT_EQ(Table()->RowCount(), filas);
    for (int r = 1; r < MainForm->GridEstadisticasResumenGrupos->RowCount(); ++r)
        EXPECT_EQ(MainForm->GridEstadisticasResumenGrupos->Cell(2, r), grupos[size_t(r - 1)]);
    EXPECT_EQ(Errors("174"), 0);
}

// As text, "2025-01-31 00:00:00" sorts after "2025-01-31", so a plain comparison with the last day
// as upper limit would leave the movement out.
TEST_F(Statistics, AMovementStoredAsAMomentOnTheLastDayIsInside) {
    Pedido p;
    p.desde = "2025-01-01";
    p.hasta = "2025-01-31";
    p.categoria = p.totales = true;
    p.cuentas = "B";
    Compute(p);
    // The interest of 31 January is stored "2025-01-31 00:00:00".
    bool interes = false;
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r)
        if (Table()->Cell(ColEst::ClaveCategoria, r) == "B_INT") {
            interes = true;
            EXPECT_EQ(Table()->Cell(AmountCol(Table()), r), "3.33");
        }
    EXPECT_TRUE(interes);
    // The 3.33 of interest plus 100.00 of other income in the month.
    EXPECT_EQ(Table()->Cell(0, 0), "Income:  103.33 EUR");
    // And in the group summary: the bank earned the interest.
    auto* g = MainForm->GridEstadisticasResumenGrupos;
    // The header and one group. The other 100.00 counts in the total above but appears in no
    // group.
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cell(1, 1), "Bank");
    EXPECT_EQ(g->Cell(2, 1), "3.33 EUR");
}

TEST_F(Statistics, TheRowsAboveTheHeaderFollowTheBoxes) {
    struct Caso {
        // The difference gets a row only when both expenses and income are asked for: with
        // expenses alone, totals on and diferencia set there is a single TOTALES row. The two
        // balance rows appear whenever saldos is set, even with income alone.
        bool totales, saldos, gastos, ingresos, diferencia;
        V clases;  // the kinds of the rows down to the header
        const char* titulo;
    } casos[] = {
        {false, false, true, true, true, {"ENCABEZADO"}, "Expenses and income"},
        {true, false, true, false, true, {"TOTALES", "ENCABEZADO"}, "Total"},
        {true, false, true, true, false, {"TOTALES", "TOTALES", "ENCABEZADO"}, "Total"},
        {true, true, true, true, true, {"TOTALES", "TOTALES", "TOTALES", "SALDOS", "SALDOS", "ENCABEZADO"}, "Total"},
        {false, true, false, true, true, {"SALDOS", "SALDOS", "ENCABEZADO"}, "Income"},
        {false, false, true, false, true, {"ENCABEZADO"}, "Expenses"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.titulo) + " " + std::to_string(c.clases.size()));
        Pedido p;
        p.categoria = true;
        p.totales = c.totales;
        p.saldos = c.saldos;
        p.gastos = c.gastos;
        p.ingresos = c.ingresos;
        // Set before Compute, as the computation takes its options from the boxes on the page.
        MainForm->CBEstDiferencia->SetChecked(c.diferencia);
        Compute(p);
        // The header is the last of the expected kinds, so their number is also the index of the
        // first data row.
        const int primera = static_cast<int>(c.clases.size());
        // The row worked out from the options alone must agree with the fixed rows the grid really
        // has, since code that reads the table relies on one or the other.
        EXPECT_EQ(MainForm->PrimeraFilaEstadisticas(MainForm->LeerOpcionesEstadisticas()), primera);
        EXPECT_EQ(Table()->FixedRows(), primera);
        V clases;
        for (int r = 0; r < primera; ++r) clases.push_back(Table()->Cell(ColEst::Clase, r));
        EXPECT_EQ(clases, c.clases);
        EXPECT_EQ(Table()->Cell(ColEst::Clase, primera), "DATO");
        // Totals and balances span the table; the header names the columns.
        for (int r = 0; r + 1 < primera; ++r) EXPECT_EQ(Table()->columnSpan(r, 0), Table()->ColCount());
        EXPECT_EQ(Table()->Cell(0, primera - 1), "Date");
        EXPECT_EQ(MainForm->TituloEstadisticas, std::string(c.titulo) + "\r01/01/2025 - 31/12/2025");
    }
}

TEST_F(Statistics, TheColumnsFollowTheGrouping) {
    struct Caso {
        bool categoria, grupo, formaPago;
        // Each grouping adds two columns, an icon with an empty caption and then the name, so the
        // amount moves from column 1 to column 3 or 5.
        V encabezado;
    } casos[] = {
        {false, false, false, {"Date", "Amount", "Type"}},
        {true, false, false, {"Date", "", "Category", "Amount", "Type"}},
        {true, true, false, {"Date", "", "Group", "Amount", "Type"}},
        {false, false, true, {"Date", "", "Payment method", "Amount", "Type"}},
        {true, false, true, {"Date", "", "Category", "", "Payment method", "Amount", "Type"}},
    };
    for (const auto& c : casos) {
        Pedido p;
        p.periodo = PeriodoTotal;
        p.categoria = c.categoria;
        p.grupo = c.grupo;
        p.formaPago = c.formaPago;
        Compute(p);
        V encabezado;
        for (int col = 0; col < Table()->ColCount(); ++col) encabezado.push_back(Table()->Cell(col, 0));
        EXPECT_EQ(encabezado, c.encabezado);
        // The keys stay where the readers look for them.
        EXPECT_EQ(Table()->Cell(ColEst::Clase, 1), "DATO");
        // Row 1 is the first data row because neither totals nor balances are asked for, which
        // leaves the header alone in row 0.
        EXPECT_EQ(Table()->Cell(ColEst::InicioPeriodo, 1), "2025-01-01");
    }
    // A data row's captions and icons, by category with payment method.
    Pedido p;
    // With both groupings the columns are date 0, icon 1, category 2, icon 3, payment method 4,
    // amount 5 and type 6, the indexes used below.
    p.categoria = p.formaPago = true;
    Compute(p);
    for (int r = 1; r < Table()->RowCount(); ++r) {
        if (Table()->Cell(ColEst::ClaveCategoria, r) != "C_ELEC" || Table()->Cell(ColEst::ClavePeriodo, r) != "202502")
            continue;
        EXPECT_EQ(Table()->Cell(0, r), "2025 - February");
        EXPECT_EQ(Table()->Cell(2, r), "Expenses Electricity");
        EXPECT_EQ(Table()->Cell(4, r), "Bank transfer");
        EXPECT_EQ(Table()->Cell(5, r), "62.25");
        EXPECT_EQ(Table()->Cell(6, r), "Expense");
        EXPECT_TRUE(Table()->HasCellPicture(1, r));
        EXPECT_TRUE(Table()->HasCellPicture(3, r));
        EXPECT_EQ(Table()->RowHeight(r), 35);
    }
}

TEST_F(Statistics, GroupModeShowsOneRowPerGroupWithTheGroupsIcon) {
    Pedido p;
    p.periodo = PeriodoTotal;
    p.categoria = p.grupo = true;
    Compute(p);
    // If any group had two rows, the set would be smaller than the list.
    V grupos = DataRows(ColEst::IdGrupo);
    EXPECT_EQ(std::set<std::string>(grupos.begin(), grupos.end()).size(), grupos.size());
    for (int r = 1; r < Table()->RowCount(); ++r) {
        const std::string grupo = Table()->Cell(ColEst::IdGrupo, r);
        if (grupo == "G_ENERGY") { EXPECT_EQ(Table()->Cell(2, r), "Expenses Energy"); }
        // Here the key is a category id behind a minus sign, and the caption is the category's own
        // name instead of a group's.
        if (grupo == "-C_FOOD") { EXPECT_EQ(Table()->Cell(2, r), "Expenses Food"); }
        EXPECT_TRUE(Table()->HasCellPicture(1, r)) << grupo;
    }
}

TEST_F(Statistics, WithoutExpensesOrIncomeOnlyTheNoDataTabShows) {
    Pedido p;
    p.categoria = true;
    Compute(p);
    const int filas = Table()->RowCount();
    p.gastos = p.ingresos = false;
    Compute(p);
    EXPECT_EQ(ActiveName(MainForm->PagerEstadisticasResultado), "PaginaEstSinDatos");
    EXPECT_EQ(MainForm->LabelEstSinDatosInfo->Caption(), Traducir("ERROR_estadisticas_debe_marcar_gast_ingr"));
    EXPECT_TRUE(MainForm->PaginaEstSinDatos->TabVisible());
    EXPECT_FALSE(MainForm->PaginaFormatoTabla->TabVisible());
    EXPECT_FALSE(MainForm->PaginaGrafico->TabVisible());
    // The earlier table is left as it was, only its tab is hidden: the request is turned down
    // before any row is touched.
    EXPECT_EQ(Table()->RowCount(), filas);
    // Turning the request down must still leave the form usable.
    EXPECT_TRUE(MainForm->isEnabled());

    p.gastos = true;
    Compute(p);
    EXPECT_EQ(ActiveName(MainForm->PagerEstadisticasResultado), "PaginaGrafico");
    EXPECT_FALSE(MainForm->PaginaEstSinDatos->TabVisible());
    EXPECT_TRUE(MainForm->PaginaFormatoTabla->TabVisible());
}

TEST_F(Statistics, ShowingTheStatisticsPageComputesThem) {
    // This test never calls Compute; activating the page has to start the computation by itself,
    // with the box already checked.
    MainForm->CBEstAgrCategoria->SetChecked(true);
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    ASSERT_GT(Table()->RowCount(), Table()->FixedRows());
    // The account's year: this one, as the account load set it.
    EXPECT_EQ(Table()->Cell(ColEst::ClavePeriodo, Table()->FixedRows()), "202601");
    EXPECT_GT(MainForm->GridEstadisticasResumenGrupos->RowCount(), 2);
    EXPECT_TRUE(MainForm->isEnabled());
}

TEST_F(Statistics, OneGroupedStatementSumsTheRangeOnTheAccountsDateIndex) {
    // The trace lives only as long as one Compute, so each list holds the statements of that
    // question alone.
    auto movimientos = [&](const Pedido& p) {
        StatementTrace trace(MainForm->LiteConnection1);
        Compute(p);
        return trace.Containing("MOVIMENTS");
    };
    Pedido corto;
    corto.desde = corto.hasta = "2025-03-05";
    corto.categoria = true;
    Pedido largo;
    largo.periodo = PeriodoSemana;
    largo.desde = "2025-01-01";
    largo.hasta = "2026-12-31";
    largo.categoria = largo.grupo = largo.formaPago = true;
    largo.cuentas = "A,B,C";
    const V pocas = movimientos(corto);
    // Asked last on purpose: the row count below is read from the table this question leaves
    // behind.
    const V muchas = movimientos(largo);
    // The table and the group summary: one statement for both, however many rows.
    EXPECT_EQ(pocas.size(), 1u);
    EXPECT_EQ(muchas.size(), 1u);
    // The long answer must really be long, or one statement for it would prove little.
    ASSERT_GT(Table()->RowCount(), 100);
    for (const std::string& sql : muchas) {
        SCOPED_TRACE(sql);
        EXPECT_NE(sql.find("GROUP BY"), std::string::npos);
        const V plan = QueryPlan(shell.app.DatabasePath(), sql);
        // The exact wording of SQLite's query plan, so renaming the index or the alias m, or
        // changing the bounds on the date, breaks this match. Both limits on mov_fecha must be
        // part of the seek; with only one, the index would be read to the end of the account.
        const std::string busca = "SEARCH m USING INDEX IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND mov_fecha<?)";
        EXPECT_EQ(std::count(plan.begin(), plan.end(), busca), 1);
    }
    // The totals come from the same answer; the balances add their own
    // sums, each a seek as well.
    largo.totales = largo.saldos = true;
    const V conTotales = movimientos(largo);
    // One grouped statement, which also feeds the totals, and four more for the balances.
    EXPECT_EQ(conTotales.size(), 1u + 4u);
    // SCAN m would mean walking through all the movements instead of seeking in an index.
    for (const std::string& sql : conTotales)
        for (const auto& linea : QueryPlan(shell.app.DatabasePath(), sql))
            EXPECT_EQ(linea.find("SCAN m"), std::string::npos) << sql;
}

namespace {

// Every text of a grid, hidden columns too, and each row's height.
V Textos(const platform::TAdvStringGrid* g) {
    V out;
    for (int r = 0; r < g->RowCount(); ++r) {
        // The height leads the text so that a row resized without any change of its cells still
        // counts as different.
        std::string fila = std::to_string(g->RowHeight(r)) + ":";
        // A fixed 32 columns instead of ColCount, because the key columns lie beyond the visible
        // ones.
        for (int c = 0; c < 32; ++c) fila += "|" + g->Cell(c, r);
        out.push_back(fila);
    }
    return out;
}

}  // namespace

TEST_F(Statistics, AskedAgainUnchangedTheyAreKeptAndAnyChangeOfTheRowsComputesThemAnew) {
    Pedido p;
    p.categoria = true;
    p.cuentas = "A,B";
    platform::TAdvStringGrid* resumen = MainForm->GridEstadisticasResumenGrupos;
    struct Caso {
        const char* que;
        std::function<void()> cambio;
    };
    const Caso casos[] = {
        {"a movement saved",
         [] {
             RegistroMovimiento m{};
             m[0] = "C_ELEC";
             m[1] = "99";
             m[2] = "2025-06-07";
             m[3] = "0";
             m[4] = "Saved";
             m[6] = m[8] = m[12] = m[13] = m[14] = "0";
             m[11] = "FP_CASH";
             m[19] = "NEW1";
             // An ASSERT inside the lambda leaves only the lambda. The test goes on and then fails
             // as well where the table is expected to have changed.
             ASSERT_EQ(MainForm->GuardarMovimiento("", MainForm->LiteQuery1, m, "A"), "NEW1");
         }},
        {"a movement deleted", [] { ASSERT_TRUE(MainForm->EliminarMovimiento(MainForm->LiteQuery1, "M3", "A")); }},
        {"rows committed by another connection",
         [this] { shell.Exec("UPDATE MOVIMENTS SET mov_cantidad=mov_cantidad+1 WHERE id_cuenta='B'"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The changes pile up in one database, so each case first builds its own starting table,
        // with the effects of the earlier cases in it.
        Compute(p);
        const V tabla = Textos(Table()), grupos = Textos(resumen);
        const int series = MainForm->ChartEstadisticas->SeriesCount();
        {
            // Unchanged: nothing is read, and the table, the summary and the chart stay as built.
            StatementTrace trace(MainForm->LiteConnection1);
            // Both lists must be empty, so whatever decides that nothing has changed may not query
            // MOVIMENTS or CATEGORIES to find out.
            Compute(p);
            EXPECT_TRUE(trace.Containing("MOVIMENTS").empty());
            EXPECT_TRUE(trace.Containing("CATEGORIES").empty());
            EXPECT_EQ(Textos(Table()), tabla);
            EXPECT_EQ(Textos(resumen), grupos);
            EXPECT_EQ(MainForm->ChartEstadisticas->SeriesCount(), series);
            EXPECT_EQ(MainForm->PagerEstadisticasResultado->ActivePage(), MainForm->PaginaGrafico);
        }
        c.cambio();
        Compute(p);
        // The comparison with the direct sums follows because a table that is merely different
        // could still be wrong.
        EXPECT_NE(Textos(Table()), tabla);
        ExpectTableIsTheDirectSums(p);
    }
    // A table or a summary changed by anyone else is built anew.
    for (platform::TAdvStringGrid* g : {Table(), resumen}) {
        SCOPED_TRACE(g->objectName().toStdString());
        Compute(p);
        const V antes = Textos(g);
        // Neither the question nor the database changes here, so keeping the result on those two
        // grounds alone would leave the scribble in place.
        g->SetCell(1, 1, "scribbled");
        Compute(p);
        EXPECT_EQ(Textos(g), antes);
    }
    // Another question, or the same one in another number format, is answered anew.
    Compute(p);
    Pedido otro = p;
    otro.hasta = "2025-06-30";
    Compute(otro);
    ExpectTableIsTheDirectSums(otro);
    const V seis = Textos(Table());
    // The sums stay the same and only their text changes, so the number format has to be part of
    // what decides whether a result is kept.
    MainForm->NumDecimales = "3";
    Compute(otro);
    EXPECT_NE(Textos(Table()), seis);
    MainForm->NumDecimales = "2";
}
