/*
 * Installs one set of services for a device and builds one of test doubles, then uses both through
 * the same Services interface. The device test looks for the files and log lines that the calls
 * leave behind; the other test reads the doubles. The installed set is global, so the device test
 * has to clear it at its end.
 */
#include "runtime/services/services.h"

#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "runtime/services/data_dirs_fixture.h"
#include "runtime/services/store_sqlite.h"

namespace rt {
namespace {

TEST(Services, DeviceSetKeepsDataInTheDataDirectoryAndLogsLinksWhenHeadless) {
    test::ScratchDir dir;
    DeviceServiceConfig config;
    // The test creates neither folder, yet files are expected in both later, so the services have
    // to make them.
    config.dataDir = dir.path() / "data";
    config.picturesDir = dir.path() / "pictures";
    config.headless = true;
    config.installedApps = {"air.a=sh"};
    installServices(makeDeviceServices(std::make_shared<Settings>(nlohmann::json::object()), config));
    Services& s = services();

    auto store = s.stores->open("st");
    store->set("k", 1);
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_TRUE(std::filesystem::exists(config.dataDir / storeDatabaseFileName));
    s.analytics->tracker(TrackerKind::App, "UA-1")->trackScreen("x");
    EXPECT_TRUE(std::filesystem::exists(config.dataDir / analyticsFileName));
    EXPECT_TRUE(s.gallery->add(BitmapData(2, 2), "p", 90).ok);
    EXPECT_TRUE(std::filesystem::exists(config.picturesDir / "p.jpg"));

    // Capturing starts only now, so the count of two lines covers just the launch and the link.
    LogCapture log;
    EXPECT_TRUE(s.installedApps->launch("air.a"));
    EXPECT_TRUE(s.links->open("https://example.org"));
    ASSERT_EQ(log.lines().size(), 2u);
    // Where sh lives differs between machines, so only the start and the end of the path are
    // checked.
    EXPECT_TRUE(log.lines()[0].starts_with("launch app: /")) << log.lines()[0];
    EXPECT_TRUE(log.lines()[0].ends_with("/sh")) << log.lines()[0];
    EXPECT_EQ(log.lines()[1], "open url: https://example.org/");
    // Without this, later tests would find services that still point into this scratch directory.
    installServices({});
}

TEST(Services, TestSetHandsOutTheDoubles) {
    TestServices t = makeTestServices({{"appId", "a"}}, {"air.b"});
    t.services.links->open("market://details?id=x");
    t.services.analytics->tracker(TrackerKind::Web, "UA-2")->trackEvent("c", "a", "l");
    t.services.stores->open("s")->flush();
    EXPECT_EQ(t.links->urls(), std::vector<std::string>{"market://details?id=x"});
    EXPECT_EQ(t.analytics->hits().size(), 1u);
    // Nothing was set in the store, and its flush still counts as one save.
    EXPECT_EQ(t.storeBackend->saveCount(), 1);
    EXPECT_TRUE(t.services.installedApps->isInstalled("air.b"));
    EXPECT_EQ(t.services.settings->text("appId"), "a");
}

}  // namespace
}  // namespace rt
