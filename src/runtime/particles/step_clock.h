#pragma once
// How much engine time passes at each step of an emitter.
#include <cstdint>
#include <optional>

#include "runtime/core/clock.h"

namespace rt::particles {

class StepClock {
public:
    virtual ~StepClock() = default;
    // Time units since the previous step.
    virtual double elapsed() = 0;
};

// The same time every step, whatever the wall clock says: a frame-counted effect.
class FixedStep final : public StepClock {
public:
    explicit FixedStep(double unitsPerStep) : units_(unitsPerStep) {}
    double elapsed() override { return units_; }

private:
    double units_;
};

// The time the run's clock has moved since the previous step, in units per
// second; the first step after construction takes no time.
class ClockTime final : public StepClock {
public:
    explicit ClockTime(const Clock& clock, double unitsPerSecond = 1)
        : clock_(clock), unitsPerMs_(unitsPerSecond / 1000) {}
    double elapsed() override;

private:
    const Clock& clock_;
    double unitsPerMs_;
    std::optional<int64_t> lastMs_;
};

}  // namespace rt::particles
