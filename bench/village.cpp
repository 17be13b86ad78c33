// The village's costs: entering it with three saved brides (each entry
// decodes the selected bride's snapshot block, unless her restored picture is
// still as decoded; target under 60 ms for the three), and drawn frames while
// the map scrolls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "DocumentClass.h"
#include "ShippedArtBench.h"
#include "com/data/Repository.h"
#include "com/screens/villageScreen.h"
#include "com/utils/SnapshotBlock.h"
#include "frame_bench.h"
#include "runtime/render/bitmap_draw.h"

using com::data::Repository;
using com::screens::villageScreen;

namespace {

struct VillageWorld : ShippedArtBench {
    VillageWorld() {
        Repository::STAGE_REF = stage;
        Repository::showTutorial = false;
        // Each bride saved as the dress-up screen saves her: the figure drawn 1600 wide.
        const char* figures[] = {"brideFigureA", "brideFigureB", "brideFigureC"};
        for (int bride = 1; bride <= 3; ++bride) {
            rt::BitmapData picture(1600, 880, true, 0);
            if (auto figure = art.create(figures[bride - 1]))
                rt::drawInto(picture, *figure, rt::Matrix{0.4, 0, 0, 0.4, 800, 440}, true);
            *DocumentClass::myCookie.bmdOf(bride) = com::utils::SnapshotBlock::encode(picture);
        }
    }

    std::shared_ptr<villageScreen> enter() {
        auto village = villageScreen::create({}, {}, {}, {}, {}, {}, {});
        stage->addChild(village);
        return village;
    }
};

// Arg 0: each entry decodes the block, as the first one after a save or a start does;
// arg 1: entering again, the restored picture kept.
void BM_EnterVillageWithThreeSavedBrides(benchmark::State& state) {
    VillageWorld world;
    const bool again = state.range(0) == 1;
    for (auto _ : state) {
        for (int bride = 1; bride <= 3; ++bride) {
            Repository::persSelected = bride;
            if (!again) com::data::recordOf(bride)->erase(com::data::RECORD_PICTURE_KEY);
            auto village = world.enter();
            benchmark::DoNotOptimize(village->bridePicture());
            village->destroyVillage();
            world.stage->removeChild(village.get());
        }
    }
}
BENCHMARK(BM_EnterVillageWithThreeSavedBrides)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Page to page and back, so that every frame moves the view.
struct VillageScroll : bench::FrameScene {
    VillageWorld world;
    std::shared_ptr<villageScreen> village;
    int frame = 0;
    VillageScroll() {
        Repository::persSelected = 1;
        village = world.enter();
        world.loop.advanceBy(*world.clock, 2400);  // its input comes on
    }
    ~VillageScroll() override { village->destroyVillage(); }
    rt::Stage& stage() override { return *world.stage; }
    void step() override {
        if (frame++ % 20 == 0) village->posIndex = village->posIndex == 1 ? 3 : 1;
        world.loop.advanceBy(*world.clock, 34);
    }
};
const bool villageScroll =
    bench::registerFrames("VillageScroll", [](int, int) { return std::make_unique<VillageScroll>(); });

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The same scrolling frames drawn by two screens in turn, one tracking damage and one redrawing
// whole, so that both meet the same load of this shared machine (the separate runs above swing
// by more than their difference). Counters: each one's median frame, in ms, and their ratio.
void BM_VillageScrollDamageAgainstWhole(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    VillageScroll scene;
    scene.stage().setFullScreenSize(w, h);
    rt::ScreenRenderer tracked(w, h), whole(w, h);
    whole.setDamageTracking(false);
    auto draw = [&](rt::ScreenRenderer& screen) {
        const auto start = std::chrono::steady_clock::now();
        screen.render(scene.stage());
        benchmark::DoNotOptimize(screen.screen().premultipliedData());  // its bands done
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < bench::kWarmUpFrames; ++i) {
        scene.step();
        draw(tracked);
        draw(whole);
    }
    std::vector<double> trackedMs, wholeMs;
    for (auto _ : state) {
        scene.step();
        // Each goes first in turn, so that neither always finds the memory the other left.
        if (trackedMs.size() % 2) {
            trackedMs.push_back(draw(tracked));
            wholeMs.push_back(draw(whole));
        } else {
            wholeMs.push_back(draw(whole));
            trackedMs.push_back(draw(tracked));
        }
    }
    const double d = median(trackedMs), u = median(wholeMs);
    state.counters["damage_ms"] = d;
    state.counters["whole_ms"] = u;
    state.counters["ratio"] = u > 0 ? d / u : 0;
}
BENCHMARK(BM_VillageScrollDamageAgainstWhole)->Apply(bench::atDeviceSizes)->Apply(bench::medianOfFive);

}  // namespace

BENCHMARK_MAIN();
