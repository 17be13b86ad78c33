// The facial screen's costs: entering it (the art, the layers, the tool slider;
// target under 60 ms), a drawn frame at 720 x 1280 and 1080 x 1920 with a
// cream tool held and moving over a mask that already holds 2,000 paint dots
// (target: median under 8 ms at 720 x 1280), and a whole hold painting 2,000
// and 20,000 dots with every frame drawn, at 1080 x 1920 (its worst frame
// under 8 ms; the longer hold costing at most 12 times the shorter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "ShippedArtBench.h"
#include "com/data/Repository.h"
#include "com/screens/cleanupScreen.h"
#include "frame_bench.h"
#include "runtime/render/screen_renderer.h"

using com::data::Repository;
using com::screens::cleanupScreen;

namespace {

struct FacialWorld : ShippedArtBench {
    FacialWorld() {
        Repository::STAGE_REF = stage;
        Repository::GAME_STATE = "cleanupScreen";
    }

    std::shared_ptr<cleanupScreen> enter() {
        auto screen = cleanupScreen::create({}, {});
        stage->addChild(screen);
        return screen;
    }
    void frames(int n) { loop.frames(*clock, n); }
};

// CPU time of this thread: on a busy machine, the game thread's own share of a frame.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The tool's path over the face, a new point each frame.
rt::Point pathPoint(int step) { return {170.0 + (step * 37) % 380, 330.0 + (step * 53) % 520}; }

// Made and set up, then its first frame drawn with nothing cached yet.
void BM_EnterFacialScreen(benchmark::State& state) {
    FacialWorld world;
    for (auto _ : state) {
        rt::ScreenRenderer screenRenderer(720, 1280);
        auto screen = world.enter();
        benchmark::DoNotOptimize(screenRenderer.render(*world.stage));
        state.PauseTiming();
        screen->deconstructAnim();
        world.stage->removeChild(screen.get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterFacialScreen)->Unit(benchmark::kMillisecond);

// The blue clay pulled up and moved diagonally over the face every frame.
void BM_DrawnFacialFrameOverTwoThousandDots(benchmark::State& state) {
    FacialWorld world;
    auto screen = world.enter();
    world.input.touchDown({200, 1150});
    world.input.touchMove({200, 1000});
    world.frames(1);
    int step = 0;
    auto move = [&] { world.input.touchMove(pathPoint(++step)); };
    while (screen->dots()->count() < 2000) {
        move();
        world.frames(1);
    }
    rt::ScreenRenderer screenRenderer(int(state.range(0)), int(state.range(1)));
    world.stage->setFullScreenSize(int(state.range(0)), int(state.range(1)));
    screenRenderer.render(*world.stage);
    for (auto _ : state) {
        move();
        world.frames(1);
        benchmark::DoNotOptimize(screenRenderer.render(*world.stage));
    }
    state.counters["dots"] = double(screen->dots()->count());
    state.counters["dotClips"] = double(screen->dots()->clipCount());
}
BENCHMARK(BM_DrawnFacialFrameOverTwoThousandDots)->Apply(bench::atDeviceSizes)->Apply(bench::medianOfFive);

// The blue clay held from the first dot until the mask holds state.range(0) dots, every
// frame drawn (game frame and drawing timed together). The time is the whole hold's; the worst
// frame is given in wall time and in the game thread's CPU time (tiles are made on other threads).
void BM_PaintingDotsWholeHold(benchmark::State& state) {
    const size_t target = size_t(state.range(0));
    const int width = int(state.range(1)), height = int(state.range(2));
    double worstMs = 0, worstCpuMs = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FacialWorld world;
        world.stage->setFullScreenSize(width, height);
        rt::ScreenRenderer screenRenderer(width, height);
        auto screen = world.enter();
        world.input.touchDown({200, 1150});
        world.input.touchMove({200, 1000});
        world.frames(1);
        screenRenderer.render(*world.stage);
        state.ResumeTiming();
        using Clock = std::chrono::steady_clock;
        for (int step = 0; screen->dots()->count() < target; ++step) {
            const Clock::time_point start = Clock::now();
            const double cpuStart = threadCpuMs();
            world.input.touchMove(pathPoint(step));
            world.frames(1);
            screenRenderer.render(*world.stage);
            screenRenderer.screen();  // the frame complete
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worstMs = std::max(worstMs, ms);
            worstCpuMs = std::max(worstCpuMs, threadCpuMs() - cpuStart);
            ++frames;
        }
        state.PauseTiming();
        screen->deconstructAnim();
        world.stage->removeChild(screen.get());
        state.ResumeTiming();
    }
    state.counters["worstFrameMs"] = worstMs;
    state.counters["worstFrameCpuMs"] = worstCpuMs;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PaintingDotsWholeHold)
    ->Args({2000, 1080, 1920})
    ->Args({20000, 1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
