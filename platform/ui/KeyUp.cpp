#include "platform/ui/KeyUp.h"

#include <QEvent>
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

}  // namespace

void BindKeyUp(QWidget* control, std::function<void(QObject*)> handler) {
    new KeyUpFilter(control, std::move(handler));
}

}  // namespace platform
