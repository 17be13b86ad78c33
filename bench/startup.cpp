// Start-up to the first drawn frame of the title screen, headless, as the
// program does it: art loaded, the game's services built on a fresh data
// folder, the root started, one frame run and drawn. Target: under 150 ms.
// Beside it: reading the art library alone, and the whole program as a process
// (loading, linking, the title frame and its screenshot). Target: under 120 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/app/application.h"
#include "runtime/art/art_library.h"
#include "runtime/core/clock.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"
#include "runtime/core/stage.h"
#include "runtime/render/screen_renderer.h"
#include "runtime/time/frame_loop.h"
#include "runtime/time/scheduler.h"

namespace {

void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    rt::LogSink quiet = rt::setLogSink([](std::string_view) {});
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "lirabelle-bench-startup";
    for (auto _ : state) {
        // Deleting the old data folder is not timed, but it must happen each time, or later
        // iterations would start on the data of the one before.
        state.PauseTiming();
        std::filesystem::remove_all(data);
        const int deviceWidth = 1080, deviceHeight = 1920;
        rt::ApplicationOptions options;
        options.headless = true;
        options.dataDir = data.string();
        options.picturesDir = (data / "pictures").string();
        // Keeps the connectivity probe on this machine, so no outside host affects the time.
        options.services.assignments = {"connectivityProbeUrl=http://127.0.0.1:9/"};
        state.ResumeTiming();

        // The stage keeps its own size while the screen is 1.5 times as large both ways, so the
        // picture fills the device without changing shape.
        auto stage = std::make_shared<rt::Stage>(720, 1280);
        stage->setFullScreenSize(deviceWidth, deviceHeight);
        auto art = std::make_unique<rt::art::ArtLibrary>(rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR));
        rt::InputRouter input(stage);
        // The frame rate comes from the art, which therefore has to be loaded first.
        rt::FrameLoop loop(art->frameRate());
        rt::ScreenRenderer screen(deviceWidth, deviceHeight);
        // The hooks are given by position: enter frame, timelines, exit frame, then the drawing,
        // so the picture shows the state after all the frame's events.
        loop.setHooks({[] { rt::broadcastFrameEvent(rt::Event::ENTER_FRAME); }, [&] { stage->advanceTimelines(); },
                       [] { rt::broadcastFrameEvent(rt::Event::EXIT_FRAME); }, [&] { screen.render(*stage); }});
        // Holds plain pointers to this iteration's locals, so the game must be gone before they
        // are; the reset below sees to that.
        rt::AppContext context{stage, art.get(), &input, &loop, &options, [] {}, &screen};
        auto game = rt::createGameApplication();
        game->start(context);
        loop.frames(*clock, 1);
        benchmark::DoNotOptimize(screen.screen().width());

        // Tear-down is not timed. The game goes first, then what it left on the stage, and the
        // main scheduler, shared by the whole process, is emptied so that no task reaches the next
        // iteration.
        state.PauseTiming();
        game.reset();
        stage->removeChildren();
        rt::Scheduler::main().reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(data);
    rt::setLogSink(quiet);
}
BENCHMARK(BM_StartUpToFirstTitleFrame)->Unit(benchmark::kMillisecond);

void BM_LoadArtLibrary(benchmark::State& state) {
    rt::LogSink quiet = rt::setLogSink([](std::string_view) {});
    for (auto _ : state) {
        auto art = rt::art::ArtLibrary::load(LIRABELLE_ASSET_DIR);
        // Using a value from the loaded model keeps the load from being optimised away.
        benchmark::DoNotOptimize(art.model().symbols.size());
    }
    rt::setLogSink(quiet);
}
BENCHMARK(BM_LoadArtLibrary)->Unit(benchmark::kMillisecond);

void BM_WholeProcessStartUp(benchmark::State& state) {
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "lirabelle-bench-process";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(work / "script.txt") << "frames 1\nscreenshot " << (work / "title.png").string() << "\n";
    const std::string data = (work / "data").string();
    // Single quotes keep paths with spaces whole in the shell. Standard output is dropped, while
    // errors still appear.
    const std::string command = std::string("'") + LIRABELLE_PROGRAM + "' --headless --data-dir '" + data +
                                "' --pictures-dir '" + data + "/pictures' --script '" + (work / "script.txt").string() +
                                "' > /dev/null";
    for (auto _ : state) {
        state.PauseTiming();
        // Only the data folder is removed; the script lies beside it and serves every run.
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        // Not zero if the shell could not run the program or the program itself reported failure.
        // The break is needed, as SkipWithError does not leave the loop by itself.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    std::filesystem::remove_all(work);
}
// Wall time, because the work happens in a child process whose CPU time the benchmark's own clock
// would miss.
BENCHMARK(BM_WholeProcessStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
