// The village's costs: entering it with three saved brides (each entry
// decodes the selected bride's snapshot block; target under 60 ms for the
// three), and drawn frames while the map scrolls.
#include <benchmark/benchmark.h>

#include <memory>

#include "frame_bench.h"

#include "DocumentClass.h"
#include "com/data/Repository.h"
#include "com/screens/villageScreen.h"
#include "com/sounds/SoundPlayer.h"
#include "com/utils/Assets.h"
#include "com/utils/SnapshotBlock.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/stage.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/services/services.h"
#include "runtime/services/sound_silent.h"
#include "runtime/time/frame_loop.h"

using com::data::Repository;
using com::screens::villageScreen;

namespace {

struct VillageWorld {
    rt::art::ArtLibrary art = rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR);
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(720, 1280);
    rt::FrameLoop loop{30};
    rt::TestServices services = rt::makeTestServices(nlohmann::json::object());

    VillageWorld() {
        rt::setClock(clock);
        loop.restart();  // made before this world's clock was installed
        com::utils::Assets::use(&art);
        rt::installServices(services.services);
        com::sounds::SoundPlayer::useSystem(std::make_shared<rt::SilentSoundSystem>(rt::SoundTable{}));
        stage->setFullScreenSize(720, 1280);
        loop.setHooks({.enterFrame = [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); },
                       .advanceTimelines = [this] { stage->advanceTimelines(); }});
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
    ~VillageWorld() {
        stage->removeChildren();
        rt::TweenEngine::main().killAll();
        rt::Scheduler::main().reset();
        com::sounds::SoundPlayer::useSystem(nullptr);
        com::utils::Assets::use(nullptr);
        rt::installServices({});
    }

    std::shared_ptr<villageScreen> enter() {
        auto village = villageScreen::create({}, {}, {}, {}, {}, {}, {});
        stage->addChild(village);
        return village;
    }
};

void BM_EnterVillageWithThreeSavedBrides(benchmark::State& state) {
    VillageWorld world;
    for (auto _ : state) {
        for (int bride = 1; bride <= 3; ++bride) {
            Repository::persSelected = bride;
            auto village = world.enter();
            benchmark::DoNotOptimize(village->bridePicture());
            village->destroyVillage();
            world.stage->removeChild(village.get());
        }
    }
}
BENCHMARK(BM_EnterVillageWithThreeSavedBrides)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
