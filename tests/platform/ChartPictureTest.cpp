// The chart outside its window: a JPEG of 1000 by 535 at quality 100
// whatever the window's size, drawn whole (bars and labels), written over an
// existing file, the window left as it was; and printed on one page.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/ui/Chart.h"
#include "tests/support/Offscreen.h"
#include "tests/support/Printouts.h"

using namespace platform;

namespace {

const QColor kIn(25, 198, 38), kOut(238, 57, 46);

void Draw(TChart& chart) {
    chart.SetLabels({"January", "February"});
    chart.AddBarSeries("Income", {100, 40}, kIn);
    chart.AddBarSeries("Expenses", {30, 90}, kOut);
    chart.SetPointLabel(1, 1, "90,00 €");
}

// The quantization tables of a JPEG file: quality 100 gives every entry 1.
std::vector<int> QuantizationEntries(const QByteArray& jpeg) {
    std::vector<int> entries;
    for (int i = 2; i + 4 < jpeg.size();) {
        if (uchar(jpeg[i]) != 0xFF) break;
        const int marker = uchar(jpeg[i + 1]);
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        if (marker == 0xDB)
            for (int at = i + 4; at < i + 2 + length;) {
                const bool wide = (uchar(jpeg[at]) >> 4) != 0;
                ++at;
                for (int k = 0; k < 64; ++k, at += wide ? 2 : 1)
                    entries.push_back(wide ? (uchar(jpeg[at]) << 8) | uchar(jpeg[at + 1]) : uchar(jpeg[at]));
            }
        if (marker == 0xDA) break;  // the picture data starts
        i += 2 + length;
    }
    return entries;
}

}  // namespace

TEST(ChartPicture, AJpegOfTheGivenSizeWhateverTheWindow) {
    QTemporaryDir dir;
    const QString path = dir.filePath("grafico.jpg");
    struct Case {
        QSize window;
        bool shown;
    };
    const Case cases[] = {{{640, 400}, true}, {{300, 600}, true}, {{1400, 900}, true}, {{500, 300}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()));
        TChart chart(nullptr, "ChartEstadisticas");
        Draw(chart);
        chart.resize(c.window);
        if (c.shown) chart.show();
        PumpEvents(20);
        const QSizeF plotBefore = chart.findChild<QChartView*>()->chart()->size();
        const QPointF barBefore = chart.BarTop(1, 1);
        // Whatever was there is replaced.
        QFile old(path);
        old.open(QIODevice::WriteOnly);
        old.write("not a picture");
        old.close();

        ASSERT_TRUE(chart.SavePicture(path.toStdString()));
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), QSize(1000, 535));
        const QImage picture = reader.read();
        // The bars of both series and the labels are in the picture.
        EXPECT_GT(ShareOfColour(picture, kIn), 0.01);
        EXPECT_GT(ShareOfColour(picture, kOut), 0.01);
        EXPECT_GT(ShareOfColour(picture, QColor(60, 60, 60)), 0.0005);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const std::vector<int> q = QuantizationEntries(file.readAll());
        ASSERT_FALSE(q.empty());
        EXPECT_TRUE(std::all_of(q.begin(), q.end(), [](int v) { return v == 1; }));
        // The window's chart keeps its size.
        EXPECT_EQ(chart.size(), c.window);
        EXPECT_EQ(chart.findChild<QChartView*>()->chart()->size(), plotBefore);
        EXPECT_EQ(chart.BarTop(1, 1), barBefore);
    }
    EXPECT_FALSE(TChart(nullptr, "ChartSinSitio").SavePicture(dir.filePath("missing/grafico.jpg").toStdString()));
}

TEST(ChartPicture, PrintedOnOnePage) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("grafico.pdf").toStdString();
    TChart chart(nullptr, "ChartEstadisticas");
    Draw(chart);
    chart.resize(500, 300);
    chart.show();
    PumpEvents(20);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(chart.Print(printer));
    ASSERT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    for (const char* label : {"January", "February", "Income", "Expenses"})
        EXPECT_NE(text.find(label), std::string::npos) << label;
    const QImage page = PdfPage(pdf, 1, 40);
    // The chart covers the page: its bars are large there.
    EXPECT_GT(ShareOfColour(page, kIn), 0.02);
    EXPECT_GT(ShareOfColour(page, kOut), 0.02);
    EXPECT_EQ(chart.size(), QSize(500, 300));
}
