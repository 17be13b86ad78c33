/*
 * Builds per-application folders from environment variables, with fixed places under the home
 * directory as fallbacks. The paths are only put together here; no folder is created.
 */
#include "runtime/services/data_dirs.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace rt {
namespace {

std::filesystem::path home() {
    const char* h = std::getenv("HOME");
    // An empty HOME counts as unset.
    return h && *h ? std::filesystem::path(h) : std::filesystem::path("/tmp");
}

std::optional<std::filesystem::path> absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    // An empty value fails this test too, since its first character is the terminating null.
    if (!v || v[0] != '/') return std::nullopt;
    return std::filesystem::path(v);
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs; only absolute or
// $HOME-relative values are honoured, as the format allows.
std::optional<std::filesystem::path> picturesFromUserDirs() {
    auto config = absoluteEnv("XDG_CONFIG_HOME").value_or(home() / ".config");
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    const std::string prefix = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The prefix is 18 characters long and ends in a quote. Asking for at least 19 keeps that
        // opening quote from being taken for the closing one.
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // Drops the 6 characters of "$HOME/", so "$HOME/Pictures" becomes "Pictures" under home().
        // With the slash kept, the right side would be absolute and replace home().
        if (value.rfind("$HOME/", 0) == 0) return home() / value.substr(6);
        if (!value.empty() && value[0] == '/') return std::filesystem::path(value);
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path userDataDir(std::string_view appName) {
    return absoluteEnv("XDG_DATA_HOME").value_or(home() / ".local" / "share") / appName;
}

std::filesystem::path userStateDir(std::string_view appName) {
    return absoluteEnv("XDG_STATE_HOME").value_or(home() / ".local" / "state") / appName;
}

std::filesystem::path userPicturesDir(std::string_view appName) {
    auto pictures = absoluteEnv("XDG_PICTURES_DIR");
    if (!pictures) pictures = picturesFromUserDirs();
    return pictures.value_or(home() / "Pictures") / appName;
}

}  // namespace rt
