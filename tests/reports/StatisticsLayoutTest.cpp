// Every block's rows when empty rows are asked for, the plain sums the
// chart reads, the table in Spanish, and a result whose day
// gives no period, which is logged and shown nowhere.
#include <gtest/gtest.h>

#include "core/Language.h"
#include "platform/os/Locale.h"
#include "tests/reports/StatisticsFixture.h"

namespace {

// It adds nothing to the page's fixture but a suite name of its own for these tests.
class Layout : public StatisticsPage {};

}  // namespace

// Grouping two whole years by year gives exactly two blocks, which can be compared row by row.
// Categories and payment methods that were not used together supply the empty rows.
TEST_F(Layout, EmptyRowsAskedForGiveEveryKeyInEveryBlock) {
    Pedido p;
    p.periodo = PeriodoAno;
    p.desde = "2025-01-01";
    p.hasta = "2026-12-31";
    p.categoria = p.formaPago = p.totales = p.vacios = true;
    Compute(p);
    const int primera = MainForm->PrimeraFilaEstadisticas(MainForm->LeerOpcionesEstadisticas());
    // Period, amount and type make three columns, and the category and the payment method add two
    // each: 3 + 2 + 2 = 7. The amount is therefore in column 5 and the type in column 6.
    EXPECT_EQ(Table()->ColCount(), 7);
    EXPECT_EQ(Table()->FixedRows(), primera);
    EXPECT_EQ(Table()->Cell(ColEst::Clase, primera - 1), "ENCABEZADO");
    // Two blocks of the same keys, in the same order.
    const int filas = Table()->RowCount() - primera;
    // Without rows the loops below would pass without checking anything, and an odd count could
    // not be two equal blocks.
    ASSERT_GT(filas, 0);
    ASSERT_EQ(filas % 2, 0);
    const int porBloque = filas / 2;
    int vacias = 0;
    // Row i of 2025 is held against row porBloque + i of 2026, so a key missing or out of order in
    // either block fails.
    for (int i = 0; i < porBloque; ++i) {
        for (int col : {int(ColEst::ClaveCategoria), int(ColEst::IdFormaPago), int(ColEst::TipoMov)})
            EXPECT_EQ(Table()->Cell(col, primera + i), Table()->Cell(col, primera + porBloque + i)) << i;
        EXPECT_EQ(Table()->Cell(0, primera + i), "2025");
        EXPECT_EQ(Table()->Cell(0, primera + porBloque + i), "2026");
    }
    for (int r = primera; r < Table()->RowCount(); ++r) {
        SCOPED_TRACE(r);
        const bool ingreso = Table()->Cell(ColEst::TipoMov, r) == "1";
        EXPECT_EQ(Table()->Cell(2, r), (ingreso ? "Income " : "Expenses ") + Table()->Cell(ColEst::NombreCategoria, r));
        EXPECT_EQ(Table()->Cell(4, r), Table()->Cell(ColEst::NombreFormaPago, r));
        EXPECT_EQ(Table()->Cell(6, r), ingreso ? "Income" : "Expense");
        EXPECT_EQ(Table()->Cell(ColEst::Clase, r), "DATO");
        // A row no movement reached shows no amount, plain or formatted.
        EXPECT_EQ(Table()->Cell(5, r).empty(), Table()->Cell(ColEst::CantidadSimple, r).empty());
        // Each empty amount adds one. The count must end above zero, or the check on empty cells
        // would have met none.
        vacias += Table()->Cell(5, r).empty();
    }
    EXPECT_GT(vacias, 0);
    EXPECT_EQ(Table()->Cell(ColEst::InicioPeriodo, primera + porBloque), "2026-01-01");

    // Nothing in the range and the filters: the fixed rows alone.
    p.cuentas = "NONE";
    Compute(p);
    // Totals are still asked for, so the fixed rows remain and the income total reads zero
    // although there is no data row.
    EXPECT_EQ(Table()->RowCount(), Table()->FixedRows());
    EXPECT_EQ(Table()->Cell(0, 0), "Income:  0.00 EUR");
}

TEST_F(Layout, TheChartsPlainSumsAndTheSpanishTable) {
    Pedido p;
    p.categoria = true;
    // The locale is changed before computing because the month names and amounts are written into
    // the cells as text.
    shell.app.UseLocale(platform::LocaleEsES());
    Compute(p);
    const auto sumas = Direct(p);
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r) {
        // at() throws on an unknown key, so a row that the direct query does not have fails the
        // test and is not taken as 0.
        const double suma = sumas.at(RowKey(Table(), r, p));
        EXPECT_NEAR(TextoADouble(Table()->Cell(ColEst::CantidadSimple, r)), suma, 1e-9);
        // In Spanish a point would be the thousands mark, which the plain sum must not carry.
        EXPECT_EQ(Table()->Cell(ColEst::CantidadSimple, r).find('.'), std::string::npos);
    }
    // January's first row is the salary, 2500.5. It shows both forms of one amount: grouped with
    // two decimals for the reader, and bare for the chart.
    const int r = Table()->FixedRows();
    EXPECT_EQ(Table()->Cell(0, r), "2025 - enero");
    EXPECT_EQ(Table()->Cell(AmountCol(Table()), r), "2.500,50");
    EXPECT_EQ(Table()->Cell(ColEst::CantidadSimple, r), "2500,5");
}

TEST_F(Layout, AResultWithoutPeriodIsLoggedAndShownNowhere) {
    // As text this day lies between the range's ends, so the movement passes the date filter, but
    // "xx" is no day and leads to no period.
    shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_fecha,id_cuenta) "
               "VALUES('BAD',9.5,'C_FOOD',0,'FP_CASH','2025-06-xx','A')");
    Pedido p;
    p.categoria = true;
    Compute(p);
    // The bad result must be logged once, neither skipped in silence nor repeated.
    EXPECT_EQ(Errors("174"), 1);
    EXPECT_EQ(shell.Scalar("SELECT err_descripcion FROM ERRORES WHERE err_tipo LIKE '%:174'"),
              "Fila no encontrada FECHA:2025-06-xx CAMBIO: id_cat=C_FOOD valor=9.5");
    // The other food of June is shown as it was.
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r) {
        if (Table()->Cell(ColEst::ClaveCategoria, r) == "C_FOOD" && Table()->Cell(ColEst::ClavePeriodo, r) == "202506") {
            // "xx" sorts after "30", so this sum leaves the bad movement out by itself. The four
            // Thursdays of June 2025 give 37.4 + 38.4 + 39.4 + 35.4 = 150.60, and 9.5 more would
            // show.
            EXPECT_EQ(Table()->Cell(AmountCol(Table()), r),
                      shell.Scalar("SELECT printf('%.2f',SUM(mov_cantidad)) FROM MOVIMENTS WHERE mov_categoria='C_FOOD' "
                                   "AND mov_fecha BETWEEN '2025-06-01' AND '2025-06-30'"));
        }
    }
    // Computing disables the window meanwhile, and a refused result must not leave it so.
    EXPECT_TRUE(MainForm->isEnabled());
}
