/*
 * Exercises the simulated ad networks on a test clock, from request through fill delay,
 * full-screen page and tap to the closing report. Each test builds its networks from a small
 * config, subscribes before asking for anything, and then runs the clock past the delay. Reports
 * go as strings into one list, so the comparison also fixes their order across networks. Pages and
 * banners are found on the stage by name, as a player would meet them.
 */
#include "runtime/ads/ad_networks_simulated.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/ads/ad_placeholder.h"
#include "runtime/core/event.h"
#include "runtime/time/time_fixture.h"

namespace rt::ads {
namespace {

class SimulatedNetworks : public testing::TimeTest {
protected:
    // A 720x1280 stage on a 1080x2160 screen is scaled by 1.5, so 2160 / 1.5 = 1440 units of
    // height are visible. The extra 160 split evenly, giving a visible range from -80 to 1360.
    SimulatedNetworks() { stage->setFullScreenSize(1080, 2160); }

    // Config fields a test does not name keep their defaults.
    AdNetworks make(SimulatedAdConfig config) { return makeSimulatedAdNetworks(stage, config, scheduler); }
    DisplayObjectPtr fullScreen() const { return stage->getChildByName(kSimulatedFullScreenName); }
    // Needs a page on the stage, because fullScreen() is null otherwise and is dereferenced here.
    void tapFullScreen() {
        MouseEvent click(MouseEvent::CLICK);
        fullScreen()->dispatchEvent(click);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(720, 1280);
    std::vector<std::string> reports;
};

TEST_F(SimulatedNetworks, BannerNetworkInterstitialFillsAfterItsDelayAndATapDismissesIt) {
    AdNetworks networks = make({.banner = {true, 500}});
    BannerAdNetwork::Reports r;
    r.received = [this](bool interstitial, AdSize size) {
        reports.push_back("received " + std::to_string(interstitial) + " " + std::to_string(int(size.width)) + "x" +
                          std::to_string(int(size.height)));
    };
    r.presented = [this] { reports.push_back("presented"); };
    r.dismissed = [this] { reports.push_back("dismissed"); };
    networks.banner->subscribe(r);
    networks.banner->preloadInterstitial("unit");
    // With a delay of 500 the interstitial is not ready at 400 and is ready at 600.
    runUntil(400);
    EXPECT_FALSE(networks.banner->interstitialReady());
    runUntil(600);
    ASSERT_TRUE(networks.banner->interstitialReady());
    EXPECT_EQ(reports, std::vector<std::string>{"received 1 720x1440"}) << "the visible area of a 1080x2160 screen";

    networks.banner->showInterstitial();
    // The page is on the stage as soon as the call returns, while its report waits for the clock
    // to run.
    ASSERT_TRUE(fullScreen());
    EXPECT_EQ(reports.size(), 1u) << "reports come from the frame loop, not inside the call";
    EXPECT_EQ(fullScreen()->getBounds(nullptr).y, -80) << "covers the visible area";
    runUntil(700);
    tapFullScreen();
    // The tap removes the page at once; "dismissed" is read only after the clock has moved on.
    EXPECT_FALSE(fullScreen());
    runUntil(800);
    EXPECT_EQ(reports, (std::vector<std::string>{"received 1 720x1440", "presented", "dismissed"}));
    EXPECT_FALSE(networks.banner->interstitialReady()) << "one preload, one show";
}

TEST_F(SimulatedNetworks, ABannerSitsAtTheChosenEdgeAndItsVisibilityNeedsABannerFirst) {
    AdNetworks networks = make({.banner = {true, 100}});
    // Without a banner there is nothing to hide or show, and the call throws instead of
    // remembering the wish.
    EXPECT_THROW(networks.banner->setBannerVisible(false), std::runtime_error);
    networks.banner->showBanner(BannerAlign::Bottom);
    runUntil(200);
    DisplayObjectPtr banner = stage->getChildByName(kSimulatedBannerName);
    ASSERT_TRUE(banner);
    Rectangle bounds = banner->getBounds(nullptr);
    // The lower edge is that of the visible area, 1280 + 80, and not the stage's own 1280.
    EXPECT_DOUBLE_EQ(bounds.bottom(), 1360);
    EXPECT_DOUBLE_EQ(bounds.width, 720);
    networks.banner->setBannerVisible(false);
    EXPECT_FALSE(banner->visible());
}

// A failed fill is reported by the banner and video networks after their delay, while the
// interstitial network sends none of its subscribed reports until showAd() finds nothing to show.
// Subscribing to "cached" as well makes a wrong fill appear in the list.
TEST_F(SimulatedNetworks, NetworksThatDoNotFillReportFailuresAndNeverBecomeReady) {
    AdNetworks networks = make({.banner = {false, 100}, .interstitial = {false, 100}, .video = {false, 100}});
    BannerAdNetwork::Reports b;
    b.failed = [this](bool interstitial, const std::string& reason) {
        reports.push_back("banner failed " + std::to_string(interstitial) + " " + reason);
    };
    networks.banner->subscribe(b);
    InterstitialAdNetwork::Reports i;
    i.cached = [this] { reports.push_back("cached"); };
    i.failedToShow = [this] { reports.push_back("failed to show"); };
    networks.interstitial->subscribe(i);
    networks.video->subscribe([this](const std::string& code) { reports.push_back(code); });

    networks.banner->preloadInterstitial("unit");
    networks.interstitial->cacheAds();
    networks.video->configure("1.0", "app", "zone");
    runUntil(200);
    networks.interstitial->showAd();
    networks.video->playVideo();
    runUntil(300);
    EXPECT_FALSE(networks.banner->interstitialReady());
    EXPECT_FALSE(networks.interstitial->readyToShowAd());
    EXPECT_FALSE(networks.video->videoAvailable());
    EXPECT_FALSE(fullScreen());
    EXPECT_EQ(reports, (std::vector<std::string>{"banner failed 1 No fill", "AdAvailabilityChange|false",
                                                 "failed to show", "AdFinished|not shown"}));
}

// Both networks fill after 100, and "cached" comes first because cacheAds() is called before
// configure(). Closing a page starts the next load without a new request, which gives the second
// availability report and the second "cached".
TEST_F(SimulatedNetworks, VideoAndInterstitialNetworksShowATapClosablePageAndLoadAgain) {
    AdNetworks networks = make({.interstitial = {true, 100}, .video = {true, 100}});
    InterstitialAdNetwork::Reports i;
    i.cached = [this] { reports.push_back("cached"); };
    i.shown = [this] { reports.push_back("shown"); };
    i.hidden = [this] { reports.push_back("hidden"); };
    networks.interstitial->subscribe(i);
    networks.video->subscribe([this](const std::string& code) { reports.push_back(code); });
    networks.interstitial->cacheAds();
    networks.video->configure("1.0", "app", "zone");
    runUntil(200);
    ASSERT_TRUE(networks.interstitial->readyToShowAd());
    ASSERT_TRUE(networks.video->videoAvailable());

    networks.video->playVideo();
    runUntil(250);
    EXPECT_FALSE(networks.video->videoAvailable());
    // The two networks' pages are looked up under the same name, so the video must be closed
    // before the interstitial is shown.
    tapFullScreen();
    runUntil(500);
    networks.interstitial->showAd();
    runUntil(600);
    tapFullScreen();
    runUntil(1000);
    EXPECT_EQ(reports, (std::vector<std::string>{"cached", "AdAvailabilityChange|true", "AdStarted", "AdFinished|shown",
                                                 "AdAvailabilityChange|true", "shown", "hidden", "cached"}));
}

// Unlike a network that fails to fill, an unsupported one does not even report that no video is
// available.
TEST_F(SimulatedNetworks, AnUnsupportedVideoNetworkNeverLoads) {
    AdNetworks networks = make({.videoSupported = false});
    networks.video->subscribe([this](const std::string& code) { reports.push_back(code); });
    networks.video->configure("1.0", "app", "zone");
    runUntil(5000);
    EXPECT_FALSE(networks.video->supported());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace rt::ads
