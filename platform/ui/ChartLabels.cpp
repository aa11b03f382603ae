#include "platform/ui/ChartLabels.h"

#include <QFontMetricsF>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Room between two upright axis texts, and between two stacked slice texts.
constexpr double kHuecoEje = 4;
constexpr double kHuecoQueso = 2;
// A side with less room than this shows no text at all.
constexpr double kAnchoMinimo = 24;

}  // namespace

AxisTexts FitAxisTexts(const std::vector<std::string>& labels, int from, int to, const QFont& font,
                       double length) {
    AxisTexts out;
    const int total = int(labels.size());
    if (!(from >= 0 && to >= from && to < total)) {
        from = 0;
        to = total - 1;
    }
    const int visibles = to - from + 1;
    const QFontMetricsF medidas(font);
    double ancho = 0;
    for (int j = from; j <= to; ++j)
        ancho = std::max(ancho, medidas.horizontalAdvance(QString::fromStdString(labels[size_t(j)])));
    length = std::max(length, 1.0);
    if (visibles > 0 && ancho * visibles > length) {
        out.upright = true;
        const double hueco = medidas.height() + kHuecoEje;
        out.step = std::max(1, int(std::ceil(visibles * hueco / length)));
    }
    // The axis hides a text that crosses its ends: the first one shown
    // starts half its height in.
    int primero = 0;
    if (out.step > 1) {
        const double porPunto = length / visibles;
        primero = std::clamp(int(std::ceil(medidas.height() / 2 / porPunto - 0.5)), 0, out.step - 1);
    }
    QSet<QString> usados;
    for (int j = 0; j < total; ++j) {
        const int desde = j - from - primero;
        const bool mostrado = out.step == 1 || (desde % out.step + out.step) % out.step == 0;
        QString t = mostrado ? QString::fromStdString(labels[size_t(j)]) : QString();
        // The axis drops null texts: a blank is an invisible mark.
        if (t.isEmpty()) t = QChar(0x200B);
        while (usados.contains(t)) t += QChar(0x200B);
        usados.insert(t);
        out.texts.append(t);
    }
    return out;
}

std::vector<PieTextPlace> PlacePieTexts(QPointF centre, double radius, const QRectF& bounds,
                                        const std::vector<PieText>& texts) {
    std::vector<PieTextPlace> lugares(texts.size());
    const double brazo = std::max(8.0, radius * 0.12);
    std::vector<double> deseada(texts.size());
    std::vector<int> lados[2];  // 0 left, 1 right
    for (size_t i = 0; i < texts.size(); ++i) {
        const double rad = texts[i].angle * M_PI / 180.0;
        const QPointF dir(std::sin(rad), -std::cos(rad));
        lugares[i].anchor = centre + radius * dir;
        lugares[i].elbow = centre + (radius + brazo * 0.6) * dir;
        deseada[i] = centre.y() + (radius + brazo) * dir.y();
        lados[dir.x() >= -1e-9 ? 1 : 0].push_back(int(i));
    }
    for (int lado = 0; lado < 2; ++lado) {
        std::vector<int>& columna = lados[lado];
        const double borde = lado == 1 ? centre.x() + radius + brazo : centre.x() - radius - brazo;
        const double sitio = lado == 1 ? bounds.right() - borde : borde - bounds.left();
        if (sitio < kAnchoMinimo) continue;
        // The larger slices keep their texts when the column is too short.
        std::vector<int> porTamano = columna;
        std::stable_sort(porTamano.begin(), porTamano.end(),
                         [&](int a, int b) { return texts[size_t(a)].share > texts[size_t(b)].share; });
        std::vector<int> quedan;
        double alto = 0;
        for (int i : porTamano) {
            const double h = texts[size_t(i)].size.height() + kHuecoQueso;
            if (alto + h > bounds.height() + kHuecoQueso) continue;
            alto += h;
            quedan.push_back(i);
        }
        std::stable_sort(quedan.begin(), quedan.end(), [&](int a, int b) { return deseada[size_t(a)] < deseada[size_t(b)]; });
        // Down from the top, each at its wish or just under the one above;
        // then up from the bottom, so the last stays inside.
        std::vector<double> arriba(quedan.size());
        double libre = bounds.top();
        for (size_t k = 0; k < quedan.size(); ++k) {
            const double h = texts[size_t(quedan[k])].size.height();
            arriba[k] = std::max(deseada[size_t(quedan[k])] - h / 2, libre);
            libre = arriba[k] + h + kHuecoQueso;
        }
        double tope = bounds.bottom();
        for (size_t k = quedan.size(); k-- > 0;) {
            const double h = texts[size_t(quedan[k])].size.height();
            arriba[k] = std::min(arriba[k], tope - h);
            tope = arriba[k] - kHuecoQueso;
        }
        for (size_t k = 0; k < quedan.size(); ++k) {
            const int i = quedan[k];
            const QSizeF s = texts[size_t(i)].size;
            const double ancho = std::min(s.width(), sitio);
            PieTextPlace& l = lugares[size_t(i)];
            l.shown = true;
            l.box = QRectF(lado == 1 ? borde : borde - ancho, arriba[k], ancho, s.height());
        }
    }
    return lugares;
}

}  // namespace platform
