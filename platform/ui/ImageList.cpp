/*
 * Keeps pictures numbered from 0 in the order added, and offers them in a combo box. Single
 * pictures are scaled to the list's size, while an atlas is cut into cells of exactly that size.
 * The picker stores each item's image number as its data and looks the picture up when the item is
 * added, so Images must be set before AddItem.
 */
#include "platform/ui/ImageList.h"

namespace platform {

TImageList::TImageList(QObject* parent, const std::string& name, int width, int height)
    : QObject(parent), width_(width), height_(height) {
    setObjectName(QString::fromStdString(name));
}

int TImageList::Add(const QPixmap& picture) {
    // A null picture still takes a number, so later ones keep their places. The shape is kept:
    // 32x16 in a 16x16 list becomes 16x8.
    images_.push_back(picture.isNull() ? picture : picture.scaled(width_, height_, Qt::KeepAspectRatio,
                                                                   Qt::SmoothTransformation));
    return Count() - 1;
}

bool TImageList::AddAtlas(const QImage& atlas, int columns, int count) {
    if (columns <= 0 || count <= 0) return false;
    // Rounded up: 10 pictures in 4 columns take 3 rows, and the atlas must have exactly that size.
    const int rows = (count + columns - 1) / columns;
    if (atlas.width() != columns * width_ || atlas.height() != rows * height_) return false;
    // A picture shares an image's pixels only in the screen's own format.
    QImage kept = atlas.format() == QImage::Format_ARGB32_Premultiplied
                      ? atlas
                      : atlas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The cells below only point into this image's pixels, so the list holds on to it.
    atlases_.push_back(kept);
    const uchar* bits = kept.constBits();
    const qsizetype line = kept.bytesPerLine();
    for (int i = 0; i < count; ++i) {
        const int x = (i % columns) * width_, y = (i / columns) * height_;
        // Four bytes a pixel, with the atlas's own line length as the step between rows. In a
        // 4-column atlas of 16x16 cells, picture 5 starts at x 16, y 16.
        const QImage cell(bits + y * line + x * 4, width_, height_, line, kept.format());
        images_.push_back(QPixmap::fromImage(cell, Qt::NoFormatConversion));
    }
    return true;
}

QPixmap TImageList::Picture(int index) const {
    return index >= 0 && index < Count() ? images_[size_t(index)] : QPixmap();
}

TImagePicker::TImagePicker(QWidget* parent, const std::string& name) : QComboBox(parent) {
    setObjectName(QString::fromStdString(name));
    // Qt sends activated for the user's choices only, so SetItemIndex does not call OnChange.
    QObject::connect(this, qOverload<int>(&QComboBox::activated), [this](int) {
        if (OnChange) OnChange(this);
    });
}

void TImagePicker::BeginUpdate() {
    if (updating_++ == 0) setUpdatesEnabled(false);
}

void TImagePicker::EndUpdate() {
    // Only the outermost EndUpdate turns painting on again; one without a BeginUpdate does
    // nothing.
    if (updating_ > 0 && --updating_ == 0) setUpdatesEnabled(true);
}

void TImagePicker::Clear() { clear(); }

void TImagePicker::AddItem(const std::string& caption, int imageIndex) {
    const QPixmap pic = Images ? Images->Picture(imageIndex) : QPixmap();
    addItem(pic.isNull() ? QIcon() : QIcon(pic), QString::fromStdString(caption), imageIndex);
    if (Images) setIconSize(QSize(Images->Width(), Images->Height()));
}

int TImagePicker::ImageIndex(int item) const {
    return item >= 0 && item < count() ? itemData(item).toInt() : -1;
}

void TImagePicker::SetItemIndex(int index) { setCurrentIndex(index >= -1 && index < count() ? index : -1); }

}  // namespace platform
