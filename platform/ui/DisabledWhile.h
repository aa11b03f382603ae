// Keeps a window disabled for the life of the guard, so the user's input
// stays out while an action writes; Enable() gives it back early (before a
// message box), and it is enabled again however the action ends.
#pragma once
#include <QWidget>

namespace platform {

class DisabledWhile {
public:
    explicit DisabledWhile(QWidget* window) : window_(window) {
        if (window_) window_->setEnabled(false);
    }
    ~DisabledWhile() { Enable(); }
    void Enable() {
        if (window_) window_->setEnabled(true);
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QWidget* window_;
};

}  // namespace platform
