/*
 * Lays right-to-left texts out as right-to-left paragraphs in left-to-right controls, by changing
 * the flags of item texts and a copy of a grid cell's option before the base style draws them.
 */
#include "platform/ui/TextDirectionStyle.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace platform {

TextDirectionStyle::TextDirectionStyle(QStyle* base) : QProxyStyle(base) {}

int TextDirectionFlags(int flags, const QString& text, Qt::LayoutDirection control) {
    // Empty text is not right-to-left, so its flags come back unchanged.
    if (control != Qt::LeftToRight || !text.isRightToLeft()) return flags;
    flags = (flags & ~Qt::TextForceLeftToRight) | Qt::TextForceRightToLeft;
    // AlignLeft with TextWordWrap becomes AlignRight; an unwrapped or centred text keeps its
    // alignment.
    if ((flags & Qt::TextWordWrap) && (flags & Qt::AlignLeft)) flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
    return flags;
}

void TextDirectionStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                                      bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    QProxyStyle::drawItemText(painter, rect, TextDirectionFlags(flags, text, painter->layoutDirection()), pal,
                              enabled, text, textRole);
}

void TextDirectionStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    // A grid cell lays its text out by the option's direction.
    if (element == CE_ItemViewItem) {
        const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        // The cast gives null for an option of another type, which is then drawn as it came.
        if (cell && cell->direction == Qt::LeftToRight && cell->text.isRightToLeft()) {
            // The caller's option is const, so the direction changes in a copy.
            QStyleOptionViewItem rtl(*cell);
            rtl.direction = Qt::RightToLeft;
            QProxyStyle::drawControl(element, &rtl, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace platform
