// The table's skeleton on its own (every block's rows, empty amounts), the
// plain sums the chart reads, the table in Spanish, and a result whose day
// gives no period, which is logged and shown nowhere.
#include <gtest/gtest.h>

#include "core/Language.h"
#include "platform/os/Locale.h"
#include "tests/reports/StatisticsFixture.h"

namespace {

class Layout : public StatisticsPage {
protected:
    // The page as the request sets it (computed once on the way).
    void Options(const Pedido& p) { Compute(p); }
};

}  // namespace

TEST_F(Layout, TheSkeletonHoldsEveryKeyInEveryBlockWithEmptyAmounts) {
    Pedido p;
    p.periodo = PeriodoAno;
    p.desde = "2025-01-01";
    p.hasta = "2026-12-31";
    p.categoria = p.totales = true;
    Options(p);
    const int primera = MainForm->PrimeraFilaEstadisticas(MainForm->LeerOpcionesEstadisticas());
    MainForm->PrepararTablaEstadisticas(Table(), MainForm->LiteQuery1, primera);
    EXPECT_EQ(Table()->ColCount(), 7);
    EXPECT_EQ(Table()->FixedRows(), primera);
    EXPECT_EQ(Table()->Cell(ColEst::Clase, primera - 1), "ENCABEZADO");
    // Two blocks of the same keys: the range's categories and the income.
    const int filas = Table()->RowCount() - primera;
    ASSERT_EQ(filas % 2, 0);
    const int porBloque = filas / 2;
    EXPECT_EQ(porBloque, 8);
    for (int i = 0; i < porBloque; ++i) {
        EXPECT_EQ(Table()->Cell(ColEst::ClaveCategoria, primera + i),
                  Table()->Cell(ColEst::ClaveCategoria, primera + porBloque + i));
        EXPECT_EQ(Table()->Cell(0, primera + i), "2025");
        EXPECT_EQ(Table()->Cell(0, primera + porBloque + i), "2026");
        EXPECT_EQ(Table()->Cell(ColEst::Cantidad, primera + i), "");
        EXPECT_EQ(Table()->Cell(ColEst::CantidadSimple, primera + i), "");
    }
    EXPECT_EQ(Table()->Cell(ColEst::InicioPeriodo, primera + porBloque), "2026-01-01");

    // One more block written below by hand.
    const int despues = MainForm->AnadirFilasEstadisticas(
        Table(), "2027-01-01", "2027", "2027",
        Table()->RowCount(), {EntradaFilaEst{"C_X", "1", "Extra", "icono_casa", "-C_X", "Extra", "FP", "Cash", "icono_dinero"}});
    EXPECT_EQ(despues, Table()->RowCount());
    const int r = despues - 1;
    EXPECT_EQ((V{Table()->Cell(0, r), Table()->Cell(2, r), Table()->Cell(4, r), Table()->Cell(6, r),
                 Table()->Cell(ColEst::ClavePeriodo, r), Table()->Cell(ColEst::IdGrupo, r), Table()->Cell(ColEst::Clase, r)}),
              (V{"2027", "Income Extra", "Cash", "Income", "2027", "-C_X", "DATO"}));

    // Nothing in the range and the filters: the fixed rows alone.
    p.cuentas = "NONE";
    Options(p);
    MainForm->PrepararTablaEstadisticas(Table(), MainForm->LiteQuery1, primera);
    EXPECT_EQ(Table()->RowCount(), Table()->FixedRows());
    EXPECT_EQ(Table()->Cell(0, 0), "Income:  0.00 EUR");
}

TEST_F(Layout, TheChartsPlainSumsAndTheSpanishTable) {
    Pedido p;
    p.categoria = true;
    shell.app.UseLocale(platform::LocaleEsES());
    Compute(p);
    const auto sumas = Direct(p);
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r) {
        const double suma = sumas.at(RowKey(Table(), r, p));
        EXPECT_NEAR(TextoADouble(Table()->Cell(ColEst::CantidadSimple, r)), suma, 1e-9);
        EXPECT_EQ(Table()->Cell(ColEst::CantidadSimple, r).find('.'), std::string::npos);
    }
    const int r = Table()->FixedRows();
    EXPECT_EQ(Table()->Cell(0, r), "2025 - enero");
    EXPECT_EQ(Table()->Cell(AmountCol(Table()), r), "2.500,50");
    EXPECT_EQ(Table()->Cell(ColEst::CantidadSimple, r), "2500,5");
}

TEST_F(Layout, AResultWithoutPeriodIsLoggedAndShownNowhere) {
    shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_id_forma_pago,mov_fecha,id_cuenta) "
               "VALUES('BAD',9.5,'C_FOOD',0,'FP_CASH','2025-06-xx','A')");
    Pedido p;
    p.categoria = true;
    Compute(p);
    EXPECT_EQ(Errors("174"), 1);
    EXPECT_EQ(shell.Scalar("SELECT err_descripcion FROM ERRORES WHERE err_tipo LIKE '%:174'"),
              "Fila no encontrada FECHA:2025-06-xx CAMBIO: id_cat=C_FOOD valor=9.5");
    // The other food of June is shown as it was.
    for (int r = Table()->FixedRows(); r < Table()->RowCount(); ++r) {
        if (Table()->Cell(ColEst::ClaveCategoria, r) == "C_FOOD" && Table()->Cell(ColEst::ClavePeriodo, r) == "202506") {
            EXPECT_EQ(Table()->Cell(AmountCol(Table()), r),
                      shell.Scalar("SELECT printf('%.2f',SUM(mov_cantidad)) FROM MOVIMENTS WHERE mov_categoria='C_FOOD' "
                                   "AND mov_fecha BETWEEN '2025-06-01' AND '2025-06-30'"));
        }
    }
    EXPECT_TRUE(MainForm->isEnabled());
}
