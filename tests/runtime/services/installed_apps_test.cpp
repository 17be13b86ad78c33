#include "runtime/services/installed_apps.h"

#include <gtest/gtest.h>

#include "runtime/core/log.h"

namespace rt {
namespace {

TEST(InstalledApps, AnsweredFromTheConfiguredList) {
    auto launcher = std::make_shared<RecordingUrlLauncher>();
    ConfiguredInstalledApps apps({"air.a", "air.b"}, "market://launch?id=", std::make_shared<UrlOpener>(launcher));
    EXPECT_TRUE(apps.isInstalled("air.a"));
    EXPECT_FALSE(apps.isInstalled("air.c"));
    EXPECT_FALSE(apps.isInstalled(""));
    LogCapture log;
    EXPECT_FALSE(apps.launch("air.c"));
    EXPECT_FALSE(apps.launch(""));
    EXPECT_TRUE(apps.launch("air.b"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"launch app: air.b"});
    EXPECT_EQ(launcher->urls(), std::vector<std::string>{"market://launch?id=air.b"});

    FakeInstalledApps failing(std::nullopt);
    EXPECT_FALSE(failing.list());
    EXPECT_FALSE(failing.isInstalled("air.a"));
    EXPECT_FALSE(failing.launch("air.a"));
}

}  // namespace
}  // namespace rt
