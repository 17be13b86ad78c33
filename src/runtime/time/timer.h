#pragma once
// A repeating timer on the Scheduler: ticks come from the frame loop, at most
// one per frame; the next interval counts from the frame that ran the tick, so
// a timer falls behind by up to a frame per interval and a long frame gap
// yields one tick, not a burst.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/time/scheduler.h"

namespace rt {

using TimerListenerId = uint64_t;  // 0 is never a valid id

class Timer {
public:
    // repeatCount 0 runs until stopped. The scheduler must outlive the timer.
    explicit Timer(int64_t delayMs, uint32_t repeatCount = 0, Scheduler& scheduler = Scheduler::main());
    // Cancels the timer: nothing fires after, also when destroyed inside its own tick.
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts a full interval from now; does nothing while running.
    void start();
    // Keeps currentCount; the next start waits a full delay.
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();

    int64_t delay() const;
    // While running, the current interval starts over from now. A negative
    // delay is logged and taken as 0 (a tick every frame).
    void setDelay(int64_t delayMs);
    uint32_t repeatCount() const;
    // Takes effect at the next tick.
    void setRepeatCount(uint32_t count);
    uint32_t currentCount() const;
    bool running() const;

    // Each tick: currentCount goes up, then the tick listeners run; after the
    // last tick of a counted timer (already stopped by then) the complete
    // listeners run. Listeners run in the order added; a listener removed
    // during a dispatch is not called afterwards, one added waits for the next.
    TimerListenerId addTickListener(std::function<void()> fn);
    TimerListenerId addCompleteListener(std::function<void()> fn);
    // Unknown ids are ignored.
    void removeListener(TimerListenerId id);
    void removeAllListeners();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace rt
