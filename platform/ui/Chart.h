// A bar chart control: category labels along the axis and named series of
// bars, one value per label. The chart keeps its own copy of what it shows.
#pragma once
#include <string>
#include <vector>

#include <QWidget>

class QChartView;

namespace platform {

class TChart : public QWidget {
public:
    TChart(QWidget* parent, const std::string& name);

    // Removes every series and every label.
    void Clear();
    void SetLabels(const std::vector<std::string>& labels);
    // Adds a series of bars; missing values count as 0, extra ones are dropped.
    void AddBarSeries(const std::string& title, std::vector<double> values);

    const std::vector<std::string>& Labels() const { return labels_; }
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    std::string SeriesTitle(int index) const { return series_.at(index).title; }
    const std::vector<double>& SeriesValues(int index) const { return series_.at(index).values; }

private:
    struct Series {
        std::string title;
        std::vector<double> values;
    };
    void Redraw();

    QChartView* view_ = nullptr;
    std::vector<std::string> labels_;
    std::vector<Series> series_;
};

}  // namespace platform
