// The chart control on Qt Charts: bars, lines, areas and pies, value labels,
// the selection mark, pictures and printing.
#include "platform/ui/Chart.h"
#include "platform/ui/ChartBars.h"
#include "platform/ui/ChartLabels.h"

#include <QAreaSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLegend>
#include <QFontMetrics>
#include <QGraphicsEllipseItem>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QSet>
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

// A slice's text beside its pie, drawn in the chart's text colour.
class TextoTrozo : public QGraphicsItem {
public:
    TextoTrozo(QGraphicsItem* parent, const QString& text, const QRectF& box, const QFont& font, const QColor& color,
               Qt::Alignment align)
        : QGraphicsItem(parent), text_(text), size_(box.size()), font_(font), color_(color), align_(align) {
        setPos(box.topLeft());
        setZValue(kCapaTextoTrozo);
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setPen(color_);
        p->setFont(font_);
        p->drawText(boundingRect(), int(align_ | Qt::AlignVCenter), text_);
    }
    static constexpr double kCapaTextoTrozo = 99;

private:
    QString text_;
    QSizeF size_;
    QFont font_;
    QColor color_;
    Qt::Alignment align_;
};

// Places the category texts on `axis`, for points `from` to `to` in view.
void PonerTextosEje(QBarCategoryAxis* axis, const AxisTexts& textos, int from, int to) {
    if (axis->categories() != textos.texts) {
        axis->setCategories(textos.texts);
    }
    // Upright texts are drawn whole; side by side they are cut to their slot.
    axis->setLabelsAngle(textos.upright ? -90 : 0);
    axis->setTruncateLabels(!textos.upright);
    if (to >= from && from >= 0 && to < textos.texts.size())
        axis->setRange(textos.texts[from], textos.texts[to]);
}

// The length the category axis has in a chart `width` pixels wide.
double LargoEje(double width) { return std::max(200.0, width - 120); }

// A round step near a fifth of the span: 1, 2 or 5 times a power of ten.
double PasoRedondo(double span) {
    const double bruto = span / 5;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    const double m = bruto / potencia;
    return (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10) * potencia;
}

// Shows or hides the legend of `chart`. One shown again is laid out at
// once: it was not while hidden.
void MostrarLeyenda(QChart* chart, bool visible) {
    QLegend* leyenda = chart->legend();
    if (leyenda->isVisible() == visible) return;
    leyenda->setVisible(visible);
    if (visible && leyenda->layout()) leyenda->layout()->activate();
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
    if (dirty_) {
        Redraw();
    } else {
        MostrarLeyenda(view_->chart(), legendVisible_);
        PlaceLabels();
    }
}

void TChart::Clear() {
    labels_.clear();
    DropLabels();
    series_.clear();
    rangeFrom_ = 0;
    rangeTo_ = -1;
    selected_ = {-1, -1};
    Redraw();
}

void TChart::SetLabels(const std::vector<std::string>& labels) {
    labels_ = labels;
    for (auto& s : series_)
        if (!s.porPuntos) s.values.resize(labels_.size(), 0.0);
    Redraw();
}

int TChart::AddSeries(const std::string& title, TipoSerie tipo, const QColor& color, const std::string& legend) {
    Series s;
    s.title = title;
    s.legend = legend.empty() ? title : legend;
    s.tipo = tipo;
    s.color = color;
    s.porPuntos = true;
    series_.push_back(std::move(s));
    Redraw();
    return SeriesCount() - 1;
}

void TChart::AddPoint(int serie, double value, const std::string& label, bool defined, const QColor& color) {
    Series& s = series_.at(size_t(serie));
    s.values.push_back(value);
    s.defined.push_back(defined);
    s.texts.push_back(label);
    s.colors.push_back(color);
    Redraw();
}

int TChart::FindSeries(const std::string& title) const {
    for (size_t i = 0; i < series_.size(); ++i)
        if (series_[i].title == title) return int(i);
    return -1;
}

void TChart::SetPointRange(int from, int to) {
    rangeFrom_ = from;
    rangeTo_ = to;
    Redraw();
}

void TChart::LabelsFromPoints() {
    size_t n = 0;
    bool porPuntos = false;
    for (const auto& s : series_)
        if (s.porPuntos && s.tipo != TipoSerie::Queso) {
            porPuntos = true;
            n = std::max(n, s.texts.size());
        }
    if (!porPuntos) return;
    // Each position shows the first text any series gives it.
    labels_.assign(n, std::string());
    for (size_t j = 0; j < n; ++j)
        for (const auto& s : series_)
            if (s.porPuntos && s.tipo != TipoSerie::Queso && j < s.texts.size() && !s.texts[j].empty() &&
                s.texts[j] != " ") {
                labels_[j] = s.texts[j];
                break;
            }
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
    // Left to the chart: the colour its theme gave the series.
    if (size_t(index) >= drawn_.size() || !drawn_[size_t(index)]) return QColor();
    QAbstractSeries* drawn = drawn_[size_t(index)];
    if (const auto* bars = qobject_cast<const QBarSeries*>(drawn)) {
        int set = 0;
        for (int i = 0; i < index; ++i) set += series_[size_t(i)].tipo == TipoSerie::Barras;
        return set < bars->count() ? bars->barSets().at(set)->color() : QColor();
    }
    if (const auto* line = qobject_cast<const QLineSeries*>(drawn)) return line->color();
    if (const auto* area = qobject_cast<const QAreaSeries*>(drawn)) return area->color();
    return QColor();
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
    // During an update the chart to come takes it: the one shown now would
    // only be laid out again before it goes.
    if (updating_ == 0) MostrarLeyenda(view_->chart(), visible);
}

void TChart::SetSelectedColor(const QColor& color) {
    selectedColor_ = color;
    // Only the mark shows it.
    if (updating_ == 0) PlaceLabels();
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
    if (serie < 0 || serie >= SeriesCount() || size_t(serie) >= drawn_.size() || !drawn_[size_t(serie)]) return {};
    const Series& s = series_[size_t(serie)];
    if (punto < 0 || punto >= int(s.values.size()) || s.tipo == TipoSerie::Queso) return {};
    double low = 0, high = 0;
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
        if (auto* v = qobject_cast<QValueAxis*>(axis)) {
            low = v->min();
            high = v->max();
        }
    const double y = std::clamp(s.values[size_t(punto)], low, high);
    double x = punto;
    if (auto* bars = qobject_cast<QBarSeries*>(drawn_[size_t(serie)])) {
        // The middle of the bar where the bars' item draws it.
        int set = 0;
        for (int i = 0; i < serie; ++i) set += series_[size_t(i)].tipo == TipoSerie::Barras;
        const TramoBarra t = TramoDeBarra(bars->barWidth(), bars->count(), set, punto);
        x = t.izquierda + t.ancho / 2;
    }
    const QPointF enEscena = chart->mapToScene(chart->mapToPosition(QPointF(x, y), drawn_[size_t(serie)]));
    return view_->viewport()->mapTo(this, view_->mapFromScene(enEscena));
}

void TChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitAxis(width());
    PlaceLabels();
}

void TChart::FitAxis(double width) {
    // During an update the axis is rebuilt at its end, from texts it may not hold yet.
    if (updating_ > 0 || dirty_) return;
    for (QAbstractAxis* a : view_->chart()->axes(Qt::Horizontal))
        if (auto* eje = qobject_cast<QBarCategoryAxis*>(a); eje && eje->count() == int(labels_.size()))
            PonerTextosEje(eje, FitAxisTexts(labels_, rangeFrom_, rangeTo_, eje->labelsFont(), LargoEje(width)),
                           rangeFrom_, rangeTo_);
}

void TChart::DropLabels() {
    for (auto& s : series_) {
        delete s.label;
        s.label = nullptr;
    }
    delete mark_;
    mark_ = nullptr;
    for (QGraphicsItem* item : pieTexts_) delete item;
    pieTexts_.clear();
}

void TChart::PlacePieTexts(QChart* chart) {
    const QRectF area = chart->plotArea();
    int pies = 0;
    for (const auto& s : series_) pies += s.tipo == TipoSerie::Queso;
    if (pies == 0 || area.isEmpty()) return;
    const QFont font = this->font();
    const QFontMetricsF medidas(font);
    const QColor tinta = chart->legend()->labelColor();
    int pie = 0;
    for (size_t i = 0; i < series_.size() && i < drawn_.size(); ++i) {
        auto* tarta = qobject_cast<QPieSeries*>(drawn_[i]);
        if (!tarta) continue;
        // Where Qt draws the pie: its position in the plot area, its size a
        // share of the shorter side. Its texts keep to its share of the width.
        const QPointF centro(area.left() + area.width() * tarta->horizontalPosition(),
                             area.top() + area.height() * tarta->verticalPosition());
        const double radio = std::min(area.width(), area.height()) / 2 * tarta->pieSize();
        const double ancho = area.width() / pies;
        const QRectF limites(area.left() + ancho * pie, chart->rect().top() + 4, ancho, chart->rect().height() - 8);
        ++pie;
        std::vector<QPieSlice*> trozos;
        std::vector<PieText> textos;
        for (QPieSlice* trozo : tarta->slices()) {
            if (trozo->angleSpan() <= 0 || trozo->label().isEmpty()) continue;
            trozos.push_back(trozo);
            textos.push_back({trozo->startAngle() + trozo->angleSpan() / 2, trozo->percentage(),
                              QSizeF(medidas.horizontalAdvance(trozo->label()) + 2, medidas.height())});
        }
        const std::vector<PieTextPlace> lugares = platform::PlacePieTexts(centro, radio, limites, textos);
        for (size_t k = 0; k < lugares.size(); ++k) {
            const PieTextPlace& l = lugares[k];
            if (!l.shown) continue;
            const bool derecha = l.box.left() >= centro.x();
            const QPointF llegada(derecha ? l.box.left() - 2 : l.box.right() + 2, l.box.center().y());
            QPainterPath camino(l.anchor);
            camino.lineTo(l.elbow);
            camino.lineTo(llegada);
            auto* linea = new QGraphicsPathItem(camino, chart);
            linea->setPen(QPen(trozos[k]->color().darker(120), 1));
            linea->setZValue(TextoTrozo::kCapaTextoTrozo - 1);
            pieTexts_.push_back(linea);
            const QString texto = medidas.elidedText(trozos[k]->label(), Qt::ElideRight, l.box.width());
            pieTexts_.push_back(new TextoTrozo(chart, texto, l.box, font, tinta, derecha ? Qt::AlignLeft : Qt::AlignRight));
        }
    }
}

void TChart::PlaceLabels() {
    DropLabels();
    QChart* chart = view_->chart();
    if (chart->series().isEmpty()) return;
    PlacePieTexts(chart);
    QFont font = this->font();
    for (int i = 0; i < SeriesCount(); ++i) {
        Series& s = series_[size_t(i)];
        // A slice's value shows in the slice's own text.
        if (s.labelPoint < 0 || s.tipo == TipoSerie::Queso) continue;
        auto* etiqueta = new EtiquetaPunto(chart, QString::fromStdString(s.labelText), SeriesColor(i), font);
        const QPointF arriba = view_->mapToScene(view_->viewport()->mapFrom(this, BarTop(i, s.labelPoint).toPoint()));
        const QPointF enChart = chart->mapFromScene(arriba);
        etiqueta->setPos(enChart.x() - etiqueta->Size().width() / 2,
                         enChart.y() - kSeparacionEtiqueta - etiqueta->Size().height());
        s.label = etiqueta;
    }
    // The selected bar keeps its colour and gets a round mark on its top.
    if (selectedColor_.isValid() && selected_.first >= 0 && selected_.first < SeriesCount() &&
        series_[size_t(selected_.first)].tipo != TipoSerie::Queso) {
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
    ++builds_;
    DropLabels();
    // A new chart each time: axes taken off a chart leave their drawing in
    // the scene until the event loop runs, and a picture taken before would
    // show them under a pie. It is filled before it joins the view, so it is
    // laid out once, at its size, with everything it shows.
    QChart* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(legendVisible_);
    Fill(chart);
    // A hidden legend is not laid out: its marks are many exactly when it
    // is hidden. Shown later, it is laid out then.
    if (!legendVisible_) QCoreApplication::removePostedEvents(chart->legend(), QEvent::LayoutRequest);
    QObject::connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF&) { PlaceLabels(); });
    Replace(chart);
    PlaceLabels();
}

void TChart::Replace(QChart* chart) {
    QChart* viejo = view_->chart();
    // Hidden, the old chart is not laid out again before it goes.
    viejo->hide();
    // Items the scene has not indexed yet are each looked for in one list
    // when they leave it: indexed first, thousands of bars leave at once.
    (void)view_->scene()->items(QRectF(0, 0, 1, 1));
    view_->setChart(chart);
    // It goes once its signals are done.
    viejo->deleteLater();
}

void TChart::Fill(QChart* chart) {
    drawn_.assign(series_.size(), nullptr);
    if (series_.empty()) return;
    LabelsFromPoints();
    // Every bar set goes in before the bars join the chart: the legend
    // makes its marks anew at each set a charted series gets. The sets hold
    // no values: the series would make an item per value to lay out and
    // keep, and one item paints them all instead (BarrasPintadas).
    QBarSeries* bars = nullptr;
    std::vector<std::vector<double>> valoresBarras;
    for (const auto& s : series_) {
        if (s.tipo != TipoSerie::Barras) continue;
        if (!bars) bars = new QBarSeries;
        auto* set = new QBarSet(QString::fromStdString(s.legend.empty() ? s.title : s.legend));
        if (s.color.isValid()) {
            set->setColor(s.color);
            set->setBorderColor(s.color);
        }
        bars->append(set);
        valoresBarras.push_back(s.values);
    }
    bool barsCharted = false;
    std::vector<QAbstractSeries*> conEjes;
    double low = 0, high = 0;
    int pies = 0, pie = 0;
    for (const auto& s : series_) pies += s.tipo == TipoSerie::Queso;
    for (size_t i = 0; i < series_.size(); ++i) {
        const Series& s = series_[i];
        const QString nombre = QString::fromStdString(s.legend.empty() ? s.title : s.legend);
        for (size_t j = 0; j < s.values.size(); ++j)
            if (s.defined.empty() || s.defined[j]) {
                low = std::min(low, s.values[j]);
                high = std::max(high, s.values[j]);
            }
        if (s.tipo == TipoSerie::Barras) {
            if (!barsCharted) {
                barsCharted = true;
                chart->addSeries(bars);
                conEjes.push_back(bars);
                // Owned by the chart, as the bar items were.
                auto* pintadas = new BarrasPintadas(chart, bars, std::move(valoresBarras));
                // Reported once the click is over, so the handler may redraw the chart.
                pintadas->OnClick = [this](int set, int index) {
                    int serie = -1;
                    for (int k = 0, n = -1; k < SeriesCount(); ++k)
                        if (series_[size_t(k)].tipo == TipoSerie::Barras && ++n == set) serie = k;
                    QMetaObject::invokeMethod(this, [this, serie, index] { SelectPoint(serie, index); },
                                              Qt::QueuedConnection);
                };
            }
            drawn_[i] = bars;
        } else if (s.tipo == TipoSerie::Queso) {
            auto* tarta = new QPieSeries;
            tarta->setName(nombre);
            for (size_t j = 0; j < s.values.size(); ++j) {
                auto* trozo = tarta->append(QString::fromStdString(s.texts[j]), std::max(s.values[j], 0.0));
                if (j < s.colors.size() && s.colors[j].isValid()) {
                    trozo->setColor(s.colors[j]);
                    trozo->setBorderColor(Qt::white);
                }
                // Its text is laid out with the others' beside the pie (PlacePieTexts).
                trozo->setLabelVisible(false);
            }
            // Pies side by side, each in its share of the width.
            tarta->setHorizontalPosition((pie + 0.5) / pies);
            tarta->setPieSize(std::min(0.7, 0.9 / pies));
            ++pie;
            chart->addSeries(tarta);
            QObject::connect(tarta, &QPieSeries::clicked, this, [this, tarta, i](QPieSlice* trozo) {
                const int punto = int(tarta->slices().indexOf(trozo));
                QMetaObject::invokeMethod(this, [this, i, punto] { SelectPoint(int(i), punto); },
                                          Qt::QueuedConnection);
            });
            drawn_[i] = tarta;
        } else {
            // Undefined points are gaps: the line starts at the first defined one.
            auto* linea = new QLineSeries;
            linea->setName(nombre);
            QList<QPointF> puntos;
            puntos.reserve(qsizetype(s.values.size()));
            for (size_t j = 0; j < s.values.size(); ++j)
                if (s.defined.empty() || s.defined[j]) puntos.append(QPointF(double(j), s.values[j]));
            // An area of one point would have no width: it spans the point's slot.
            if (s.tipo == TipoSerie::Area && puntos.size() == 1) {
                const QPointF p = puntos.front();
                puntos = {QPointF(p.x() - 0.5, p.y()), QPointF(p.x() + 0.5, p.y())};
            }
            linea->append(puntos);
            QXYSeries* xy = linea;
            QAbstractSeries* dibujada = linea;
            if (s.tipo == TipoSerie::Area) {
                auto* area = new QAreaSeries(linea);
                // The area does not own the line it is built on.
                linea->setParent(area);
                area->setName(nombre);
                if (s.color.isValid()) {
                    QColor relleno = s.color;
                    relleno.setAlpha(160);
                    area->setColor(relleno);
                    area->setBorderColor(s.color);
                }
                dibujada = area;
            } else {
                if (s.color.isValid()) linea->setPen(QPen(s.color, 2));
                linea->setPointsVisible(true);
                linea->setMarkerSize(10);
            }
            chart->addSeries(dibujada);
            conEjes.push_back(dibujada);
            auto alClic = [this, i](const QPointF& p) {
                const long ultimo = long(series_[i].values.size()) - 1;
                const int punto = int(std::clamp(std::lround(p.x()), 0L, std::max(0L, ultimo)));
                QMetaObject::invokeMethod(this, [this, i, punto] { SelectPoint(int(i), punto); },
                                          Qt::QueuedConnection);
            };
            if (auto* area = qobject_cast<QAreaSeries*>(dibujada))
                QObject::connect(area, &QAreaSeries::clicked, this, alClic);
            else
                QObject::connect(xy, &QXYSeries::clicked, this, alClic);
            drawn_[i] = dibujada;
        }
    }
    if (conEjes.empty()) return;

    auto* categories = new QBarCategoryAxis;
    PonerTextosEje(categories, FitAxisTexts(labels_, rangeFrom_, rangeTo_, categories->labelsFont(), LargoEje(width())),
                   rangeFrom_, rangeTo_);
    chart->addAxis(categories, Qt::AlignBottom);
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
    for (QAbstractSeries* serie : conEjes) {
        serie->attachAxis(categories);
        serie->attachAxis(values);
    }
}

}  // namespace platform

namespace platform {

void TChart::RenderAt(QPainter& painter, const QSizeF& size, const QRectF& target) {
    QChart* chart = view_->chart();
    const QRectF kept = chart->geometry();
    chart->setGeometry(QRectF(kept.topLeft(), size));
    FitAxis(size.width());
    if (chart->layout()) chart->layout()->activate();
    chart->scene()->render(&painter, target, QRectF(kept.topLeft(), size), Qt::IgnoreAspectRatio);
    chart->setGeometry(kept);
    FitAxis(width());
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
