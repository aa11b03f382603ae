// Right-to-left texts in a left-to-right window: the flags a text is drawn
// with, and texts drawn by the application style reading as right-to-left
// paragraphs while the controls themselves are not mirrored. (Labels find
// their direction by themselves; buttons, check boxes and tabs do not.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>

#include "platform/ui/TextDirectionStyle.h"

namespace {

struct FlagCase {
    const char* name;
    QString text;
    int flags;
    Qt::LayoutDirection control;
    int expected;
};

constexpr int kRtl = Qt::TextForceRightToLeft;
constexpr int kLeft = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
constexpr int kRight = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignCenter;

}  // namespace

TEST(TextDirection, FlagsTurnRightToLeftTextsOnly) {
    const FlagCase cases[] = {
        {"latin", "Accounts", kLeft, Qt::LeftToRight, kLeft},
        {"arabic", QString::fromUtf8("الحسابات"), kLeft, Qt::LeftToRight, kLeft | kRtl},
        {"hebrew after digits", QString::fromUtf8("12 חשבונות."), kCentre, Qt::LeftToRight, kCentre | kRtl},
        {"persian wrapped", QString::fromUtf8("حساب‌ها و بودجه"), kLeft | Qt::TextWordWrap, Qt::LeftToRight,
         kRight | Qt::TextWordWrap | kRtl},
        {"latin wrapped", "Accounts and budgets", kLeft | Qt::TextWordWrap, Qt::LeftToRight,
         kLeft | Qt::TextWordWrap},
        {"forced left to right before", QString::fromUtf8("الحسابات"), kLeft | Qt::TextForceLeftToRight,
         Qt::LeftToRight, kLeft | kRtl},
        {"control already mirrored", QString::fromUtf8("الحسابات"), kLeft, Qt::RightToLeft, kLeft},
        {"latin first", QString::fromUtf8("Tallyro الحسابات"), kLeft, Qt::LeftToRight, kLeft},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::TextDirectionFlags(c.flags, c.text, c.control), c.expected) << c.name;
}

// The full stop and the Latin word end the sentence: on its left when the
// text reads right to left, on its right otherwise.
const char* const kHebrew = "שלום Tallyro.";

QImage DrawText(const QStyle& style, int flags, const QString& text) {
    QImage image(200, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setLayoutDirection(Qt::LeftToRight);
    style.drawItemText(&p, image.rect(), flags, QApplication::palette(), true, text, QPalette::WindowText);
    return image;
}

QImage RenderButton(QStyle* style, const QString& text) {
    QPushButton button(text);
    button.setStyle(style);
    button.resize(200, 30);
    return button.grab().toImage();
}

TEST(TextDirection, TheStyleDrawsARightToLeftParagraphInALeftToRightWindow) {
    const platform::TextDirectionStyle proxied(QStyleFactory::create("Fusion"));
    const std::unique_ptr<QStyle> plain(QStyleFactory::create("Fusion"));
    const QString hebrew = QString::fromUtf8(kHebrew);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;

    EXPECT_EQ(DrawText(proxied, flags, hebrew), DrawText(*plain, flags | Qt::TextForceRightToLeft, hebrew));
    EXPECT_NE(DrawText(proxied, flags, hebrew), DrawText(*plain, flags, hebrew));
    EXPECT_EQ(DrawText(proxied, flags, "Tallyro."), DrawText(*plain, flags, "Tallyro."));
}

TEST(TextDirection, AButtonReadsRightToLeftWithoutBeingMirrored) {
    platform::TextDirectionStyle proxied(QStyleFactory::create("Fusion"));
    const std::unique_ptr<QStyle> plain(QStyleFactory::create("Fusion"));
    const QString hebrew = QString::fromUtf8(kHebrew);
    EXPECT_NE(RenderButton(&proxied, hebrew), RenderButton(plain.get(), hebrew));
    EXPECT_EQ(RenderButton(&proxied, "Tallyro."), RenderButton(plain.get(), "Tallyro."));
}
