#pragma once
// One timer of the framework's frame clock: counts its interval down by the
// milliseconds (or, in frame mode, the ticks) of each frame and calls back when
// an interval ends. One interval by default; 0 intervals runs until destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dorv/will/Callback.h"

namespace dorv::will {

// Any field of a timer that its creator may set at construction.
struct TimerOptions {
    Callback onComplete;
    Arguments completeArguments;
    Callback onIntervalDone;
    Arguments intervalArguments;
    std::function<void()> onFrame;
    bool frame = false;
};

class TimerObject : public std::enable_shared_from_this<TimerObject> {
public:
    using Options = TimerOptions;

    // Make it shared (std::make_shared): the clock holds enlisted timers by their shared pointer.
    explicit TimerObject(double interval_delay, uint32_t intervals_number = 1, Options options = {});

    void tick(double elapsed);
    // Off the clock.
    void destroy();
    // On the clock.
    void enlist();

    double timeleft() const { return _timeleft; }
    uint32_t intervals() const { return _intervals; }
    // Refused with a trace: only the clock moves these.
    void setTimeleft(double value);
    void setIntervals(uint32_t value);

    std::string toString() const { return "[object TimerObject]"; }

    double initial_delay;
    Callback onComplete;
    Arguments completeArguments;
    Callback onIntervalDone;
    Arguments intervalArguments;
    std::function<void()> onFrame;
    bool frame;

private:
    friend class Timekeeper;
    bool enlisted_ = false;  // kept by the clock
    uint32_t _intervals;
    double _timeleft;
};

}  // namespace dorv::will
