// A picture list filled from an atlas: every cell is the right part of it,
// the cells share its pixels, and an atlas of the wrong size adds nothing.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>

#include "platform/ui/ImageList.h"

namespace {

using platform::TImageList;

// A 3-column atlas of 8-pixel cells whose cell i is a colour of its own.
QImage AtlasDeColores(int celdas, QImage::Format formato) {
    const int filas = (celdas + 2) / 3;
    QImage atlas(3 * 8, filas * 8, formato);
    atlas.fill(Qt::transparent);
    for (int i = 0; i < celdas; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) atlas.setPixel((i % 3) * 8 + x, (i / 3) * 8 + y, qRgba(10 * i, 255 - i, 7, 255));
    return atlas;
}

TEST(ImageListAtlas, EachCellIsItsPartOfTheAtlasInEitherFormat) {
    for (const QImage::Format formato : {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
        TImageList lista(nullptr, "L", 8, 8);
        lista.Add(QPixmap(8, 8));  // a picture added before keeps its number
        ASSERT_TRUE(lista.AddAtlas(AtlasDeColores(7, formato), 3, 7));
        ASSERT_EQ(lista.Count(), 8);
        for (int i = 0; i < 7; ++i) {
            const QImage celda = lista.Picture(i + 1).toImage();
            ASSERT_EQ(celda.size(), QSize(8, 8));
            EXPECT_EQ(QColor(celda.pixel(0, 0)), QColor(qRgba(10 * i, 255 - i, 7, 255))) << i;
            EXPECT_EQ(QColor(celda.pixel(7, 7)), QColor(qRgba(10 * i, 255 - i, 7, 255))) << i;
        }
    }
}

TEST(ImageListAtlas, CellsOutliveTheCallersAtlasAndAreNotCopies) {
    TImageList lista(nullptr, "L", 8, 8);
    {
        QImage atlas = AtlasDeColores(3, QImage::Format_ARGB32_Premultiplied);
        ASSERT_TRUE(lista.AddAtlas(atlas, 3, 3));
        // The list's pictures point into the atlas it keeps.
        EXPECT_EQ(lista.Picture(0).toImage().constBits(), atlas.constBits());
    }
    EXPECT_EQ(QColor(lista.Picture(2).toImage().pixel(3, 3)), QColor(qRgba(20, 253, 7, 255)));
}

TEST(ImageListAtlas, AnAtlasOfTheWrongSizeAddsNothing) {
    const struct { int ancho, alto, columnas, celdas; } casos[] = {
        {24, 16, 3, 7},  // 7 cells need 3 rows
        {16, 24, 3, 7},  // and 3 columns
        {24, 24, 0, 7},
        {24, 24, 3, 0},
        {0, 0, 3, 7},
    };
    for (const auto& c : casos) {
        TImageList lista(nullptr, "L", 8, 8);
        QImage atlas(c.ancho, c.alto, QImage::Format_ARGB32_Premultiplied);
        EXPECT_FALSE(lista.AddAtlas(atlas, c.columnas, c.celdas)) << c.ancho << "x" << c.alto;
        EXPECT_EQ(lista.Count(), 0);
    }
}

}  // namespace
