// A chart's texts never cover each other: a long category axis shows every
// so many texts, and pie slice texts stand in columns beside the pie.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>

#include "platform/ui/Chart.h"
#include "platform/ui/ChartLabels.h"
#include "tests/support/Offscreen.h"

using namespace platform;

namespace {

QChart* ChartOf(TChart& c) { return c.findChild<QChartView*>()->chart(); }

QBarCategoryAxis* Axis(TChart& c) {
    for (QAbstractAxis* a : ChartOf(c)->axes(Qt::Horizontal))
        if (auto* eje = qobject_cast<QBarCategoryAxis*>(a)) return eje;
    return nullptr;
}

// The positions whose axis text can be seen.
std::vector<int> ShownTexts(QBarCategoryAxis* axis) {
    std::vector<int> out;
    const QStringList textos = axis->categories();
    for (int i = 0; i < textos.size(); ++i)
        if (!QString(textos[i]).remove(QChar(0x200B)).isEmpty()) out.push_back(i);
    return out;
}

std::vector<std::string> Months(int years) {
    static const char* nombres[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    std::vector<std::string> out;
    for (int y = 0; y < years; ++y)
        for (const char* m : nombres) out.push_back(std::to_string(2016 + y) + " - " + m);
    return out;
}

// The slice texts drawn beside the pies, as boxes in the chart.
std::vector<QRectF> SliceTexts(TChart& c) {
    std::vector<QRectF> out;
    for (QGraphicsItem* item : ChartOf(c)->childItems())
        if (item->zValue() == 99) out.push_back(item->mapRectToParent(item->boundingRect()));
    return out;
}

// A picture of the chart for a person to look at, in build/screenshots/.
void SavePicture(TChart& c, const char* name) {
    QDir().mkpath(SCREENSHOT_DIR);
    EXPECT_TRUE(c.Picture().save(QString(SCREENSHOT_DIR) + "/" + name, "PNG")) << name;
}

void ExpectApart(const std::vector<QRectF>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
}

}  // namespace

// Ten years of months: the texts stand upright, every so many, far enough
// apart to be read; the chart keeps every label, and a narrower chart shows fewer.
TEST(ChartLabels, ALongMonthAxisShowsEverySoManyTexts) {
    TChart chart(nullptr, "ChartDiezAnos");
    chart.resize(1000, 535);
    const int s = chart.AddSeries("a", TipoSerie::Barras, Qt::red);
    for (const std::string& m : Months(10)) chart.AddPoint(s, 1, m);
    chart.show();
    PumpEvents(50);
    ASSERT_EQ(chart.Labels().size(), 120u);
    QBarCategoryAxis* eje = Axis(chart);
    ASSERT_NE(eje, nullptr);
    EXPECT_EQ(eje->count(), 120);
    EXPECT_EQ(eje->labelsAngle(), -90);

    auto expectReadable = [&](const char* what) -> size_t {
        const std::vector<int> vistos = ShownTexts(Axis(chart));
        EXPECT_GE(vistos.size(), 2u) << what;
        if (vistos.size() < 2) return 0;
        const int paso = vistos[1] - vistos[0];
        EXPECT_GT(paso, 1) << what;
        // The first stands within the first step, far enough in to be drawn whole.
        EXPECT_LT(vistos.front(), paso) << what;
        EXPECT_EQ(Axis(chart)->categories()[vistos.front()], QString::fromStdString(Months(10)[size_t(vistos.front())]));
        for (size_t k = 1; k < vistos.size(); ++k) EXPECT_EQ(vistos[k] - vistos[k - 1], paso) << what;
        // Each text has at least its own height of the axis to itself.
        const double porPunto = ChartOf(chart)->plotArea().width() / 120;
        EXPECT_GE(paso * porPunto, QFontMetricsF(Axis(chart)->labelsFont()).height()) << what;
        return vistos.size();
    };
    const size_t anchos = expectReadable("1000 wide");
    SavePicture(chart, "chart-ten-year-axis.png");
    chart.resize(500, 535);
    PumpEvents(50);
    const size_t estrechos = expectReadable("500 wide");
    EXPECT_LT(estrechos, anchos);
}

// What fits stays whole and flat; a range in view thins from its first point.
TEST(ChartLabels, AxisTextsThatFitAreAllShown) {
    const QFont font;
    const AxisTexts pocos = FitAxisTexts({"Jan", "Feb", "Mar"}, 0, 2, font, 600);
    EXPECT_FALSE(pocos.upright);
    EXPECT_EQ(pocos.step, 1);
    EXPECT_EQ(pocos.texts, (QStringList{"Jan", "Feb", "Mar"}));

    std::vector<std::string> muchos = Months(10);
    const AxisTexts rango = FitAxisTexts(muchos, 30, 119, font, 300);
    ASSERT_TRUE(rango.upright);
    ASSERT_GT(rango.step, 1);
    int primero = 30;
    while (QString(rango.texts[primero]).remove(QChar(0x200B)).isEmpty()) ++primero;
    EXPECT_LT(primero, 30 + rango.step);
    EXPECT_EQ(rango.texts[primero], QString::fromStdString(muchos[size_t(primero)]));
    EXPECT_EQ(rango.texts[primero + rango.step], QString::fromStdString(muchos[size_t(primero + rango.step)]));
    EXPECT_EQ(QString(rango.texts[primero + 1]).remove(QChar(0x200B)), "");
    // Blank or repeated, every text is distinct.
    EXPECT_EQ(QSet<QString>(rango.texts.begin(), rango.texts.end()).size(), 120);
}

// Many slices, several of them thin and side by side: every text drawn
// stands apart from the others, inside the chart, and Qt draws none of its own.
TEST(ChartLabels, PieTextsDoNotOverlap) {
    TChart chart(nullptr, "ChartQueso");
    chart.resize(1000, 535);
    const int tarta = chart.AddSeries("Total", TipoSerie::Queso, QColor());
    const std::vector<double> valores = {400, 3, 2, 2, 1, 1, 250, 180, 2, 2, 1, 90, 60, 1, 1, 1, 40, 2, 2, 30};
    for (size_t i = 0; i < valores.size(); ++i)
        chart.AddPoint(tarta, valores[i], "Category number " + std::to_string(i), true,
                       QColor::fromHsv(int(i * 17 % 360), 200, 220));
    chart.show();
    PumpEvents(50);
    auto* pie = qobject_cast<QPieSeries*>(ChartOf(chart)->series().front());
    ASSERT_NE(pie, nullptr);
    for (QPieSlice* s : pie->slices()) EXPECT_FALSE(s->isLabelVisible());

    const std::vector<QRectF> cajas = SliceTexts(chart);
    EXPECT_GE(cajas.size(), 12u);
    ExpectApart(cajas);
    const QRectF dentro = ChartOf(chart)->rect();
    for (const QRectF& c : cajas) EXPECT_TRUE(dentro.contains(c)) << c.x() << "," << c.y();

    SavePicture(chart, "chart-pie-texts.png");
    // A picture of another size lays them out again, still apart.
    EXPECT_FALSE(chart.Picture(600, 400).isNull());
    chart.resize(700, 380);
    PumpEvents(50);
    ExpectApart(SliceTexts(chart));
}

// The column of one side: texts wished at the same height are stacked, kept
// inside the bounds; with more texts than the height holds, the larger
// slices keep theirs.
TEST(ChartLabels, PieTextColumnsStackAndDropTheSmallest) {
    const QRectF limites(0, 0, 600, 100);
    const QPointF centro(300, 50);
    std::vector<PieText> textos;
    for (int i = 0; i < 8; ++i) textos.push_back({90.0 + i * 0.5, double(i + 1), QSizeF(80, 18)});
    textos.push_back({270, 50, QSizeF(500, 18)});
    const std::vector<PieTextPlace> lugares = PlacePieTexts(centro, 40, limites, textos);
    ASSERT_EQ(lugares.size(), 9u);
    std::vector<QRectF> cajas;
    for (int i = 0; i < 8; ++i)
        if (lugares[size_t(i)].shown) {
            cajas.push_back(lugares[size_t(i)].box);
            EXPECT_GE(lugares[size_t(i)].box.left(), centro.x() + 40);
            EXPECT_TRUE(limites.contains(lugares[size_t(i)].box));
        }
    // 100 pixels hold five texts of 18 with their gaps: the five largest.
    EXPECT_EQ(cajas.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lugares[size_t(i)].shown) << i;
    ExpectApart(cajas);
    // The left one is cut to the room left of the pie.
    ASSERT_TRUE(lugares[8].shown);
    EXPECT_GE(lugares[8].box.left(), 0);
    EXPECT_LE(lugares[8].box.right(), centro.x() - 40);
}
