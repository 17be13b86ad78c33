/*
 * Splits the service options off a program's argument list and later replays those that concern
 * settings onto a Settings object. takeServiceOptions only collects, and replaces the caller's
 * list as its last step, so a throw leaves that list as it was. applySettingsOptions then loads
 * the file before the assignments, so an assignment wins over the file for the same key.
 */
#include "runtime/services/settings_options.h"

#include <charconv>
#include <stdexcept>

namespace rt {
namespace {

// from_chars accepts no sign, leading space or "0x" here and reports overflow through ec. The end
// check refuses trailing text: "12x" stops at the x and throws.
uint64_t parseSeed(const std::string& text) {
    uint64_t seed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("--seed needs a whole number from 0 to 2^64-1, not \"" + text + "\"");
    return seed;
}

}  // namespace

ServiceOptions takeServiceOptions(std::vector<std::string>& args) {
    static const char* const names[] = {"--data-dir", "--pictures-dir", "--settings", "--set", "--seed"};
    ServiceOptions options;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name, value;
        for (const char* candidate : names) {
            const std::string option = candidate;
            // Only the exact word or the option followed by "=" matches, so "--settings=a" is not
            // taken for --set.
            if (arg == option) {
                if (i + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
                name = option;
                // The next argument is taken whatever it looks like, even if it is itself an
                // option name.
                value = args[++i];
            } else if (arg.rfind(option + "=", 0) == 0) {
                name = option;
                value = arg.substr(option.size() + 1);
            }
            if (!name.empty()) break;
        }
        if (name.empty()) {
            rest.push_back(arg);
            continue;
        }
        if (value.empty()) throw std::invalid_argument(name + " needs a value");
        if (name == "--data-dir") options.dataDir = value;
        else if (name == "--pictures-dir") options.picturesDir = value;
        else if (name == "--settings") options.settingsFile = value;
        else if (name == "--set") options.assignments.push_back(value);
        else options.seed = parseSeed(value);
    }
    args = std::move(rest);
    return options;
}

void applySettingsOptions(Settings& settings, const ServiceOptions& options) {
    if (options.settingsFile) settings.loadFile(*options.settingsFile);
    for (const auto& assignment : options.assignments) settings.assign(assignment);
}

}  // namespace rt
