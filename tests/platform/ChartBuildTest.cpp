// When the chart control builds its chart anew: once at the end of an
// update however much changed inside it, never for labels and marks alone;
// and the chart it replaces leaves the view hidden and is deleted later,
// with everything it was built on.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLegend>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/ui/Chart.h"
#include "tests/support/Offscreen.h"

using namespace platform;

namespace {

QChart* ChartOf(TChart& c) { return c.findChild<QChartView*>()->chart(); }

// A shown chart of two months and two bar series.
struct Shown {
    Shown() : chart(nullptr, "ChartObras") {
        chart.resize(640, 400);
        chart.SetLabels({"one", "two"});
        chart.AddBarSeries("in", {100, 40}, Qt::green);
        chart.AddBarSeries("out", {30, 90}, Qt::red);
        chart.show();
        PumpEvents(20);
    }
    TChart chart;
};

// Every change a drawing makes, as the statistics page makes them.
void WholeDrawing(TChart& c) {
    c.Clear();
    c.SetSelectedColor(Qt::magenta);
    c.SetLegendVisible(false);
    const int a = c.AddSeries("a", TipoSerie::Barras, Qt::blue, "Series A");
    const int b = c.AddSeries("b", TipoSerie::Barras, Qt::yellow, "Series B");
    for (const char* m : {"Jan", "Feb", "Mar"}) {
        c.AddPoint(a, 3, m);
        c.AddPoint(b, 5, m);
    }
    c.SetValueRange(0, 10);
    c.SetPointRange(0, 2);
    c.SetPointLabel(a, 1, "3.00");
}

struct Case {
    const char* what;
    std::function<void(TChart&)> change;
    int builds;  // inside one update
};

}  // namespace

TEST(ChartBuild, AnUpdateBuildsOnceAtItsEndAndOnlyWhenTheBarsChanged) {
    const Case cases[] = {
        {"a whole drawing", WholeDrawing, 1},
        {"one series more", [](TChart& c) { c.AddBarSeries("more", {1, 2}); }, 1},
        {"a fixed value range", [](TChart& c) { c.SetValueRange(-5, 200); }, 1},
        {"a label and a click", [](TChart& c) { c.SetPointLabel(0, 1, "40"); c.SelectPoint(1, 0); }, 0},
        {"the legend and the mark's colour", [](TChart& c) { c.SetLegendVisible(false); c.SetSelectedColor(Qt::red); }, 0},
        {"nothing", [](TChart&) {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Shown s;
        const int antes = s.chart.Builds();
        QChart* shown = ChartOf(s.chart);
        s.chart.BeginUpdate();
        s.chart.BeginUpdate();
        k.change(s.chart);
        s.chart.EndUpdate();
        // The inner end draws nothing yet: the outer update is still open.
        EXPECT_EQ(s.chart.Builds(), antes);
        EXPECT_EQ(ChartOf(s.chart), shown);
        s.chart.EndUpdate();
        EXPECT_EQ(s.chart.Builds(), antes + k.builds);
        EXPECT_EQ(ChartOf(s.chart) != shown, k.builds > 0);
        // The legend shown is the one asked for, built or not.
        EXPECT_EQ(ChartOf(s.chart)->legend()->isVisible(), s.chart.LegendVisible());
    }
}

TEST(ChartBuild, EachChangeOutsideAnUpdateBuildsOnceAndTheBuildShowsEverything) {
    Shown s;
    int antes = s.chart.Builds();
    s.chart.AddBarSeries("diff", {70, -50}, Qt::blue);
    EXPECT_EQ(s.chart.Builds(), antes + 1);
    s.chart.SetValueRange(-60, 120);
    EXPECT_EQ(s.chart.Builds(), antes + 2);

    antes = s.chart.Builds();
    s.chart.BeginUpdate();
    WholeDrawing(s.chart);
    s.chart.EndUpdate();
    ASSERT_EQ(s.chart.Builds(), antes + 1);
    // The one build holds the whole drawing: both series' bars, the legend
    // hidden, the range and the label.
    QChart* chart = ChartOf(s.chart);
    ASSERT_EQ(chart->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(chart->series().front());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[1]->label(), "Series B");
    EXPECT_EQ(s.chart.SeriesValues(1).size(), 3u);
    EXPECT_FALSE(chart->legend()->isVisible());
    EXPECT_DOUBLE_EQ(s.chart.RangeMaximum(), 10);
    EXPECT_EQ(s.chart.PointLabelIndex(0), 1);
    // Laid out as it joined the view: its bars already stand in the plot.
    EXPECT_GT(s.chart.BarTop(0, 2).x(), s.chart.BarTop(0, 0).x());
}

TEST(ChartBuild, TheReplacedChartLeavesHiddenAndGoesLater) {
    Shown s;
    QPointer<QChart> viejo = ChartOf(s.chart);
    QGraphicsScene* scene = s.chart.findChild<QChartView*>()->scene();
    s.chart.AddBarSeries("diff", {70, -50}, Qt::blue);
    ASSERT_FALSE(viejo.isNull());
    EXPECT_NE(ChartOf(s.chart), viejo.data());
    // Nothing lays it out or draws it while it waits.
    EXPECT_FALSE(viejo->isVisible());
    EXPECT_EQ(viejo->scene(), nullptr);
    EXPECT_FALSE(scene->items().contains(viejo.data()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viejo.isNull());
    EXPECT_TRUE(ChartOf(s.chart)->isVisible());
}

TEST(ChartBuild, AHiddenLegendIsLaidOutOnlyOnceShown) {
    Shown s;
    s.chart.BeginUpdate();
    s.chart.SetLegendVisible(false);
    for (int i = 0; i < 60; ++i) s.chart.AddBarSeries("extra " + std::to_string(i), {double(i), 1});
    s.chart.EndUpdate();
    QChart* chart = ChartOf(s.chart);
    PumpEvents(20);
    EXPECT_FALSE(chart->legend()->layout()->isActivated());
    // Shown, it is laid out at once, under the plot.
    s.chart.SetLegendVisible(true);
    EXPECT_TRUE(chart->legend()->isVisible());
    EXPECT_TRUE(chart->legend()->layout()->isActivated());
    PumpEvents(20);
    EXPECT_GT(chart->legend()->geometry().height(), 0);
    EXPECT_GE(chart->legend()->geometry().top(), chart->plotArea().bottom());
}

// An area is drawn over a line series of its own: each drawing that goes
// takes its line along, and the last goes with the control.
TEST(ChartBuild, AnAreaTakesItsLineAlongWhenItGoes) {
    auto chart = std::make_unique<TChart>(nullptr, "ChartArea");
    chart->resize(640, 400);
    const int area = chart->AddSeries("a", TipoSerie::Area, Qt::blue);
    int vivas = 0;
    for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May"}) {
        chart->AddPoint(area, 4, m);
        const auto series = ChartOf(*chart)->series();
        ASSERT_EQ(series.size(), 1);
        auto* dibujada = qobject_cast<QAreaSeries*>(series.front());
        ASSERT_NE(dibujada, nullptr);
        ++vivas;
        QObject::connect(dibujada->upperSeries(), &QObject::destroyed, [&vivas] { --vivas; });
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(vivas, 1);
    chart.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(vivas, 0);
}
