/*
 * Starts the whole game against a loopback server and checks what the "more games" button and the
 * back key do offline, online before the panel is ready, and once it is ready. Each test sets the
 * server's flags, calls startGame() to wait for the first connectivity answer, and may then wait
 * for the panel or enter the village. That first answer decides whether DocumentClass::myQuen
 * exists; without it, or before its panel is ready, a tap can at most open a store search. The
 * checks follow the opened links, the panel's parent and the game states in Repository.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "GameWorld.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/utils/Assets.h"
#include "moregamesBtnnn.h"
#include "runtime/render/display_path.h"
#include "runtime/render/png_bytes.h"
#include "runtime/services/http_loopback.h"

using com::data::Repository;

namespace {

std::string pngBytes(int w, int h) { return rt::test::pngBytes(rt::BitmapData(w, h, true, 0xFF3366CC)); }

// The game on a 1200 x 1920 device with every host on a loopback server: the
// probe page answers while `online`; the cross-promotion configuration is
// served only once `configReady` (so the panel can be kept from becoming ready).
class MoreGamesButton : public ::testing::Test {
protected:
    // The handlers read the flags at each request, so a test can change the server's behaviour
    // while the game is running.
    void SetUp() override {
        server.server.Get("/",
                          [this](const httplib::Request&, httplib::Response& res) { res.status = online ? 200 : 503; });
        server.server.Get("/moregames/moregames_config_v2.xml", [this](const httplib::Request&,
                                                                       httplib::Response& res) {
            if (!configReady) {
                res.status = 503;
                return;
            }
            // The picture addresses are put together while answering, when the server has already
            // been started.
            res.set_content("<config><banner_config><banner image=\"" + server.url("/banner.png") +
                                "\" link=\"http://promo.example/\" apk=\"air.promo\"/></banner_config><more_games>"
                                "<game image=\"" +
                                server.url("/icon.png") +
                                "\" name=\"Flower Run\" link=\"market://details?id=air.flower\" apk=\"air.flower\"/>"
                                "</more_games></config>",
                            "text/xml");
        });
        server.server.Get("/banner.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(banner_, "image/png");
        });
        server.server.Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(icon_, "image/png");
        });
        // One request per connection, so that idle connections are not kept open between requests.
        server.server.set_keep_alive_max_count(1);
        server.start();
    }

    // Starts the game and runs frames until the probe has answered.
    void startGame() {
        // The hosts have to be set before the game starts, or its first requests would go
        // elsewhere.
        for (const char* host : {"connectivityProbeUrl", "adsHost", "configHost", "moreGamesMonitorUrl"})
            world.services.services.settings->assign(std::string(host) + "=" + server.url("/"));
        // The client is a static member and would outlive a test, so each start gets a new one.
        DocumentClass::http = std::make_shared<rt::HttpClient>();
        world.root = DocumentClass::start(world.stage);
        ASSERT_TRUE(runUntil([] { return DocumentClass::monitor && DocumentClass::monitor->checked(); }));
    }
    // Frames on the real time that HTTP needs, until done holds.
    bool runUntil(const std::function<bool()>& done) {
        // Up to 1000 rounds with a 2 ms sleep give the server at least two seconds of real time.
        // The condition is tested again at the end, as the loop may also stop at its limit.
        for (int i = 0; i < 1000 && !done(); ++i) {
            world.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The facade does not exist after an offline start, so it is checked before its panel is
    // asked.
    bool panelReady() { return DocumentClass::myQuen && DocumentClass::myQuen->moreGames->isReady(); }
    void enterVillage() {
        Repository::showTutorial = false;
        world.controller().addVillage();
        world.controller().destroyIntro();
        // Taps made before this delay is over would not reach the village's buttons.
        world.frames(80);  // the village's own input delay
    }
    // True for a panel opened by the button. The title's back key puts it under the controller
    // instead, where this gives false. The facade must exist.
    bool panelShown() const { return DocumentClass::myQuen->moreGames->parent() == world.stage.get(); }
    bool tapCloseMark() { return tap(*DocumentClass::myQuen->moreGames->closeMark()); }
    bool tap(const rt::DisplayObject& object) {
        // The tap goes to the middle of the part that can be seen, so an object partly off the
        // stage is still hit. One with no visible part gets no touch, and the result is false.
        rt::Rectangle shown = rt::visibleStageRect(object, *world.stage);
        if (shown.isEmpty()) return false;
        world.input.touchDown({shown.x + shown.width / 2, shown.y + shown.height / 2});
        world.input.touchUp({shown.x + shown.width / 2, shown.y + shown.height / 2});
        return true;
    }

    // Declared before the game world so that it is destroyed after it: the game is gone before its
    // server.
    rt::test::LoopbackServer server;
    // Atomic because the tests write these flags while the server's threads read them.
    std::atomic<bool> online{true};
    std::atomic<bool> configReady{true};
    // The game is not started here, as startGame() has to set the hosts first. The 1200 x 1920
    // device shows 800 units of a 720-unit stage, hence the side margin of 40 in the checks.
    gametest::GameWorld world{{.deviceWidth = 1200, .deviceHeight = 1920, .start = false}};

private:
    std::string banner_ = pngBytes(903, 192);
    std::string icon_ = pngBytes(140, 140);
};

TEST_F(MoreGamesButton, IsAnEdgePinnedPressButtonOnEveryScreenThatShowsIt) {
    // Being offline keeps the panel out of this test: the button's placing does not depend on it.
    online = false;
    startGame();
    auto title = rt::findByPath(*world.stage, "introScreen/moreGamesBtn");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->className(), "moregamesBtnnn");
    EXPECT_DOUBLE_EQ(title->x(), 690) << "out by the side margin of 40";
    EXPECT_DOUBLE_EQ(title->y(), 70) << "up by 90 in the upper half";
    enterVillage();
    auto village = rt::findByPath(*world.stage, "villageScreen/moreGamesBtn");
    ASSERT_TRUE(village);
    EXPECT_EQ(village->className(), "moregamesBtnnn");
    EXPECT_DOUBLE_EQ(village->x(), 690);
}

TEST_F(MoreGamesButton, OfflineATapDoesNothingAtAll) {
    online = false;
    startGame();
    world.frames(1);
    ASSERT_TRUE(world.tapOn("introScreen/moreGamesBtn"));
    EXPECT_TRUE(world.services.links->urls().empty());
    // The state is checked as well as the links, since a tap that opened nothing could still have
    // left the title's state changed.
    EXPECT_EQ(Repository::GAME_STATE, "introScreen");
    EXPECT_FALSE(DocumentClass::myQuen) << "an offline first answer makes no facade";
}

TEST_F(MoreGamesButton, ANetworkBackAfterAnOfflineStartMakesNoFacadeAndTheStoreSearchServes) {
    online = false;
    startGame();
    world.frames(1);
    world.back();
    ASSERT_TRUE(world.controller().quitDialog()) << "offline, the title's back key asks to quit";
    ASSERT_TRUE(world.tapOn("confirmQuitScreenGame/noBtn"));
    online = true;
    // Waits for the monitor to notice the change, because the flag alone does not tell the game
    // anything.
    ASSERT_TRUE(runUntil([] { return DocumentClass::networkAvailable(); }));
    EXPECT_FALSE(DocumentClass::myQuen) << "only the first answer counts";
    ASSERT_TRUE(world.tapOn("introScreen/moreGamesBtn"));
    world.back();
    // One entry comes from the button and one from the back key, which both fall back to the same
    // search. With the network up, the back key no longer asks to quit.
    EXPECT_EQ(world.services.links->urls(), std::vector<std::string>(2, "market://search?q=pub:Lirabelle%20Games"));
    EXPECT_EQ(Repository::GAME_STATE, "moreGames");
    EXPECT_FALSE(world.controller().quitDialog());
}

TEST_F(MoreGamesButton, OnlineBeforeThePanelIsReadyATapOpensTheStoreSearch) {
    // Must come before the start, so that the configuration request fails and the panel stays
    // unready.
    configReady = false;
    startGame();
    // Going online at the start is enough for the facade. Its panel becomes ready later, and this
    // test stays in the gap between the two.
    ASSERT_TRUE(DocumentClass::myQuen);
    enterVillage();
    ASSERT_FALSE(panelReady());
    ASSERT_TRUE(world.tapOn("villageScreen/moreGamesBtn"));
    EXPECT_EQ(world.services.links->urls(), std::vector<std::string>{"market://search?q=pub:Lirabelle%20Games"});
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    EXPECT_FALSE(DocumentClass::myQuen->moreGames->parent());
}

TEST_F(MoreGamesButton, ThePlainTwinTapsTheSameWithoutPinningOrPressScaling) {
    startGame();
    ASSERT_TRUE(runUntil([this] { return panelReady(); }));
    auto twin = com::utils::Assets::createAs<rt::MovieClip>("miniMoreGamesButton");
    ASSERT_TRUE(twin);
    twin->setName("moreGames_btn");
    twin->setX(100);
    twin->setY(100);
    // Set before the twin is added, because the button copies the current state when it is shown
    // and the close puts that copy back.
    Repository::GAME_STATE = "gameScreen_GAME_PAUSED";
    world.root->addChild(twin);
    world.frames(1);
    EXPECT_DOUBLE_EQ(twin->x(), 100);
    EXPECT_DOUBLE_EQ(twin->y(), 100);
    EXPECT_EQ(Repository::GAME_STATE_TEMP, "gameScreen_GAME_PAUSED");
    // The touch is made in two steps here, so that the scale can be read while the button is held
    // down.
    rt::Rectangle shown = rt::visibleStageRect(*twin, *world.stage);
    rt::Point middle{shown.x + shown.width / 2, shown.y + shown.height / 2};
    world.input.touchDown(middle);
    EXPECT_DOUBLE_EQ(twin->scaleX(), 1) << "no press feedback";
    world.input.touchUp(middle);
    EXPECT_EQ(Repository::GAME_STATE, "moreGamesClicked");
    EXPECT_TRUE(panelShown());
    world.frames(20);
    ASSERT_TRUE(tapCloseMark());
    world.frames(20);
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen_GAME_PAUSED");
}

TEST_F(MoreGamesButton, OpensTheReadyPanelOnTheStageAndItsCloseRestoresTheScreensState) {
    startGame();
    ASSERT_TRUE(runUntil([this] { return panelReady(); }));
    EXPECT_DOUBLE_EQ(DocumentClass::myQuen->moreGames->x(), -40) << "shifted left by the side margin";
    enterVillage();
    EXPECT_EQ(Repository::GAME_STATE_TEMP, "villageScreen") << "copied when the button was first shown";

    // The tap changes the state to moreGamesClicked. The village state comes back at the close
    // from the copy made when the button was shown.
    ASSERT_TRUE(world.tapOn("villageScreen/moreGamesBtn"));
    EXPECT_EQ(Repository::GAME_STATE, "moreGamesClicked");
    EXPECT_EQ(Repository::quenMoregamesScreen, "moreGamesClicked");
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(world.services.links->urls().empty());
    world.frames(20);  // the 500 ms opening
    ASSERT_TRUE(tapCloseMark());
    world.frames(20);
    EXPECT_FALSE(DocumentClass::myQuen->moreGames->parent());
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    EXPECT_EQ(Repository::quenMoregamesScreen, "");

    // The back key closes it too, in the state the button leaves.
    ASSERT_TRUE(world.tapOn("villageScreen/moreGamesBtn"));
    world.frames(20);
    Repository::BACK_KEY_READY = true;
    world.back();
    world.frames(20);
    // In the village the key closes the panel and raises no quit dialog, unlike on the title
    // screen, where the next test has the dialog open over it.
    EXPECT_FALSE(DocumentClass::myQuen->moreGames->parent());
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    EXPECT_FALSE(world.controller().quitDialog());
}

TEST_F(MoreGamesButton, TheTitleScreensBackKeyOpensTheReadyPanelAndItsCloseReturnsToTheTitle) {
    startGame();
    ASSERT_TRUE(runUntil([this] { return panelReady(); }));
    world.back();
    EXPECT_EQ(Repository::GAME_STATE, "moreGames");
    // Opened by the back key, the panel hangs under the controller and not the stage, and the
    // state is moreGames instead of moreGamesClicked.
    EXPECT_EQ(DocumentClass::myQuen->moreGames->parent(), &world.controller());
    world.frames(20);
    world.back();
    ASSERT_TRUE(world.controller().quitDialog()) << "the quit dialog opens over the panel";
    ASSERT_TRUE(world.tapOn("confirmQuitScreenGame/noBtn"));
    // Answering no removes the dialog alone. The state and the panel stay as they were, so the
    // close mark still has to lead back to the title.
    EXPECT_EQ(Repository::GAME_STATE, "moreGames");
    EXPECT_EQ(DocumentClass::myQuen->moreGames->parent(), &world.controller()) << "the panel is still up";
    ASSERT_TRUE(tapCloseMark());
    world.frames(20);
    EXPECT_EQ(Repository::GAME_STATE, "introScreen");
    EXPECT_EQ(Repository::quenMoregamesScreen, "");
}

}  // namespace
