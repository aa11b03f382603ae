// The clock every part of the program reads. Tests pin it with a FixedClock.
#pragma once
#include <cstdint>

#include "platform/os/DateTime.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime Now() = 0;      // local time
    virtual TDateTime NowUtc() = 0;
    virtual int64_t TickMs() = 0;     // monotonic milliseconds
};

// A clock that stands still until moved; UTC is local minus the given offset.
class FixedClock : public Clock {
public:
    explicit FixedClock(TDateTime local, int utcOffsetMinutes = 0)
        : local_(local), offsetMinutes_(utcOffsetMinutes) {}
    TDateTime Now() override { return local_; }
    TDateTime NowUtc() override { return local_ - offsetMinutes_ / 1440.0; }
    int64_t TickMs() override { return tick_; }
    void Set(TDateTime local) { local_ = local; }
    void AdvanceMs(int64_t ms) { local_ += ms / 86400000.0; tick_ += ms; }

private:
    TDateTime local_;
    int offsetMinutes_;
    int64_t tick_ = 0;
};

Clock& CurrentClock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void SetClock(Clock* clock);

inline TDateTime Now() { return CurrentClock().Now(); }
inline TDateTime NowUtc() { return CurrentClock().NowUtc(); }
inline TDateTime Today() { return DateOf(CurrentClock().Now()); }

}  // namespace platform
