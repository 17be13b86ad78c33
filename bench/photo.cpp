// The photo booth: a drawn frame with the bride and 20 stickers while a pinch
// runs, at 720 x 1280 and 1080 x 1920, the same with a scale never shown
// before every frame, the peak memory of a long such pinch, and one camera
// capture from the hidden controls to the gallery's JPEG on disk.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ShippedArtBench.h"
#include "com/data/Repository.h"
#include "com/screens/photoScreen.h"
#include "frame_bench.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/services/gallery.h"

namespace {

using com::data::Repository;
using com::screens::photoScreen;

// The shipped art and the booth on a device, its sticker bar slid in, 20 stickers placed.
struct BoothWorld : ShippedArtBench {
    BoothWorld(int deviceWidth, int deviceHeight) : ShippedArtBench(deviceWidth, deviceHeight) {
        Repository::GAME_STATE = photoScreen::STATE;
        Repository::tutorialAvailable = false;
        Repository::persSelected = 2;
        Repository::PERS2 = {{"dress", 3}, {"hair", 1}, {"veil", 2}, {"earrings", 4}, {"bouquet", 1}};
        screen = photoScreen::create([] {}, [] {});
        stage->addChild(screen);
        loop.advanceBy(*clock, 4200);
        for (int n = 1; n <= 20; ++n) {
            auto sticker = com::utils::Assets::create("stickers" + std::to_string(n));
            sticker->setX(80 + 30 * n);
            sticker->setY(200 + 40 * n);
            screen->stickerLayer()->addChild(sticker);
        }
    }

    std::shared_ptr<photoScreen> screen;
};

// Each frame a pinch step scales the bride in and out between 0.4 and 0.5, so every frame is drawn.
void BM_DrawnBoothFrameWhilePinching(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    BoothWorld world(width, height);
    rt::ScreenRenderer renderer(width, height);
    const rt::Point onDress = world.screen->bride()->localToGlobal({-90, 200});
    double factor = 1.02;
    for (auto _ : state) {
        const double scale = world.screen->bride()->scaleX();
        if (scale * factor > 0.5 || scale * factor < 0.4) factor = 1 / factor;
        world.stage->setPointer(onDress);
        world.input.gestureZoom(rt::GesturePhase::Update, factor, factor);
        world.loop.stepFrame();
        benchmark::DoNotOptimize(renderer.render(*world.stage));
    }
    state.counters["stickers"] = world.screen->stickerLayer()->numChildren() - 1;
}
// Repetitions give the median among the statistics.
BENCHMARK(BM_DrawnBoothFrameWhilePinching)->Apply(bench::atDeviceSizes)->Repetitions(5);

// The pinch's next scale: between 0.4 and 0.5, never one shown before (steps of the golden ratio's fraction).
struct NewScales {
    int step = 0;
    double next() { return 0.4 + 0.1 * std::fmod(++step * 0.6180339887498949, 1.0); }
};

// One pinch frame that takes the bride to `scale`.
void pinchTo(BoothWorld& world, const rt::Point& at, double scale) {
    const double factor = scale / world.screen->bride()->scaleX();
    world.stage->setPointer(at);
    world.input.gestureZoom(rt::GesturePhase::Update, factor, factor);
    world.loop.stepFrame();
}

// Every frame a scale never drawn before: what a pinch costs when no raster of that scale is kept.
// Third argument 1: drawn as the game draws, the bands composited while the next frame runs.
void BM_DrawnBoothFramePinchedToANewScale(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    BoothWorld world(width, height);
    rt::ScreenRenderer renderer(width, height);
    renderer.setOverlapping(state.range(2) != 0);
    const rt::Point onDress = world.screen->bride()->localToGlobal({-90, 200});
    NewScales scales;
    for (int i = 0; i < bench::kWarmUpFrames; ++i) {
        pinchTo(world, onDress, scales.next());
        renderer.render(*world.stage);
    }
    const uint64_t drawn = renderer.renderer().tilesDrawn(), transformed = renderer.renderer().tilesTransformed();
    for (auto _ : state) {
        pinchTo(world, onDress, scales.next());
        benchmark::DoNotOptimize(renderer.render(*world.stage));
    }
    // Tiles rasterised from the content, and made by transforming its last raster, per frame.
    state.counters["tiles"] =
        benchmark::Counter(double(renderer.renderer().tilesDrawn() - drawn), benchmark::Counter::kAvgIterations);
    state.counters["transformed"] = benchmark::Counter(double(renderer.renderer().tilesTransformed() - transformed),
                                                       benchmark::Counter::kAvgIterations);
}
// Wall time, with the CPU of all the threads (tiles, bands) beside it.
BENCHMARK(BM_DrawnBoothFramePinchedToANewScale)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const auto& size : bench::kSizes)
            for (int overlapping : {0, 1}) b->Args({size[0], size[1], overlapping});
        b->Unit(benchmark::kMillisecond);
    })
    ->Repetitions(5)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Resident memory in megabytes: the peak so far (VmHWM) or now (VmRSS).
double residentMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

// 300 pinch frames at new scales, the booth held open: the process's peak resident memory over them
// (the peak is reset first where the kernel allows, so earlier benchmarks do not count).
void BM_BoothPinchPeakMemory(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        BoothWorld world(width, height);
        rt::ScreenRenderer renderer(width, height);
        const rt::Point onDress = world.screen->bride()->localToGlobal({-90, 200});
        renderer.render(*world.stage);
        state.counters["before_MB"] = residentMb("VmRSS");
        NewScales scales;
        for (int i = 0; i < 300; ++i) {
            pinchTo(world, onDress, scales.next());
            renderer.render(*world.stage);
        }
        state.counters["after_MB"] = residentMb("VmRSS");
        state.counters["peak_MB"] = residentMb("VmHWM");
        state.counters["cached_MB"] = double(renderer.renderer().cachedBytes()) / (1 << 20);
    }
}
BENCHMARK(BM_BoothPinchPeakMemory)->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

// From the flash's capture frame: the controls hidden, the screen drawn, the JPEG written, the notice up.
void BM_CameraCaptureToJpegFile(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    BoothWorld world(width, height);
    const auto dir = std::filesystem::temp_directory_path() / "lirabelle-bench-photo";
    std::filesystem::remove_all(dir);
    world.services.services.gallery = std::make_shared<rt::JpegGallery>(dir);
    rt::installServices(world.services.services);
    auto flash = world.screen->getChildByNameAs<rt::MovieClip>("blitzEfect");
    const rt::Point camera{636, 1180};
    for (auto _ : state) {
        state.PauseTiming();
        world.input.touchDown(camera);
        world.input.touchUp(camera);
        state.ResumeTiming();
        rt::Event done("blitzDone");  // the flash at its capture frame
        flash->dispatchEvent(done);
        state.PauseTiming();
        world.loop.advanceBy(*world.clock, 4100);  // the flash ends, the notice fades and goes
        state.ResumeTiming();
    }
    state.counters["pictures"] = double(std::distance(std::filesystem::directory_iterator(dir), {}));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CameraCaptureToJpegFile)->Apply(bench::atDeviceSizes);

}  // namespace

BENCHMARK_MAIN();
