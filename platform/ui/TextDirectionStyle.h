// The application style, with texts of right-to-left scripts (Arabic,
// Hebrew, Persian) read right to left inside their controls. The window's
// layout is not mirrored: only the text of a label, button, check box, tab,
// group box or grid cell whose first strong letter is right-to-left is laid
// out as a right-to-left paragraph.
#pragma once
#include <QProxyStyle>

namespace platform {

class TextDirectionStyle : public QProxyStyle {
public:
    // Takes ownership of `base` (the application style when null).
    explicit TextDirectionStyle(QStyle* base = nullptr);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// The flags a text is drawn with in a left-to-right control: a right-to-left
// text becomes a right-to-left paragraph, and a wrapped one, which fills its
// control's width, starts at the control's right edge.
int TextDirectionFlags(int flags, const QString& text, Qt::LayoutDirection control);

}  // namespace platform
