// A chart control: category labels along the axis and named series of
// bars, lines, areas or pie slices, each series in its colour; a value axis
// that fits the values or runs over a fixed range; a legend; one value label
// per series over a chosen point; and the user's click on a point as an event.
// The chart keeps its own copy of what it shows. It can be drawn as a
// picture of any size and printed on one page.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QWidget>

class QAbstractSeries;
class QChart;
class QChartView;
class QGraphicsItem;
class QPainter;
class QPrinter;

namespace platform {

// The colour of a colour number kept as 0x00BBGGRR (blue in the high byte).
QColor ColorFromBgr(std::uint32_t bbggrr);

enum class TipoSerie { Barras, Lineas, Area, Queso };

class TChart : public QWidget {
public:
    TChart(QWidget* parent, const std::string& name);
    ~TChart() override;

    // The user clicked point `punto` (from 0) of series `serie` (from 0).
    std::function<void(TChart* chart, int serie, int punto)> OnSelectPoint;

    // Between the two nothing is drawn; EndUpdate draws what was set.
    void BeginUpdate();
    void EndUpdate();

    // Removes every series (with its label) and every label of the axis.
    void Clear();
    void SetLabels(const std::vector<std::string>& labels);
    // Adds a series of bars; missing values count as 0, extra ones are
    // dropped. An invalid colour leaves the colour to the chart.
    void AddBarSeries(const std::string& title, std::vector<double> values, const QColor& color = QColor());

    // A series built point by point: its points carry their own axis texts
    // (the longest series gives the axis its labels), may be undefined (a
    // gap before the series starts) and, in a pie, have their own colour and
    // text. Returns the new series' index.
    int AddSeries(const std::string& title, TipoSerie tipo, const QColor& color,
                  const std::string& legend = std::string());
    void AddPoint(int serie, double value, const std::string& label, bool defined = true,
                  const QColor& color = QColor());
    TipoSerie SeriesType(int index) const { return series_.at(size_t(index)).tipo; }
    std::string SeriesLegend(int index) const { return series_.at(size_t(index)).legend; }
    bool PointDefined(int serie, int punto) const { return series_.at(size_t(serie)).defined.at(size_t(punto)); }
    std::string PointText(int serie, int punto) const { return series_.at(size_t(serie)).texts.at(size_t(punto)); }
    QColor PointColor(int serie, int punto) const { return series_.at(size_t(serie)).colors.at(size_t(punto)); }
    // The index of the series called `title`, -1 when there is none.
    int FindSeries(const std::string& title) const;
    // The points shown along the axis, from `from` to `to`.
    void SetPointRange(int from, int to);
    std::pair<int, int> PointRange() const { return {rangeFrom_, rangeTo_}; }

    const std::vector<std::string>& Labels() const { return labels_; }
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    std::string SeriesTitle(int index) const { return series_.at(index).title; }
    const std::vector<double>& SeriesValues(int index) const { return series_.at(index).values; }
    // The colour the series is drawn in.
    QColor SeriesColor(int index) const;

    // A fixed value axis from `minimum` to `maximum`; values outside it are
    // cut at its edges. A range with no width is drawn one unit high.
    void SetValueRange(double minimum, double maximum);
    // The value axis fits the values again (the first state).
    void SetAutoRange();
    bool AutoRange() const { return autoRange_; }
    double RangeMinimum() const { return minimum_; }
    double RangeMaximum() const { return maximum_; }

    // Shown or hidden at once, or, during an update, on the chart its end draws.
    void SetLegendVisible(bool visible);
    bool LegendVisible() const { return legendVisible_; }

    // The colour of the round mark on the top of the bar last selected
    // (invalid: no mark).
    void SetSelectedColor(const QColor& color);
    // The bar last selected, as {series, point}; {-1, -1} when none.
    std::pair<int, int> SelectedPoint() const { return selected_; }

    // Sets the one label of series `serie` over its point `punto`; setting
    // it again moves it. Refused (false) when the series has no such point.
    bool SetPointLabel(int serie, int punto, const std::string& text);
    // The point the series' label stands over, -1 when it has none.
    int PointLabelIndex(int serie) const { return series_.at(serie).labelPoint; }
    std::string PointLabelText(int serie) const { return series_.at(serie).labelText; }

    // A click on point `punto` of series `serie` as the user's: marks the
    // bar and runs OnSelectPoint. Nothing happens for a point that does not exist.
    void SelectPoint(int serie, int punto);

    // Where the middle of a bar's top is drawn, in the chart's own
    // coordinates (its value cut at the axis edges).
    QPointF BarTop(int serie, int punto) const;

    // How many times the chart has been built anew since it was made.
    int Builds() const { return builds_; }

    // The chart drawn at `width` by `height` pixels, whatever the size of
    // the window: laid out at that size for the drawing, then put back.
    QImage Picture(int width = 1000, int height = 535);
    // Writes Picture as a JPEG of `quality` (0 to 100), replacing the file;
    // false when it could not be written.
    bool SavePicture(const std::string& path, int width = 1000, int height = 535, int quality = 100);
    // Draws the chart over the whole printable page of `printer`, one page.
    // False when the printer cannot be used.
    bool Print(QPrinter& printer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Series {
        std::string title;
        std::string legend;
        TipoSerie tipo = TipoSerie::Barras;
        std::vector<double> values;
        std::vector<bool> defined;
        std::vector<std::string> texts;
        std::vector<QColor> colors;
        QColor color;
        bool porPuntos = false;  // built with AddPoint: its own axis texts
        int labelPoint = -1;
        std::string labelText;
        QGraphicsItem* label = nullptr;  // owned by the chart scene
    };
    void Redraw();
    // Puts the series and their axes into `chart`, not yet shown.
    void Fill(QChart* chart);
    // Shows `chart` in place of the one shown now, which goes.
    void Replace(QChart* chart);
    // The axis texts of series built point by point: the longest one's.
    void LabelsFromPoints();
    // Lays the chart out at `size` (screen pixels) and draws it into
    // `target` of the painter; the chart's own size is put back after.
    void RenderAt(QPainter& painter, const QSizeF& size, const QRectF& target);
    void PlaceLabels();
    void DropLabels();
    // The slices' texts beside their pies, none over another.
    void PlacePieTexts(QChart* chart);
    // The category axis' texts thinned or turned for a chart `width` wide.
    void FitAxis(double width);

    QChartView* view_ = nullptr;
    QGraphicsItem* mark_ = nullptr;  // the selection mark, owned by the chart scene
    std::vector<QGraphicsItem*> pieTexts_;  // slice texts and their lines, owned by the chart scene
    std::vector<std::string> labels_;
    std::vector<Series> series_;
    std::vector<QAbstractSeries*> drawn_;  // what each series is drawn as, by index
    int rangeFrom_ = 0, rangeTo_ = -1;
    bool autoRange_ = true;
    double minimum_ = 0, maximum_ = 0;
    bool legendVisible_ = true;
    QColor selectedColor_;
    std::pair<int, int> selected_{-1, -1};
    int updating_ = 0;
    bool dirty_ = false;  // the bars changed during an update
    int builds_ = 0;
};

}  // namespace platform
