/*
 * Answers which configured apps are present and launches them. Settings entries are checked once
 * at construction, but their targets are looked up on disk at each list or launch, so an app that
 * is added or removed later is noticed without a restart. A launch resolves the entry to a file
 * and hands an argument vector to the launcher, which either spawns a process or just records the
 * request.
 */
#include "runtime/services/installed_apps.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "runtime/core/log.h"

namespace rt {
namespace {

// An unset variable and an empty one both select the fallback. Empty parts are dropped, so
// "/a::/b" gives /a and /b.
std::vector<std::filesystem::path> splitDirs(const char* value, const char* fallback) {
    std::vector<std::filesystem::path> dirs;
    std::stringstream in((value && *value) ? value : fallback);
    for (std::string dir; std::getline(in, dir, ':');)
        if (!dir.empty()) dirs.emplace_back(dir);
    return dirs;
}

bool executableFile(const std::filesystem::path& path) {
    std::error_code ec;
    // Folders usually carry the execute bit too, so the access check alone would accept them. The
    // error_code overload makes a missing path a plain false instead of an exception.
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool InstalledApps::isInstalled(const std::string& packageId) {
    if (packageId.empty()) return false;
    auto installed = list();
    // A list that cannot be told counts as not installed.
    return installed && std::find(installed->begin(), installed->end(), packageId) != installed->end();
}

SpawnProgramLauncher::~SpawnProgramLauncher() { children_.reap(0); }

bool SpawnProgramLauncher::start(const std::vector<std::string>& argv) {
    // Collects children that have finished since the last start, so that they do not pile up as
    // zombies in a long run.
    children_.reap(0);
    if (argv.empty()) return false;
    int rc = children_.spawn(argv, argv[0]);
    if (rc != 0) {
        // The return code is itself the error number, so the text comes from it and not from
        // errno.
        trace("launch app: cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    return true;
}

bool RecordingProgramLauncher::start(const std::vector<std::string>& argv) {
    std::string line = "launch app:";
    for (const auto& arg : argv) line += " " + arg;
    trace(line);
    started_.push_back(argv);
    return true;
}

// The user's own folder goes first, so its desktop entry wins over a system one of the same name.
// With HOME=/home/me and no XDG variables the order is /home/me/.local/share/applications,
// /usr/local/share/applications, /usr/share/applications.
AppLocations AppLocations::fromEnvironment() {
    AppLocations where;
    where.programDirs = splitDirs(std::getenv("PATH"), "/usr/local/bin:/usr/bin:/bin");
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) where.applicationDirs.push_back(std::filesystem::path(dataHome) / "applications");
    else if (home && *home) where.applicationDirs.push_back(std::filesystem::path(home) / ".local/share/applications");
    for (const auto& dir : splitDirs(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
        where.applicationDirs.push_back(dir / "applications");
    return where;
}

ConfiguredInstalledApps::ConfiguredInstalledApps(const std::vector<std::string>& entries,
                                                 std::shared_ptr<ProgramLauncher> launcher, AppLocations locations)
    : launcher_(std::move(launcher)), locations_(std::move(locations)) {
    for (const auto& text : entries) {
        // Splits at the first "=", so a target may contain further ones. Without any "=" both
        // fields stay empty and the entry is refused below.
        auto equals = text.find('=');
        Entry entry;
        if (equals != std::string::npos) {
            entry.packageId = text.substr(0, equals);
            entry.target = text.substr(equals + 1);
        }
        entry.desktopEntry = endsWith(entry.target, ".desktop");
        const bool bareName = entry.target.find('/') == std::string::npos;
        // A desktop entry must be a bare file name; a program may be a bare name or an absolute
        // path. "a.b=tool" and "a.b=/opt/tool" pass, while "a.b=bin/tool" and "a.b=/opt/x.desktop"
        // are refused.
        const bool usable = !entry.packageId.empty() && !entry.target.empty() &&
                            (entry.desktopEntry ? bareName : bareName || entry.target.front() == '/');
        if (!usable) {
            trace("installed apps: entry refused (want package.id=program or package.id=name.desktop): " + text);
            continue;
        }
        entries_.push_back(std::move(entry));
    }
}

std::optional<std::filesystem::path> ConfiguredInstalledApps::resolve(const Entry& entry) const {
    std::error_code ec;
    if (entry.desktopEntry) {
        for (const auto& dir : locations_.applicationDirs)
            if (std::filesystem::is_regular_file(dir / entry.target, ec)) return dir / entry.target;
        return std::nullopt;
    }
    // Reading the first character relies on the constructor having refused empty targets.
    if (entry.target.front() == '/') {
        if (executableFile(entry.target)) return std::filesystem::path(entry.target);
        return std::nullopt;
    }
    for (const auto& dir : locations_.programDirs)
        if (executableFile(dir / entry.target)) return dir / entry.target;
    return std::nullopt;
}

// An empty list means that nothing was found; this class does not report "cannot tell". An id
// configured twice appears twice if both targets exist.
std::optional<std::vector<std::string>> ConfiguredInstalledApps::list() {
    std::vector<std::string> installed;
    for (const auto& entry : entries_)
        if (resolve(entry)) installed.push_back(entry.packageId);
    return installed;
}

bool ConfiguredInstalledApps::launch(const std::string& packageId) {
    if (packageId.empty()) return false;
    for (const auto& entry : entries_) {
        if (entry.packageId != packageId) continue;
        auto file = resolve(entry);
        // A later entry with the same id can stand in for one whose target is gone. Once a file is
        // found, the launcher's result is final and no further entry is tried.
        if (!file) continue;
        if (entry.desktopEntry) return launcher_->start({"gio", "launch", file->string()});
        return launcher_->start({file->string()});
    }
    return false;
}

bool FakeInstalledApps::launch(const std::string& packageId) {
    // With no list at all, each launch is refused and nothing is recorded.
    if (!isInstalled(packageId)) return false;
    launched_.push_back(packageId);
    return true;
}

}  // namespace rt
