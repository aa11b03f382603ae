// A timer as the program's handlers expect it: disabled it never fires;
// enabling it (or changing the interval while enabled) starts a new
// countdown of Interval milliseconds; it fires again every Interval until
// disabled; an interval of 0 never fires.
#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

namespace platform {

class TTimer : public QObject {
public:
    TTimer(QObject* parent, const std::string& name, int interval = 1000);
    std::function<void(QObject*)> OnTimer;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    // Milliseconds until the next firing, -1 when it will not fire.
    int Remaining() const;

private:
    void Restart();
    QTimer timer_;
    bool enabled_ = false;
    int interval_;
};

}  // namespace platform
