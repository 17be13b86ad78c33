#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/services/settings_options.h"

namespace app {

struct Options {
    bool headless = false;
    int deviceWidth = 720;
    int deviceHeight = 1280;
    std::string dataDir;      // stores; $XDG_DATA_HOME/lirabelle by default
    std::string picturesDir;  // gallery pictures; the user's pictures folder + /lirabelle by default
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string script;  // "-" for standard input
    int monkey = 0;      // random actions to send
    std::string dumpStore;
    std::string assetsDir;
    bool help = false;
    bool compareRender = false;
    bool verbose = false;  // a window run: every log line on the terminal too  // headless: check each damage-clipped
                           // frame against a full redraw
    // --data-dir, --pictures-dir, --settings, --set KEY=VALUE and --seed, as the services read them.
    rt::ServiceOptions services;
};

// The options, or a message naming the bad argument.
std::variant<Options, std::string> parseCommandLine(int argc, const char* const* argv);
std::string usage();

}  // namespace app
