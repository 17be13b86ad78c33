// The facial screen's costs: entering it (the art, the layers, the tool slider;
// target under 60 ms), and a drawn frame at 720 x 1280 and 1080 x 1920 with a
// cream tool held and moving over a mask that already holds 2,000 paint dots
// (target: median under 8 ms at 720 x 1280).
#include <benchmark/benchmark.h>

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
    auto move = [&] {
        ++step;
        world.input.touchMove({170.0 + (step * 37) % 380, 330.0 + (step * 53) % 520});
    };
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

}  // namespace

BENCHMARK_MAIN();
