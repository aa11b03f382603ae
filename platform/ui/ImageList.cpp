#include "platform/ui/ImageList.h"

namespace platform {

TImageList::TImageList(QObject* parent, const std::string& name, int width, int height)
    : QObject(parent), width_(width), height_(height) {
    setObjectName(QString::fromStdString(name));
}

int TImageList::Add(const QPixmap& picture) {
    images_.push_back(picture.isNull() ? picture : picture.scaled(width_, height_, Qt::KeepAspectRatio,
                                                                   Qt::SmoothTransformation));
    return Count() - 1;
}

QPixmap TImageList::Picture(int index) const {
    return index >= 0 && index < Count() ? images_[size_t(index)] : QPixmap();
}

TImagePicker::TImagePicker(QWidget* parent, const std::string& name) : QComboBox(parent) {
    setObjectName(QString::fromStdString(name));
    QObject::connect(this, qOverload<int>(&QComboBox::activated), [this](int) {
        if (OnChange) OnChange(this);
    });
}

void TImagePicker::BeginUpdate() {
    if (updating_++ == 0) setUpdatesEnabled(false);
}

void TImagePicker::EndUpdate() {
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
