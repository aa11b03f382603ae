// Actions and the application menu: a menu of captioned items, each item
// visible or hidden on its own, whose sub-items run actions.
#pragma once
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class QMenu;

namespace platform {

class TAction : public QObject {
public:
    TAction(QObject* parent, const std::string& name, const std::string& caption = "");
    std::function<void(QObject*)> OnExecute;
    std::string Caption;
    // Runs OnExecute with the action as sender.
    void Execute();
};

class TAdvPreviewMenu : public QObject {
public:
    struct SubItem {
        std::string Caption;
        TAction* Action = nullptr;
    };
    struct Item {
        std::string Caption;
        bool Visible = true;
        TAction* Action = nullptr;  // an item without sub-items runs this
        std::vector<SubItem> SubItems;
    };

    TAdvPreviewMenu(QObject* parent, const std::string& name);
    std::vector<Item> MenuItems;
    // Opens the menu under `anchor`; items and sub-items as they stand now.
    void Popup(QWidget* anchor);
    // The menu last opened (for tests and screenshots); null before.
    QMenu* LastMenu() const { return last_; }

private:
    QMenu* last_ = nullptr;
};

}  // namespace platform
