// The status-bar indicator: drawn as a dot and its caption, clicked by
// mouse or keyboard.
#include "platform/ui/StatusIndicator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr int kDot = 10;
constexpr int kGap = 6;
constexpr int kMargin = 4;
}  // namespace

TStatusIndicator::TStatusIndicator(QWidget* parent, const std::string& name) : QWidget(parent) {
    setObjectName(QString::fromStdString(name));
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab, while a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TStatusIndicator::SetCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    // The accessible name is the only store of the caption: Caption(), sizeHint() and paintEvent()
    // read it back.
    setAccessibleName(text);
    setToolTip(text);
    // The size policy is fixed to the size hint, which depends on the text, so the layout must ask
    // again.
    updateGeometry();
    update();
}

void TStatusIndicator::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void TStatusIndicator::Click() {
    if (OnClick) OnClick(this);
}

QSize TStatusIndicator::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const int text = accessibleName().isEmpty() ? 0 : kGap + fm.horizontalAdvance(accessibleName());
    // A caption 30 wide in a font 16 high gives 4 + 10 + 6 + 30 + 4 = 54 by 18; without a caption
    // the gap goes too, leaving a width of 18.
    return {kMargin + kDot + text + kMargin, std::max(kDot, fm.height()) + 2};
}

void TStatusIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int y = (height() - kDot) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? color_ : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawEllipse(QRect(kMargin, y, kDot, kDot));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect text(kMargin + kDot + kGap, 0, width() - (kMargin + kDot + kGap), height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, accessibleName());
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past its rectangle at the right and bottom, so it
        // is shrunk to stay inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TStatusIndicator::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Letting go outside the widget cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void TStatusIndicator::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Click();
        // Skipping the base handler keeps the key from going on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform
