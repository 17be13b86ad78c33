// A 1080 x 2160 frame with the ad layer's loading overlay up, its background
// stretched to the device size times the screen in stage units (777,600 x
// 3,110,400 units): drawn in the time of an ordinary frame, with no surface
// of that size ever made.
#include <benchmark/benchmark.h>

#include "ads/adManager.h"
#include "com/utils/Assets.h"
#include "runtime/ads/ad_networks_simulated.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/services/xml_reader.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"

namespace {

void BM_LoadingOverlayFrame(benchmark::State& state) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    rt::LogSink quiet = rt::setLogSink([](std::string_view) {});
    auto art = std::make_unique<rt::art::ArtLibrary>(rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR));
    com::utils::Assets::use(art.get());
    auto stage = std::make_shared<rt::Stage>(720, 1280);
    stage->setFullScreenSize(1080, 2160);
    rt::FrameLoop loop(30);

    ads::adManager manager;
    manager.usePlatform({nullptr, rt::ads::makeSimulatedAdNetworks(stage, {.banner = {true, 0}})});
    manager.xmlSite = "http://127.0.0.1:9/";
    manager.init(stage, "bench");
    manager.configurationLoaded(
        true, rt::XmlDocument::parse("<ads><interstitial active=\"priority\" adMobPriority=\"1\" adMobCap=\"1\"/></ads>")
                  .document);
    loop.frames(*clock, 2);
    manager.showInterstitial();
    if (!manager.loadingOverlay()) state.SkipWithError("no loading overlay");

    rt::ScreenRenderer screen(1080, 2160);
    for (auto _ : state) {
        screen.invalidate();
        screen.render(*stage);
        benchmark::DoNotOptimize(screen.screen().getPixel32(0, 0));
    }
    manager.release();
    stage->removeChildren();
    rt::Scheduler::main().reset();
    com::utils::Assets::use(nullptr);
    rt::setLogSink(quiet);
}
BENCHMARK(BM_LoadingOverlayFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
