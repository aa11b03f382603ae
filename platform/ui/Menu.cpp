/*
 * Builds a fresh QMenu from MenuItems at each Popup, so edits to the items show at the next
 * opening. Choosing an entry triggers its QAction, whose lambda calls Execute on the bound
 * TAction.
 */
#include "platform/ui/Menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace platform {

TAction::TAction(QObject* parent, const std::string& name, const std::string& caption)
    : QObject(parent), Caption(caption) {
    setObjectName(QString::fromStdString(name));
}

void TAction::Execute() {
    if (OnExecute) OnExecute(this);
}

TAdvPreviewMenu::TAdvPreviewMenu(QObject* parent, const std::string& name) : QObject(parent) {
    setObjectName(QString::fromStdString(name));
}

void TAdvPreviewMenu::Popup(QWidget* anchor) {
    // The old menu is dropped here and not on closing, so LastMenu still has it after the user
    // dismisses it.
    delete last_;
    last_ = new QMenu(anchor);
    last_->setObjectName(objectName());
    for (const auto& item : MenuItems) {
        if (!item.Visible) continue;
        if (item.SubItems.empty()) {
            QAction* a = last_->addAction(QString::fromStdString(item.Caption));
            // The lambda copies this pointer, not the item, so MenuItems may change while the menu
            // is open.
            TAction* act = item.Action;
            QObject::connect(a, &QAction::triggered, [act]() {
                if (act) act->Execute();
            });
            continue;
        }
        QMenu* sub = last_->addMenu(QString::fromStdString(item.Caption));
        for (const auto& s : item.SubItems) {
            QAction* a = sub->addAction(QString::fromStdString(s.Caption));
            TAction* act = s.Action;
            QObject::connect(a, &QAction::triggered, [act]() {
                if (act) act->Execute();
            });
        }
    }
    last_->popup(anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QPoint(0, 0));
}

}  // namespace platform
