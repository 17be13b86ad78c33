// One frame of the in-house framework's per-frame work: its animation runner
// stepping many running animations, and its frame clock ticking many timers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "dorv/force/Animator.h"
#include "dorv/will/Timekeeper.h"
#include "runtime/core/clock.h"
#include "runtime/core/movie_clip.h"
#include "runtime/time/frame_loop.h"

namespace {

// A frame loop sending the per-frame event on a manual clock.
struct Frames {
    Frames() {
        rt::setClock(clock);
        loop.setHooks({[] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); }, {}, {}, {}});
    }
    ~Frames() { rt::setClock(nullptr); }
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Scheduler scheduler;
    rt::FrameLoop loop{30, scheduler};
};

void BM_AnimatorStep(benchmark::State& state) {
    Frames frames;
    dorv::force::Animator::summon();
    auto& animator = *dorv::force::Animator::main();
    std::vector<std::shared_ptr<dorv::force::AnimationObject>> running;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto clip = std::make_shared<rt::MovieClip>();
        // Long enough that none ends while measuring; the popups' three properties each.
        running.push_back(animator.add(clip, 1'000'000'000, {{"scaleX", 3}, {"scaleY", 3}, {"alpha", 0}}));
    }
    for (auto _ : state) frames.loop.frames(*frames.clock, 1);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    for (auto& a : running) a->kill();
}
BENCHMARK(BM_AnimatorStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TimekeeperTick(benchmark::State& state) {
    Frames frames;
    dorv::will::Timekeeper::summon();
    std::vector<std::shared_ptr<dorv::will::TimerObject>> timers;
    int intervals = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        // A spread of endless timers, some of which end an interval in any frame.
        timers.push_back(std::make_shared<dorv::will::TimerObject>(
            1000 + double(i), 0,
            dorv::will::TimerObject::Options{.onIntervalDone = [&](const dorv::will::Arguments&) { ++intervals; }}));
        timers.back()->enlist();
    }
    for (auto _ : state) frames.loop.frames(*frames.clock, 1);
    benchmark::DoNotOptimize(intervals);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    for (auto& t : timers) t->destroy();
}
BENCHMARK(BM_TimekeeperTick)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
