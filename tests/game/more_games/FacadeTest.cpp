/*
 * Builds the cross-promotion facade and checks what it passes to its two components, then checks
 * the lookup of installed apps. Services are replaced by fakes that record hits and launches, so
 * the tests can count what would have left the device.
 */
#include <gtest/gtest.h>

#include "PromoFixture.h"

using namespace more_games;

namespace {

class FacadeTest : public promo_test::PromoWorld {};

TEST_F(FacadeTest, BuildsBothComponentsOnTheGivenConfigurationAndStartsItsOwnTracker) {
    // The capture has to exist before the facade, because the banner line is logged during
    // construction.
    rt::LogCapture log;
    CrossPromotion facade(stage, "", "");
    EXPECT_EQ(log.lines().front(), "### QuenGames v1.1 ###");
    EXPECT_FALSE(log.contains("ERROR")) << "the package's art and its title font are in the library";
    EXPECT_EQ(facade.moreGames->xml_link, "");  // replaces the built-in address even when empty
    EXPECT_EQ(facade.interstitial->xml_link, "");
    EXPECT_EQ(facade.moreGames->reference, &facade);
    EXPECT_EQ(CrossPromotion::xml_google(), url("/moregames/moregames_config.xml"));
    EXPECT_EQ(CrossPromotion::xml_tovrel2(), url(promo_test::kConfigPath));
    // With an empty configuration link there is nothing to show, so the call returns false and
    // adds nothing to the stage.
    EXPECT_FALSE(facade.showMoreGames(*stage));
    EXPECT_EQ(facade.moreGames->parent(), nullptr);

    CrossPromotion::sharedTracker().trackAction("Installed games number", "0");
    ASSERT_EQ(testServices.analytics->hits().size(), 1u);
    const auto& hit = testServices.analytics->hits()[0];
    EXPECT_EQ(hit.tracker, rt::TrackerKind::Web);
    EXPECT_EQ(hit.propertyId, BuildSettings::defaults()[BuildSettings::MORE_GAMES_PROPERTY_ID]);
    EXPECT_EQ(hit.label, "event");
}

TEST_F(FacadeTest, InstalledGamesAreThoseListedAtStartAndAFailingListMeansNone) {
    // The list is read when APKManager is constructed, so the fake has to be installed first.
    installServicesWith({"air.one"});
    APKManager apk;
    EXPECT_TRUE(apk.ready());
    EXPECT_TRUE(apk.hasApp("air.one"));
    EXPECT_FALSE(apk.hasApp("air.two"));
    EXPECT_FALSE(apk.hasApp(""));
    EXPECT_FALSE(apk.run("air.two"));
    EXPECT_TRUE(apk.run("air.one"));
    EXPECT_EQ(testServices.installedApps->launched(), std::vector<std::string>{"air.one"});

    // nullopt stands for a listing that fails, unlike an empty list. The manager then isn't ready,
    // and run returns false without asking the service to launch.
    auto failing = std::make_shared<rt::FakeInstalledApps>(std::nullopt);
    rt::services().installedApps = failing;
    rt::LogCapture log;
    APKManager offDevice;
    EXPECT_TRUE(log.contains("Not on device. If on device, than :>"));
    EXPECT_FALSE(offDevice.ready());
    EXPECT_FALSE(offDevice.hasApp("air.one"));
    EXPECT_FALSE(offDevice.run("air.one"));
    EXPECT_TRUE(failing->launched().empty());
}

}  // namespace
