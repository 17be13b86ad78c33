/*
 * Runs a full-screen promotion picture through loading, showing, touching and closing, against a
 * config and pictures served to the test. Each test builds a config, preloads it for a given area,
 * waits with settle until the list is worked through, and then shows the ad and moves time past
 * its animations. Two counters in the fixture collect the loaded and close events. The close
 * counter also rises when the ad becomes available, so the expected numbers include that.
 */
#include <gtest/gtest.h>

#include <set>

#include "PromoFixture.h"

using namespace more_games;

namespace {

class InterstitialTest : public promo_test::PromoWorld {
protected:
    // Portrait pictures p0, p1, p2 (apk p0..p2), with the ones named in `failing` missing.
    std::string configWith(const std::vector<std::string>& portrait, const std::set<std::string>& failing = {}) {
        // The landscape list always holds one picture, so a request for it would reveal that the
        // wrong list was used.
        std::string xml = "<config><interstitial><banner image=\"" + picture("land") +
                          "\"/></interstitial>"
                          "<interstitial_portrait>";
        // p1 has an empty link for the touch test. A name in failing still gets its entry in the
        // list, but its address leads to no picture.
        for (const auto& name : portrait)
            xml += "<banner image=\"" + (failing.count(name) ? missing(name) : picture(name)) + "\" link=\"" +
                   (name == "p1" ? "" : "http://promo/" + name) + "\" apk=\"" + name + "\"/>";
        return xml + "</interstitial_portrait></config>";
    }
    void preload(const std::string& config, double w = 720, double h = 1280) {
        setConfig(config);
        // The listeners go on between creating the facade and preloading, so that no event of the
        // loading is missed.
        facade = std::make_unique<CrossPromotion>(stage, "", url(promo_test::kConfigPath));
        ad()->addEventListener(CrossPromotion::EVENT_CLOSE, [this](rt::Event&) { ++closes; });
        ad()->addEventListener(CrossPromotion::EVENT_LOADED, [this](rt::Event&) { ++loads; });
        facade->preloadInterstitial(w, h);
    }
    const std::shared_ptr<Interstitial>& ad() const { return facade->interstitial; }

    std::unique_ptr<CrossPromotion> facade;
    int closes = 0;
    int loads = 0;
};

TEST_F(InterstitialTest, WalksItsListOnePictureAtATimeSkippingAFailureForGood) {
    rt::LogCapture log;
    preload(configWith({"p0", "p1", "p2"}, {"p1"}));
    // The loaded event marks the end of the whole list, not one picture, and it comes even though
    // p1 failed.
    ASSERT_TRUE(settle([&] { return loads == 1; }));
    EXPECT_TRUE(
        log.contains("##MG# Game sizes-> width:720 x height:1280 >> ratio to scale MG:1 ...... Is portrait:true"));
    EXPECT_TRUE(ad()->portrait());
    EXPECT_TRUE(ad()->isReady());
    // The first picture made it ready: EVENT_AVAILABLE, which is the close event's text.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(log.contains("## IMAGE LOADED0"));
    EXPECT_FALSE(log.contains("## IMAGE LOADED1"));
    EXPECT_TRUE(log.contains("## IMAGE LOADED2"));
    EXPECT_EQ(requestsFor("p1"), 1);
    EXPECT_EQ(requestsFor("land"), 0);
    // Hidden, the container waits at the middle of the bottom edge: 720 / 2 = 360 and y = 1280.
    // Opening brings it up to y 190, the base position.
    EXPECT_EQ(ad()->container()->x(), 360);
    EXPECT_EQ(ad()->container()->y(), 1280);
    EXPECT_EQ(ad()->baseX(), 110);
    EXPECT_EQ(ad()->baseY(), 190);

    ASSERT_TRUE(facade->showInterstitial(*stage, 1));  // 1 failed: the search moves on to 2
    EXPECT_TRUE(log.contains("##MG# ~~ Openning interstitial:>2"));
    EXPECT_EQ(ad()->holderLink(), "http://promo/p2");
    // Longer than the opening animation, so the values below are the final ones.
    advance(550);
    EXPECT_EQ(ad()->container()->scaleX(), 1);
    EXPECT_EQ(ad()->container()->y(), 190);
    EXPECT_DOUBLE_EQ(ad()->overlay()->alpha(), 0.8);

    // The container has been moved and scaled, so the touch point is given inside the picture and
    // converted to stage coordinates.
    input.touchDown(ad()->holder()->localToGlobal({70, 70}));
    EXPECT_EQ(testServices.links->urls(), std::vector<std::string>{"http://promo/p2"});
    advance(550);
    EXPECT_EQ(ad()->parent(), nullptr);
    // The first of the two was the availability event. This one is the real close.
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(log.contains("## Closing banner"));
    EXPECT_EQ(ad()->container()->y(), 0);
}

TEST_F(InterstitialTest, ShowSearchesForwardWrappingOnceAndSkipsInstalledGames) {
    installServicesWith({"p1", "p2"});
    preload(configWith({"p0", "p1", "p2"}));
    ASSERT_TRUE(settle([&] { return loads == 1; }));
    // From 2, p2 is installed and the search wraps to p0. From 7, which is past the end of the
    // list, it also ends at p0. From 0 it finds p0 directly.
    const struct { size_t from; } starts[] = {{2}, {7}, {0}};
    for (const auto& s : starts) {
        rt::LogCapture log;
        ASSERT_TRUE(facade->showInterstitial(*stage, s.from)) << s.from;
        EXPECT_TRUE(log.contains("##MG# ~~ Openning interstitial:>0")) << s.from;
        EXPECT_EQ(ad()->holderApk(), "p0");
        facade->closeInterstitial();
        // The closing animation has to finish before the ad can be shown for the next start.
        advance(550);
    }
}

TEST_F(InterstitialTest, TouchWithoutALinkOnlyReportsAndCloses) {
    // With p0 installed the search passes it by and lands on p1, the entry without a link.
    installServicesWith({"p0"});
    preload(configWith({"p0", "p1"}));
    ASSERT_TRUE(settle([&] { return loads == 1; }));
    ASSERT_TRUE(facade->showInterstitial(*stage, 0));
    EXPECT_EQ(ad()->holderApk(), "p1");
    advance(550);
    // Drops the hits recorded so far, so the single one expected below comes from the touch.
    testServices.analytics->clear();
    input.touchDown(ad()->holder()->localToGlobal({70, 70}));
    EXPECT_TRUE(testServices.links->urls().empty());
    ASSERT_EQ(testServices.analytics->hits().size(), 1u);
    EXPECT_EQ(testServices.analytics->hits()[0].category, "p1");
    EXPECT_EQ(testServices.analytics->hits()[0].label, "interstitial");
    advance(550);
    EXPECT_EQ(ad()->parent(), nullptr);
}

TEST_F(InterstitialTest, WithoutUsablePicturesItNeverBecomesReadyAndClosesByItself) {
    const struct {
        const char* name;
        std::vector<std::string> list;
        std::set<std::string> failing;
        const char* message;
        int loadsAfter;
    } cases[] = {
        {"empty list", {}, {}, "##! NO interstitial available", 0},
        {"every picture failing", {"p0", "p1"}, {"p0", "p1"}, nullptr, 1},
    };
    for (const auto& c : cases) {
        rt::LogCapture log;
        // The fixture's counters outlive each facade, so they start from zero for every case.
        closes = loads = 0;
        preload(configWith(c.list, c.failing));
        // An empty list never sends the loaded event, so the wait is for the config request,
        // followed by a fixed time for the pictures to fail.
        ASSERT_TRUE(settle([&] { return configRequests > 0; }));
        rt::test::pumpFor(200);
        EXPECT_EQ(loads, c.loadsAfter) << c.name;
        if (c.message) {
            EXPECT_TRUE(log.contains(c.message)) << c.name;
        }
        advance(550);
        // Here the one close event is the ad closing by itself, since it never became ready. A
        // list whose pictures all fail still reports loaded once, an empty one does not.
        EXPECT_EQ(closes, 1) << c.name;
        EXPECT_FALSE(ad()->isReady());
        EXPECT_FALSE(facade->showInterstitial(*stage, 0));
        EXPECT_TRUE(log.contains("##MG# ~~ Interstitials not ready"));
        facade->destoryInterstitial();
        EXPECT_EQ(ad()->numChildren(), 0);
        EXPECT_TRUE(ad()->eventList.empty());
        facade.reset();
        // Otherwise the next case's wait would end at once on this case's request.
        configRequests = 0;
    }
}

TEST_F(InterstitialTest, LandscapeAreasUseTheLandscapeListAndNeverEnlarge) {
    rt::LogCapture log;
    // The area is wider than it is high, which selects the landscape list. The portrait picture is
    // then not requested at all.
    preload(configWith({"p0"}), 900, 600);
    ASSERT_TRUE(settle([&] { return loads == 1; }));
    EXPECT_FALSE(ad()->portrait());
    EXPECT_TRUE(log.contains(">> ratio to scale MG:0.9 ...... Is portrait:false"));
    EXPECT_EQ(requestsFor("land"), 1);
    EXPECT_EQ(requestsFor("p0"), 0);
}

}  // namespace
