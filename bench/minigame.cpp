// The flower catcher in play: a drawn frame with all 21 flowers falling and
// three balloons rising (target: median under 6 ms at 720 x 1280; also
// measured at 1080 x 1920), and one simulated game step, not drawn: the clock
// and the spawn timer, and the 21 flowers' catch and miss tests (target under 50 µs).
#include <benchmark/benchmark.h>

#include <memory>

#include "ShippedArtBench.h"
#include "com/data/Repository.h"
#include "com/game/Basket.h"
#include "com/game/Clock.h"
#include "com/game/Flower.h"
#include "com/game/FlowerGenerator.h"
#include "com/game/InGameScreen.h"
#include "com/screens/gameScreen.h"
#include "frame_bench.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/services/random.h"

namespace {

using com::data::Repository;
using com::screens::gameScreen;

constexpr int64_t kFrameMs = 34;

// A game in play with all 21 flowers falling, spread over the field, and
// balloons rising from the flowers caught (the `balloons` counter: the mean
// number on the screen per drawn frame).
struct PlayWorld : ShippedArtBench {
    std::shared_ptr<gameScreen> screen;
    int frame = 0;

    PlayWorld(int deviceWidth, int deviceHeight) : ShippedArtBench(deviceWidth, deviceHeight) {
        Repository::STAGE_REF = stage;
        Repository::persSelected = 2;
        rt::seedRandom(7);
        screen = gameScreen::create({}, {});
        stage->addChild(screen);
        screen->switchState(gameScreen::SUB_IN_GAME);
        auto& flowers = screen->inGameScreen()->generator().flowers();
        for (size_t i = 0; i < flowers.size(); ++i) {
            flowers[i]->addFlower();
            flowers[i]->setY(140 + 55 * double(i));
            flowers[i]->startMoving();
        }
        for (int i = 0; i < 45; ++i) step();  // three balloons on their way
    }
    ~PlayWorld() { screen.reset(); }

    // One frame of play, every flower that left the field falling again from the top;
    // the clock starts over before the game's end would freeze the field.
    void step() {
        auto& flowers = screen->inGameScreen()->generator().flowers();
        if (frame % 3000 == 2999) {
            screen->inGameScreen()->clock().resetClock();
            screen->inGameScreen()->clock().startClock();
        }
        // Flowers land in the basket by themselves about twice a second; one more each second
        // keeps at least three balloons rising.
        if (frame++ % 30 == 0) {
            const auto& catcher = flowers[size_t(frame / 30) % flowers.size()];
            catcher->setX(screen->basket()->x());
            catcher->setY(screen->basket()->y() - 80);
        }
        loop.advanceBy(*clock, kFrameMs);
        for (const auto& flower : flowers)
            if (!flower->moving()) {
                flower->addFlower();
                flower->startMoving();
            }
    }
    size_t balloons() const { return size_t(screen->inGameScreen()->numChildren()); }
};

void BM_DrawnPlayFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    PlayWorld world(width, height);
    rt::ScreenRenderer screen(width, height);
    screen.render(*world.stage);
    size_t balloons = 0;
    for (auto _ : state) {
        world.step();
        benchmark::DoNotOptimize(screen.render(*world.stage));
        balloons += world.balloons();
    }
    state.counters["flowers"] = double(world.screen->flowerContainer()->numChildren());
    state.counters["balloons"] = double(balloons) / double(state.iterations());
}
BENCHMARK(BM_DrawnPlayFrame)->Apply(bench::atDeviceSizes)->Apply(bench::medianOfFive);

void BM_GameStep(benchmark::State& state) {
    PlayWorld world(720, 1280);
    for (auto _ : state) world.step();
    state.counters["flowers"] = double(world.screen->flowerContainer()->numChildren());
}
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfFive);

}  // namespace

BENCHMARK_MAIN();
