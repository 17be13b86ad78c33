// The daily prize: the mini-game's glowing prize picture of a dress (drawn,
// blurred 70 by 70; it runs once, as the card opens: target under 150 ms), and a drawn frame of the roulette's
// pick screen with its sky and nine boxes, one of them opening (target:
// median under 8 ms at 720 x 1280).
#include <benchmark/benchmark.h>

#include <memory>

#include "DocumentClass.h"
#include "ShippedArtBench.h"
#include "com/game/EndOfGamePrize.h"
#include "dailyPrize.h"
#include "quen_store/QUENStore.h"
#include "quen_store/roulette/RouletteManager.h"
#include "runtime/render/screen_renderer.h"

namespace {

void BM_GlowingPrizePicture(benchmark::State& state) {
    ShippedArtBench world;
    auto dress = com::utils::Assets::create("dress6");
    for (auto _ : state) benchmark::DoNotOptimize(com::game::EndOfGamePrize::glowingPicture(*dress));
}
BENCHMARK(BM_GlowingPrizePicture)->Unit(benchmark::kMillisecond);

void BM_PickScreenFrame(benchmark::State& state) {
    ShippedArtBench world;
    DocumentClass::quenStore = std::make_shared<quen_store::QUENStore>(720, 1280, *world.stage, "bench");
    dailyPrize host;
    host.setupRoulette("dress6");
    auto& flow = DocumentClass::quenStore->flow();
    flow.structure->screenManager->loadScreen(quen_store::QUENStore::PICKSCREEN_CLASS,
                                              quen_store::roulette::RouletteManager::PickParameters{&flow, true});
    for (int i = 0; i < 3; ++i) world.loop.advanceBy(*world.clock, 34);
    flow.elements[4].clip->gotoAndPlay(quen_store::roulette::RouletteMovieClip::FLIP_LABEL);
    rt::ScreenRenderer renderer(720, 1280);
    for (auto _ : state) {
        state.PauseTiming();
        world.loop.advanceBy(*world.clock, 34);
        renderer.invalidate();
        state.ResumeTiming();
        renderer.render(*world.stage);
    }
    DocumentClass::quenStore.reset();
}
BENCHMARK(BM_PickScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
