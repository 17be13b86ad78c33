// lirabelle: the game in a window, or headless on a script for tests.
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/headless_driver.h"
#include "app/monkey_runs.h"
#include "app/run_log.h"
#include "app/store_dump.h"
#include "app/window.h"
#include "runtime/services/data_dirs.h"

// An exception that reaches here is a fault: std::terminate then aborts with its message, and
// the stores keep what their logs hold, as after any killed run.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    // The art's loader threads each grow a malloc arena of their own: in 16 MB steps that is a few
    // calls on the address space, which all threads take in turn, instead of some two thousand.
    mallopt(M_TOP_PAD, 16 << 20);
    // Screens, groups and tiles are made and dropped every few frames: kept in the heap, their
    // memory is not handed back and faulted in afresh each time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    auto parsed = app::parseCommandLine(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "lirabelle: " << *error << '\n' << app::usage();
        return 2;
    }
    const app::Options& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (!options.dumpStore.empty()) return app::dumpStore(options, std::cout, std::cerr);
    if (!options.headless) {
        const app::RunLog log(rt::userStateDir("lirabelle"), options.verbose, std::cerr);
        return app::runWindow(options);
    }

    // Headless runs have no display or audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::ifstream scriptFile;
    if (!options.script.empty() && options.script != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(options.script, ec)) {
            std::cerr << "lirabelle: script " << options.script << " is a folder\n";
            return 2;
        }
        scriptFile.open(options.script);
        if (!scriptFile) {
            std::cerr << "lirabelle: cannot read script " << options.script << '\n';
            return 2;
        }
    }
    auto runScript = [&](app::HeadlessDriver& driver) {
        if (options.script == "-") return driver.runScript(std::cin);
        if (!options.script.empty()) return driver.runScript(scriptFile);
        return app::HeadlessDriver::kClean;
    };
    if (options.monkey > 0) return app::playMonkey(options, std::cout, std::cerr, runScript);
    app::HeadlessDriver driver(std::cout, std::cerr);
    driver.start(options);
    return runScript(driver);
}
