/*
 * Checks how "id=target" entries become a list of installed apps and launch commands. The fixture
 * fills a scratch directory with one executable, one plain file and one desktop entry, then builds
 * the class under test around a recording launcher, so launches can be compared as argument lists.
 * The remaining tests start a real process and check the answers of the list-backed double.
 */
#include "runtime/services/installed_apps.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"

namespace rt {
namespace {

class ConfiguredAppsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(apps());
        writeFile(bin() / "tool", true);
        writeFile(bin() / "notes", false);  // not executable
        writeFile(apps() / "game.desktop", false);
    }
    std::filesystem::path bin() const { return dir.path() / "bin"; }
    std::filesystem::path apps() const { return dir.path() / "share/applications"; }
    static void writeFile(const std::filesystem::path& file, bool executable) {
        // The stream is a temporary, so the file is written and closed before its permissions
        // change.
        std::ofstream(file) << "#!/bin/sh\n";
        std::filesystem::permissions(
            file, executable ? std::filesystem::perms::owner_all
                             : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    ConfiguredInstalledApps make(const std::vector<std::string>& entries) {
        // The search lists name only scratch directories, and the launcher is shared with the
        // fixture so that a test can read what was started.
        return ConfiguredInstalledApps(entries, launcher, AppLocations{{bin()}, {apps()}});
    }

    test::ScratchDir dir;
    std::shared_ptr<RecordingProgramLauncher> launcher = std::make_shared<RecordingProgramLauncher>();
};

TEST_F(ConfiguredAppsTest, AnAppIsInstalledWhileItsProgramOrDesktopEntryIsThere) {
    LogCapture log;
    auto installed = make({"air.tool=tool", "air.abs=" + (bin() / "tool").string(), "air.game=game.desktop",
                           "air.notes=notes", "air.gone=missing", "air.nodesk=other.desktop", "broken", "=tool",
                           "air.rel=bin/tool", "air.up=../game.desktop"});
    // "broken" has no equals sign, "=tool" has no id, and two targets are relative paths. The
    // entries for missing or non-executable files are well formed, so they are left out of the
    // list without a log line.
    EXPECT_EQ(log.lines().size(), 4u);  // the malformed and relative entries
    EXPECT_EQ(installed.list(), (std::vector<std::string>{"air.tool", "air.abs", "air.game"}));
    EXPECT_TRUE(installed.isInstalled("air.game"));
    EXPECT_FALSE(installed.isInstalled("air.notes"));
    EXPECT_FALSE(installed.isInstalled(""));

    EXPECT_TRUE(installed.launch("air.tool"));
    EXPECT_TRUE(installed.launch("air.game"));
    for (const char* absent : {"air.notes", "air.gone", "air.nodesk", "", "air.other"})
        EXPECT_FALSE(installed.launch(absent)) << absent;
    // Refused launches leave no record. A program runs by its full path, a desktop entry through
    // gio.
    EXPECT_EQ(launcher->started(),
              (std::vector<std::vector<std::string>>{{(bin() / "tool").string()},
                                                     {"gio", "launch", (apps() / "game.desktop").string()}}));

    // air.tool and air.abs share this file, so both must vanish from an object built earlier:
    // presence is looked up at each call.
    std::filesystem::remove(bin() / "tool");
    EXPECT_EQ(installed.list(), std::vector<std::string>{"air.game"});
}

TEST(InstalledApps, SpawnedProgramsGetTheirArgumentsWithoutAShell) {
    test::ScratchDir dir;
    // A shell would split this name at the semicolon and touch a file called "ran" instead.
    const auto marker = dir.path() / "ran; echo injected";
    SpawnProgramLauncher launcher;
    ASSERT_TRUE(launcher.start({"touch", marker.string()}));
    // The child runs on its own, so its file is polled for, up to 200 times 5 ms, about one
    // second.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) usleep(5000);
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_FALSE(launcher.start({"/nonexistent/program"}));
}

TEST(InstalledApps, TheTestDoubleAnswersFromItsList) {
    FakeInstalledApps failing(std::nullopt);
    EXPECT_FALSE(failing.list());
    EXPECT_FALSE(failing.isInstalled("air.a"));
    EXPECT_FALSE(failing.launch("air.a"));
    FakeInstalledApps some({{"air.a"}});
    EXPECT_TRUE(some.launch("air.a"));
    EXPECT_EQ(some.launched(), std::vector<std::string>{"air.a"});
}

}  // namespace
}  // namespace rt
