// The facial screen's costs: entering it (the art, the layers, the tool slider;
// target under 60 ms), and a drawn frame at 720 x 1280 and 1080 x 1920 with a
// cream tool held and moving over a mask that already holds 2,000 paint dots
// (target: median under 8 ms at 720 x 1280).
#include <benchmark/benchmark.h>

#include <memory>

#include "com/data/Repository.h"
#include "com/screens/cleanupScreen.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"

using com::data::Repository;
using com::screens::cleanupScreen;

namespace {

struct FacialWorld {
    rt::art::ArtLibrary art = rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR);
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(720, 1280);
    rt::InputRouter input{stage};
    rt::FrameLoop loop{30};
    rt::TestServices services = rt::makeTestServices(nlohmann::json::object());

    FacialWorld() {
        rt::setLogSink([](std::string_view) {});
        rt::setClock(clock);
        loop.restart();
        com::utils::Assets::use(&art);
        rt::installServices(services.services);
        const auto files = art.soundFiles();
        com::sounds::SoundPlayer::useSystem(
            std::make_shared<rt::SilentSoundSystem>(rt::SoundTable(files.begin(), files.end())));
        loop.setHooks({.enterFrame = [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); },
                       .advanceTimelines = [this] { stage->advanceTimelines(); }});
        Repository::STAGE_REF = stage;
        Repository::GAME_STATE = "cleanupScreen";
    }
    ~FacialWorld() {
        stage->removeChildren();
        rt::TweenEngine::main().killAll();
        rt::Scheduler::main().reset();
        com::sounds::SoundPlayer::useSystem(nullptr);
        com::utils::Assets::use(nullptr);
        rt::installServices({});
        rt::setLogSink(nullptr);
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
BENCHMARK(BM_DrawnFacialFrameOverTwoThousandDots)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
