/*
 * Reads matching file names from disk into the list and hands them back without their folder.
 */
#include "platform/ui/FileListBox.h"

#include <QDir>

namespace platform {

TFileListBox::TFileListBox(QWidget* parent, const std::string& name) : QListWidget(parent) {
    setObjectName(QString::fromStdString(name));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TFileListBox::Update() {
    clear();
    QDir carpeta(QString::fromStdString(Directory));
    // QDir takes an empty path as the current directory, hence the separate test; the list stays
    // empty.
    if (Directory.empty() || !carpeta.exists()) return;
    const QStringList nombres = carpeta.entryList({QString::fromStdString(Mask)}, QDir::Files, QDir::Name);
    addItems(nombres);
}

std::string TFileListBox::FileName() const {
    const QListWidgetItem* item = currentItem();
    // Qt can keep a current item that is not selected, so both are checked.
    return item && item->isSelected() ? item->text().toStdString() : "";
}

std::string TFileListBox::Item(int index) const {
    const QListWidgetItem* i = item(index);
    return i ? i->text().toStdString() : "";
}

}  // namespace platform
