/*
 * Exercises the more-games panel from its configuration document to the taps on its cards, with
 * document and pictures served by the PromoWorld loopback server. A typical test builds a config
 * string, calls readyPanel and then reads the panel through the facade, which must exist before
 * panel(), order() or showMoreGames is used. Time passes in two separate ways: advance moves the
 * manual clock for animations, banner changes and polls, while settle and pumpFor give HTTP
 * answers real time to arrive. Results are read from display objects, from the fixture's event
 * counters and from the recording test services.
 */
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "more_games/GameBox.h"
#include "more_games/Z_Banner.h"
#include "more_games/Z_SlideList.h"
#include "runtime/core/number_text.h"

using namespace more_games;

namespace {

// The id serves as picture name, apk and part of the shown name, so order() and requestsFor can
// refer to a game by the same short text. An empty link stands for a store link made from the id.
struct Game {
    std::string id;
    std::string newTag = "";
    std::string link = "";
};

class MoreGamesPanelTest : public promo_test::PromoWorld {
protected:
    // Texts go into the document unescaped, so ids and links must hold no XML special characters.
    // Banner 1, for example, gets the picture banner1, a link ending in /1 and the apk
    // banner.apk1, which lets the rotation test tell which one is showing.
    std::string configWith(const std::vector<Game>& games, int banners = 1) {
        std::string xml = "<config><banner_config>";
        for (int i = 0; i < banners; ++i)
            xml += "<banner image=\"" + picture("banner" + std::to_string(i)) + "\" link=\"http://promo/" +
                   std::to_string(i) + "\" apk=\"banner.apk" + std::to_string(i) + "\"/>";
        xml += "</banner_config><more_games>";
        for (const Game& g : games)
            xml += "<game image=\"" + picture(g.id) + "\" name=\"Game " + g.id + "\" link=\"" +
                   (g.link.empty() ? "market://details?id=" + g.id : g.link) + "\" apk=\"" + g.id + "\" new_tag=\"" +
                   g.newTag + "\"/>";
        return xml + "</more_games></config>";
    }

    // The facade made and its panel preloaded at W x H until it is ready.
    bool readyPanel(const std::string& config, double w = 720, double h = 1280) {
        // The document has to be on the server before preloadMoreGames can ask for it.
        setConfig(config);
        makeFacade();
        facade->preloadMoreGames(w, h);
        // False means that settle timed out, so callers assert the result before they read cards
        // or the banner.
        return settle([&] { return panel()->isReady(); });
    }
    void makeFacade() {
        // panel() dereferences facade, so the assignment must come before the listeners. The two
        // counters are not reset here and add up if a test makes several facades.
        facade = std::make_unique<CrossPromotion>(stage, "", url(promo_test::kConfigPath));
        panel()->addEventListener(CrossPromotion::EVENT_CLOSE, [this](rt::Event&) { ++closes; });
        panel()->addEventListener(CrossPromotion::EVENT_LOADED, [this](rt::Event&) { ++loads; });
    }
    const std::shared_ptr<MoreGames>& panel() const { return facade->moreGames; }
    // Grid order can differ from document order, because installed games are placed after the
    // others.
    std::vector<std::string> order() const {
        std::vector<std::string> ids;
        for (const auto& card : panel()->grid()->gameList) ids.push_back(card->apk);
        return ids;
    }
    // The centre is worked out once from the present bounds, so an object that is still moving or
    // growing should be left to finish first; the tests advance past the opening before they tap.
    void tap(const rt::DisplayObject& object) {
        rt::Rectangle r = object.getBounds(nullptr);
        rt::Point centre{r.x + r.width / 2, r.y + r.height / 2};
        input.touchDown(centre);
        input.touchUp(centre);
    }
    std::vector<std::tuple<std::string, std::string, std::string>> events() const {
        std::vector<std::tuple<std::string, std::string, std::string>> out;
        for (const auto& hit : testServices.analytics->hits())
            if (hit.tracker == rt::TrackerKind::Web) out.emplace_back(hit.category, hit.action, hit.label);
        return out;
    }

    std::unique_ptr<CrossPromotion> facade;
    int closes = 0;
    int loads = 0;
};

TEST_F(MoreGamesPanelTest, FitsTheAreaAndLogsItsScale) {
    // Each ratio is kept as text so that one literal serves twice: character for character in the
    // log line and, through stod, against the container's scale. The values equal 720/983,
    // 1080/983 and 720/631, so the width decides for the two portrait areas and the height for the
    // landscape one.
    const struct {
        double w, h;
        const char* ratio;
    } cases[] = {
        {720, 1280, "0.7324516785350966"}, {1080, 1920, "1.0986775178026449"}, {1280, 720, "1.1410459587955626"}};
    for (const auto& c : cases) {
        rt::LogCapture log;
        auto moreGames = std::make_shared<MoreGames>();
        moreGames->start(c.w, c.h);
        EXPECT_TRUE(log.contains("##MG# Game sizes-> width:" + rt::numberText(c.w) +
                                 " x height:" + rt::numberText(c.h) + " >> ratio to scale MG:" + c.ratio));
        EXPECT_DOUBLE_EQ(moreGames->container()->scaleX(), std::stod(c.ratio));
        // For 1280 x 720 this gives 720 / 1.14105 - 98, about 533, measured before scaling.
        EXPECT_NEAR(moreGames->baseHeight(), c.h / std::stod(c.ratio) - 98, 1e-9);
        Z_AdvancedNetworkController::removeAllConnectionListeners(moreGames.get());
    }
    auto phone = std::make_shared<MoreGames>();
    phone->start(720, 1280);
    EXPECT_NEAR(phone->baseHeight(), 1649.56, 0.01);
}

TEST_F(MoreGamesPanelTest, OpensOutOfTheBottomCentreClosesToTheTopCentreAndReportsEveryClosing) {
    ASSERT_TRUE(readyPanel(configWith({{"a"}, {"b"}})));
    EXPECT_EQ(loads, 1);
    const auto& box = panel()->container();
    // Ready but not shown, the box already waits at scale 0 in the middle of the bottom edge, 720
    // / 2 = 360 and 1280, where the first opening starts.
    EXPECT_EQ(box->x(), 360);
    EXPECT_EQ(box->y(), 1280);
    EXPECT_EQ(box->scaleX(), 0);
    EXPECT_EQ(panel()->overlay()->alpha(), 0);
    const double r = panel()->ratio();
    // With r about 0.7325 the box is 903 * r, about 661.4, wide, which leaves 29.3 on either side.
    EXPECT_DOUBLE_EQ(panel()->baseX(), (720 - 903 * r) / 2);
    EXPECT_DOUBLE_EQ(panel()->baseY(), (1280 - panel()->boxHeight() * r) / 2);

    ASSERT_TRUE(facade->showMoreGames(*stage));
    EXPECT_EQ(panel()->parent(), stage.get());
    // A value strictly between start and end at 250 ms shows movement and not a jump; by 550 ms
    // the box must stand exactly at its place.
    advance(250);
    EXPECT_GT(box->y(), panel()->baseY());
    EXPECT_LT(box->y(), 1280);
    advance(300);
    EXPECT_DOUBLE_EQ(box->scaleX(), r);
    EXPECT_DOUBLE_EQ(box->x(), panel()->baseX());
    EXPECT_DOUBLE_EQ(box->y(), panel()->baseY());
    EXPECT_DOUBLE_EQ(panel()->overlay()->alpha(), 0.8);

    // The dimmed area outside the box takes the touch and does nothing with it.
    int below = 0;
    // At child index 0 this sprite lies under the panel and covers the whole area, so it would
    // count a press that the overlay let through. The point (8, 8) is left of baseX, about 29.3,
    // and so misses the box.
    auto game = std::make_shared<rt::Sprite>();
    game->graphics().beginFill(0x00FF00);
    game->graphics().drawRect(0, 0, 720, 1280);
    game->addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event&) { ++below; });
    stage->addChildAt(game, 0);
    input.touchDown({8, 8});
    input.touchUp({8, 8});
    // 600 ms is longer than a closing takes, so a closing wrongly started by the touch would have
    // been reported by now.
    advance(600);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(testServices.links->urls().empty());

    tap(*panel()->closeMark());
    // The event marks the end of the closing, not the tap: at 450 ms the panel is still on the
    // stage, and by 550 ms it is taken off and reported.
    advance(450);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(panel()->parent(), stage.get());
    advance(100);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(panel()->parent(), nullptr);
    EXPECT_EQ(box->x(), 360);
    EXPECT_EQ(box->y(), 0);
    EXPECT_EQ(box->scaleX(), 0);

    // The next opening grows from the top centre.
    ASSERT_TRUE(facade->showMoreGames(*stage));
    advance(250);
    EXPECT_GT(box->y(), 0);
    EXPECT_LT(box->y(), panel()->baseY());
    advance(300);
    // Taking the panel off directly bypasses close(), so closes stays at 1 until the call below
    // raises it to 2.
    stage->removeChild(panel().get());

    // Closing a panel that is not open still reports after 500 ms.
    panel()->close();
    advance(450);
    EXPECT_EQ(closes, 1);
    advance(100);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(loads, 1);
}

TEST_F(MoreGamesPanelTest, NotReadyPanelsRefuseToOpen) {
    // A null message means that only the refusal to open is checked for that case.
    const struct {
        const char* name;
        std::string config;
        const char* message;
    } cases[] = {
        {"no banner", "<c><banner_config/><more_games><game name=\"a\"/></more_games></c>",
         "###!!!!! MORE GAMES XML IS NOT VALID. PLEASE CHECK IT ASAP! Error is at banner tag"},
        {"no game list", "<c><banner_config><banner image=\"" + picture("b") + "\"/></banner_config></c>",
         "PLEASE CHECK IT ASAP! Error is at MORE Games tags"},
        {"empty game list",
         "<c><banner_config><banner image=\"" + picture("b") + "\"/></banner_config><more_games/></c>", nullptr},
    };
    for (const auto& c : cases) {
        rt::LogCapture log;
        setConfig(c.config);
        makeFacade();
        facade->preloadMoreGames(720, 1280);
        // The server counts a request before it answers, so the count alone does not show that the
        // document has arrived; the 300 ms of pumping leave time to receive and judge it.
        ASSERT_TRUE(settle([&] { return configRequests > 0; }));
        rt::test::pumpFor(300);
        if (c.message) {
            EXPECT_TRUE(log.contains(c.message)) << c.name;
        }
        EXPECT_FALSE(panel()->isReady()) << c.name;
        EXPECT_FALSE(facade->showMoreGames(*stage)) << c.name;
        EXPECT_TRUE(log.contains("##MG# ~~ More games not ready")) << c.name;
        EXPECT_EQ(panel()->parent(), nullptr);
        // Without the reset, the next makeFacade would construct its facade while the old one
        // still lived. Zeroing the count makes the next settle wait for its own request.
        facade.reset();
        configRequests = 0;
    }
}

TEST_F(MoreGamesPanelTest, CardsSitInFourColumnsWithInstalledGamesLastAndTheirOwnButtons) {
    // This replaces testServices, so it must precede readyPanel: the hits sent while preloading
    // then land in the analytics object that events() reads.
    installServicesWith({"b", "d"});
    ASSERT_TRUE(readyPanel(configWith({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}})));
    // Both groups, installed or not, keep the document's order within themselves.
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "c", "e", "f", "b", "d"}));
    const auto& cards = panel()->grid()->gameList;
    for (size_t i = 0; i < cards.size(); ++i) {
        // Card 5, for instance, is in row 1 and column 1, so x is 28.6 + 218.6 = 247.2 and y is 30
        // + 320 = 350.
        const size_t row = i / 4, column = i % 4;
        EXPECT_NEAR(cards[i]->x(), 28.6 + double(column) * 218.6, 1e-9) << i;
        EXPECT_EQ(cards[i]->y(), 30 + double(row) * 320) << i;
        EXPECT_EQ(cards[i]->isInstalled(), cards[i]->apk == "b" || cards[i]->apk == "d");
    }
    EXPECT_EQ(cards[4]->toString(), "[Game: b true Game b]");
    EXPECT_EQ(cards[0]->toString(), "[Game: a false Game a]");
    auto& assets = CrossPromotion::sharedAssets();
    // The cast is unchecked and relies on the button's first child being a Z_Picture.
    auto buttonOf = [](const GameBox& card) {
        return std::static_pointer_cast<Z_Picture>(card.button->getChildAt(0))->bitmapData();
    };
    EXPECT_EQ(buttonOf(*cards[0]), assets.precache_button_background());
    EXPECT_EQ(buttonOf(*cards[4]), assets.precache_playbutton_background());
    EXPECT_EQ(panel()->grid()->y(), 192);
    const auto expected =
        std::make_tuple(std::string("Installed games number"), std::string("2"), std::string("event"));
    // Held in a local because events() returns a new vector at each call, and begin and end must
    // come from the same one.
    const auto sent = events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), expected), 1);
}

TEST_F(MoreGamesPanelTest, TappingACardLaunchesAnInstalledGameOrOpensItsStorePage) {
    installServicesWith({"b"});
    // The picture route needs at least one character in the name, so the icon of the empty id
    // cannot load; the panel must become ready all the same.
    ASSERT_TRUE(readyPanel(configWith({{"a"}, {"b"}, {"c", "", "javascript:alert(1)"}, {"", ""}})));
    ASSERT_TRUE(facade->showMoreGames(*stage));
    advance(600);
    // Drops the hits sent so far, so that the whole list can be compared below.
    testServices.analytics->clear();
    const auto& cards = panel()->grid()->gameList;  // a, c, "", b

    tap(*cards[3]);
    EXPECT_EQ(testServices.installedApps->launched(), std::vector<std::string>{"b"});
    EXPECT_TRUE(testServices.links->urls().empty());

    tap(*cards[0]);
    tap(*cards[1]);  // a hostile link is refused by the link opener
    tap(*cards[2]);  // an empty package id is never installed, and its store link is refused
    EXPECT_EQ(testServices.links->urls(), std::vector<std::string>{"market://details?id=a"});
    EXPECT_EQ(testServices.installedApps->launched(), std::vector<std::string>{"b"});
    using E = std::tuple<std::string, std::string, std::string>;
    // Each tap sends two hits, and the refused links send them too: a market hit tells of a tap,
    // not of an opened page.
    EXPECT_EQ(events(), (std::vector<E>{{"b", "", "play"},
                                        {"Play", "b", "event"},
                                        {"a", "", "market"},
                                        {"Go to market", "a", "event"},
                                        {"c", "", "market"},
                                        {"Go to market", "c", "event"},
                                        {"", "", "market"},
                                        {"Go to market", "", "event"}}));
}

TEST_F(MoreGamesPanelTest, IconsArrivingOutOfOrderStillGiveTheDocumentsOrder) {
    std::string config = configWith({{"a"}, {"b"}, {"c"}});
    const std::string first = picture("a");
    // The slow route holds its answer back for 300 ms but counts under the same picture name, so
    // requestsFor still sees it.
    config.replace(config.find(first), first.size(), url("/slow/a.png"));
    ASSERT_TRUE(readyPanel(config));
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(requestsFor("a"), 1);
}

TEST_F(MoreGamesPanelTest, NewRibbonShowsOnlyForTheTextTrueAndFailedIconsGetTheDefaultPicture) {
    // The comparison is case-sensitive, so "True" leaves the ribbon hidden just as an empty text
    // does.
    std::string config = configWith({{"a", "true"}, {"b", "True"}, {"c", ""}});
    const std::string brokenIcon = picture("c");
    config.replace(config.find(brokenIcon), brokenIcon.size(), missing("c"));
    ASSERT_TRUE(readyPanel(config));
    const auto& cards = panel()->grid()->gameList;
    EXPECT_TRUE(cards[0]->new_ribbon->visible());
    EXPECT_FALSE(cards[1]->new_ribbon->visible());
    EXPECT_FALSE(cards[2]->new_ribbon->visible());
    EXPECT_EQ(cards[2]->image->bitmapData(), CrossPromotion::sharedAssets().default_img());
    // 140 is the width of the picture the fixture serves, which shows that the downloaded icon is
    // in use.
    EXPECT_EQ(cards[0]->image->bitmapData()->width(), 140);
    EXPECT_NE(cards[0]->image->bitmapData(), CrossPromotion::sharedAssets().default_img());
}

TEST_F(MoreGamesPanelTest, BannerRotatesEveryTenSecondsLoadingEachPictureOnce) {
    std::string config = configWith({{"a"}}, 3);
    const std::string broken = picture("banner1");
    config.replace(config.find(broken), broken.size(), missing("banner1"));
    ASSERT_TRUE(readyPanel(config));
    const auto& banner = panel()->banner();
    EXPECT_EQ(banner->currentURL(), "http://promo/0");
    EXPECT_EQ(requestsFor("banner1"), 0);  // asked for only when due

    advance(10000);
    // The first showing needs an HTTP answer after the clock has moved, hence settle; later rounds
    // are checked without waiting.
    ASSERT_TRUE(settle([&] { return banner->currentURL() == "http://promo/1"; }));
    // A failed picture changes only what is drawn: the entry keeps its turn, its link and its apk.
    EXPECT_EQ(banner->shownPicture(), CrossPromotion::sharedAssets().default_banner());
    EXPECT_EQ(banner->currentApk(), "banner.apk1");
    advance(10000);
    ASSERT_TRUE(settle([&] { return banner->currentURL() == "http://promo/2"; }));
    advance(10000);
    EXPECT_EQ(banner->currentURL(), "http://promo/0");  // cached: at once
    advance(10000);
    EXPECT_EQ(banner->currentURL(), "http://promo/1");
    EXPECT_EQ(requestsFor("banner0"), 1);
    // The failure is remembered as well, since the second showing of banner1 sent no new request.
    EXPECT_EQ(requestsFor("banner1"), 1);
    EXPECT_EQ(requestsFor("banner2"), 1);

    testServices.analytics->clear();
    ASSERT_TRUE(facade->showMoreGames(*stage));
    advance(600);
    // The press alone opens the link; no release follows. The 600 ms since the last change are too
    // short for the next one, so banner 1 is still up.
    input.touchDown(banner->localToGlobal({450, 96}));
    EXPECT_EQ(testServices.links->urls(), std::vector<std::string>{"http://promo/1"});
    using E = std::tuple<std::string, std::string, std::string>;
    EXPECT_EQ(events(), (std::vector<E>{{"banner.apk1", "", "banner"}}));
}

TEST_F(MoreGamesPanelTest, OfflineWhenAPictureIsDueTheBannerKeepsItsPictureAndTriesAgainEveryThreeSeconds) {
    ASSERT_TRUE(readyPanel(configWith({{"a"}}, 2)));
    const auto& banner = panel()->banner();
    online = false;
    advance(rt::ConnectivityMonitor::kDefaultPollIntervalMs + 100);
    ASSERT_TRUE(settle([] { return !Z_NetworkController::netStatus(); }));
    advance(Z_Banner::kShowMs);
    // The 20 ms of pumping in each round would let a wrongly sent request reach the server and be
    // counted.
    for (int i = 0; i < 3; ++i) {
        advance(Z_Banner::kOfflineRetryMs);
        rt::test::pumpFor(20);
    }
    EXPECT_EQ(banner->currentURL(), "http://promo/0");
    EXPECT_EQ(requestsFor("banner1"), 0);

    online = true;
    // The clock has to move inside the wait, because both the monitor's poll and the banner's
    // retry are due by time.
    ASSERT_TRUE(settle([&] {
        advance(500);
        return banner->currentURL() == "http://promo/1";
    }));
    EXPECT_EQ(requestsFor("banner1"), 1);
}

TEST_F(MoreGamesPanelTest, PreloadWaitsForThePackagesOwnMonitor) {
    online = false;
    setConfig(configWith({{"a"}}));
    makeFacade();
    facade->preloadMoreGames(720, 1280);
    rt::test::pumpFor(100);
    EXPECT_EQ(configRequests, 0);
    EXPECT_FALSE(facade->showMoreGames(*stage));
    online = true;
    clock->advance(rt::ConnectivityMonitor::kDefaultPollIntervalMs);
    ASSERT_TRUE(settle([&] { return panel()->isReady(); }));
    EXPECT_EQ(configRequests, 1);
}

}  // namespace
