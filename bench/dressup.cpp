// The dress-up screen: a category tap that builds an item list; drawn frames
// of the screen with the bride and a full list while the list moves (the
// damage figure is the list scrolling alone, the whole figure the full frame),
// while a finger is held and moved over the bride, and while the makeup
// screen's lips brush paints over the lips (target: under 0.5 ms, damage-tracked).
#include <benchmark/benchmark.h>

#include <memory>

#include "frame_bench.h"

#include "ClassBindings.h"
#include "DocumentClass.h"
#include "ShippedArtBench.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/screens/ItemList.h"
#include "com/screens/MakeupBrush.h"
#include "com/screens/dressupScreen.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/stage.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"

namespace {

using com::data::Repository;

// The shipped art and the screen in dress-up mode, its bar slid in.
struct ScreenWorld : ShippedArtBench {
    explicit ScreenWorld(const char* state = "dressupScreen") {
        Repository::GAME_STATE = state;
        Repository::persSelected = 2;
        Repository::PERS2 = {{"dress", 3}, {"hair", 1}, {"veil", 2}, {"earrings", 4}, {"bouquet", 1}};
        screen = com::screens::dressupScreen::create([] {}, [] {});
        stage->addChild(screen);
        loop.advanceBy(*clock, 4200);
    }
    void tapCategory(const char* name) {
        auto bar = screen->getChildByNameAs<rt::DisplayObjectContainer>(screen->mode().barName);
        const rt::Rectangle r = bar->getChildByName(name)->getBounds(nullptr);
        const rt::Point p{r.x + r.width / 2, r.y + r.height / 2};
        input.touchDown(p);
        input.touchUp(p);
    }

    std::shared_ptr<com::screens::dressupScreen> screen;
};

// The whole tap on the shipped art: buttons, the list of every dress, the zoom and slide tweens.
void BM_CategoryTapShippedDresses(benchmark::State& state) {
    ScreenWorld world;
    for (auto _ : state) world.tapCategory("dress");
    auto list = world.screen->getChildByNameAs<rt::DisplayObjectContainer>("mySlider");
    state.counters["items"] = list->numChildren() - 1;
}
BENCHMARK(BM_CategoryTapShippedDresses)->Unit(benchmark::kMillisecond);

// A 20-item list on the fixture art, as a category of twenty items builds it.
void BM_ItemListOfTwenty(benchmark::State& state) {
    rt::setLogSink([](std::string_view) {});
    auto art = rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR "/../tests/data/art/dressup");
    bindGameClasses(art);
    com::utils::Assets::use(&art);
    rt::MovieClip list;
    size_t items = 0;
    for (auto _ : state) items = com::screens::ItemList::build(list, "bouquet", "").items.size();
    state.counters["items"] = double(items);
    com::utils::Assets::use(nullptr);
    rt::setLogSink(nullptr);
}
BENCHMARK(BM_ItemListOfTwenty)->Unit(benchmark::kMillisecond);

// The list moves by a unit each frame (a drag), so every frame is drawn.
struct ListDrag : bench::FrameScene {
    ScreenWorld world;
    std::shared_ptr<rt::DisplayObject> list;
    double offset = 0;
    ListDrag() {
        world.tapCategory("hair");
        world.loop.advanceBy(*world.clock, 1100);
        list = world.screen->getChildByName("mySlider");
    }
    rt::Stage& stage() override { return *world.stage; }
    void step() override {
        offset = offset > 20 ? 0 : offset + 1;
        list->setY(344 - offset);
        world.loop.stepFrame();
    }
};
const bool listDrag = bench::registerFrames("DressupListDrag", [](int, int) { return std::make_unique<ListDrag>(); });

// A finger held on the bride and moved a unit each frame: nothing there should move.
struct FingerOnBride : bench::FrameScene {
    ScreenWorld world;
    rt::Point finger{360, 700};
    int frame = 0;
    FingerOnBride() {
        world.tapCategory("hair");
        world.loop.advanceBy(*world.clock, 1100);
        world.input.touchDown(finger);
    }
    rt::Stage& stage() override { return *world.stage; }
    void step() override {
        finger.x = 360 + (frame++ % 20);
        world.input.touchMove(finger);
        world.loop.stepFrame();
    }
};
const bool fingerOnBride =
    bench::registerFrames("DressupFingerOnBride", [](int, int) { return std::make_unique<FingerOnBride>(); });

// The makeup screen's lips brush picked up and moved back and forth over the lips, a new point each
// frame, so that every frame adds a segment to the paint layer's one joined stroke. The stroke grows
// as it goes on, so its length is fixed: the figure is that of frames 301 to 500 of a stroke.
struct LipsBrush : bench::FrameScene {
    static constexpr int kSegmentsBefore = 300, kFramesMeasured = 200;
    ScreenWorld world{"makeupScreen"};
    int frame = 0;
    LipsBrush() {
        world.tapCategory("lips");
        world.loop.advanceBy(*world.clock, 1100);
        auto list = world.screen->getChildByNameAs<rt::DisplayObjectContainer>("mySlider");
        const rt::Rectangle entry = list->getChildByName(world.screen->currentCategory + "2")->getBounds(nullptr);
        const rt::Point p{entry.x + entry.width / 2, entry.y + entry.height / 2};
        world.input.touchDown(p);
        world.input.touchUp(p);
        world.loop.advanceBy(*world.clock, 600);
        using com::screens::MakeupBrush;
        world.input.touchDown({MakeupBrush::kRestX - 0.5, MakeupBrush::kRestY - 8.5});
        // The segments before the frames drawn to warm up.
        while (frame < kSegmentsBefore - bench::kWarmUpFrames) step();
    }
    rt::Stage& stage() override { return *world.stage; }
    void step() override {
        const int along = frame++ % 40;
        world.input.touchMove({290.0 + (along < 20 ? along : 40 - along) * 2, 685.0 + (frame % 3)});
        world.loop.frames(*world.clock, 1);
    }
};
const bool lipsBrush = bench::registerFrames(
    "MakeupLipsBrush", [](int, int) { return std::make_unique<LipsBrush>(); }, true, LipsBrush::kFramesMeasured);

}  // namespace

BENCHMARK_MAIN();
