// Drawn pictures of the movement editor's file boxes: a page with a mark per
// file type, the camera of the empty photo and the attachment buttons' marks.
#include "movements/EditorFilePictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "platform/ui/ImageList.h"

namespace {

// The values are positions in the list that CrearImagenesTiposFichero fills, so they must stay
// consecutive. kOtro has to remain the lowest and kImagen the highest, because the filling loop
// uses them as its bounds.
enum TipoFichero {
    kOtro = 3,
    kHoja = 4,
    kAudio = 5,
    kPdf = 6,
    kRar = 7,
    kDocumento = 8,
    kXml = 9,
    kZip = 10,
    kImagen = 11,
};

// One base colour per type; DibujarTipo derives the page outline and the fold from it. A type
// without a case of its own, kOtro included, gets the grey.
QColor ColorTipo(int tipo) {
    switch (tipo) {
        case kHoja: return QColor(0x1E, 0x7B, 0x45);
        case kAudio: return QColor(0x7B, 0x3F, 0xA8);
        case kPdf: return QColor(0xC6, 0x28, 0x28);
        case kRar: return QColor(0x8D, 0x3B, 0x72);
        case kDocumento: return QColor(0x1F, 0x5F, 0xB8);
        case kXml: return QColor(0xD0, 0x6A, 0x12);
        case kZip: return QColor(0xB0, 0x84, 0x10);
        case kImagen: return QColor(0x16, 0x8A, 0x8A);
        default: return QColor(0x70, 0x78, 0x80);
    }
}

// A short word on a band across the page, for types best known by name.
void Rotulo(QPainter& p, const QRectF& banda, const QColor& color, const char* texto) {
    // The band is filled without an outline, so the pen must be set again before the text can
    // show. The font size is in page units and grows with the painter's scale.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(banda, 1.5, 1.5);
    QFont f;
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(banda, Qt::AlignCenter, QString::fromLatin1(texto));
}

void Renglones(QPainter& p, const QColor& color, double x0, double x1, double y0, int n) {
    p.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i) p.drawLine(QPointF(x0, y0 + i * 3.5), QPointF(x1 - (i % 2) * 3, y0 + i * 3.5));
}

QPixmap DibujarTipo(int tipo) {
    // The coordinates below are on a 28-unit grid, whatever the pixel size: a side of 56 would
    // give a scale of 2.
    const double s = kLadoImagenTipoFichero / 28.0;
    QPixmap pm(kLadoImagenTipoFichero, kLadoImagenTipoFichero);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    const QColor color = ColorTipo(tipo);

    // The page with its folded corner.
    QPainterPath hoja;
    hoja.moveTo(6, 2);
    hoja.lineTo(17, 2);
    hoja.lineTo(23, 8);
    hoja.lineTo(23, 26);
    hoja.lineTo(6, 26);
    hoja.closeSubpath();
    p.setPen(QPen(color.darker(115), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hoja);
    // The triangle shares the slanted edge from (17, 2) to (23, 8) with the page, so moving that
    // corner means changing both paths.
    QPainterPath pliegue;
    pliegue.moveTo(17, 2);
    pliegue.lineTo(17, 8);
    pliegue.lineTo(23, 8);
    pliegue.closeSubpath();
    p.setBrush(color.lighter(160));
    p.drawPath(pliegue);

    // The band starts 3 units left of the page, whose edge is at 6, and ends at 21, 2 units short
    // of the right edge.
    const QRectF banda(3, 15, 18, 9);
    switch (tipo) {
        case kHoja: {
            p.setPen(QPen(color, 1.1));
            p.setBrush(color.lighter(170));
            p.drawRect(QRectF(9, 10, 11, 12));
            // Two lines each way cut the 11 by 12 box into three columns of about 3.7 units and
            // three rows of 4.
            for (double x : {12.7, 16.3}) p.drawLine(QPointF(x, 10), QPointF(x, 22));
            for (double y : {14.0, 18.0}) p.drawLine(QPointF(9, y), QPointF(20, y));
            break;
        }
        case kAudio: {
            p.setPen(QPen(color, 1.6));
            p.drawLine(QPointF(13.5, 20), QPointF(13.5, 10));
            p.drawLine(QPointF(19.5, 18.5), QPointF(19.5, 8.5));
            p.setBrush(color);
            p.drawLine(QPointF(13.5, 10), QPointF(19.5, 8.5));
            p.setPen(Qt::NoPen);
            // Each note head is centred 1.7 units left of its stem, and its radius of 2.4 makes
            // the two overlap.
            p.drawEllipse(QPointF(11.8, 20.3), 2.4, 1.9);
            p.drawEllipse(QPointF(17.8, 18.8), 2.4, 1.9);
            break;
        }
        case kPdf: Rotulo(p, banda, color, "PDF"); break;
        case kRar: Rotulo(p, banda, color, "RAR"); break;
        case kDocumento:
            // The two lines, at 7 and 10.5, stay above the band, which begins at 15.
            Renglones(p, color, 9, 20, 7, 2);
            Rotulo(p, banda, color, "DOC");
            break;
        case kXml: Rotulo(p, banda, color, "</>"); break;
        case kZip: {
            // The teeth of a zip down the page.
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            // The teeth alternate between x = 12.5 and 14.5 in steps of 2.5 units; the fifth ends
            // at 14.6, just above the pull that starts at 16.
            for (int i = 0; i < 5; ++i) p.drawRect(QRectF(i % 2 ? 14.5 : 12.5, 3 + i * 2.5, 2, 1.6));
            p.drawRoundedRect(QRectF(12, 16, 5, 7), 1, 1);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(13.3, 19, 2.4, 2.5));
            break;
        }
        case kImagen: {
            p.setPen(Qt::NoPen);
            p.setBrush(color.lighter(175));
            p.drawRect(QRectF(8.5, 10, 12.5, 12));
            p.setBrush(QColor(0xF2, 0xB1, 0x1B));
            p.drawEllipse(QPointF(17.5, 13), 1.8, 1.8);
            QPainterPath monte;
            // The mountain's base runs from 8.5 to 21 at y = 22, exactly the lower edge of the
            // picture box drawn above.
            monte.moveTo(8.5, 22);
            monte.lineTo(12.5, 15);
            monte.lineTo(15.5, 19);
            monte.lineTo(17.5, 17);
            monte.lineTo(21, 22);
            monte.closeSubpath();
            p.setBrush(color);
            p.drawPath(monte);
            break;
        }
        default: Renglones(p, color, 9, 20, 11, 4); break;
    }
    return pm;
}

// A square picture with room around its mark, for the buttons.
QPixmap LienzoMarca(int lado) {
    QPixmap pm(lado, lado);
    // A new pixmap's content is undefined until it is filled, and the transparent fill lets the
    // button show around the mark.
    pm.fill(Qt::transparent);
    return pm;
}

}  // namespace

int ImagenTipoFichero(const std::string& extension) {
    // Upper case on both sides makes "pdf" and "PDF" equal. The table has no dots, so ".pdf" would
    // end as kOtro.
    const QString e = QString::fromStdString(extension).toUpper();
    static const struct {
        // Rows with fewer than six extensions leave null pointers in the rest, which the search
        // skips. The picture row uses all six, so another extension there needs a larger array.
        const char* extensiones[6];
        int imagen;
    } tabla[] = {
        {{"XLS", "XLSX", "ODS"}, kHoja},
        {{"MP3"}, kAudio},
        {{"PDF"}, kPdf},
        {{"RAR"}, kRar},
        {{"DOC", "DOCX", "ODT"}, kDocumento},
        {{"XML"}, kXml},
        {{"ZIP"}, kZip},
        {{"JPG", "JPEG", "BMP", "GIF", "TIFF", "PNG"}, kImagen},
    };
    for (const auto& fila : tabla)
        for (const char* x : fila.extensiones)
            if (x && e == QLatin1String(x)) return fila.imagen;
    // An empty extension ends here too.
    return kOtro;
}

// ImagenesTipos in the attachment list looks for this name among the grid's children before it
// makes a new list.
platform::TImageList* CrearImagenesTiposFichero(QObject* dueno, const std::string& nombre) {
    auto* lista = new platform::TImageList(dueno, nombre, kLadoImagenTipoFichero, kLadoImagenTipoFichero);
    // Positions 0 to 2 have no type and repeat the plain page, so that a type's value is also its
    // position: kPdf, 6, is the seventh picture added.
    for (int i = 0; i <= kImagen; ++i) lista->Add(DibujarTipo(i < kOtro ? kOtro : i));
    return lista;
}

QPixmap DibujarFotoVacia(int lado) {
    QPixmap pm(lado, lado);
    pm.fill(QColor(0xF3, 0xF4, 0xF6));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 141-unit square; the frame from 4 to 137 leaves the same margin
    // on each side.
    const double u = lado / 141.0;
    p.scale(u, u);
    // A dashed frame and a camera outline in the middle, in a quiet grey.
    const QColor gris(0xA0, 0xA6, 0xAE);
    p.setPen(QPen(gris, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, 133, 133), 8, 8);
    p.setPen(QPen(gris, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The body spans 31 to 110 across and 54 to 98 down, with a hump up to 45. Its middle, (70.5,
    // 76), is the centre of the lens, so the two must move together.
    QPainterPath cuerpo;
    cuerpo.moveTo(36, 54);
    cuerpo.lineTo(54, 54);
    cuerpo.lineTo(60, 45);
    cuerpo.lineTo(81, 45);
    cuerpo.lineTo(87, 54);
    cuerpo.lineTo(105, 54);
    cuerpo.quadTo(110, 54, 110, 59);
    cuerpo.lineTo(110, 93);
    cuerpo.quadTo(110, 98, 105, 98);
    cuerpo.lineTo(36, 98);
    cuerpo.quadTo(31, 98, 31, 93);
    cuerpo.lineTo(31, 59);
    cuerpo.quadTo(31, 54, 36, 54);
    p.drawPath(cuerpo);
    p.drawEllipse(QPointF(70.5, 76), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(gris);
    p.drawEllipse(QPointF(98, 63), 3, 3);
    return pm;
}

QIcon DibujarMarcaBotonAdjunto(MarcaBotonAdjunto marca) {
    // Nothing is scaled here: the coordinates of the marks are pixels of this 20-pixel square and
    // depend on its size.
    constexpr int lado = 20;
    QPixmap pm = LienzoMarca(lado);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (marca) {
        case MarcaBotonAdjunto::Anadir: {
            // The round caps add half the pen's width at both ends, so a stroke from 3 to 17
            // covers 1.5 to 18.5.
            p.setPen(QPen(QColor(0x1E, 0x7B, 0x45), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(10, 3), QPointF(10, 17));
            p.drawLine(QPointF(3, 10), QPointF(17, 10));
            break;
        }
        case MarcaBotonAdjunto::Ver: {
            // An eye.
            const QColor c(0x1F, 0x5F, 0xB8);
            QPainterPath ojo;
            ojo.moveTo(1.5, 10);
            // A quadratic curve reaches only halfway to its control point: the lids peak at 5.5
            // and 14.5, not at 1 and 19, which leaves room for the pupil of radius 3.2.
            ojo.quadTo(10, 1, 18.5, 10);
            ojo.quadTo(10, 19, 1.5, 10);
            p.setPen(QPen(c, 1.8));
            p.setBrush(Qt::NoBrush);
            p.drawPath(ojo);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(10, 10), 3.2, 3.2);
            break;
        }
        case MarcaBotonAdjunto::Renombrar: {
            // A pencil slanting up to the right.
            const QColor c(0xD0, 0x6A, 0x12);
            // The pencil is drawn lying flat around the origin, tip to the left, and the turn of
            // -45 degrees is counterclockwise on screen. The tip at (-9.5, 0) therefore lands near
            // (3.3, 16.7), at the lower left.
            p.translate(10, 10);
            p.rotate(-45);
            p.setPen(QPen(c.darker(130), 1));
            p.setBrush(c);
            p.drawRect(QRectF(-5, -2.5, 11, 5));
            QPainterPath punta;
            punta.moveTo(-5, -2.5);
            punta.lineTo(-9.5, 0);
            punta.lineTo(-5, 2.5);
            punta.closeSubpath();
            p.setBrush(QColor(0xF0, 0xD9, 0xB5));
            p.drawPath(punta);
            p.setBrush(QColor(0xE0, 0x8A, 0x9A));
            p.drawRect(QRectF(6, -2.5, 2.5, 5));
            break;
        }
        case MarcaBotonAdjunto::Eliminar: {
            p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4.5, 4.5), QPointF(15.5, 15.5));
            p.drawLine(QPointF(15.5, 4.5), QPointF(4.5, 15.5));
            break;
        }
    }
    return QIcon(pm);
}
