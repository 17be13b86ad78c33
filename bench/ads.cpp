// A 1080 x 2160 frame with the ad layer's loading overlay up, its background
// stretched to the device size times the screen in stage units (777,600 x
// 3,110,400 units): drawn in the time of an ordinary frame, with no surface
// of that size ever made.
#include <benchmark/benchmark.h>

#include "ads/AdDocument.h"
#include "ads/adManager.h"
#include "com/utils/Assets.h"
#include "game/ShippedArt.h"
#include "runtime/ads/ad_networks_simulated.h"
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
    com::utils::Assets::use(&shippedArt());
    auto stage = std::make_shared<rt::Stage>(720, 1280);
    stage->setFullScreenSize(1080, 2160);
    rt::FrameLoop loop(30);

    ads::adManager manager;
    manager.usePlatform({nullptr, rt::ads::makeSimulatedAdNetworks(stage, {.banner = {true, 0}})});
    manager.xmlSite = "http://127.0.0.1:9/";
    manager.init(stage, "bench");
    manager.configurationLoaded(
        true,
        rt::XmlDocument::parse("<ads><interstitial active=\"priority\" adMobPriority=\"1\" adMobCap=\"1\"/></ads>")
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

// The numbered entries of a house-banner document of N entries (60,000 make
// 5.5 MB), read into the capped list as the banner's build does.
void BM_HouseAdDocumentEntries(benchmark::State& state) {
    std::string text = "<banners><refreshTime value=\"1\"/>";
    for (int64_t n = 1; n <= state.range(0); ++n)
        text += "<b" + std::to_string(n) + " image=\"http://127.0.0.1:9/banner" + std::to_string(n % 4) +
                ".png\" link=\"https://maker.example/game/" + std::to_string(n) + "\"/>";
    text += "</banners>";
    const rt::XmlDocumentPtr document = rt::XmlDocument::parse(text).document;
    size_t kept = 0;
    for (auto _ : state) kept = ads::numberedEntries(document->root(), "b").entries.size();
    state.counters["kept"] = double(kept);
    state.counters["documentMB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_HouseAdDocumentEntries)->Arg(60000)->Arg(120000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
