#pragma once
// The command-line options the services read: --data-dir DIR, --pictures-dir
// DIR, --settings FILE, --set KEY=VALUE (repeatable) and --seed N; each also
// as --option=value.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/settings.h"

namespace rt {

struct ServiceOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> picturesDir;
    std::optional<std::filesystem::path> settingsFile;
    std::vector<std::string> assignments;
    std::optional<uint64_t> seed;
};

// Takes the service options out of `args`, leaving the program's own. Throws
// std::invalid_argument naming the option when a value is missing or bad.
ServiceOptions takeServiceOptions(std::vector<std::string>& args);

// The settings file first, then each --set in order.
void applySettingsOptions(Settings& settings, const ServiceOptions& options);

}  // namespace rt
