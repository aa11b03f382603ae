// The budgets page's own pictures, drawn with QPainter.
#include "planning/BudgetPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// One calendar leaf's variable parts; the rest of the drawing is common to all kinds.
struct Hoja {
    const char* dias;  // what the leaf says
    QColor color;      // its top band
};

// By pres_tipo.
const Hoja kHojas[] = {
    {"7", QColor(0x2E, 0x7D, 0x32)},    {"30", QColor(0x15, 0x65, 0xC0)}, {"365", QColor(0x6A, 0x1B, 0x9A)},
    {"\u221E", QColor(0x45, 0x5A, 0x64)}, {"60", QColor(0x00, 0x83, 0x8F)}, {"90", QColor(0xEF, 0x6C, 0x00)},
};

// Draws back to front: white leaf, coloured band, outline, rings, then the text centred in the
// space under the band.
QPixmap HojaCalendario(const Hoja& hoja) {
    constexpr int kLado = 32;
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF hojaRect(2.5, 3.5, kLado - 5, kLado - 6);
    QPainterPath contorno;
    contorno.addRoundedRect(hojaRect, 4, 4);
    g.fillPath(contorno, Qt::white);
    // The band along the top, with the two rings of a wall calendar.
    g.save();
    // The clip gives the square band the leaf's rounded top corners. It must be undone before the
    // rings, which start at y 1.5, above the leaf's top at 3.5, and would be cut.
    g.setClipPath(contorno);
    g.fillRect(QRectF(hojaRect.left(), hojaRect.top(), hojaRect.width(), 8), hoja.color);
    g.restore();
    g.setPen(QPen(hoja.color.darker(130), 1.2));
    g.drawPath(contorno);
    g.setPen(QPen(QColor(0x42, 0x42, 0x42), 2));
    g.drawLine(QPointF(10, 1.5), QPointF(10, 6));
    g.drawLine(QPointF(22, 1.5), QPointF(22, 6));
    QFont f;
    f.setBold(true);
    // Counts bytes, not characters: "30" gets 13 px and "365" gets 10, as does the infinity sign,
    // three bytes long in UTF-8.
    f.setPixelSize(std::string(hoja.dias).size() > 2 ? 10 : 13);
    g.setFont(f);
    g.setPen(QColor(0x21, 0x21, 0x21));
    g.drawText(QRectF(hojaRect.left(), hojaRect.top() + 8, hojaRect.width(), hojaRect.height() - 8), Qt::AlignCenter,
               QString::fromUtf8(hoja.dias));
    return p;
}

}  // namespace

// The position in the result is the pres_tipo, so kHojas must keep that order: element 4 is the
// "60" leaf.
std::vector<QPixmap> ImagenesTiposPresupuesto() {
    std::vector<QPixmap> imagenes;
    for (const Hoja& h : kHojas) imagenes.push_back(HojaCalendario(h));
    return imagenes;
}

QPixmap BarraProgresoPresupuesto(const std::string& valor, const QColor& color, int ancho, int alto) {
    QPixmap p(ancho, alto);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF marco(0.5, 0.5, ancho - 1, alto - 1);
    g.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 1));
    g.setBrush(QColor(0xEE, 0xEE, 0xEE));
    g.drawRoundedRect(marco, 4, 4);
    QString texto = "-";
    if (!valor.empty()) {
        // Text that is not a number makes std::stoi throw, and the caller has to handle it.
        const int v = std::stoi(valor);
        // Only the fill is clamped: 150 fills the whole bar but still reads "150 %", and -5 fills
        // nothing.
        const double parte = std::clamp(v, 0, 100) / 100.0;
        if (parte > 0) {
            QPainterPath lleno;
            lleno.addRoundedRect(marco, 4, 4);
            g.save();
            // Clipping the full rounded shape, rather than drawing a narrower one, keeps its left
            // corners in place: with ancho 101 and 40 percent, 40 of the frame's 100 pixels are
            // painted.
            g.setClipRect(QRectF(marco.left(), marco.top(), marco.width() * parte, marco.height()));
            g.fillPath(lleno, color.lighter(150));
            g.restore();
        }
        texto = QString::number(v) + " %";
    }
    QFont f;
    f.setBold(true);
    f.setPixelSize(std::max(10, alto - 9));
    g.setFont(f);
    g.setPen(QColor(0x21, 0x21, 0x21));
    g.drawText(marco, Qt::AlignCenter, texto);
    return p;
}
