// The more-games panel's cost: one drawn frame of the open panel with 40 cards
// while the grid drag-scrolls (target: median under 8 ms), at 720 x 1280 and
// 1080 x 1920 device pixels. The panel is built from a loopback configuration.
// LIRABELLE_SHOT=FILE.png also writes the open panel's picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BuildSettings.h"
#include "com/utils/Assets.h"
#include "frame_bench.h"
#include "game/ShippedArt.h"
#include "more_games/CrossPromotion.h"
#include "more_games/Z_SlideList.h"
#include "promo_world.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/stage.h"
#include "runtime/render/png_writer.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/services/http_loopback.h"
#include "runtime/services/services.h"
#include "runtime/time/frame_loop.h"

namespace {

// Encodes a 140 x 140 icon filled with argb, with a white 80 x 80 square at its middle (30 to 109
// both ways), and returns the PNG's bytes. writePng is given a path, so the picture goes through a
// temporary file, removed once read back.
std::string pngBytes(uint32_t argb) {
    rt::BitmapData icon(140, 140, true, argb);
    for (int y = 30; y < 110; ++y)
        for (int x = 30; x < 110; ++x) icon.setPixel32(x, y, 0xFFFFFFFF);
    auto file = std::filesystem::temp_directory_path() / "bench_moregames_icon.png";
    rt::writePng(icon, file.string());
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// The open panel and the loopback server that feeds it. The routes capture this, so the object has
// to stay where it was built; facade is declared last and so is destroyed before the stage, clock
// and server.
struct PanelWorld {
    rt::art::ArtLibrary& art = shippedArt();
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(720, 1280);
    rt::FrameLoop loop{30};
    rt::InputRouter input{stage};
    rt::test::LoopbackServer server;
    std::string icon = pngBytes(0xFF5E35B1);
    std::string config;
    std::unique_ptr<more_games::CrossPromotion> facade;

    explicit PanelWorld(int deviceWidth, int deviceHeight) {
        server.server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        server.server.Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(icon, "image/png");
        });
        // Written before the first request, once the port is known.
        server.server.Get("/config.xml", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(config, "text/xml");
        });
        // One request a connection, so that idle connections do not hold the server's threads.
        server.server.set_keep_alive_max_count(1);
        // The routes are in place before the server starts, and each server.url() call comes after
        // it.
        server.start();
        rt::setClock(clock);
        // The loop was built as a member, before setClock ran, so it has to start again on the
        // manual clock.
        loop.restart();
        loop.setHooks({.enterFrame = [] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); }});
        com::utils::Assets::use(&art);
        stage->setFullScreenSize(deviceWidth, deviceHeight);
        config =
            "<config><banner_config><banner image=\"/missing.png\" link=\"http://promo\"/>"
            "</banner_config><more_games>";
        // The cards vary by index: every fifth asks for a picture with no route, every third has a
        // longer name, every seventh a new tag. Card 0 is "Game 1 Deluxe Adventure" with the icon
        // and the tag; card 4 is "Game 5" with the missing picture.
        for (int i = 0; i < 40; ++i)
            config += "<game image=\"" + server.url(i % 5 == 4 ? "/missing.png" : "/icon.png") + "\" name=\"Game " +
                      std::to_string(i + 1) + (i % 3 == 0 ? " Deluxe Adventure" : "") + "\" link=\"market://g" +
                      std::to_string(i) + "\" apk=\"g" + std::to_string(i) + "\" new_tag=\"" +
                      (i % 7 == 0 ? "true" : "") + "\"/>";
        config += "</more_games></config>";
        nlohmann::json settings = BuildSettings::defaults();
        settings[BuildSettings::MORE_GAMES_MONITOR_URL] = server.url("/");
        // g3 and g9 are the apk values of the fourth and tenth cards.
        rt::installServices(rt::makeTestServices(settings, {"g3", "g9"}).services);
        facade = std::make_unique<more_games::CrossPromotion>(stage, "", server.url("/config.xml"));
        facade->preloadMoreGames(720, 1280);
        // Running out of time is not reported here; the benchmark asks isReady() again before it
        // measures.
        rt::test::pumpUntil([&] { return facade->moreGames->isReady(); }, 10000);
        facade->showMoreGames(*stage);
        loop.advanceBy(*clock, 600);
    }
    // Runs while all the members are still alive.
    ~PanelWorld() { bench::releasePromoWorld(*stage, facade); }
};

void BM_DragScrollingPanelFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    PanelWorld world(width, height);
    if (!world.facade->moreGames->isReady()) {
        state.SkipWithError("the panel did not get ready");
        return;
    }
    rt::ScreenRenderer screen(width, height);
    // The first draw of the panel is kept out of the timed loop.
    screen.render(*world.stage);
    // Each run writes to the same name, so the last run's picture is the one left.
    if (const char* shot = std::getenv("LIRABELLE_SHOT")) rt::writePng(screen.screen(), shot);
    const auto& grid = world.facade->moreGames->grid();
    world.input.touchDown({360, 800});
    // Fifteen steps of 12 take the finger from 800 to 620 and fifteen more bring it back, so the
    // drag never drifts, however many iterations run.
    double fingerY = 800;
    int frame = 0, moved = 0;
    for (auto _ : state) {
        // Up for a while, then down, so that every frame moves the content.
        fingerY += (frame++ / 15) % 2 == 0 ? -12 : 12;
        const double before = grid->content->y();
        world.input.touchMove({360, fingerY});
        // At 30 frames a second a frame lasts 33.3 ms, so 34 covers one.
        world.loop.advanceBy(*world.clock, 34);
        benchmark::DoNotOptimize(screen.render(*world.stage));
        // Adds 1 only when the content's y changed in this iteration.
        moved += grid->content->y() != before;
    }
    world.input.touchUp({360, fingerY});
    // A total for the run, not a mean: below the iteration count, some frames were drawn without a
    // scroll.
    state.counters["movedFrames"] = moved;
}
// Each repetition builds its own PanelWorld, server included, outside the timed loop.
BENCHMARK(BM_DragScrollingPanelFrame)->Apply(bench::atDeviceSizes)->Apply(bench::medianOfFive);

}  // namespace

BENCHMARK_MAIN();
