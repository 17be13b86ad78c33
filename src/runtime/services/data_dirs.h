#pragma once
// Where an application keeps its data and adds its pictures, by the XDG rules.
#include <filesystem>
#include <string_view>

namespace rt {

// $XDG_DATA_HOME/<app> when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/<app>.
std::filesystem::path userDataDir(std::string_view appName);
// <the user's pictures folder>/<app>: XDG_PICTURES_DIR from the environment or
// from user-dirs.dirs, else ~/Pictures.
std::filesystem::path userPicturesDir(std::string_view appName);

}  // namespace rt
