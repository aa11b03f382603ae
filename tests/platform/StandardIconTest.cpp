// A standard picture made on first drawing draws what the style's own does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>

#include "platform/ui/StandardIcon.h"

TEST(StandardIcon, DrawsTheStylesPictureAtEachSize) {
    for (QStyle::StandardPixmap p : {QStyle::SP_ArrowBack, QStyle::SP_DialogOkButton, QStyle::SP_TrashIcon}) {
        // The picture under test is compared with the one the application style hands out
        // directly, which serves as the reference.
        const QIcon lazy = platform::StandardIcon(p);
        const QIcon own = QApplication::style()->standardIcon(p);
        EXPECT_FALSE(lazy.isNull());
        for (int side : {16, 24, 32}) {
            const QImage a = lazy.pixmap(QSize(side, side)).toImage();
            const QImage b = own.pixmap(QSize(side, side)).toImage();
            // Two null images compare equal, so without this check a pair of empty pictures would
            // pass.
            EXPECT_FALSE(a.isNull());
            EXPECT_EQ(a.size(), b.size());
            // QImage equality also depends on the pixel format, so both sides are brought to the
            // same one first.
            EXPECT_TRUE(a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32)) << p;
        }
        EXPECT_EQ(lazy.pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32),
                  own.pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32));
    }
}
