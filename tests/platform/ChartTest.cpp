// The chart control: bars, lines, areas and pies; series colours, a fixed or
// fitted value axis, the legend, one value label per series, and a click on
// a bar reported as (series, point) once the click is over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGraphicsItem>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QMouseEvent>
#include <QValueAxis>

#include "platform/ui/Chart.h"
#include "tests/support/Offscreen.h"

using namespace platform;

namespace {

QChart* ChartOf(TChart& c) { return c.findChild<QChartView*>()->chart(); }

QValueAxis* ValueAxis(TChart& c) {
    for (QAbstractAxis* a : ChartOf(c)->axes(Qt::Vertical))
        if (auto* v = qobject_cast<QValueAxis*>(a)) return v;
    return nullptr;
}

QBarSeries* Bars(TChart& c) {
    const auto series = ChartOf(c)->series();
    return series.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(series.front());
}

// A shown chart of two months and three series.
struct Shown {
    Shown() : chart(nullptr, "ChartPrueba") {
        chart.resize(640, 400);
        chart.SetLabels({"one", "two"});
        chart.AddBarSeries("in", {100, 40}, ColorFromBgr(0x0026C619));
        chart.AddBarSeries("out", {30, 90}, ColorFromBgr(0x002E39EE));
        chart.AddBarSeries("diff", {70, -50}, ColorFromBgr(0x00FE9702));
        chart.show();
        PumpEvents(50);
    }
    TChart chart;
};

// The labels drawn in the chart: their count.
int DrawnLabels(TChart& c) {
    int n = 0;
    for (QGraphicsItem* item : ChartOf(c)->childItems())
        if (item->zValue() == 100) ++n;
    return n;
}

// A point of the control in the chart's own coordinates.
QPointF InChart(TChart& c, QPointF at) {
    auto* view = c.findChild<QChartView*>();
    return ChartOf(c)->mapFromScene(view->mapToScene(view->viewport()->mapFrom(&c, at.toPoint())));
}

// The centres of the selection marks drawn.
std::vector<QPointF> Marks(TChart& c) {
    std::vector<QPointF> out;
    for (QGraphicsItem* item : ChartOf(c)->childItems())
        if (item->zValue() == 101) out.push_back(item->mapRectToParent(item->boundingRect()).center());
    return out;
}

void Click(TChart& c, QPoint at) {
    QWidget* viewport = c.findChild<QChartView*>()->viewport();
    const QPoint p = viewport->mapFrom(&c, at);
    QMouseEvent press(QEvent::MouseButtonPress, p, viewport->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, viewport->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

}  // namespace

TEST(Chart, ColourNumbersAreBlueGreenRed) {
    EXPECT_EQ(ColorFromBgr(0x0026C619), QColor(25, 198, 38));
    EXPECT_EQ(ColorFromBgr(0x002E39EE), QColor(238, 57, 46));
    EXPECT_EQ(ColorFromBgr(0x00FE9702), QColor(2, 151, 254));
}

TEST(Chart, SeriesAreDrawnInTheirColoursWithTheLegend) {
    Shown s;
    ASSERT_NE(Bars(s.chart), nullptr);
    const auto sets = Bars(s.chart)->barSets();
    ASSERT_EQ(sets.size(), 3);
    const QColor expected[] = {QColor(25, 198, 38), QColor(238, 57, 46), QColor(2, 151, 254)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.chart.SeriesColor(i), expected[i]);
        EXPECT_EQ(sets[i]->color(), expected[i]);
    }
    EXPECT_TRUE(ChartOf(s.chart)->legend()->isVisible());
    s.chart.SetLegendVisible(false);
    EXPECT_FALSE(ChartOf(s.chart)->legend()->isVisible());
    // The setting outlives a redrawing.
    s.chart.Clear();
    s.chart.SetLabels({"a"});
    s.chart.AddBarSeries("x", {1});
    EXPECT_FALSE(s.chart.LegendVisible());
    EXPECT_FALSE(ChartOf(s.chart)->legend()->isVisible());
    // A series without a colour of its own takes the chart's.
    EXPECT_TRUE(s.chart.SeriesColor(0).isValid());
}

TEST(Chart, TheValueAxisFitsTheValuesOrKeepsAFixedRange) {
    Shown s;
    EXPECT_TRUE(s.chart.AutoRange());
    QValueAxis* axis = ValueAxis(s.chart);
    ASSERT_NE(axis, nullptr);
    EXPECT_LE(axis->min(), -50);
    EXPECT_GE(axis->max(), 100);

    s.chart.SetValueRange(0, 110);
    EXPECT_FALSE(s.chart.AutoRange());
    EXPECT_EQ(s.chart.RangeMinimum(), 0);
    EXPECT_EQ(s.chart.RangeMaximum(), 110);
    axis = ValueAxis(s.chart);
    EXPECT_EQ(axis->min(), 0);
    EXPECT_EQ(axis->max(), 110);

    // A range of no width keeps its numbers and is drawn one unit high.
    s.chart.SetValueRange(0, 0);
    EXPECT_EQ(s.chart.RangeMaximum(), 0);
    EXPECT_EQ(ValueAxis(s.chart)->max(), 1);

    // The range outlives a redrawing of the series; auto fits again.
    s.chart.SetValueRange(0, 500);
    s.chart.AddBarSeries("more", {1, 2});
    EXPECT_EQ(ValueAxis(s.chart)->max(), 500);
    s.chart.SetAutoRange();
    EXPECT_LT(ValueAxis(s.chart)->max(), 500);
}

TEST(Chart, OneLabelPerSeriesOverItsBar) {
    Shown s;
    EXPECT_EQ(s.chart.PointLabelIndex(0), -1);
    EXPECT_TRUE(s.chart.SetPointLabel(0, 1, "40"));
    EXPECT_TRUE(s.chart.SetPointLabel(2, 1, "-50"));
    EXPECT_FALSE(s.chart.SetPointLabel(1, 2, "none"));
    EXPECT_FALSE(s.chart.SetPointLabel(3, 0, "none"));
    PumpEvents(20);
    EXPECT_EQ(s.chart.PointLabelIndex(0), 1);
    EXPECT_EQ(s.chart.PointLabelText(0), "40");
    EXPECT_EQ(s.chart.PointLabelIndex(1), -1);
    EXPECT_EQ(DrawnLabels(s.chart), 2);

    // Set again, the label moves: still one per series.
    EXPECT_TRUE(s.chart.SetPointLabel(0, 0, "100"));
    EXPECT_EQ(s.chart.PointLabelIndex(0), 0);
    EXPECT_EQ(s.chart.PointLabelText(0), "100");
    EXPECT_EQ(DrawnLabels(s.chart), 2);

    // The label stands above its bar's top, centred on it.
    const QPointF top = InChart(s.chart, s.chart.BarTop(0, 0));
    bool above = false;
    for (QGraphicsItem* item : ChartOf(s.chart)->childItems()) {
        if (item->zValue() != 100) continue;
        const QRectF r = item->mapRectToParent(item->boundingRect());
        if (std::abs(r.center().x() - top.x()) < 2 && r.bottom() < top.y() && r.bottom() > top.y() - 20) above = true;
    }
    EXPECT_TRUE(above);

    // The bars taller than the others stand higher.
    EXPECT_LT(s.chart.BarTop(0, 0).y(), s.chart.BarTop(1, 0).y());
    EXPECT_LT(s.chart.BarTop(0, 0).x(), s.chart.BarTop(1, 0).x());
    EXPECT_LT(s.chart.BarTop(2, 0).x(), s.chart.BarTop(0, 1).x());

    // A drawing anew removes the labels with the series.
    s.chart.Clear();
    EXPECT_EQ(DrawnLabels(s.chart), 0);
}

TEST(Chart, LabelsSetDuringAnUpdateShowAtItsEnd) {
    Shown s;
    s.chart.BeginUpdate();
    s.chart.SetPointLabel(1, 0, "30");
    EXPECT_EQ(DrawnLabels(s.chart), 0);
    s.chart.EndUpdate();
    EXPECT_EQ(DrawnLabels(s.chart), 1);

    // Series added during an update are drawn at its end.
    s.chart.BeginUpdate();
    s.chart.AddBarSeries("fourth", {5, 6});
    EXPECT_EQ(Bars(s.chart)->count(), 3);
    s.chart.EndUpdate();
    EXPECT_EQ(Bars(s.chart)->count(), 4);
    EXPECT_EQ(DrawnLabels(s.chart), 1);
}

TEST(Chart, AClickOnABarReportsItsSeriesAndPoint) {
    Shown s;
    s.chart.SetSelectedColor(QColor(128, 0, 128));
    std::vector<std::pair<int, int>> selected;
    s.chart.OnSelectPoint = [&](TChart* c, int serie, int punto) {
        EXPECT_EQ(c, &s.chart);
        selected.emplace_back(serie, punto);
        // The handler may label the chart while the click is reported.
        c->SetPointLabel(serie, punto, "x");
    };
    PumpEvents(20);
    for (auto [serie, punto] : {std::pair{1, 1}, {0, 0}, {2, 0}}) {
        SCOPED_TRACE(std::to_string(serie) + "," + std::to_string(punto));
        selected.clear();
        // Just inside the bar, below its top.
        const QPointF top = s.chart.BarTop(serie, punto);
        Click(s.chart, QPoint(int(top.x()), int(top.y()) + 8));
        EXPECT_TRUE(selected.empty()) << "reported before the click was over";
        PumpEvents(20);
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0], std::make_pair(serie, punto));
        EXPECT_EQ(s.chart.SelectedPoint(), std::make_pair(serie, punto));
        EXPECT_EQ(s.chart.PointLabelIndex(serie), punto);
        // One mark, on the top of the bar clicked; the bar keeps its colour.
        const auto marks = Marks(s.chart);
        ASSERT_EQ(marks.size(), 1u);
        const QPointF topInChart = InChart(s.chart, top);
        EXPECT_LT(std::abs(marks[0].x() - topInChart.x()), 1.5);
        EXPECT_LT(std::abs(marks[0].y() - topInChart.y()), 1.5);
        EXPECT_EQ(Bars(s.chart)->barSets()[serie]->color(), s.chart.SeriesColor(serie));
    }
    // Without a selection colour nothing is marked; a drawing anew forgets the selection.
    s.chart.SetSelectedColor(QColor());
    EXPECT_TRUE(Marks(s.chart).empty());
    s.chart.SetSelectedColor(QColor(128, 0, 128));
    EXPECT_EQ(Marks(s.chart).size(), 1u);
    s.chart.Clear();
    EXPECT_TRUE(Marks(s.chart).empty());
    EXPECT_EQ(s.chart.SelectedPoint(), std::make_pair(-1, -1));
    s.chart.SetLabels({"one", "two"});
    s.chart.AddBarSeries("in", {100, 40});
    s.chart.AddBarSeries("out", {30, 90});

    // From code: the same event; a point that does not exist raises none.
    selected.clear();
    s.chart.SelectPoint(1, 0);
    s.chart.SelectPoint(1, 2);
    s.chart.SelectPoint(5, 0);
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{1, 0}}));
}

// Series built point by point: lines, areas and pies drawn as Qt series of
// their kind, with gaps for undefined points, slice colours and labels
// standing over the point of a line.
TEST(Chart, LinesAreasAndPiesAreDrawnAsTheirKind) {
    TChart chart(nullptr, "ChartTipos");
    chart.resize(640, 400);
    const int linea = chart.AddSeries("a", TipoSerie::Lineas, Qt::red, "Line A");
    chart.AddPoint(linea, 5, "Jan");
    chart.AddPoint(linea, 7, "Feb");
    chart.AddPoint(linea, 9, "Mar");
    const int tarde = chart.AddSeries("b", TipoSerie::Area, Qt::blue);
    chart.AddPoint(tarde, 0, "", false);
    chart.AddPoint(tarde, 3, "Feb");
    chart.show();
    PumpEvents(50);
    EXPECT_EQ(chart.Labels(), (std::vector<std::string>{"Jan", "Feb", "Mar"}));
    EXPECT_EQ(chart.FindSeries("b"), 1);
    EXPECT_EQ(chart.FindSeries("B"), -1);
    const auto series = ChartOf(chart)->series();
    ASSERT_EQ(series.size(), 2);
    auto* line = qobject_cast<QLineSeries*>(series[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 3);
    EXPECT_EQ(line->name(), "Line A");
    EXPECT_EQ(chart.SeriesColor(0), QColor(Qt::red));
    auto* area = qobject_cast<QAreaSeries*>(series[1]);
    ASSERT_NE(area, nullptr);
    // The undefined lead point is a gap: the area starts at its second point,
    // and being its only one, it spans that point's slot.
    ASSERT_EQ(area->upperSeries()->count(), 2);
    EXPECT_EQ(area->upperSeries()->at(0), QPointF(0.5, 3));
    EXPECT_EQ(area->upperSeries()->at(1), QPointF(1.5, 3));

    // A label stands above its point of the line.
    ASSERT_TRUE(chart.SetPointLabel(0, 2, "9.00"));
    EXPECT_EQ(DrawnLabels(chart), 1);
    EXPECT_GT(chart.BarTop(0, 2).x(), chart.BarTop(0, 0).x());
    EXPECT_LT(chart.BarTop(0, 2).y(), chart.BarTop(0, 0).y());
    EXPECT_FALSE(chart.SetPointLabel(1, 2, "x"));

    // A pie: slices with their texts and colours; no axes.
    chart.Clear();
    const int tarta = chart.AddSeries("Total", TipoSerie::Queso, QColor());
    chart.AddPoint(tarta, 10, "Food", true, Qt::green);
    chart.AddPoint(tarta, 30, "Rent", true, Qt::yellow);
    ASSERT_EQ(ChartOf(chart)->series().size(), 1);
    auto* pie = qobject_cast<QPieSeries*>(ChartOf(chart)->series()[0]);
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices()[1]->label(), "Rent");
    EXPECT_EQ(pie->slices()[1]->color(), QColor(Qt::yellow));
    EXPECT_TRUE(ChartOf(chart)->axes().isEmpty());
}

TEST(Chart, ThePointRangeLimitsTheAxis) {
    TChart chart(nullptr, "ChartRango");
    const int s = chart.AddSeries("a", TipoSerie::Barras, Qt::red);
    for (const char* m : {"Jan", "Feb", "Mar", "Apr"}) chart.AddPoint(s, 1, m);
    chart.SetPointRange(1, 2);
    EXPECT_EQ(chart.PointRange(), std::make_pair(1, 2));
    QBarCategoryAxis* eje = nullptr;
    for (QAbstractAxis* a : ChartOf(chart)->axes(Qt::Horizontal)) eje = qobject_cast<QBarCategoryAxis*>(a);
    ASSERT_NE(eje, nullptr);
    EXPECT_EQ(eje->min(), "Feb");
    EXPECT_EQ(eje->max(), "Mar");
    EXPECT_EQ(chart.SeriesValues(0).size(), 4u);
}

// Each bar stands from 0 to its value in its series' colour; past its end
// the plot shows no bar of that colour. The bars follow the plot when the
// chart grows.
TEST(Chart, EachBarIsPaintedInItsColourFromZeroToItsValue) {
    Shown s;
    for (const QSize size : {QSize(640, 400), QSize(900, 560)}) {
        SCOPED_TRACE(size.width());
        s.chart.resize(size);
        PumpEvents(20);
        const QImage picture = s.chart.grab().toImage();
        for (int serie = 0; serie < s.chart.SeriesCount(); ++serie)
            for (int punto = 0; punto < 2; ++punto) {
                SCOPED_TRACE(std::to_string(serie) + "," + std::to_string(punto));
                const QPointF top = s.chart.BarTop(serie, punto);
                const int haciaCero = s.chart.SeriesValues(serie)[size_t(punto)] > 0 ? 1 : -1;
                const QPoint dentro(int(top.x()), int(top.y()) + 6 * haciaCero);
                const QPoint fuera(int(top.x()), int(top.y()) - 6 * haciaCero);
                EXPECT_EQ(picture.pixelColor(dentro), s.chart.SeriesColor(serie));
                EXPECT_NE(picture.pixelColor(fuera), s.chart.SeriesColor(serie));
            }
    }
}

// Bars are painted, not made into an item each: ten series of 600 bars add
// no more to the scene than their legend's marks over one series.
TEST(Chart, ThousandsOfBarsAddNoItemPerBar) {
    auto itemsWith = [](int series) {
        TChart chart(nullptr, "ChartMuchas");
        chart.resize(800, 400);
        std::vector<std::string> labels(600);
        for (size_t i = 0; i < labels.size(); ++i) labels[i] = std::to_string(i);
        chart.BeginUpdate();
        chart.SetLabels(labels);
        for (int k = 0; k < series; ++k) chart.AddBarSeries("s" + std::to_string(k), std::vector<double>(600, k + 1.0));
        chart.EndUpdate();
        chart.show();
        PumpEvents(20);
        EXPECT_GT(chart.BarTop(series - 1, 599).x(), chart.BarTop(0, 0).x());
        return ChartOf(chart)->scene()->items().size();
    };
    const auto one = itemsWith(1);
    EXPECT_LT(itemsWith(10) - one, 100);
}

// An area over one period fills the plot's width, not a line of no width;
// a click anywhere on it is its one point.
TEST(Chart, AnAreaOfOnePeriodIsAnArea) {
    TChart chart(nullptr, "ChartUnPeriodo");
    chart.resize(640, 400);
    std::vector<std::pair<int, int>> elegidos;
    chart.OnSelectPoint = [&](TChart*, int serie, int punto) { elegidos.emplace_back(serie, punto); };
    const int s = chart.AddSeries("a", TipoSerie::Area, Qt::blue);
    chart.AddPoint(s, 40, "2026");
    chart.show();
    PumpEvents(50);
    auto* area = qobject_cast<QAreaSeries*>(ChartOf(chart)->series().front());
    ASSERT_NE(area, nullptr);
    const QList<QPointF> puntos = area->upperSeries()->points();
    ASSERT_EQ(puntos.size(), 2);
    const QRectF plot = ChartOf(chart)->plotArea();
    const QPointF izquierda = ChartOf(chart)->mapToPosition(puntos.front(), area);
    const QPointF derecha = ChartOf(chart)->mapToPosition(puntos.back(), area);
    EXPECT_NEAR(izquierda.x(), plot.left(), 1);
    EXPECT_NEAR(derecha.x(), plot.right(), 1);
    EXPECT_EQ(izquierda.y(), derecha.y());
    QDir().mkpath(SCREENSHOT_DIR);
    EXPECT_TRUE(chart.Picture().save(QString(SCREENSHOT_DIR) + "/chart-area-one-period.png", "PNG"));
    emit area->clicked(QPointF(-0.5, 20));
    emit area->clicked(QPointF(0.49, 20));
    PumpEvents(0);
    EXPECT_EQ(elegidos, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
}
