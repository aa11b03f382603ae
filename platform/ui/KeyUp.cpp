/*
 * Turns Qt key events into plain callbacks by way of event filters. Each Bind call creates a
 * filter as a child of the control, so the filter is deleted with it; binding twice adds a second
 * filter beside the first. The release filter only reports, while the press filter can also hold
 * the key back.
 */
#include "platform/ui/KeyUp.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace platform {
namespace {

class KeyUpFilter : public QObject {
public:
    KeyUpFilter(QWidget* control, std::function<void(QObject*)> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && handler_) handler_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> handler_;
};

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QWidget* control, std::function<void(QObject*, char32_t&)> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !handler_) return false;
        auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() == Qt::Key_Tab || press->key() == Qt::Key_Backtab) return false;
        // Qt's letter codes are upper case whatever Shift does, so typed text replaces the code
        // where there is any: an unshifted A arrives as 97, not 65. Arrows have no text and keep
        // their Qt code.
        char32_t key = static_cast<char32_t>(press->key());
        if (press->key() == Qt::Key_Backspace)
            key = 8;
        else if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter)
            key = 13;
        else if (press->key() == Qt::Key_Escape)
            key = 27;
        else if (!press->text().isEmpty())
            key = press->text().toUcs4().value(0);
        handler_(watched, key);
        // Only zero matters here: a key changed to another value still reaches the control as
        // first pressed.
        return key == 0;
    }

private:
    std::function<void(QObject*, char32_t&)> handler_;
};

}  // namespace

void BindKeyPress(QWidget* control, std::function<void(QObject*, char32_t& key)> handler) {
    new KeyPressFilter(control, std::move(handler));
}

void BindKeyUp(QWidget* control, std::function<void(QObject*)> handler) {
    new KeyUpFilter(control, std::move(handler));
}

}  // namespace platform
