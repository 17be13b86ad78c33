#pragma once
// A ManualClock installed for the test's lifetime, with its own scheduler,
// tween engine and frame loop, so that tests share no state.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "runtime/core/clock.h"
#include "runtime/core/property_target.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/tween.h"

namespace rt::testing {

struct InstalledClock {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    InstalledClock() { setClock(clock); }
    ~InstalledClock() { setClock(nullptr); }
};

class TimeTest : public ::testing::Test, protected InstalledClock {
protected:
    int64_t now() const { return clock->nowMs(); }
    // Runs the frames falling due until the clock reads `ms`.
    void runUntil(int64_t ms) { loop.advanceBy(*clock, ms - now()); }

    Scheduler scheduler;
    TweenEngine tweens;
    FrameLoop loop{30, scheduler, tweens};
};

// Named numbers, as a display object exposes them.
class FakeTarget : public PropertyTarget {
public:
    explicit FakeTarget(std::map<std::string, double, std::less<>> values) : values_(std::move(values)) {}
    std::optional<double> getNumber(std::string_view name) const override {
        auto it = values_.find(name);
        return it == values_.end() ? std::nullopt : std::optional<double>(it->second);
    }
    bool setNumber(std::string_view name, double value) override {
        auto it = values_.find(name);
        if (it == values_.end()) return false;
        it->second = value;
        return true;
    }
    double operator[](const std::string& name) const { return values_.at(name); }
    void set(const std::string& name, double value) { values_.at(name) = value; }

private:
    std::map<std::string, double, std::less<>> values_;
};

}  // namespace rt::testing
