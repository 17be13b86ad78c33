// One frame of timing work with a busy scene: many tweens moving and many
// timers pending on the scheduler.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/clock.h"
#include "runtime/core/property_target.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/timer.h"

namespace {

// Measures what a frame costs when nothing is drawn and the work is tweens and timers. Point is
// the tween target: the engine reads and writes it by property name, and unknown names are refused
// with nullopt or false. The benchmark gives each point one tween and one timer, then steps the
// loop frame by frame on a manual clock.
class Point final : public rt::PropertyTarget {
public:
    std::optional<double> getNumber(std::string_view name) const override {
        if (name == "x") return x_;
        if (name == "alpha") return alpha_;
        return std::nullopt;
    }
    bool setNumber(std::string_view name, double value) override {
        if (name == "x") return x_ = value, true;
        if (name == "alpha") return alpha_ = value, true;
        return false;
    }

private:
    double x_ = 0, alpha_ = 1;
};

void BM_FrameWithTweensAndTimers(benchmark::State& state) {
    const auto count = size_t(state.range(0));
    auto clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    rt::Scheduler scheduler;
    rt::TweenEngine tweens;
    // Uses its own scheduler and tween engine, so the load is just what is added below.
    rt::FrameLoop loop(30, scheduler, tweens);
    std::vector<std::shared_ptr<Point>> points(count);
    std::vector<std::unique_ptr<rt::Timer>> timers;
    for (auto& p : points) {
        p = std::make_shared<Point>();
        // Long enough that none ends while measuring.
        tweens.to(p, 1e6, {{"x", 500}, {"alpha", 0}});
        // Intervals of 1000, 1001, 1002 and so on keep the timers from all falling due together.
        timers.push_back(std::make_unique<rt::Timer>(1000 + int64_t(timers.size()), 0, scheduler));
        timers.back()->addTickListener([] {});
        timers.back()->start();
    }
    for (auto _ : state) loop.frames(*clock, 1);
    // One item is one frame, so the reported item rate reads as frames per second.
    state.SetItemsProcessed(int64_t(state.iterations()));
    rt::setClock(nullptr);
}
BENCHMARK(BM_FrameWithTweensAndTimers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
