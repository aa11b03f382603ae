/*
 * Keeps a repeating QTimer running while the object is enabled with an interval above 0, each
 * change of either going through Restart.
 */
#include "platform/ui/Timer.h"

namespace platform {

TTimer::TTimer(QObject* parent, const std::string& name, int interval) : QObject(parent), interval_(interval) {
    setObjectName(QString::fromStdString(name));
    QObject::connect(&timer_, &QTimer::timeout, [this]() {
        if (enabled_ && OnTimer) OnTimer(this);
    });
}

void TTimer::SetEnabled(bool enabled) {
    // Setting the same value again leaves a running countdown as it is.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Restart();
}

int TTimer::Remaining() const { return timer_.isActive() ? timer_.remainingTime() : -1; }

void TTimer::Restart() {
    timer_.stop();
    if (enabled_ && interval_ > 0) timer_.start(interval_);
}

}  // namespace platform
