/*
 * Drives the game's controller through whole sessions in a simulated world: taps, key presses and
 * frames go in, and the class of the screen shown, the Repository state, the analytics screen
 * views and the exit count are read back. Time passes by stepping frames, so a curtain swap must
 * be waited out before the next screen can be checked. Repository's fields are static and shared
 * with the game code, so tests write them directly to set up a situation. The Online fixture adds
 * a local HTTP server and real waiting, because its probe goes over a real socket.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "GameWorld.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/sounds/FxSound.h"
#include "com/sounds/MusicSound.h"
#include "com/utils/IGoHome.h"
#include "runtime/render/display_path.h"

using com::data::Repository;

namespace {

// Keeps the recorded order, so a caller can compare the whole path through the screens or just its
// last entry.
std::vector<std::string> screenViews(const gametest::GameWorld& world) {
    std::vector<std::string> names;
    for (const auto& hit : world.services.analytics->hits())
        if (hit.type == rt::AnalyticsHit::Type::ScreenView) names.push_back(hit.screen);
    return names;
}

// The curtain's close (33 frames) and the next screen's open (33 frames), with a margin.
constexpr int kSwap = 70;

// No frame is run here: the title screen and its hit must exist as soon as the world is built.
TEST(Controller, StartsOnTheTitleScreenWithItsScreenView) {
    gametest::GameWorld world;
    EXPECT_EQ(world.screenClass(), "introScreen");
    EXPECT_EQ(screenViews(world), std::vector<std::string>{"com.lirabelle.brides/intro_screen"});
    EXPECT_TRUE(world.controller().soundWasOn());
}

// With no probe answer the first back key leads straight to the dialog; the Online test at the end
// shows the store search that comes first when the network is there.
TEST(Controller, BackKeyOfflineOnTheTitleScreenOpensTheQuitDialogWhoseNoReturns) {
    gametest::GameWorld world;
    world.frames(1);
    EXPECT_TRUE(world.back()) << "the platform never acts on the key itself";
    ASSERT_TRUE(world.controller().quitDialog());
    EXPECT_EQ(Repository::GAME_STATE, "quitScreen");
    // Keeps the first dialog so that the second back key can be shown neither to replace it nor to
    // stack another one: the controller's two children stay the title screen and this dialog.
    auto dialog = world.controller().quitDialog();
    world.back();
    EXPECT_EQ(world.controller().quitDialog(), dialog) << "a second back key does nothing";
    EXPECT_EQ(world.controller().numChildren(), 2);

    auto no = dialog->getChildByName("noBtn");
    ASSERT_TRUE(no);
    // The touch point is worked out from the button's visible rectangle on the stage, so it holds
    // wherever the dialog is laid out.
    rt::Rectangle shown = rt::visibleStageRect(*no, *world.stage);
    rt::Point middle{shown.x + shown.width / 2, shown.y + shown.height / 2};
    world.input.touchDown(middle);
    // Finger down and finger up are sent separately because the pressed scale can be seen only
    // between them.
    EXPECT_DOUBLE_EQ(no->scaleX(), 0.9);
    world.input.touchUp(middle);
    EXPECT_FALSE(world.controller().quitDialog());
    EXPECT_EQ(Repository::GAME_STATE, "introScreen");
    // One child again: the dialog has left the display list and has not merely been forgotten by
    // quitDialog().
    EXPECT_EQ(world.controller().numChildren(), 1);
    EXPECT_EQ(world.exits, 0);

    // A second dialog can open only because No put the state back to introScreen; under quitScreen
    // the key would be ignored.
    world.back();
    ASSERT_TRUE(world.tapOn("confirmQuitScreenGame/yesBtn"));
    EXPECT_EQ(world.exits, 1);
}

TEST(Controller, EveryKeyIsPreventedButOnlyTheBackKeyActs) {
    gametest::GameWorld world;
    EXPECT_TRUE(world.input.keyDown(rt::Keyboard::ESCAPE));
    EXPECT_TRUE(world.input.keyDown(65));
    EXPECT_FALSE(world.controller().quitDialog());
    // The state would allow the dialog here, so this flag alone is what holds the back key off.
    Repository::BACK_KEY_READY = false;
    world.back();
    EXPECT_FALSE(world.controller().quitDialog());
    EXPECT_EQ(Repository::GAME_STATE, "introScreen");
}

// One row of the back key's decision. Where the key is ignored, stateAfter repeats state, which
// checks that an ignored key leaves the state alone.
struct BackCase {
    const char* state;
    bool opensQuitDialog;
    const char* stateAfter;
};

class BackKeyTable : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyTable, ActsByTheGameState) {
    gametest::GameWorld world;
    // Only the state string changes while the title screen stays up, so the rows show that the
    // outcome follows GAME_STATE and not the screen on display.
    Repository::GAME_STATE = GetParam().state;
    world.back();
    EXPECT_EQ(world.controller().quitDialog() != nullptr, GetParam().opensQuitDialog);
    EXPECT_EQ(Repository::GAME_STATE, GetParam().stateAfter);
    EXPECT_EQ(world.screenClass(), "introScreen");
}

// The moreGames row opens the dialog because it is the second step of the online path, after the
// store search. The last row stands for a state the controller does not know, which must be
// ignored like the listed screens that take no back key.
INSTANTIATE_TEST_SUITE_P(
    States, BackKeyTable,
    ::testing::Values(BackCase{"introScreen", true, "quitScreen"}, BackCase{"moreGames", true, "quitScreen"},
                      BackCase{"villageScreen", true, "quitScreen"}, BackCase{"cleanupScreen", false, "cleanupScreen"},
                      BackCase{"spaScreen", false, "spaScreen"}, BackCase{"quitScreen", false, "quitScreen"},
                      BackCase{"rouletteScreen", false, "rouletteScreen"},
                      BackCase{"moreGamesClicked", false, "moreGamesClicked"},
                      BackCase{"somethingElse", false, "somethingElse"}));

TEST(Controller, PlayLeadsThroughTheBrideSelectionToTheVillageAndItsQuitDialogGoesHome) {
    gametest::GameWorld world;
    world.frames(1);
    ASSERT_TRUE(world.tapOn("introScreen/playBtn"));
    world.frames(kSwap);
    EXPECT_EQ(world.screenClass(), "playerSelectScreen");
    EXPECT_TRUE(Repository::BACK_KEY_READY);
    world.back();  // the bride selection's back goes on to the village
    world.frames(kSwap);
    EXPECT_EQ(world.screenClass(), "villageScreen");
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    EXPECT_FALSE(Repository::BACK_KEY_READY) << "the village waits its own delay";
    world.back();
    EXPECT_FALSE(world.controller().quitDialog());
    // The delay is counted in frames, so the flag turns on only if enough of them are run; a back
    // key before that is dropped, not remembered.
    world.frames(400);  // the first visit pans over the map first
    EXPECT_TRUE(Repository::BACK_KEY_READY);
    world.back();
    ASSERT_TRUE(world.controller().quitDialog());
    // The same Yes button acts by where the dialog was opened: on the title screen it exits, here
    // it goes home and exits stays 0. No frame is run afterwards, so the return must be immediate,
    // without a curtain.
    ASSERT_TRUE(world.tapOn("confirmQuitScreenGame/yesBtn"));
    EXPECT_EQ(world.screenClass(), "introScreen");
    EXPECT_EQ(world.controller().numChildren(), 1);
    EXPECT_EQ(Repository::GAME_STATE, "introScreen");
    EXPECT_TRUE(Repository::BACK_KEY_READY);
    EXPECT_EQ(world.exits, 0);
    // The whole list is compared, so a missing or doubled hit fails too. The title screen appears
    // twice because coming home counts as a new view.
    EXPECT_EQ(screenViews(world),
              (std::vector<std::string>{"com.lirabelle.brides/intro_screen", "com.lirabelle.brides/character_select",
                                        "com.lirabelle.brides/village_screen", "com.lirabelle.brides/intro_screen"}));
}

TEST(Controller, TheBackKeyDoesNothingWhileAVillageDoorOpens) {
    gametest::GameWorld world;
    // With the tutorial off, 80 frames are enough for the village to take input, against the 400
    // allowed for the first visit above.
    Repository::showTutorial = false;
    world.controller().addVillage();
    world.controller().destroyIntro();
    world.frames(80);  // the village's own input delay
    ASSERT_TRUE(Repository::BACK_KEY_READY);
    ASSERT_TRUE(world.tapOn("villageScreen/doors/dressupBtn"));
    // Five frames put the back key in the middle of the door's opening, while the village is still
    // the current state.
    world.frames(5);
    world.back();
    EXPECT_FALSE(world.controller().quitDialog());
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    world.frames(kSwap);
    EXPECT_EQ(world.screenClass(), "dressupScreen");
    EXPECT_EQ(world.controller().numChildren(), 1) << "nothing is left under the next screen";
}

TEST(Controller, VillageQuitDialogNoStaysInTheVillage) {
    gametest::GameWorld world;
    world.controller().addVillage();
    world.controller().destroyIntro();
    // Set by hand in place of waiting out the village's own delay.
    Repository::BACK_KEY_READY = true;
    world.back();
    ASSERT_TRUE(world.tapOn("confirmQuitScreenGame/noBtn"));
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    EXPECT_EQ(world.screenClass(), "villageScreen");
    EXPECT_FALSE(world.controller().quitDialog());
}

// The member pointer lets one test body open either screen. The view is kept apart from the screen
// name because the two differ: cleanupScreen reports itself as facial_screen.
struct TreatmentCase {
    const char* screen;
    void (codeIgniter::*add)();
    const char* view;
};
class TreatmentScreens : public ::testing::TestWithParam<TreatmentCase> {};

// From the village, as its door leaves them: GAME_SCREEN still names the
// village, which is gone, so neither the back key nor Home does anything.
TEST_P(TreatmentScreens, TakeInputAtOnceIgnoreTheBackKeyAndHomeAndLeaveByTheirBackButton) {
    gametest::GameWorld world;
    world.controller().addVillage();
    world.controller().destroyIntro();
    Repository::GAME_STATE = GetParam().screen;
    // A value to recognise later: it must still be 2 after the Home button has been tapped.
    Repository::oldX = 2;
    (world.controller().*GetParam().add)();
    world.controller().destroyVillage();
    Repository::BACK_KEY_READY = false;  // as the village's closing curtain leaves it
    // GAME_SCREEN is a weak reference, so it empties when the village is destroyed. The treatment
    // screen is already up by now, so this also shows that it did not register itself there.
    EXPECT_TRUE(Repository::GAME_SCREEN.expired());
    EXPECT_EQ(world.screenClass(), GetParam().screen);
    EXPECT_EQ(screenViews(world).back(), std::string("com.lirabelle.brides/") + GetParam().view);
    world.back();
    // The key is tried with the flag off and then on, so in the second try something other than
    // the flag must be stopping it.
    Repository::BACK_KEY_READY = true;
    world.back();
    world.frames(kSwap);
    EXPECT_EQ(world.screenClass(), GetParam().screen);
    const std::string bar = std::string(GetParam().screen) + "/menuButoane/";
    ASSERT_TRUE(world.tapOn(bar + "menuBtn"));
    // Gives the menu time to open before a button inside it is tapped.
    world.frames(20);
    ASSERT_TRUE(world.tapOn(bar + "homeBtn"));
    world.frames(kSwap);
    EXPECT_EQ(world.screenClass(), GetParam().screen);
    EXPECT_EQ(Repository::oldX, 2);
    ASSERT_TRUE(world.tapOn(bar + "menuBtn"));
    world.frames(20);
    ASSERT_TRUE(world.tapOn(bar + "backBtn"));
    world.frames(kSwap);
    EXPECT_EQ(world.screenClass(), "villageScreen");
    EXPECT_EQ(world.controller().numChildren(), 1);
    EXPECT_EQ(screenViews(world).back(), "com.lirabelle.brides/village_screen");
}

// The last argument names each case after its screen, so a failure reads cleanupScreen or
// spaScreen instead of an index.
INSTANTIATE_TEST_SUITE_P(Both, TreatmentScreens,
                         ::testing::Values(TreatmentCase{"cleanupScreen", &codeIgniter::addCleanupScreen,
                                                         "facial_screen"},
                                           TreatmentCase{"spaScreen", &codeIgniter::addSpaScreen, "spa"}),
                         [](const auto& param) { return std::string(param.param.screen); });

TEST(Controller, HomeByEnterIntroShowsANewTitleScreenWithTheBackKeyOn) {
    gametest::GameWorld world;
    Repository::tutorialAvailable = false;
    world.controller().addPhotoScreen();
    world.controller().destroyIntro();
    world.frames(kSwap);
    auto booth = Repository::GAME_SCREEN.lock();
    ASSERT_TRUE(booth);
    // Casting to a reference throws if the booth does not implement IGoHome, which fails the test.
    // Home only asks at first; the Yes button tapped next carries it out.
    dynamic_cast<com::utils::IGoHome&>(*booth).goHome();  // the menu bar's Home
    ASSERT_TRUE(world.tapOn("photoScreen/confirmQuitScreen/yesBtn"));
    world.frames(40);
    EXPECT_EQ(world.screenClass(), "introScreen");
    EXPECT_EQ(world.controller().numChildren(), 1);
    EXPECT_TRUE(Repository::BACK_KEY_READY);
    // The local booth pointer still keeps the screen alive here, so an expired reference means
    // that it was reset, not that the screen merely died.
    EXPECT_TRUE(Repository::GAME_SCREEN.expired());
    EXPECT_EQ(screenViews(world).back(), "com.lirabelle.brides/intro_screen");
}

struct MuteCase {
    double fxBefore;
    double fxAfter;
    double musicAfter;
};

class Mute : public ::testing::TestWithParam<MuteCase> {};

TEST_P(Mute, BackgroundSilencesBothAndForegroundRestoresWhatWasOn) {
    gametest::GameWorld world;
    Repository::FX_VOLUME = GetParam().fxBefore;
    Repository::MUSIC_VOLUME = GetParam().fxBefore * 0.3;
    world.input.deactivate();
    EXPECT_EQ(Repository::FX_VOLUME, 0);
    EXPECT_EQ(Repository::MUSIC_VOLUME, 0);
    EXPECT_EQ(com::sounds::FxSound::player().volume(), 0);
    world.input.activate();
    EXPECT_EQ(Repository::FX_VOLUME, GetParam().fxAfter);
    EXPECT_DOUBLE_EQ(Repository::MUSIC_VOLUME, GetParam().musicAfter);
    // The players hold volumes of their own beside the Repository values, so both have to come
    // back.
    EXPECT_EQ(com::sounds::FxSound::player().volume(), GetParam().fxAfter);
    EXPECT_DOUBLE_EQ(com::sounds::MusicSound::player().volume(), GetParam().musicAfter);
}

// The second row is a player who had the sound off: coming to the foreground must not switch it
// on.
INSTANTIATE_TEST_SUITE_P(SoundOnOrOff, Mute, ::testing::Values(MuteCase{1, 1, 0.3}, MuteCase{0, 0, 0}));

// A loopback page that answers, so the probe reports the network available.
class Online : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        // The system picks a free port, so no fixed number can clash. Binding before the thread
        // starts means the port is known by the time a test builds its address.
        port = server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Stopping comes first because it makes the listening call return; joining first would
        // wait forever.
        server.stop();
        thread.join();
    }
    // Runs frames until the probe has answered, on the real time curl needs.
    void waitForProbe(gametest::GameWorld& world) {
        // Gives up quietly after 400 rounds of at least 5 ms, about two seconds, so the caller has
        // to assert the outcome itself. The monitor is tested for null before it is asked.
        for (int i = 0; i < 400 && !(DocumentClass::monitor && DocumentClass::monitor->checked()); ++i) {
            world.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(Online, BackKeyOnTheTitleScreenOpensTheStoreSearchThenTheQuitDialog) {
    // Not started yet, because the probe address and the HTTP client must be in place before
    // DocumentClass::start. At 1.5 pixels a unit the 1200 pixels make 800 units, 80 more than the
    // design's 720, hence the side margin of 40 seen below.
    gametest::GameWorld world({.deviceWidth = 1200, .deviceHeight = 1920, .start = false});
    world.services.services.settings->assign("connectivityProbeUrl=http://127.0.0.1:" + std::to_string(port) + "/");
    DocumentClass::http = std::make_shared<rt::HttpClient>();
    world.root = DocumentClass::start(world.stage);
    waitForProbe(world);
    ASSERT_TRUE(DocumentClass::networkAvailable());
    ASSERT_TRUE(DocumentClass::myQuen) << "the first answer, online, makes the cross-promotion facade";
    EXPECT_DOUBLE_EQ(DocumentClass::myQuen->moreGames->x(), -40) << "shifted left by the side margin";

    world.back();
    EXPECT_EQ(world.services.links->urls(), std::vector<std::string>{"market://search?q=pub:Lirabelle%20Games"});
    EXPECT_EQ(Repository::GAME_STATE, "moreGames");
    EXPECT_FALSE(world.controller().quitDialog());
    world.back();
    ASSERT_TRUE(world.controller().quitDialog());
    // No leads to introScreen, not back to the moreGames state from which this dialog was opened.
    ASSERT_TRUE(world.tapOn("confirmQuitScreenGame/noBtn"));
    EXPECT_EQ(Repository::GAME_STATE, "introScreen");
    // Stops the monitor while the server it asks is still running; TearDown ends the server
    // afterwards.
    DocumentClass::monitor->stop();
}

}  // namespace
