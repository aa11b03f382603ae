// Picture lists and the picture drop-down (image picker): entries of a text
// and a picture number of the picker's own list.
#pragma once
#include <QComboBox>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class TImageList : public QObject {
public:
    TImageList(QObject* parent, const std::string& name, int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    int Add(const QPixmap& picture);
    // Adds `count` cells of an atlas (rows of `columns` cells of the list's
    // size, read left to right) as pictures that share the atlas's pixels:
    // no copy per cell. The list keeps the atlas. Adds none and answers false
    // when the atlas is not the size those cells make.
    bool AddAtlas(const QImage& atlas, int columns, int count);
    // An empty picture for an index outside the list.
    QPixmap Picture(int index) const;

private:
    int width_, height_;
    std::vector<QPixmap> images_;
    std::vector<QImage> atlases_;  // the pixels of the cells AddAtlas added
};

class TImagePicker : public QComboBox {
public:
    TImagePicker(QWidget* parent, const std::string& name);
    std::function<void(QObject*)> OnChange;  // the user picked an entry
    TImageList* Images = nullptr;

    void BeginUpdate();
    void EndUpdate();
    void Clear();
    void AddItem(const std::string& caption, int imageIndex);
    int Count() const { return count(); }
    int ImageIndex(int item) const;
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);

private:
    int updating_ = 0;
};

}  // namespace platform
