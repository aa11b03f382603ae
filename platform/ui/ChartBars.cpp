// The bars of a bar series painted set by set from plain values: a chart of
// thousands of bars lays out and holds no object per bar.
#include "platform/ui/ChartBars.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Over the grid and the axes, under the value labels and the mark: where
// the chart puts the items of its bar series.
constexpr double kCapaBarras = 7;
}  // namespace

BarrasPintadas::BarrasPintadas(QChart* chart, QBarSeries* bars, std::vector<std::vector<double>> values)
    : QGraphicsObject(chart), chart_(chart), bars_(bars), values_(std::move(values)), area_(chart->plotArea()) {
    setZValue(kCapaBarras);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Drawn anew whenever the plot area or a range moves the bars.
    QObject::connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
        prepareGeometryChange();
        area_ = area;
        update();
    });
}

BarrasPintadas::Escala BarrasPintadas::EscalaActual() const {
    // The chart's own mapping of the series' values, read at two points.
    const QPointF a = chart_->mapToPosition(QPointF(0, 0), bars_);
    const QPointF b = chart_->mapToPosition(QPointF(1, 1), bars_);
    return {a.x(), b.x() - a.x(), a.y(), b.y() - a.y()};
}

QRectF BarrasPintadas::Rect(const Escala& e, int set, int point) const {
    // Each bar from 0 to its value.
    const TramoBarra t = TramoDeBarra(bars_->barWidth(), int(values_.size()), set, point);
    return QRectF(e.At(t.izquierda, values_[size_t(set)][size_t(point)]), e.At(t.izquierda + t.ancho, 0)).normalized();
}

std::pair<int, int> BarrasPintadas::BarAt(const QPointF& position) const {
    const QRectF area = chart_->plotArea();
    if (!area.contains(position)) return {-1, -1};
    const Escala e = EscalaActual();
    if (e.dx == 0) return {-1, -1};
    // Only the category under the point can hold the bar.
    const long punto = std::lround((position.x() - e.x0) / e.dx);
    for (size_t set = 0; set < values_.size(); ++set) {
        if (punto < 0 || punto >= long(values_[set].size())) continue;
        QRectF r = Rect(e, int(set), int(punto));
        // A bar of no height is still hit on its line.
        if (r.height() < 1) r.adjust(0, -0.5, 0, 0.5);
        if (r.contains(position)) return {int(set), int(punto)};
    }
    return {-1, -1};
}

QRectF BarrasPintadas::boundingRect() const { return area_; }

void BarrasPintadas::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF area = chart_->plotArea();
    if (area.isEmpty() || values_.empty()) return;
    const Escala e = EscalaActual();
    if (e.dx <= 0) return;
    painter->save();
    painter->setClipRect(area);
    // Only the categories the plot area shows.
    const long desde = std::max(0L, long(std::floor((area.left() - e.x0) / e.dx - 0.5)));
    const long hasta = long(std::ceil((area.right() - e.x0) / e.dx + 0.5));
    const QList<QBarSet*> sets = bars_->barSets();
    for (size_t set = 0; set < values_.size() && set < size_t(sets.size()); ++set) {
        painter->setPen(sets[qsizetype(set)]->pen());
        painter->setBrush(sets[qsizetype(set)]->brush());
        const long fin = std::min(hasta, long(values_[set].size()) - 1);
        for (long p = desde; p <= fin; ++p) painter->drawRect(Rect(e, int(set), int(p)));
    }
    painter->restore();
}

void BarrasPintadas::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    const auto [set, punto] = BarAt(event->pos());
    // Off the bars the press goes on to what lies under them.
    if (set < 0) return event->ignore();
    event->accept();
    if (OnClick) OnClick(set, punto);
}

}  // namespace platform
