#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string home() { return envOr("HOME", "."); }

std::string defaultDataDir() { return envOr("XDG_DATA_HOME", home() + "/.local/share") + "/lirabelle"; }
std::string defaultPicturesDir() { return envOr("XDG_PICTURES_DIR", home() + "/Pictures") + "/lirabelle"; }

template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

std::string usage() {
    return "usage: lirabelle [--headless] [--device WxH] [--data-dir DIR] [--pictures-dir DIR]\n"
           "                 [--settings FILE] [--seed N] [--script FILE|-] [--monkey N]\n"
           "                 [--dump-store NAME] [--assets DIR]\n";
}

std::variant<Options, std::string> parseCommandLine(int argc, const char* const* argv) {
    Options o;
    o.dataDir = defaultDataDir();
    o.picturesDir = defaultPicturesDir();
#ifdef LIRABELLE_ASSET_DIR
    o.assetsDir = LIRABELLE_ASSET_DIR;
#endif
    for (int i = 1; i < argc; ++i) o.arguments.emplace_back(argv[i]);

    for (size_t i = 0; i < o.arguments.size(); ++i) {
        const std::string& arg = o.arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= o.arguments.size()) return std::nullopt;
            return o.arguments[++i];
        };
        auto missing = [&] { return arg + " needs a value"; };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--device") {
            auto v = value();
            if (!v) return missing();
            if (!parseSize(*v, o.deviceWidth, o.deviceHeight)) return "bad --device \"" + *v + "\": expected WxH, e.g. 720x1280";
        } else if (arg == "--seed") {
            auto v = value();
            if (!v) return missing();
            if (!parseNumber(*v, o.seed)) return "bad --seed \"" + *v + "\": expected a whole number";
            o.seedGiven = true;
        } else if (arg == "--monkey") {
            auto v = value();
            if (!v) return missing();
            if (!parseNumber(*v, o.monkey) || o.monkey < 0) return "bad --monkey \"" + *v + "\": expected a count";
        } else if (arg == "--data-dir" || arg == "--pictures-dir" || arg == "--settings" || arg == "--script" ||
                   arg == "--dump-store" || arg == "--assets") {
            auto v = value();
            if (!v || v->empty()) return missing();
            std::string& target = arg == "--data-dir"       ? o.dataDir
                                  : arg == "--pictures-dir" ? o.picturesDir
                                  : arg == "--settings"     ? o.settingsFile
                                  : arg == "--script"       ? o.script
                                  : arg == "--dump-store"   ? o.dumpStore
                                                            : o.assetsDir;
            target = *v;
        } else {
            return "unknown argument \"" + arg + "\"";
        }
    }
    if (!o.script.empty() && !o.headless) return "--script needs --headless";
    return o;
}

}  // namespace app
