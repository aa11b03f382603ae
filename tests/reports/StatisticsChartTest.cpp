// The statistics chart drawn from fixture tables: series per key, colours,
// undefined lead points, the difference series, pies, the cap on series,
// the value range and the point labels; and screenshots of two kinds.
#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLegend>

#include "core/Language.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Pager.h"
#include "tests/reports/StatisticsFixture.h"

using platform::ColorFromBgr;
using platform::TChart;
using platform::TipoSerie;

namespace {

// One data row of a fixture table.
struct Fila {
    // Cells are kept as the text the grid holds, amounts included. The last four default to empty,
    // so a row without group or payment method is written with six values.
    std::string periodo, clavePeriodo, tipo, claveCat, nombreCat, cantidad;
    std::string idGrupo = "", nombreGrupo = "", idPago = "", nombrePago = "";
};

// Puts hand-written rows through the form's own grid, options and drawing, then reads the chart
// back. A test sets the options before it draws: Dibujar takes no options itself, and the form's
// controls keep their state from one draw to the next.
class StatisticsChart : public StatisticsPage {
protected:
    // The table: the header row, then the data rows from row 1.
    platform::TAdvStringGrid* Tabla(const std::vector<Fila>& filas) {
        // The grid belongs to the form and is refilled at each draw, so the cells of a longer
        // earlier table must not survive into a shorter one.
        auto* g = MainForm->GridEstFormatoTabla;
        g->ClearCells();
        // One row more than the data for the header, which gets no text here. An empty list
        // therefore leaves a table of one row, not of none.
        g->SetRowCount(int(filas.size()) + 1);
        for (size_t i = 0; i < filas.size(); ++i) {
            const int r = int(i) + 1;
            const Fila& f = filas[i];
            g->SetCell(ColEst::Periodo, r, f.periodo);
            g->SetCell(ColEst::ClavePeriodo, r, f.clavePeriodo);
            g->SetCell(ColEst::TipoMov, r, f.tipo);
            g->SetCell(ColEst::ClaveCategoria, r, f.claveCat);
            g->SetCell(ColEst::NombreCategoria, r, f.nombreCat);
            g->SetCell(ColEst::IdGrupo, r, f.idGrupo);
            g->SetCell(ColEst::NombreGrupo, r, f.nombreGrupo);
            g->SetCell(ColEst::IdFormaPago, r, f.idPago);
            g->SetCell(ColEst::NombreFormaPago, r, f.nombrePago);
            g->SetCell(ColEst::CantidadSimple, r, f.cantidad);
        }
        return g;
    }
    // Sets the whole group of options, those not passed being turned off, so a second call in the
    // same test inherits nothing from the first. For grafico, 0 is lines, 1 bars, 2 pies and 3
    // areas. A test that merges by name ticks that box after this call, since the call unticks it.
    void Opciones(int grafico, int periodo, bool categoria = false, bool diferencia = false) {
        MainForm->ImageEstadisticasGrafico->SetItemIndex(grafico);
        MainForm->CBEstAgruparTipo->SetItemIndex(periodo);
        MainForm->CBEstAgrCategoria->SetChecked(categoria);
        MainForm->CBEstAgrGrupo->SetChecked(false);
        MainForm->CBEstAgrFormaDePago->SetChecked(false);
        MainForm->CBEstAgruparNombre->SetChecked(false);
        MainForm->CBEstDiferencia->SetChecked(diferencia);
        // Shown and ticked go together: the box is never left ticked but hidden.
        MainForm->CBEstDiferencia->setVisible(diferencia);
    }
    // Draws with the options as they stand at this moment. The drawing replaces the earlier one,
    // so what the helpers below read belongs to the last table.
    void Dibujar(const std::vector<Fila>& filas) {
        MainForm->DibujarGraficoEstadisticas(Tabla(filas), Chart(), 1);
    }
    TChart* Chart() const { return MainForm->ChartEstadisticas; }
    // Titles in drawing order, so comparing the list also checks which series came first. They are
    // fixed words plus the category key; the translated words and the category name are in
    // SeriesLegend.
    std::vector<std::string> Nombres() const {
        std::vector<std::string> n;
        for (int i = 0; i < Chart()->SeriesCount(); ++i) n.push_back(Chart()->SeriesTitle(i));
        return n;
    }
    // A period without data reads as 0 here, whether it lies before the series begins or inside
    // it. PointDefined tells the two apart.
    std::vector<double> Valores(int serie) const { return Chart()->SeriesValues(serie); }
    // Income and expenses over three months.
    static std::vector<Fila> TresMeses() {
        // Type "1" is income and "0" expenses. The differences are 60, 35 and -15, so the last
        // month is the one that goes below zero.
        return {{"Jan", "202501", "1", "", "", "100"}, {"Jan", "202501", "0", "", "", "40"},
                {"Feb", "202502", "1", "", "", "95"},  {"Feb", "202502", "0", "", "", "60"},
                {"Mar", "202503", "1", "", "", "80"},  {"Mar", "202503", "0", "", "", "95"}};
    }
};

}  // namespace

TEST_F(StatisticsChart, EachKindDrawsIncomeAndExpensesInTheirColoursWithTheDifferenceWhereItCan) {
    std::vector<Fila> filas = TresMeses();
    // With 70 the differences become 60, 10 and -15, while the largest value stays at January's
    // 100.
    filas[2].cantidad = "70";  // Feb income
    // The bytes run blue, green, red from the high end: 0x0026C619 is red 0x19, green 0xC6, blue
    // 0x26. Read as RGB, red and blue would change places.
    const QColor verde = ColorFromBgr(0x0026C619), rojo = ColorFromBgr(0x002E39EE), azul = ColorFromBgr(0x00FE9702);
    struct Caso {
        int grafico;
        TipoSerie tipo;
        bool diferencia;
        std::vector<QColor> colores;
    };
    // The number of colours is also the number of series expected. The area case ticks the
    // difference and still expects two, since that kind does not draw it; its empty colours only
    // give the count, and the real ones are compared below.
    const Caso casos[] = {{0, TipoSerie::Lineas, true, {verde, rojo, azul}},
                          {1, TipoSerie::Barras, true, {verde, rojo, azul}},
                          {1, TipoSerie::Barras, false, {verde, rojo}},
                          {3, TipoSerie::Area, true, {QColor(), QColor()}}};
    // The area kind takes the account's first two colours: set apart from
    // the fixed green and red.
    MainForm->ColoresGrafico[0] = 0x00112233;
    MainForm->ColoresGrafico[1] = 0x00445566;
    const QColor a0 = ColorFromBgr(0x00112233), a1 = ColorFromBgr(0x00445566);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grafico);
        Opciones(c.grafico, PeriodoMes, false, c.diferencia);
        Dibujar(filas);
        std::vector<std::string> nombres = {"Ingresos", "Gastos"};
        if (c.colores.size() == 3) nombres.push_back(Traducir("GENERAL_Diferencia"));
        EXPECT_EQ(Nombres(), nombres);
        for (int i = 0; i < Chart()->SeriesCount(); ++i) {
            EXPECT_EQ(Chart()->SeriesType(i), c.tipo);
            const QColor esperado = c.grafico == 3 ? (i == 0 ? a0 : a1) : c.colores[size_t(i)];
            EXPECT_EQ(Chart()->SeriesColor(i), esperado) << i;
            EXPECT_EQ(Valores(i).size(), 3u);
        }
        EXPECT_EQ(Valores(0), (std::vector<double>{100, 70, 80}));
        EXPECT_EQ(Valores(1), (std::vector<double>{40, 60, 95}));
        if (c.colores.size() == 3) { EXPECT_EQ(Valores(2), (std::vector<double>{60, 10, -15})); }
        // M = 100 gives 110; the floor reaches down to the difference's -15.
        EXPECT_DOUBLE_EQ(Chart()->RangeMaximum(), 110);
        // Without the difference the floor is 0, not the smallest value, which is 40.
        EXPECT_DOUBLE_EQ(Chart()->RangeMinimum(), c.colores.size() == 3 ? -15 : 0);
        // First and last point, both included: three months are 0 to 2.
        EXPECT_EQ(Chart()->PointRange(), std::make_pair(0, 2));
        EXPECT_EQ(Chart()->Labels(), (std::vector<std::string>{"Jan", "Feb", "Mar"}));
    }
}

TEST_F(StatisticsChart, TheRangeAddsATenthTruncatedAndAnEmptyTableDrawsNothing) {
    // 95 plus a tenth is 104.5, and the fraction is dropped: 104. Rounding would give 105.
    Opciones(0, PeriodoMes);
    Dibujar({{"Jan", "1", "1", "", "", "95"}, {"Jan", "1", "0", "", "", "12"}});
    EXPECT_DOUBLE_EQ(Chart()->RangeMaximum(), 104);
    // The series of the draw before must go as well. The range then ends at -1, before its start,
    // which is how no points at all is written.
    Dibujar({});
    EXPECT_EQ(Chart()->SeriesCount(), 0);
    EXPECT_EQ(Chart()->PointRange(), std::make_pair(0, -1));
}

TEST_F(StatisticsChart, ACategoryThatStartsLaterStandsUnderItsOwnPeriod) {
    Opciones(0, PeriodoMes, true);
    // Car has no January row. If its values were simply appended, the 30 of February would land on
    // the first point, under January.
    Dibujar({{"Jan", "1", "0", "C_FOOD", "Food", "10"},
             {"Feb", "2", "0", "C_FOOD", "Food", "20"},
             {"Feb", "2", "0", "C_CAR", "Car", "30"},
             {"Mar", "3", "0", "C_FOOD", "Food", "5"},
             {"Mar", "3", "0", "C_CAR", "Car", "7"}});
    // The title is made from the key, which tells series apart, and the legend from the name that
    // the user reads.
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"Gastos C_FOOD", "Gastos C_CAR"}));
    EXPECT_EQ(Chart()->SeriesLegend(1), Traducir("GENERAL_Gastos") + " Car");
    // Checked with ASSERT because the value at index 1 is read below.
    ASSERT_EQ(Valores(1).size(), 3u);
    EXPECT_FALSE(Chart()->PointDefined(1, 0));
    EXPECT_TRUE(Chart()->PointDefined(1, 1));
    EXPECT_EQ(Chart()->PointText(1, 1), "Feb");
    EXPECT_EQ(Valores(1)[1], 30);
    // Series past the fixed two take the account's colours by position.
    EXPECT_EQ(Chart()->SeriesColor(1), ColorFromBgr(std::uint32_t(MainForm->ColoresGrafico[1])));
}

TEST_F(StatisticsChart, EveryValueStandsUnderItsOwnPeriodWhenKeysAreMissingFromSome) {
    // Empty rows hidden: Car has nothing in January and March, Food nothing
    // in February, and a month without income lies between two with it.
    Opciones(1, PeriodoMes, true);
    // Rows of one period stand together and periods come in table order, so the labels follow the
    // rows: April last, not sorted by name.
    Dibujar({{"Jan", "1", "0", "C_FOOD", "Food", "10"},
             {"Feb", "2", "0", "C_CAR", "Car", "30"},
             {"Mar", "3", "0", "C_FOOD", "Food", "5"},
             {"Apr", "4", "0", "C_FOOD", "Food", "7"},
             {"Apr", "4", "0", "C_CAR", "Car", "8"}});
    EXPECT_EQ(Chart()->Labels(), (std::vector<std::string>{"Jan", "Feb", "Mar", "Apr"}));
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"Gastos C_FOOD", "Gastos C_CAR"}));
    EXPECT_EQ(Valores(0), (std::vector<double>{10, 0, 5, 7}));
    EXPECT_EQ(Valores(1), (std::vector<double>{0, 30, 0, 8}));
    // Only the lead is undefined. Car begins in February, so January has no point, but March,
    // after the start, is a real 0.
    EXPECT_FALSE(Chart()->PointDefined(1, 0));
    for (int p = 1; p < 4; ++p) EXPECT_TRUE(Chart()->PointDefined(1, p)) << p;
    EXPECT_EQ(Chart()->PointText(0, 3), "Apr");
    EXPECT_EQ(Chart()->PointRange(), std::make_pair(0, 3));

    // The same rule for lines without categories: February has no income row, and without a 0 in
    // its place the 80 of March would slide under February.
    Opciones(0, PeriodoMes);
    Dibujar({{"Jan", "1", "1", "", "", "100"}, {"Jan", "1", "0", "", "", "40"},
             {"Feb", "2", "0", "", "", "60"},
             {"Mar", "3", "1", "", "", "80"},  {"Mar", "3", "0", "", "", "95"}});
    EXPECT_EQ(Valores(0), (std::vector<double>{100, 0, 80}));
    EXPECT_EQ(Valores(1), (std::vector<double>{40, 60, 95}));
}

TEST_F(StatisticsChart, TheDifferenceIsIncomeMinusExpensesWhicheverComesFirst) {
    // December has expenses only: the expenses are the first series.
    Opciones(0, PeriodoMes, false, true);
    // January lists expenses before income and February the reverse, so a difference taken by row
    // or series order would come out with the wrong sign somewhere.
    Dibujar({{"Dec", "202512", "0", "", "", "50"},
             {"Jan", "202601", "0", "", "", "47.04"},
             {"Jan", "202601", "1", "", "", "1400"},
             {"Feb", "202602", "1", "", "", "0.3"},
             {"Feb", "202602", "0", "", "", "0.1"},
             {"Feb", "202602", "0", "", "", "0.2"}});
    // Series stand in order of first appearance, with the difference after them.
    ASSERT_EQ(Nombres(), (std::vector<std::string>{"Gastos", "Ingresos", Traducir("GENERAL_Diferencia")}));
    // Income has no point in December, yet the difference does: the missing side counts as 0,
    // which gives 0 - 50 = -50.
    EXPECT_FALSE(Chart()->PointDefined(1, 0));
    // Sums and the difference to the account's cents: February's is 0.
    EXPECT_EQ(Valores(1), (std::vector<double>{0, 1400, 0.3}));
    // The vectors are compared exactly. In doubles 0.1 + 0.2 is slightly more than 0.3, so without
    // rounding both this sum and February's difference of 0 would fail.
    EXPECT_EQ(Valores(0), (std::vector<double>{50, 47.04, 0.3}));
    EXPECT_EQ(Valores(2), (std::vector<double>{-50, 1352.96, 0}));
    EXPECT_DOUBLE_EQ(Chart()->RangeMinimum(), -50);
}

TEST_F(StatisticsChart, MergingByNameJoinsSameNamedCategoriesOfTwoAccounts) {
    // Under merging, the key column holds the name itself, so both rows share the key "Food". The
    // copy below gives them different keys under the same name.
    const std::vector<Fila> filas = {{"Jan", "1", "0", "Food", "Food", "10"}, {"Jan", "1", "0", "Food", "Food", "4"}};
    std::vector<Fila> porId = filas;
    porId[0].claveCat = "C_FOOD";
    porId[1].claveCat = "B_FOOD";
    Opciones(0, PeriodoMes, true);
    Dibujar(porId);
    // Series are told apart by key, not by name: two keys give two series even though both read
    // Food.
    EXPECT_EQ(Chart()->SeriesCount(), 2);
    MainForm->CBEstAgruparNombre->SetChecked(true);
    MainForm->CBEstAgruparNombre->setVisible(true);
    Dibujar(filas);
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"Gastos Food"}));
    // One point for the period, both rows' sum.
    EXPECT_EQ(Valores(0), (std::vector<double>{14}));
}

TEST_F(StatisticsChart, PiesOfTheWholeRangeAndOfOnePeriod) {
    // Pure red, green and blue in blue-green-red byte order, to match Qt's named colours below.
    MainForm->ColoresGrafico[0] = 0x000000FF;
    MainForm->ColoresGrafico[1] = 0x0000FF00;
    MainForm->ColoresGrafico[2] = 0x00FF0000;
    Opciones(2, PeriodoTotal, true);
    // Over the whole range the period cells are empty, and income and expenses share one pie, its
    // slices coloured in row order.
    Dibujar({{"", "", "1", "C_SAL", "Salary", "500"},
             {"", "", "0", "C_FOOD", "Food", "120"},
             {"", "", "0", "C_RENT", "Rent", "300"}});
    ASSERT_EQ(Nombres(), (std::vector<std::string>{"Total"}));
    EXPECT_EQ(Chart()->SeriesType(0), TipoSerie::Queso);
    EXPECT_FALSE(Chart()->LegendVisible());
    const QColor esperados[] = {Qt::red, Qt::green, Qt::blue};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Chart()->PointColor(0, k), esperados[k]) << k;
    EXPECT_EQ(Chart()->PointText(0, 1),
              Traducir("GENERAL_TOTAL") + " " + Traducir("GENERAL_Gastos") + " Food");

    // One period: a pie per type, each slice described with its period.
    Opciones(2, PeriodoMes, true);
    // Colours start again in each pie: Food, green as the second slice above, is red here as the
    // first slice of the expenses pie.
    Dibujar({{"Jan", "1", "1", "C_SAL", "Salary", "500"},
             {"Jan", "1", "0", "C_FOOD", "Food", "120"},
             {"Jan", "1", "0", "C_RENT", "Rent", "300"}});
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"Ingresos", "Gastos"}));
    EXPECT_EQ(Valores(1), (std::vector<double>{120, 300}));
    EXPECT_EQ(Chart()->PointColor(1, 0), Qt::red);
    EXPECT_EQ(Chart()->PointColor(1, 1), Qt::green);
    EXPECT_EQ(Chart()->PointText(1, 1), Traducir("GENERAL_Gastos") + " Rent Jan");
    EXPECT_EQ(Errors("169"), 0);
}

TEST_F(StatisticsChart, MoreKeysThanColoursDrawTheFirstFiveHundredAndLogOncePerTable) {
    std::vector<Fila> filas;
    // The amounts grow with the index, so the rows left out are the largest. This shows that the
    // cap keeps the first keys in table order, not the biggest ones.
    for (int i = 0; i < 600; ++i)
        filas.push_back({"", "", "0", "K" + std::to_string(i), "Cat " + std::to_string(i), std::to_string(i + 1)});
    Opciones(0, PeriodoTotal, true);
    Dibujar(filas);
    ASSERT_EQ(Chart()->SeriesCount(), 500);
    EXPECT_EQ(Chart()->SeriesTitle(499), "Gastos K499");
    EXPECT_EQ(Chart()->FindSeries("Gastos K500"), -1);
    // The table keeps every row.
    EXPECT_EQ(MainForm->GridEstFormatoTabla->RowCount(), 601);
    // A hundred rows are left out and one entry is logged.
    EXPECT_EQ(Errors("169"), 1);
    // Too many entries for a legend: it stays out of the way.
    EXPECT_FALSE(Chart()->LegendVisible());
    // The same table drawn again logs nothing more; another one logs once,
    // not once per left-out row.
    Dibujar(filas);
    EXPECT_EQ(Chart()->SeriesCount(), 500);
    EXPECT_EQ(Errors("169"), 1);
    // One more row makes it another table, and the count goes from 1 to 2.
    filas.push_back({"", "", "0", "K600", "Cat 600", "601"});
    Dibujar(filas);
    EXPECT_EQ(Errors("169"), 2);
}

TEST_F(StatisticsChart, ABarChartHoldsAsManySeriesAsItsBarsAllowOverEveryPeriod) {
    // 100 keys in each of 520 weeks: 52,000 bars, room for 11 series of them.
    std::vector<Fila> filas;
    // The period keys only need to differ from week to week; they run from 201600 to 202119 and
    // are not real week numbers.
    for (int semana = 0; semana < 520; ++semana)
        for (int k = 0; k < 100; ++k)
            filas.push_back({"W" + std::to_string(semana), std::to_string(201600 + semana), "0", "K" + std::to_string(k),
                             "Cat " + std::to_string(k), std::to_string(k + 1)});
    Opciones(1, PeriodoSemana, true);
    Dibujar(filas);
    // Whole division: 11 series make 5,720 bars, while a twelfth would bring them to 6,240, over
    // the 6,000 allowed. The limit depends on the number of periods, so a longer range holds fewer
    // series.
    ASSERT_EQ(Chart()->SeriesCount(), 6000 / 520);
    EXPECT_EQ(Chart()->SeriesTitle(10), "Gastos K10");
    // The series that are kept stay whole over all 520 weeks; the cap drops keys, not periods.
    EXPECT_EQ(Valores(10).size(), 520u);
    EXPECT_EQ(MainForm->GridEstFormatoTabla->RowCount(), 52001);
    EXPECT_EQ(Errors("169"), 1);
    // Lines are one item a series: every key is drawn.
    Opciones(0, PeriodoSemana, true);
    Dibujar(filas);
    EXPECT_EQ(Chart()->SeriesCount(), 100);
    // Twelve months of 500 keys still draw every colour as bars.
    std::vector<Fila> meses;
    // 12 times 500 is exactly 6,000 bars and 500 is also the cap on series, so this stands on both
    // limits at once and must lose nothing.
    for (int mes = 1; mes <= 12; ++mes)
        for (int k = 0; k < 500; ++k)
            meses.push_back({"M" + std::to_string(mes), std::to_string(202500 + mes), "0", "K" + std::to_string(k),
                             "Cat " + std::to_string(k), "1"});
    Opciones(1, PeriodoMes, true);
    Dibujar(meses);
    EXPECT_EQ(Chart()->SeriesCount(), 500);
    // Still the one entry from the first bar chart: neither the lines nor the twelve months left
    // anything out.
    EXPECT_EQ(Errors("169"), 1);
}

TEST_F(StatisticsChart, SelectingAPointLabelsEverySeriesThatHasIt) {
    Opciones(0, PeriodoMes, true);
    // B ends in March. A series is not filled out after its last value, so A has four points and B
    // three.
    Dibujar({{"Jan", "1", "0", "A", "A", "1234.5"},
             {"Jan", "1", "0", "B", "B", "7"},
             {"Feb", "2", "0", "A", "A", "2"},
             {"Feb", "2", "0", "B", "B", "8"},
             {"Mar", "3", "0", "A", "A", "3"},
             {"Mar", "3", "0", "B", "B", "9"},
             {"Apr", "4", "0", "A", "A", "4"}});
    // The point is chosen on the first series, but the second gets its label too, at the same
    // index.
    Chart()->SelectPoint(0, 0);
    EXPECT_EQ(Chart()->PointLabelIndex(0), 0);
    EXPECT_EQ(Chart()->PointLabelText(0), NumeroConMiles(1234.5, 2));
    EXPECT_EQ(Chart()->PointLabelText(1), NumeroConMiles(7, 2));
    Chart()->SelectPoint(0, 3);
    EXPECT_EQ(Chart()->PointLabelIndex(0), 3);
    // The shorter series keeps its earlier label: it has no fourth point.
    EXPECT_EQ(Chart()->PointLabelIndex(1), 0);
    // Asking for an index past the end of B is an ordinary case and logs no error.
    EXPECT_EQ(Errors("159"), 0);
}

TEST_F(StatisticsChart, EachComputationBuildsTheChartOnceWithEverySeriesItDraws) {
    struct Caso {
        int grafico, periodo;
        bool categoria, formaPago;
    };
    // Covers the four kinds with different periods and groupings, since each draws its series by
    // its own rules.
    const Caso casos[] = {
        {0, PeriodoMes, true, false},  {1, PeriodoMes, true, false}, {1, PeriodoSemana, false, true},
        {2, PeriodoTotal, true, false}, {2, PeriodoMes, false, false}, {3, PeriodoAno, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "chart " << c.grafico << " period " << c.periodo);
        // The chart kind is set on the form; the period and the groupings travel in the request.
        MainForm->ImageEstadisticasGrafico->SetItemIndex(c.grafico);
        Pedido p;
        p.periodo = c.periodo;
        p.categoria = c.categoria;
        p.formaPago = c.formaPago;
        // The counter runs on from one case to the next, so the difference is compared and not the
        // total.
        const int antes = Chart()->Builds();
        Compute(p);
        EXPECT_EQ(Chart()->Builds(), antes + 1);
        ASSERT_GT(Chart()->SeriesCount(), 0);
        // The one build holds every series of the drawing, and the legend as asked.
        QChart* dibujado = Chart()->findChild<QChartView*>()->chart();
        int entradas = 0;
        for (QAbstractSeries* s : dibujado->series()) {
            const auto* barras = qobject_cast<QAbstractBarSeries*>(s);
            // In Qt one bar series holds many bar sets, each a series of ours, so its sets are
            // counted. Lines, areas and pies count as one item apiece. A build made too early
            // would show fewer entries than SeriesCount.
            entradas += barras ? int(barras->count()) : 1;
        }
        EXPECT_EQ(entradas, Chart()->SeriesCount());
        EXPECT_EQ(dibujado->legend()->isVisible(), Chart()->LegendVisible());
        EXPECT_EQ(Chart()->LegendVisible(), c.grafico != 2);
    }
    EXPECT_EQ(Errors("169"), 0);
}

TEST_F(StatisticsChart, Screenshots) {
    MainForm->PagerPrincipal->SetActivePage(MainForm->PaginaEstadisticas);
    MainForm->PagerEstadisticasResultado->SetActivePage(MainForm->PaginaGrafico);
    // Saving does not create folders: without this the pictures could not be written and save
    // would return false.
    QDir().mkpath(SCREENSHOT_DIR);
    Opciones(0, PeriodoMes, false, true);
    std::vector<Fila> filas = TresMeses();
    filas[2].cantidad = "70";
    Dibujar(filas);
    Chart()->SelectPoint(0, 1);
    Shell::Pump(20);
    EXPECT_TRUE(Chart()->Picture(900, 480).save(QString(SCREENSHOT_DIR) + "/chart-line.png", "PNG"));
    // The same table as bars and as areas.
    for (const auto& [tipo, nombre] : {std::pair{1, "/chart-bar.png"}, std::pair{3, "/chart-area.png"}}) {
        // The options are set again for the new kind, and the point is selected again after the
        // draw, so each picture is taken with the same month chosen.
        Opciones(tipo, PeriodoMes, false, true);
        Dibujar(filas);
        Chart()->SelectPoint(0, 1);
        Shell::Pump(20);
        EXPECT_TRUE(Chart()->Picture(900, 480).save(QString(SCREENSHOT_DIR) + nombre, "PNG"));
    }
    // The pie is drawn with the account's default colours. The order matters: they are created for
    // the account, loaded into the colour grid, and then applied from that grid.
    MainForm->ColoresGrafico = {};
    MainForm->CrearColoresGraficoPorDefecto(MainForm->LiteQuery1, MainForm->IdCuentaActual);
    MainForm->CargarColoresGrafico(MainForm->LiteQuery1, MainForm->GridOpColores, MainForm->IdCuentaActual);
    MainForm->AplicarColoresGrafico(MainForm->GridOpColores);
    Opciones(2, PeriodoTotal, true);
    // Expenses come first here, so Salary takes the fourth colour, by its position.
    Dibujar({{"", "", "0", "C_FOOD", "Food", "120"},
             {"", "", "0", "C_RENT", "Rent", "300"},
             {"", "", "0", "C_CAR", "Car", "80"},
             {"", "", "1", "C_SAL", "Salary", "500"}});
    EXPECT_TRUE(Chart()->Picture(900, 480).save(QString(SCREENSHOT_DIR) + "/chart-pie.png", "PNG"));
}
