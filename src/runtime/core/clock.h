#pragma once
// The one injectable millisecond clock. The frame loop, timers, delayed calls,
// tweens and the calendar's "now" all read it. Tests and the headless driver
// use a ManualClock and advance it; the window uses the steady system clock.
#include <cstdint>
#include <memory>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock's own origin (the start of the run).
    virtual int64_t nowMs() const = 0;
    // Milliseconds since the Unix epoch, for calendar dates.
    virtual int64_t epochMs() const = 0;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t epochOriginMs = 1767225600000 /* 2026-01-01 UTC */) : epochOrigin_(epochOriginMs) {}
    int64_t nowMs() const override { return now_; }
    int64_t epochMs() const override { return epochOrigin_ + now_; }
    void advance(int64_t ms) { now_ += ms; }
    void set(int64_t ms) { now_ = ms; }

private:
    int64_t now_ = 0;
    int64_t epochOrigin_;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    int64_t nowMs() const override;
    int64_t epochMs() const override;

private:
    int64_t origin_;
};

// The clock in force; a SystemClock until one is installed.
Clock& clock();
void setClock(std::shared_ptr<Clock> clock);
// Milliseconds since the start of the run.
inline int64_t getTimer() { return clock().nowMs(); }

}  // namespace rt
