/*
 * Turns a chosen office style into colours for the whole application and draws button marks that
 * follow them. A style picks one row of ten colours, the row is spread over the roles of a
 * QPalette, and that palette, with a variant for menus, is set on QApplication. The change reaches
 * a marked button as an event, on which its watcher draws the icon again. The current style starts
 * as Office2007Luna before any palette has been set.
 */
#include "platform/ui/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <functional>
#include <utility>

namespace platform {

namespace {

TOfficeStyle actual = TOfficeStyle::Office2007Luna;

// The rows in ColoresDe fill these fields by position, so a field added or moved here must be
// added or moved in all seven rows.
struct Colores {
    QColor window, windowText, base, alternate, text, button, buttonText, highlight, highlightedText, disabled;
};

Colores ColoresDe(TOfficeStyle style) {
    switch (style) {
        case TOfficeStyle::Office2007Luna:
            // Each number is 0xRRGGBB: this window is red D6, green E4, blue F3. QColor ignores
            // the high byte, so the colours are opaque.
            return {0xD6E4F3, 0x15428B, 0xFFFFFF, 0xEEF4FB, 0x1E2A3A, 0xC4D9F1, 0x15428B, 0xFFD98C, 0x1E2A3A, 0x8A9AB0};
        case TOfficeStyle::Office2003Blue:
            return {0xC3DAF9, 0x0A2466, 0xFFFFFF, 0xE8F0FD, 0x101828, 0x9EBEF5, 0x0A2466, 0x316AC5, 0xFFFFFF, 0x7A8CB0};
        case TOfficeStyle::Office2010Black:
            return {0x3F3F3F, 0xF2F2F2, 0xFFFFFF, 0xF0F0F0, 0x1E1E1E, 0x5A5A5A, 0xF2F2F2, 0xF5C84C, 0x1E1E1E, 0x9A9A9A};
        case TOfficeStyle::Office2007Obsidian:
            return {0x2A2C30, 0xE6E6E6, 0xF6F6F6, 0xE8E8EA, 0x202020, 0x474A50, 0xE6E6E6, 0x8FB0D8, 0x101010, 0x8A8A8A};
        case TOfficeStyle::Office2003Olive:
            return {0xDDE4C0, 0x3A4A14, 0xFFFFFF, 0xF1F4E3, 0x26300C, 0xC2CF98, 0x3A4A14, 0x93A070, 0xFFFFFF, 0x8C9470};
        case TOfficeStyle::Office2013Gray:
            return {0xF1F1F1, 0x262626, 0xFFFFFF, 0xF7F7F7, 0x262626, 0xE1E1E1, 0x262626, 0xC8C8C8, 0x101010, 0x9A9A9A};
        case TOfficeStyle::Office2007Silver:
            return {0xE6E8EE, 0x202028, 0xFFFFFF, 0xF5F6F8, 0x202028, 0xD3D7E0, 0x202028, 0x9DB4CE, 0x101018, 0x909098};
    }
    return ColoresDe(TOfficeStyle::Office2007Luna);
}

// Draws a mark in the button's text colour on the button it watches, again
// whenever the button's colours change, so it stands out in every style.
class MarcaEnTinta : public QObject {
public:
    using Trazos = std::function<void(QPainter&, int lado)>;
    // The button becomes the parent and deletes this object with itself, so nobody else has to
    // keep or free it.
    MarcaEnTinta(QAbstractButton* button, Trazos trazos)
        : QObject(button), button_(button), trazos_(std::move(trazos)) {
        Pintar();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ &&
            (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange))
            Pintar();
        return false;
    }

private:
    void Pintar() {
        const int lado = 16;
        const qreal escala = button_->devicePixelRatioF();
        // The pixmap is sized in device pixels but drawn on in logical units: at a ratio of 2 it
        // has 32 by 32 pixels, while the strokes still run from 0 to 16.
        QPixmap pix(QSize(lado, lado) * escala);
        pix.setDevicePixelRatio(escala);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        // The Active group is named so that a button disabled or in an inactive window still gets
        // the full colour in its normal icon.
        p.setPen(QPen(button_->palette().color(QPalette::Active, QPalette::ButtonText), 2.2, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        trazos_(p, lado);
        p.end();
        QIcon icono(pix);
        // Disabled, it takes the palette's disabled text colour.
        QPixmap apagado(pix.size());
        apagado.setDevicePixelRatio(escala);
        apagado.fill(Qt::transparent);
        QPainter q(&apagado);
        q.drawPixmap(0, 0, pix);
        // SourceIn keeps the alpha already drawn and replaces the colour, so the fill below
        // recolours the strokes and leaves the background transparent.
        q.setCompositionMode(QPainter::CompositionMode_SourceIn);
        q.fillRect(apagado.rect(), button_->palette().color(QPalette::Disabled, QPalette::ButtonText));
        q.end();
        icono.addPixmap(apagado, QIcon::Disabled);
        button_->setIcon(icono);
    }
    QAbstractButton* button_;
    Trazos trazos_;
};

}  // namespace

QPalette OfficePalette(TOfficeStyle style) {
    const Colores c = ColoresDe(style);
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.windowText);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternate);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.buttonText);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::PlaceholderText, c.disabled);
    // setColor without a group writes all groups, so these disabled colours have to come after the
    // calls above.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabled);
    // The bevels of the Fusion style are made from the button colour.
    p.setColor(QPalette::Light, c.button.lighter(130));
    // With the lines around it this steps from lighter to darker than the button: 0xE1E1E1 of
    // Office2013Gray gives 0x5A5A5A at darker(250).
    p.setColor(QPalette::Midlight, c.button.lighter(115));
    p.setColor(QPalette::Mid, c.button.darker(130));
    p.setColor(QPalette::Dark, c.button.darker(160));
    p.setColor(QPalette::Shadow, c.button.darker(250));
    return p;
}

QPalette MenuPalette(const QPalette& palette) {
    QPalette menu = palette;
    // Menus are drawn on the base colour with the text colour: those of the
    // window make a dark style's menu dark.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        menu.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
        menu.setColor(group, QPalette::Text, palette.color(group, QPalette::WindowText));
    }
    // Only the base needs copying here: OfficePalette already gives disabled Text and disabled
    // WindowText the same colour.
    menu.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Disabled, QPalette::Window));
    return menu;
}

void ApplyOfficeStyle(TOfficeStyle style) {
    actual = style;
    const QPalette palette = OfficePalette(style);
    // This call has to come first: a palette set for all widgets discards those set for a single
    // class, the one for QMenu included.
    QApplication::setPalette(palette);
    QApplication::setPalette(MenuPalette(palette), "QMenu");
}

// Meant for one mark per button: each call adds a watcher that stays, and on a palette change
// every watcher sets its own icon.
void SetCloseMark(QAbstractButton* button) {
    if (!button) return;
    button->installEventFilter(new MarcaEnTinta(button, [](QPainter& p, int lado) {
        p.drawLine(QPointF(4, 4), QPointF(lado - 4, lado - 4));
        p.drawLine(QPointF(lado - 4, 4), QPointF(4, lado - 4));
    }));
}

void SetProfileMark(QAbstractButton* button) {
    if (!button) return;
    // A head and shoulders with a pencil at their side.
    button->installEventFilter(new MarcaEnTinta(button, [](QPainter& p, int lado) {
        p.drawEllipse(QPointF(5.5, 4.5), 2.3, 2.3);
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse,
        // from its right end to its left.
        p.drawArc(QRectF(1.2, 8.5, 8.6, 8), 0, 180 * 16);
        p.drawLine(QPointF(lado - 2.5, 5.5), QPointF(10, 13));
        p.drawLine(QPointF(10, 13), QPointF(9.5, lado - 1.5));
    }));
}

TOfficeStyle CurrentOfficeStyle() { return actual; }

}  // namespace platform
