#pragma once
// Where an application keeps its data and adds its pictures, by the XDG rules.
#include <filesystem>
#include <string_view>

namespace rt {

// $XDG_DATA_HOME/<app> when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/<app>.
std::filesystem::path userDataDir(std::string_view appName);
// $XDG_STATE_HOME/<app> when XDG_STATE_HOME is an absolute path, else
// ~/.local/state/<app>: logs and other state that is not the user's data.
std::filesystem::path userStateDir(std::string_view appName);
// <the user's pictures folder>/<app>: XDG_PICTURES_DIR from the environment or
// from user-dirs.dirs, else ~/Pictures.
std::filesystem::path userPicturesDir(std::string_view appName);

}  // namespace rt
