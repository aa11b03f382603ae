/*
 * Gives the program its time through a replaceable Clock: CurrentClock answers the one set by
 * SetClock, or the system's clock when none is set.
 */
#include "platform/os/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

TDateTime FromTm(const std::tm& tm, int msec) {
    // A leap second can arrive as 60 and is held at 59.
    return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          tm.tm_sec > 59 ? 59 : tm.tm_sec, msec);
}

class SystemClock : public Clock {
public:
    TDateTime Now() override { return Read(false); }
    TDateTime NowUtc() override { return Read(true); }
    int64_t TickMs() override {
        using namespace std::chrono;
        // Steady time, unaffected by changes to the system's clock; use it for differences, not as
        // a date.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

private:
    static TDateTime Read(bool utc) {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const std::time_t t = system_clock::to_time_t(now);
        const int msec = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
        std::tm tm{};
        if (utc) gmtime_r(&t, &tm); else localtime_r(&t, &tm);
        return FromTm(tm, msec);
    }
};

SystemClock systemClock;
Clock* current = nullptr;

}  // namespace

Clock& CurrentClock() { return current ? *current : systemClock; }
// The pointer is borrowed, so the clock must live while it is set; null brings the system's clock
// back.
void SetClock(Clock* clock) { current = clock; }

}  // namespace platform
