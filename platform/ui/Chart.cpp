#include "platform/ui/Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {

TChart::TChart(QWidget* parent, const std::string& name) : QWidget(parent) {
    setObjectName(QString::fromStdString(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QChartView(new QChart, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->chart()->legend()->setAlignment(Qt::AlignBottom);
    layout->addWidget(view_);
}

void TChart::Clear() {
    labels_.clear();
    series_.clear();
    Redraw();
}

void TChart::SetLabels(const std::vector<std::string>& labels) {
    labels_ = labels;
    for (auto& s : series_) s.values.resize(labels_.size(), 0.0);
    Redraw();
}

void TChart::AddBarSeries(const std::string& title, std::vector<double> values) {
    values.resize(labels_.size(), 0.0);
    series_.push_back({title, std::move(values)});
    Redraw();
}

void TChart::Redraw() {
    QChart* chart = view_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    if (series_.empty()) return;
    auto* bars = new QBarSeries;
    double low = 0, high = 0;
    for (const auto& s : series_) {
        auto* set = new QBarSet(QString::fromStdString(s.title));
        for (double v : s.values) {
            *set << v;
            low = std::min(low, v);
            high = std::max(high, v);
        }
        bars->append(set);
    }
    chart->addSeries(bars);
    auto* categories = new QBarCategoryAxis;
    for (const auto& l : labels_) categories->append(QString::fromStdString(l));
    chart->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setRange(low, high > low ? high : low + 1);
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
}

}  // namespace platform
