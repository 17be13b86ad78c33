#pragma once
// The installed-apps extension: which packages the user has, and launching
// one. On the desktop an installed app is one the settings name, as
// "package.id=target" entries:
// - a target ending in ".desktop" is a desktop entry, looked up in the
//   applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS and launched
//   with `gio launch FILE`;
// - any other target is a program: an absolute path to an executable file, or
//   a bare name found on $PATH, started with no arguments.
// An entry counts as installed while its target is there. Programs are
// started with an argument vector, never through a shell.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/child_processes.h"

namespace rt {

class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    // The package ids installed; nothing when the extension cannot tell.
    virtual std::optional<std::vector<std::string>> list() = 0;
    // Launches an installed package; false for an empty or unknown id.
    virtual bool launch(const std::string& packageId) = 0;
    bool isInstalled(const std::string& packageId);
};

// Starts a program from an argument vector (argv[0] is the program).
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool start(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp without a shell; finished children are reaped at the next start and at destruction.
class SpawnProgramLauncher final : public ProgramLauncher {
public:
    ~SpawnProgramLauncher() override;
    bool start(const std::vector<std::string>& argv) override;

private:
    ChildProcesses children_;
};

// Headless runs and tests: logs "launch app: " + the argument vector, and keeps it.
class RecordingProgramLauncher final : public ProgramLauncher {
public:
    bool start(const std::vector<std::string>& argv) override;
    const std::vector<std::vector<std::string>>& started() const { return started_; }

private:
    std::vector<std::vector<std::string>> started_;
};

// Where programs and desktop entries are looked for.
struct AppLocations {
    std::vector<std::filesystem::path> programDirs;      // $PATH
    std::vector<std::filesystem::path> applicationDirs;  // <data dir>/applications, user's first
    static AppLocations fromEnvironment();
};

class ConfiguredInstalledApps final : public InstalledApps {
public:
    // Malformed entries (no "=", an empty id or target, a relative path) are logged and left out.
    ConfiguredInstalledApps(const std::vector<std::string>& entries, std::shared_ptr<ProgramLauncher> launcher,
                            AppLocations locations = AppLocations::fromEnvironment());
    std::optional<std::vector<std::string>> list() override;
    bool launch(const std::string& packageId) override;

private:
    struct Entry {
        std::string packageId;
        std::string target;
        bool desktopEntry = false;
    };
    // The file the entry's target names, when it is there.
    std::optional<std::filesystem::path> resolve(const Entry& entry) const;

    std::vector<Entry> entries_;
    std::shared_ptr<ProgramLauncher> launcher_;
    AppLocations locations_;
};

// Test double: a given list (or none, for an extension that fails) and a record of launches.
class FakeInstalledApps final : public InstalledApps {
public:
    explicit FakeInstalledApps(std::optional<std::vector<std::string>> installed) : installed_(std::move(installed)) {}
    std::optional<std::vector<std::string>> list() override { return installed_; }
    bool launch(const std::string& packageId) override;
    const std::vector<std::string>& launched() const { return launched_; }

private:
    std::optional<std::vector<std::string>> installed_;
    std::vector<std::string> launched_;
};

}  // namespace rt
