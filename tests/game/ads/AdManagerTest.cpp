/*
 * Follows the ad layer from fetching its configuration to the end of an ad. The configuration
 * becomes a sequence of source names; an accepted request takes the front entry, shows a loading
 * overlay if that source is ready, and after a delay on the manual clock asks the source to show
 * its ad. The completion callback then waits for the source's end report, whereas a refused
 * request or one whose source is not ready completes before the call returns. Most tests wait for
 * configured() first, because the sequence is empty until then. The last ones cover broken
 * configurations, a layer without init, the XML loader alone and the whole game.
 */
#include <gtest/gtest.h>

#include "AdLayerFixture.h"
#include "ads/customAdInterstitial.h"
#include "com/data/Repository.h"
#include "runtime/core/sprite.h"
#include "runtime/render/screen_renderer.h"

namespace gametest {
namespace {

using Names = std::vector<std::string>;

// Records adMob 1, custom 2, adColony 0, adBuddiz 3 with caps 3, 2, 5, 0.
std::string exampleSources(const std::string& mode, const std::string& customUrl) {
    return "active=\"" + mode +
           "\" adMob=\"inter-unit\" adMobPriority=\"1\" adMobCap=\"3\" customPriority=\"2\" customCap=\"2\" "
           "adColonyPriority=\"0\" adColonyCap=\"5\" adBuddizPriority=\"3\" adBuddizCap=\"0\" adBuddiz=\"key\" "
           "custom=\"" +
           customUrl + "\" interval=\"0\"";
}

// Sources are ordered by ascending priority and repeated up to their cap: adMob (1) three times,
// then custom (2) twice. adColony drops out for priority 0 despite its cap of 5, and adBuddiz for
// cap 0 despite its priority of 3.
TEST_F(AdLayerTest, TheConfigurationIsFetchedWithAFreshQueryAndBuildsTheSequence) {
    serve("/house-i.xml", "<doc><expireTime value=\"5\"/></doc>");
    start(adConfiguration(exampleSources("priority", url("/house-i.xml"))));
    EXPECT_TRUE(ads.configUrl().starts_with(url("/SistemReclameXML/test.game.xml?0")));
    EXPECT_TRUE(logged("[ADS XML]: XML_PATH " + ads.configUrl()));
    ASSERT_TRUE(configured());
    EXPECT_EQ(requestsFor(CONFIG_PATH), 1);
    EXPECT_EQ(ads.interstitialArrayFinal, (Names{"adMob", "adMob", "adMob", "custom", "custom"}));
    EXPECT_EQ(calls.calls, (Names{"banner start inter-unit", "banner child-directed 1", "banner preload inter-unit"}))
        << "neither the video network (priority 0) nor the interstitial-only network (cap 0) is prepared";
    // Counts the prepared sources, adMob and custom, and not the five entries of the sequence.
    EXPECT_EQ(ads.interstitalConterReady, 2);
    EXPECT_TRUE(logged("[ADS XML]: populateAdObjects 1"));
    EXPECT_TRUE(logged("[ADS XML]: XML Load Complete <ads>"));
    // The house document is a second download that starts from the configuration, so it needs a
    // wait of its own after configured().
    ASSERT_TRUE(frameUntil([this] { return ads.houseInterstitial() != nullptr; }));
    EXPECT_TRUE(logged("[ADS XML]: XML Load Complete Interstitial <doc>"));
    EXPECT_TRUE(logged("[CUSTOM INTERSTITIAL]: No Images Found for interstitial..."));
}

// With caps 3 and 2 the first two passes each give adMob and custom; custom is then used up, and
// the third pass gives adMob alone. The house document is not served here, which shows that the
// sequence does not depend on it.
TEST_F(AdLayerTest, TheAlternativeModeTakesOneOfEachSourcePerPass) {
    start(adConfiguration(exampleSources("alternative", url("/none.xml"))));
    ASSERT_TRUE(configured());
    EXPECT_EQ(ads.interstitialArrayFinal, (Names{"adMob", "custom", "adMob", "custom", "adMob"}));
}

// The name becomes part of the test's name, so it may hold only letters and digits.
struct EmptyCase {
    const char* name;
    std::string sources;
};

class EmptySequence : public AdLayerTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptySequence, PreparesNothingAndNeverReportsReady) {
    int ready = 0;
    start(adConfiguration(GetParam().sources), [&ready] { ++ready; });
    ASSERT_TRUE(configured());
    // That something does not happen can only be seen by waiting, so late replies get their chance
    // before the checks.
    settle();
    EXPECT_TRUE(ads.interstitialArrayFinal.empty());
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_EQ(ads.interstitalConterReady, 0);
    // The counter starts at zero here, yet readiness is not reported: that takes a report which
    // brings it down to zero.
    EXPECT_EQ(ready, 0);
}

// A missing attribute counts as zero: the first case leaves out the priorities and the second
// leaves out two of the caps. A cap of -1 gives no entries either.
INSTANTIATE_TEST_SUITE_P(
    Sources, EmptySequence,
    ::testing::Values(
        EmptyCase{"AllPrioritiesZero",
                  "active=\"alternative\" adMobCap=\"2\" adColonyCap=\"2\" adBuddizCap=\"2\" customCap=\"2\""},
        EmptyCase{"AllCapsZero",
                  "active=\"priority\" adMobPriority=\"1\" adColonyPriority=\"2\" adBuddizPriority=\"3\" "
                  "customPriority=\"4\" adMobCap=\"0\" adColonyCap=\"-1\""},
        EmptyCase{"UnknownMode", "active=\"roundrobin\" adMobPriority=\"1\" adMobCap=\"2\""}),
    [](const auto& param) { return std::string(param.param.name); });

struct TestModeCase {
    const char* name;
    std::string element;
    bool testing;
};

class TestMode : public AdLayerTest, public ::testing::WithParamInterface<TestModeCase> {};

// The adMob banner is configured so that its network gets started; handing over the test device
// ids is how test mode shows in the call list.
TEST_P(TestMode, IsOnOnlyForOneElementReadingExactlyTrue) {
    start(adConfiguration("", "active=\"adMob\" adMob=\"banner-unit\"", GetParam().element));
    ASSERT_TRUE(configured());
    EXPECT_EQ(ads.testing, GetParam().testing);
    EXPECT_EQ(calls.count("banner test devices device-1"), GetParam().testing ? 1u : 0u);
    EXPECT_TRUE(logged(std::string("[ADS XML]: Testing mode is ") + (GetParam().testing ? "true" : "false")));
}

// The text is compared as it stands, without trimming or folding case. Two elements leave test
// mode off even though both read true.
INSTANTIATE_TEST_SUITE_P(Texts, TestMode,
                         ::testing::Values(TestModeCase{"Exact", "<testMode>true</testMode>", true},
                                           TestModeCase{"Capital", "<testMode>True</testMode>", false},
                                           TestModeCase{"LeadingBlank", "<testMode> true</testMode>", false},
                                           TestModeCase{"TrailingBlank", "<testMode>true </testMode>", false},
                                           TestModeCase{"Digit", "<testMode>1</testMode>", false},
                                           TestModeCase{"Twice", "<testMode>true</testMode><testMode>true</testMode>",
                                                        false},
                                           TestModeCase{"Missing", "", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Banner and interstitials share one network object here. The banner's unit starts it, and the
// interstitial's unit is used only for the preload; comparing the whole list rules out a second
// start.
TEST_F(AdLayerTest, TheBannerNetworkServingInterstitialsTooIsStartedOnceWithTheBannerUnit) {
    start(adConfiguration("active=\"priority\" adMob=\"inter-unit\" adMobPriority=\"1\" adMobCap=\"1\"",
                          "active=\"adMob\" adMob=\"banner-unit\""));
    ASSERT_TRUE(configured());
    EXPECT_EQ(calls.calls, (Names{"banner start banner-unit", "banner child-directed 1", "banner preload inter-unit"}));
}

// The counter goes from 3 to 0 as adMob receives its ad, adBuddiz caches one and adColony becomes
// available. The report "AdAvailabilityChange|false" does not count, or readiness would already
// have come with the cached ad.
TEST_F(AdLayerTest, ReadinessIsReportedWhenEveryPreparedSourceHasAnswered) {
    int ready = 0, bannerReady = 0;
    start(
        adConfiguration("active=\"alternative\" adMobPriority=\"1\" adMobCap=\"1\" adBuddizPriority=\"2\" "
                        "adBuddizCap=\"1\" adColonyPriority=\"3\" adColonyCap=\"1\""),
        [&ready] { ++ready; }, [&bannerReady] { ++bannerReady; });
    ASSERT_TRUE(configured());
    EXPECT_EQ(ads.interstitalConterReady, 3);
    banner->reports.received(true, {720, 1280});
    EXPECT_EQ(bannerReady, 1) << "the first arrival of any kind";
    video->report("AdAvailabilityChange|false");
    interstitial->reports.cached();
    EXPECT_EQ(ready, 0);
    video->report("AdAvailabilityChange|true");
    EXPECT_EQ(ready, 1);
    // These two reports together lower the counter by one, from 0 to -1. Readiness fires on
    // reaching zero, so it stays at one call.
    banner->reports.failed(true, "no fill");
    banner->reports.received(false, {720, 100});
    EXPECT_EQ(ads.interstitalConterReady, -1);
    EXPECT_EQ(ready, 1) << "below zero it does not come again";
    EXPECT_EQ(bannerReady, 1);
    EXPECT_TRUE(logged("[ADS XML]: Received ad:false:720x100"));
    EXPECT_TRUE(logged("[ADS XML]: ERROR receiving ad, reason: 'no fill'"));
    EXPECT_EQ(calls.count("video configure 1.0  "), 1u);
}

// The interval runs from the accepted request at 0 s, so with 30 s the one at 10 s is refused and
// the one at 31 s accepted. An accepted request uses up an entry even when its network is not
// ready, while a refused one leaves the sequence alone: 3 entries become 2, stay 2, then become 1.
TEST_F(AdLayerTest, PacingAcceptsARequestOnlyIntervalSecondsAfterTheLastAcceptedOne) {
    start(adConfiguration("active=\"priority\" adMobPriority=\"1\" adMobCap=\"3\" interval=\"30\""));
    ASSERT_TRUE(configured());
    int completed = 0;
    auto request = [&] {
        ads.showInterstitial([&completed] { ++completed; });
        return completed;
    };
    EXPECT_EQ(request(), 1) << "at 0 s: accepted, the network not ready, completed at once";
    EXPECT_EQ(ads.interstitialArrayFinal.size(), 2u);
    advanceSeconds(10);
    capture.clear();
    EXPECT_EQ(request(), 2) << "at 10 s: refused, completed before the call returns";
    EXPECT_TRUE(logged("[ADS XML]: interstitial is on delay"));
    EXPECT_EQ(ads.interstitialArrayFinal.size(), 2u);
    advanceSeconds(21);
    EXPECT_EQ(request(), 3) << "at 31 s";
    EXPECT_EQ(ads.interstitialArrayFinal.size(), 1u) << "accepted";
}

TEST_F(AdLayerTest, ASourceNotReadyUsesUpItsEntryAndTheNextRequestGoesToTheNext) {
    serve("/house-i.xml",
          "<doc><expireTime value=\"10\"/><i1 image=\"" + url("/p.png") + "\" link=\"http://x/\"/></doc>");
    serve("/p.png", pngOf(100, 50, 0xFF3366CC));
    start(
        adConfiguration("active=\"alternative\" adMobPriority=\"1\" adMobCap=\"1\" customPriority=\"2\" "
                        "customCap=\"1\" custom=\"" +
                        url("/house-i.xml") + "\""));
    ASSERT_TRUE(configured());
    // The house interstitial and its loader appear one after the other as replies come in, so both
    // are checked for null before asking whether the picture has arrived.
    ASSERT_TRUE(frameUntil([this] {
        auto house = ads.houseInterstitial();
        return house && house->currentLoader() && house->currentLoader()->hasArrived();
    }));
    int completed = 0;
    // Takes the adMob entry, whose network is not ready. The request completes without falling
    // through to custom, which stays in the sequence for the next one.
    ads.showInterstitial([&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(logged("[ADS XML]: adMob interstitial is not ready"));
    EXPECT_EQ(calls.count("banner show interstitial"), 0u);
    world.frames(1);
    ads.showInterstitial([&completed] { ++completed; });
    EXPECT_EQ(*ads.interstisialActive, "custom");
    ASSERT_TRUE(ads.loadingOverlay());
    EXPECT_TRUE(logged("[ADS XML]: Start fake Loading interstitial..."));
    // Moves the clock past the loading delay, after which the overlay gives way to the ad itself.
    advanceSeconds(2.1);
    EXPECT_FALSE(ads.loadingOverlay()) << "removed once the house interstitial shows";
    EXPECT_TRUE(ads.houseInterstitial()->container());
    EXPECT_EQ(completed, 1) << "the second completes when its ad closes";
    ads.houseInterstitial()->hideInterstitial();
    EXPECT_EQ(completed, 2);

    world.frames(1);
    capture.clear();
    // Both entries are used up, so there is nothing to show and the request completes at once.
    ads.showInterstitial([&completed] { ++completed; });
    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(logged("[ADS XML]: XML not loaded yet ..."));
    EXPECT_TRUE(logged("[ADS XML]: No more interstitials to show ..."));
}

TEST_F(AdLayerTest, TheNetworkBannerComesBackWhereItWasFirstShown) {
    start(adConfiguration("", "active=\"adMob\" adMob=\"banner-unit\""));
    // Neither call reaches a network, since the banner's type is still unknown, and showing it now
    // is not made up for once the configuration arrives.
    ads.hideBanner();
    ads.showBanner(ads::adPosition::BOTTOM);
    EXPECT_EQ(calls.calls, Names{}) << "before the configuration only the two log lines";
    EXPECT_TRUE(logged("[ADS XML]: bannerPosition bottom"));
    EXPECT_TRUE(logged("[ADS XML]: bannerType null"));
    ASSERT_TRUE(configured());
    // Drops the start-up calls so that the list below holds only the banner's.
    calls.calls.clear();
    ads.showBanner(ads::adPosition::BOTTOM);
    ads.hideBanner();
    // The position TOP has no effect: a banner that has been shown before is only made visible
    // again and keeps its place at the bottom.
    ads.showBanner(ads::adPosition::TOP);
    EXPECT_EQ(calls.calls, (Names{"banner show bottom", "banner visible 0", "banner visible 1"}));
    // From here the recorder throws when visibility changes; the layer must catch that and log it,
    // or hiding a banner could break its caller.
    banner->failVisibility = true;
    EXPECT_NO_THROW(ads.hideBanner());
    EXPECT_TRUE(logged("[ADS XML]: adMob banner failed to become invisible"));
}

TEST_F(AdLayerTest, AnAcceptedAdCompletesOnceWhenDismissedAndRefusesRequestsMeanwhile) {
    start(adConfiguration("active=\"priority\" adMob=\"inter-unit\" adMobPriority=\"1\" adMobCap=\"3\""));
    ASSERT_TRUE(configured());
    banner->ready = true;
    int first = 0, second = 0;
    ads.showInterstitial([&first] { ++first; });
    ASSERT_TRUE(ads.loadingOverlay());
    world.frames(2);
    // The first request is still waiting for its ad, so this one is refused. It completes at once
    // and takes no entry, leaving 2 of the 3.
    ads.showInterstitial([&second] { ++second; });
    EXPECT_EQ(second, 1) << "one accepted request at a time";
    EXPECT_EQ(ads.interstitialArrayFinal.size(), 2u);
    advanceSeconds(2.1);
    EXPECT_EQ(calls.count("banner show interstitial"), 1u);
    EXPECT_TRUE(ads.loadingOverlay()) << "stays until the network reports the dismissal";
    // Presenting the ad ends nothing; the callback and the overlay wait for the dismissal.
    banner->reports.presented();
    EXPECT_EQ(first, 0);
    banner->reports.dismissed();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(ads.loadingOverlay());
    EXPECT_EQ(calls.count("banner preload inter-unit"), 2u) << "a new preload after the dismissal";
    // The callback was given up at the first dismissal, so a repeated report finds nothing left to
    // run.
    banner->reports.dismissed();
    EXPECT_EQ(first, 1) << "a later end report does not run it again";
    EXPECT_EQ(second, 1);
}

TEST_F(AdLayerTest, TheLoadingOverlayCoversTheScreenStretchedWithoutAllocatingItsSize) {
    start(adConfiguration("active=\"priority\" adMobPriority=\"1\" adMobCap=\"2\""));
    ASSERT_TRUE(configured());
    banner->ready = true;
    ads.showInterstitial();
    auto overlay = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ads.loadingOverlay());
    ASSERT_TRUE(overlay);
    auto background = overlay->getChildByName("background");
    ASSERT_TRUE(background);
    // These sizes come from scaling a small picture. A bitmap of 777600 by 3110400 pixels would
    // need over two million million pixels.
    EXPECT_DOUBLE_EQ(background->width(), 1080 * 720);
    EXPECT_DOUBLE_EQ(background->height(), 2160 * 1440);
    auto loader = overlay->getChildByName("loader");
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->x(), 360);
    EXPECT_EQ(loader->y(), 640);
    // The page is white, so any other colour in a corner shows that the overlay reaches it.
    rt::ScreenRenderer screen(1080, 2160, 0xFFFFFF);
    screen.render(*world.stage);
    for (auto [x, y] : {std::pair{0, 0}, {1079, 0}, {0, 2159}, {1079, 2159}})
        EXPECT_NE(screen.screen().getPixel32(x, y) & 0xFFFFFF, 0xFFFFFFu) << "covered at " << x << "," << y;
    advanceSeconds(2.1);
    // Ends the first ad; while it is open the next request would be refused.
    banner->reports.dismissed();

    world.frames(1);
    auto own = std::make_shared<rt::Sprite>();
    // An unusual scale would give away any stretching of the caller's overlay.
    own->setScaleX(0.5);
    ads.showInterstitial({}, nullptr, own);
    EXPECT_EQ(ads.loadingOverlay(), own);
    EXPECT_EQ(own->parent(), world.stage.get());
    EXPECT_EQ(own->scaleX(), 0.5) << "the caller's overlay is used unchanged";
    advanceSeconds(2.1);
    // A failure report ends the ad just as a dismissal does, and takes the caller's overlay off
    // the stage.
    banner->reports.failed(true, "gone");
    EXPECT_FALSE(own->parent());
}

TEST_F(AdLayerTest, VideoAndInterstitialNetworkReportsEndTheAdAndReshowTheBanner) {
    start(
        adConfiguration("active=\"alternative\" adColonyPriority=\"1\" adColonyCap=\"1\" adBuddizPriority=\"2\" "
                        "adBuddizCap=\"1\"",
                        "active=\"adBuddiz\""));
    ASSERT_TRUE(configured());
    // The recorder still says it is not ready, yet the show call is made: the banner path does not
    // depend on readiness.
    ads.showBanner();
    EXPECT_EQ(calls.count("interstitial show"), 1u) << "an adBuddiz banner is a full-screen ad";
    video->available = true;
    int completed = 0;
    ads.showInterstitial([&completed] { ++completed; });
    advanceSeconds(2.1);
    EXPECT_EQ(calls.count("video play"), 1u);
    video->report("AdStarted");
    EXPECT_EQ(completed, 0);
    // Ending the video completes the request, removes the overlay and shows the banner again,
    // which for adBuddiz means another full-screen ad. That takes the count from 1 to 2, and the
    // interstitial below makes it 3.
    video->report("AdFinished|shown");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads.loadingOverlay());
    EXPECT_EQ(calls.count("interstitial show"), 2u) << "re-showing the banner asks for another";

    interstitial->ready = true;
    ads.showInterstitial([&completed] { ++completed; });
    advanceSeconds(2.1);
    EXPECT_EQ(calls.count("interstitial show"), 3u);
    interstitial->reports.hidden();
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(ads.loadingOverlay());
}

TEST_F(AdLayerTest, AnAdBuddizBannerThatFailsToShowIsAskedForAgainAtTheNextRefresh) {
    ads.adBuddizBannerRefreshSeconds = 5;
    start(adConfiguration("active=\"alternative\" adBuddizPriority=\"1\" adBuddizCap=\"1\"", "active=\"adBuddiz\""));
    ASSERT_TRUE(configured());
    ads.showBanner();
    ASSERT_EQ(calls.count("interstitial show"), 1u);
    // The loop variable is the number of show calls expected after that refresh. With 5 s between
    // refreshes, 4.8 s is still too early and a further 0.3 s, 5.1 s in all, is past it.
    for (size_t refresh = 2; refresh <= 3; ++refresh) {
        interstitial->reports.failedToShow();
        interstitial->reports.failedToShow();  // a second failure does not bring the refresh forward
        advanceSeconds(4.8);
        EXPECT_EQ(calls.count("interstitial show"), refresh - 1) << "not before the refresh";
        advanceSeconds(0.3);
        EXPECT_EQ(calls.count("interstitial show"), refresh);
    }
    // An ad that was shown and closed asks for the next one at once.
    interstitial->reports.hidden();
    EXPECT_EQ(calls.count("interstitial show"), 4u);
}

struct FailureCase {
    const char* name;
    std::string reply;  // empty: nothing served
};

class BrokenConfiguration : public AdLayerTest, public ::testing::WithParamInterface<FailureCase> {};

// Waits for the log line and not for configured(), whose flag stays false here. Requests must
// still complete, or a caller waiting for its callback would be stuck.
TEST_P(BrokenConfiguration, IsLoggedAndLeavesTheLayerInert) {
    if (!GetParam().reply.empty()) serve(CONFIG_PATH, GetParam().reply);
    start("");
    ASSERT_TRUE(frameUntil([this] { return logged("XML NOT FOUND !!! " + ads.configUrl()); }));
    settle();
    EXPECT_FALSE(ads.canShowInterstitial);
    EXPECT_FALSE(ads.bannerActive);
    EXPECT_NO_THROW(ads.hideBanner());
    ads.showBanner();
    int completed = 0;
    ads.showInterstitial([&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads.showActive);
    EXPECT_TRUE(calls.calls.empty()) << "no network is ever started";
}

// The replies fail in different ways: no document at all, one cut off inside an attribute, one
// with a closing tag that does not match, and text without any element.
INSTANTIATE_TEST_SUITE_P(Replies, BrokenConfiguration,
                         ::testing::Values(FailureCase{"Missing", ""},
                                           FailureCase{"Truncated", "<ads><banner active=\"cus"},
                                           FailureCase{"Malformed", "<ads><banner></interstitial></ads>"},
                                           FailureCase{"NotXml", "adMob=1"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Uses no fixture, so the layer has neither a platform nor a stage when it is called.
TEST(AdManagerBeforeInit, HidingTheBannerIsSafeAndARequestCompletesAtOnce) {
    ads::adManager ads;
    EXPECT_NO_THROW(ads.hideBanner());
    int completed = 0;
    ads.showInterstitial([&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The handler runs later, from the scheduler, and gets ok as true because the document did load.
// Its exception is caught and reported with the same line as a missing document, so that line does
// not prove that the download failed.
TEST_F(AdLayerTest, AnXmlLoaderWhoseHandlerRaisesLogsTheDocumentAsNotFound) {
    serve("/doc.xml", "<doc/>");
    ads::Load_xml_asset loader(http);
    bool called = false;
    loader.loadXml(url("/doc.xml"), [&called](bool ok, const rt::XmlDocumentPtr&) {
        called = ok;
        throw std::runtime_error("handler failed");
    });
    EXPECT_FALSE(called) << "never inside the call";
    ASSERT_TRUE(frameUntil([this] { return logged("XML NOT FOUND !!! " + url("/doc.xml")); }));
    EXPECT_TRUE(called);
    // Without a client there is nothing to wait for, so the error goes straight to the caller
    // instead of the log.
    EXPECT_THROW(ads::Load_xml_asset(nullptr).loadXml(url("/doc.xml")), ads::XmlLoadError);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Here the game's own layer, DocumentClass::myAds, is at work, not the fixture's. The host
// setting, client and networks have to be in place before DocumentClass::start, which begins the
// fetch.
TEST_F(AdLayerTest, TheGamePlaysOnWhenItsAdConfigurationIsBroken) {
    serve("/SistemReclameXML/" + com::data::Repository::gameId + ".xml", "<ads><interstitial active=\"prio");
    world.services.services.settings->assign("adsHost=" + url("/"));
    DocumentClass::http = http;
    DocumentClass::adNetworks = {banner, interstitial, video};
    world.root = DocumentClass::start(world.stage);
    ASSERT_TRUE(frameUntil([this] { return logged("XML NOT FOUND !!! " + DocumentClass::myAds.configUrl()); }));
    EXPECT_TRUE(DocumentClass::myAds.configUrl().starts_with(url("/SistemReclameXML/")));
    ASSERT_TRUE(world.tapOn("introScreen/playBtn"));
    // Gives the change of screen time to finish; the banner is hidden on the way, with no
    // configuration to say which banner that is.
    world.frames(90);
    EXPECT_EQ(world.screenClass(), "playerSelectScreen") << "the curtains' banner hiding is harmless";
    EXPECT_TRUE(calls.calls.empty());
}

}  // namespace
}  // namespace gametest
