// A list of the names of one folder's plain files that match a mask
// ("*.bck"), sorted by name; it is refreshed only when asked (Update), so a
// file that appears or goes later still shows until then.
#pragma once
#include <string>

#include <QListWidget>

namespace platform {

class TFileListBox : public QListWidget {
public:
    explicit TFileListBox(QWidget* parent, const std::string& name = "");

    // The folder and the mask take effect at the next Update().
    std::string Directory;
    std::string Mask = "*";
    void Update();

    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index) { setCurrentRow(index); }
    // The selected entry's name, "" without a selection.
    std::string FileName() const;
    int Count() const { return count(); }
    std::string Item(int index) const;
};

}  // namespace platform
