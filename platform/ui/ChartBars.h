// The bars of a chart's bar series painted by one item, not one item per
// bar: the series keeps its bar sets for the legend and the colours, with
// no values, and this item draws every set's values where the series would
// have put its bars, and reports a click on one.
#pragma once
#include <functional>
#include <vector>

#include <QGraphicsObject>

class QBarSeries;
class QChart;

namespace platform {

// Where bar `set` of category `point` starts along the categories, and its
// width: the bars of one category share its slot of `barWidth`, side by
// side in set order.
struct TramoBarra {
    double izquierda, ancho;
};
inline TramoBarra TramoDeBarra(double barWidth, int sets, int set, int point) {
    const double ancho = barWidth / (sets > 0 ? sets : 1);
    return {point - barWidth / 2 + set * ancho, ancho};
}

class BarrasPintadas : public QGraphicsObject {
public:
    // `values` holds one list per bar set of `bars`, in the sets' order.
    BarrasPintadas(QChart* chart, QBarSeries* bars, std::vector<std::vector<double>> values);

    // A press on a bar: its set and its point, both from 0.
    std::function<void(int set, int point)> OnClick;

    // The set and point of the bar drawn under `position` (the chart's
    // coordinates); {-1, -1} over no bar.
    std::pair<int, int> BarAt(const QPointF& position) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The chart position of a value: x along the categories, y the value.
    struct Escala {
        double x0 = 0, dx = 0, y0 = 0, dy = 0;
        QPointF At(double x, double y) const { return {x0 + x * dx, y0 + y * dy}; }
    };
    Escala EscalaActual() const;
    QRectF Rect(const Escala& e, int set, int point) const;

    QChart* chart_;
    QBarSeries* bars_;
    std::vector<std::vector<double>> values_;
    QRectF area_;  // the plot area the bars are drawn in, as last laid out
};

}  // namespace platform
