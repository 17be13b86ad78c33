/*
 * Turns the argument list into a filled Options or a message about the first mistake found. The
 * asset folder gets its default first, so that a flag can replace it. Next the services' own
 * reader handles its flags, which supply the data folder, pictures folder and seed. What remains
 * goes word by word through one loop, and rules that involve two flags are checked after it.
 */
#include "app/command_line.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "app/driver_script.h"
#include "runtime/services/data_dirs.h"
#include "runtime/services/settings.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number: "12" passes, while "12x", " 12", "+12" and an
// empty text fail. `out` may be written even on failure, as "12x" leaves 12 in it.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Larger screens would need pictures of gigabytes.
constexpr int kMaxDeviceSide = 8192;

bool parseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x, so "720x1280" gives 720 and 1280, while "720x1280x2" fails because
    // "1280x2" is not a number.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= kMaxDeviceSide && h <= kMaxDeviceSide;
}

// The art beside an installed program (<prefix>/bin/lirabelle reads
// <prefix>/share/lirabelle/assets), else the source tree's it was built from.
std::string defaultAssetsDir() {
    // The error_code overloads report a failed lookup without throwing, so the build-time folder
    // can still be used.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
#ifdef LIRABELLE_INSTALLED_ASSET_DIR
    if (!ec) {
        // Two parent steps go from the program to its prefix: /usr/bin/lirabelle gives /usr. The
        // folder counts only if library.json is in it.
        const std::filesystem::path installed = program.parent_path().parent_path() / LIRABELLE_INSTALLED_ASSET_DIR;
        if (std::filesystem::exists(installed / "library.json", ec)) return installed.string();
    }
#endif
#ifdef LIRABELLE_ASSET_DIR
    return LIRABELLE_ASSET_DIR;
#else
    return {};
#endif
}

}  // namespace

std::string usage() {
    return "usage: lirabelle [--headless] [--device WxH] [--data-dir DIR] [--pictures-dir DIR]\n"
           "                 [--settings FILE] [--set KEY=VALUE]... [--seed N] [--script FILE|-] [--monkey N]\n"
           "                 [--dump-store NAME] [--assets DIR] [--compare-render] [--verbose]\n"
           "  --compare-render  headless: draw every frame also in full and fail on any pixel difference\n"
           "  --verbose         in a window: every log line on the terminal, not only warnings and errors\n"
           "                    (the whole log is in $XDG_STATE_HOME/lirabelle/lirabelle.log)\n";
}

std::variant<Options, std::string> parseCommandLine(int argc, const char* const* argv) {
    Options o;
    o.assetsDir = defaultAssetsDir();
    // Skips the program name; the min keeps the range valid when argc is 0.
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    try {
        // The loop below knows none of the service flags and would call them unknown, so this has
        // to run before it.
        o.services = rt::takeServiceOptions(args);
    } catch (const std::invalid_argument& e) {
        return std::string(e.what());
    }
    if (o.services.settingsFile) {
        // Read once here too, so that a bad file stops the program instead of running on defaults.
        std::string error;
        // Only success matters here; the settings that were read are dropped.
        if (!rt::readSettingsFile(*o.services.settingsFile, error))
            return "--settings " + app::quoteForMessage(o.services.settingsFile->string()) + " " + error;
    }
    o.dataDir = o.services.dataDir ? o.services.dataDir->string() : rt::userDataDir("lirabelle").string();
    o.picturesDir =
        o.services.picturesDir ? o.services.picturesDir->string() : rt::userPicturesDir("lirabelle").string();
    if (o.services.seed) {
        o.seed = *o.services.seed;
        // Tells an explicit --seed 1 from the default seed, which is also 1.
        o.seedGiven = true;
    }

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` onto the value, so the loop's own step then passes it. The next word is taken
        // whatever it looks like: "--script --headless" makes "--headless" the script name.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto missing = [&] { return arg + " needs a value"; };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--compare-render") {
            o.compareRender = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a later bad argument still returns a message instead
            // of the options.
            o.help = true;
        } else if (arg == "--device") {
            auto v = value();
            if (!v) return missing();
            if (!parseSize(*v, o.deviceWidth, o.deviceHeight))
                return "bad --device " + app::quoteForMessage(*v) + ": expected WxH, each side from 1 to " +
                       std::to_string(kMaxDeviceSide) + ", e.g. 720x1280";
        } else if (arg == "--monkey") {
            auto v = value();
            if (!v) return missing();
            if (!parseNumber(*v, o.monkey) || o.monkey < 0)
                return "bad --monkey " + app::quoteForMessage(*v) + ": expected a count";
        } else if (arg == "--script" || arg == "--dump-store" || arg == "--assets") {
            auto v = value();
            // An empty value counts as a missing one for these three flags. When a flag is
            // repeated, the last one wins.
            if (!v || v->empty()) return missing();
            std::string& target = arg == "--script" ? o.script : arg == "--dump-store" ? o.dumpStore : o.assetsDir;
            target = *v;
        } else {
            return "unknown argument " + app::quoteForMessage(arg);
        }
    }
    // Checked after the loop so that the two flags may come in either order.
    if (!o.script.empty() && !o.headless) return "--script needs --headless";
    return o;
}

}  // namespace app
