#include "platform/ui/Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsEllipseItem>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A value label: the text on a white rounded box edged in its series' colour.
class EtiquetaPunto : public QGraphicsItem {
public:
    EtiquetaPunto(QGraphicsItem* parent, const QString& text, const QColor& edge, const QFont& font)
        : QGraphicsItem(parent), text_(text), edge_(edge), font_(font) {
        const QFontMetrics m(font_);
        size_ = QSizeF(m.horizontalAdvance(text_) + 10, m.height() + 4);
        setZValue(100);
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_).adjusted(-1, -1, 1, 1); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(edge_.isValid() ? edge_ : QColor(Qt::gray), 1));
        p->setBrush(Qt::white);
        p->drawRoundedRect(QRectF(QPointF(0, 0), size_), 4, 4);
        p->setPen(Qt::black);
        p->setFont(font_);
        p->drawText(QRectF(QPointF(0, 0), size_), Qt::AlignCenter, text_);
    }
    QSizeF Size() const { return size_; }

private:
    QString text_;
    QColor edge_;
    QFont font_;
    QSizeF size_;
};

// A round step near a fifth of the span: 1, 2 or 5 times a power of ten.
double PasoRedondo(double span) {
    const double bruto = span / 5;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    const double m = bruto / potencia;
    return (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10) * potencia;
}

// Distance of a label above the top of its bar.
constexpr double kSeparacionEtiqueta = 10;
// The selection mark: a circle 10 across, above the labels.
constexpr double kRadioMarca = 5;
constexpr double kCapaMarca = 101;

}  // namespace

QColor ColorFromBgr(std::uint32_t bbggrr) {
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

TChart::TChart(QWidget* parent, const std::string& name) : QWidget(parent) {
    setObjectName(QString::fromStdString(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QChartView(new QChart, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->chart()->legend()->setAlignment(Qt::AlignBottom);
    layout->addWidget(view_);
    // The labels follow their bars when the plot area moves or grows.
    QObject::connect(view_->chart(), &QChart::plotAreaChanged, this, [this](const QRectF&) { PlaceLabels(); });
}

TChart::~TChart() = default;

void TChart::BeginUpdate() { ++updating_; }

void TChart::EndUpdate() {
    if (updating_ == 0 || --updating_ > 0) return;
    // Labels alone are placed anew; the bars are rebuilt only when they changed.
    if (dirty_)
        Redraw();
    else
        PlaceLabels();
}

void TChart::Clear() {
    labels_.clear();
    DropLabels();
    series_.clear();
    selected_ = {-1, -1};
    Redraw();
}

void TChart::SetLabels(const std::vector<std::string>& labels) {
    labels_ = labels;
    for (auto& s : series_) s.values.resize(labels_.size(), 0.0);
    Redraw();
}

void TChart::AddBarSeries(const std::string& title, std::vector<double> values, const QColor& color) {
    values.resize(labels_.size(), 0.0);
    Series s;
    s.title = title;
    s.values = std::move(values);
    s.color = color;
    series_.push_back(std::move(s));
    Redraw();
}

QColor TChart::SeriesColor(int index) const {
    const Series& s = series_.at(size_t(index));
    if (s.color.isValid()) return s.color;
    // Left to the chart: the colour its theme gave the bars.
    const auto series = view_->chart()->series();
    if (series.isEmpty()) return QColor();
    const auto* bars = qobject_cast<const QBarSeries*>(series.front());
    return bars && index < bars->count() ? bars->barSets().at(index)->color() : QColor();
}

void TChart::SetValueRange(double minimum, double maximum) {
    autoRange_ = false;
    minimum_ = minimum;
    maximum_ = maximum;
    Redraw();
}

void TChart::SetAutoRange() {
    autoRange_ = true;
    minimum_ = maximum_ = 0;
    Redraw();
}

void TChart::SetLegendVisible(bool visible) {
    legendVisible_ = visible;
    view_->chart()->legend()->setVisible(visible);
}

void TChart::SetSelectedColor(const QColor& color) {
    selectedColor_ = color;
    Redraw();
}

bool TChart::SetPointLabel(int serie, int punto, const std::string& text) {
    if (serie < 0 || serie >= SeriesCount() || punto < 0 || punto >= int(series_[size_t(serie)].values.size()))
        return false;
    Series& s = series_[size_t(serie)];
    s.labelPoint = punto;
    s.labelText = text;
    // Only the labels change: the bars stay as they are, so this may run
    // while the chart reports a click on them.
    if (updating_ == 0) PlaceLabels();
    return true;
}

void TChart::SelectPoint(int serie, int punto) {
    if (serie < 0 || serie >= SeriesCount() || punto < 0 || punto >= int(series_[size_t(serie)].values.size()))
        return;
    selected_ = {serie, punto};
    if (updating_ == 0) PlaceLabels();
    if (OnSelectPoint) OnSelectPoint(this, serie, punto);
}

QPointF TChart::BarTop(int serie, int punto) const {
    QChart* chart = view_->chart();
    const auto series = chart->series();
    if (series.isEmpty() || serie < 0 || serie >= SeriesCount()) return {};
    auto* bars = qobject_cast<QBarSeries*>(series.front());
    const auto& values = series_[size_t(serie)].values;
    if (!bars || punto < 0 || punto >= int(values.size())) return {};
    double low = 0, high = 0;
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
        if (auto* v = qobject_cast<QValueAxis*>(axis)) {
            low = v->min();
            high = v->max();
        }
    // The bars of one label share its slot, side by side in series order.
    const double ancho = bars->barWidth();
    const double x = punto - ancho / 2 + (serie + 0.5) * ancho / SeriesCount();
    const double y = std::clamp(values[size_t(punto)], low, high);
    const QPointF enEscena = chart->mapToScene(chart->mapToPosition(QPointF(x, y), bars));
    return view_->viewport()->mapTo(this, view_->mapFromScene(enEscena));
}

void TChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceLabels();
}

void TChart::DropLabels() {
    for (auto& s : series_) {
        delete s.label;
        s.label = nullptr;
    }
    delete mark_;
    mark_ = nullptr;
}

void TChart::PlaceLabels() {
    DropLabels();
    QChart* chart = view_->chart();
    if (chart->series().isEmpty()) return;
    auto* bars = qobject_cast<QBarSeries*>(chart->series().front());
    if (!bars) return;
    QFont font = this->font();
    for (int i = 0; i < SeriesCount(); ++i) {
        Series& s = series_[size_t(i)];
        if (s.labelPoint < 0) continue;
        auto* etiqueta = new EtiquetaPunto(chart, QString::fromStdString(s.labelText), SeriesColor(i), font);
        const QPointF arriba = view_->mapToScene(view_->viewport()->mapFrom(this, BarTop(i, s.labelPoint).toPoint()));
        const QPointF enChart = chart->mapFromScene(arriba);
        etiqueta->setPos(enChart.x() - etiqueta->Size().width() / 2,
                         enChart.y() - kSeparacionEtiqueta - etiqueta->Size().height());
        s.label = etiqueta;
    }
    // The selected bar keeps its colour and gets a round mark on its top.
    if (selectedColor_.isValid() && selected_.first >= 0 && selected_.first < SeriesCount()) {
        const QPointF arriba =
            view_->mapToScene(view_->viewport()->mapFrom(this, BarTop(selected_.first, selected_.second).toPoint()));
        const QPointF centro = chart->mapFromScene(arriba);
        auto* marca = new QGraphicsEllipseItem(centro.x() - kRadioMarca, centro.y() - kRadioMarca, 2 * kRadioMarca,
                                               2 * kRadioMarca, chart);
        marca->setBrush(selectedColor_);
        marca->setPen(QPen(Qt::white, 1.5));
        marca->setZValue(kCapaMarca);
        mark_ = marca;
    }
}

void TChart::Redraw() {
    if (updating_ > 0) {
        dirty_ = true;
        return;
    }
    dirty_ = false;
    QChart* chart = view_->chart();
    DropLabels();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->legend()->setVisible(legendVisible_);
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
        if (s.color.isValid()) {
            set->setColor(s.color);
            set->setBorderColor(s.color);
        }
        bars->append(set);
    }
    chart->addSeries(bars);
    // Reported once the click is over, so the handler may redraw the chart.
    QObject::connect(bars, &QBarSeries::clicked, this, [this, bars](int index, QBarSet* set) {
        const int serie = int(bars->barSets().indexOf(set));
        QMetaObject::invokeMethod(this, [this, serie, index] { SelectPoint(serie, index); }, Qt::QueuedConnection);
    });

    auto* categories = new QBarCategoryAxis;
    for (const auto& l : labels_) categories->append(QString::fromStdString(l));
    chart->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    auto* values = new QValueAxis;
    if (autoRange_) {
        values->setRange(low, high > low ? high : low + 1);
        values->applyNiceNumbers();
    } else {
        const double alto = maximum_ > minimum_ ? maximum_ : minimum_ + 1;
        values->setRange(minimum_, alto);
        const double paso = PasoRedondo(alto - minimum_);
        values->setTickType(QValueAxis::TicksDynamic);
        // Ticks on round values: from 0 when the range holds it.
        values->setTickAnchor(minimum_ <= 0 && alto >= 0 ? 0 : minimum_);
        values->setTickInterval(paso);
        values->setLabelFormat(paso >= 1 ? "%.0f" : "%g");
    }
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
    PlaceLabels();
}

}  // namespace platform

namespace platform {

void TChart::RenderAt(QPainter& painter, const QSizeF& size, const QRectF& target) {
    QChart* chart = view_->chart();
    const QRectF kept = chart->geometry();
    chart->setGeometry(QRectF(kept.topLeft(), size));
    if (chart->layout()) chart->layout()->activate();
    chart->scene()->render(&painter, target, QRectF(kept.topLeft(), size), Qt::IgnoreAspectRatio);
    chart->setGeometry(kept);
    if (chart->layout()) chart->layout()->activate();
}

QImage TChart::Picture(int width, int height) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderAt(painter, image.size(), QRectF(QPointF(0, 0), image.size()));
    painter.end();
    return image;
}

bool TChart::SavePicture(const std::string& path, int width, int height, int quality) {
    QImageWriter writer(QString::fromStdString(path), "jpg");
    writer.setQuality(std::clamp(quality, 0, 100));
    return writer.write(Picture(width, height));
}

bool TChart::Print(QPrinter& printer) {
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Laid out at the page's size in screen pixels, so texts keep their size
    // on paper; drawn over the whole printable page.
    const double scale = printer.resolution() / 96.0;
    RenderAt(painter, QSizeF(page.width() / scale, page.height() / scale), QRectF(QPointF(0, 0), page.size()));
    return painter.end();
}

}  // namespace platform
