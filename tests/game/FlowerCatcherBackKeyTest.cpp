/*
 * Presses the back key at each stage of the flower game, inside a whole game world. From the intro
 * panel it leaves straight for the village; in play it first pauses, then asks, and does nothing
 * while the question is open. The stage is read from Repository::GAME_STATE, and the analytics
 * hits show that a visit sends its score just once.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/game/IntroScreen.h"
#include "com/screens/gameScreen.h"

using com::data::Repository;
using com::screens::gameScreen;

namespace {

// The curtain's close and the next screen's open, with a margin.
constexpr int kSwap = 70;

class FlowerCatcherBackKey : public ::testing::Test {
protected:
    void SetUp() override {
        world.controller().addGameScreen();
        world.controller().destroyIntro();
        // The screen swap has to finish first, because the back key is off while the curtain
        // moves.
        world.frames(kSwap);
        screen = std::dynamic_pointer_cast<gameScreen>(world.controller().currentScreen());
        ASSERT_TRUE(screen);
        ASSERT_TRUE(Repository::BACK_KEY_READY);
    }
    // Gathers the labels in the order sent, so a test can check both how many scores went out and
    // their values.
    std::vector<std::string> scoreEvents() const {
        std::vector<std::string> labels;
        for (const auto& hit : world.services.analytics->hits())
            if (hit.type == rt::AnalyticsHit::Type::Event && hit.action == "Score points") labels.push_back(hit.label);
        return labels;
    }

    gametest::GameWorld world;
    std::shared_ptr<gameScreen> screen;
};

TEST_F(FlowerCatcherBackKey, OnTheIntroLeavesAtOnceWithTheTutorialPlayingUnderTheCurtain) {
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen");
    auto tutorial = screen->introPanel()->tutorial();
    world.back();
    // No frame has run yet: the score goes out with the key press, not when the curtain closes.
    EXPECT_EQ(scoreEvents(), std::vector<std::string>{"0"});
    // Well short of the 70 frames of a swap, so the old screen is still there.
    world.frames(20);
    EXPECT_TRUE(tutorial->isPlaying());
    world.back();  // the curtain turned the back key off
    world.frames(kSwap);
    EXPECT_EQ(world.screenClass(), "villageScreen");
    EXPECT_EQ(world.controller().numChildren(), 1);
    EXPECT_EQ(scoreEvents().size(), 1u);
}

TEST_F(FlowerCatcherBackKey, InPlayItPausesThenAsksAndInTheQuitPanelDoesNothing) {
    ASSERT_TRUE(world.tapOn("*/playBtn"));
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen_IN_GAME");
    world.frames(30);
    world.back();
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen_GAME_PAUSED");
    ASSERT_TRUE(screen->pausePanel());
    world.back();
    EXPECT_EQ(Repository::GAME_STATE, "quitScreen");
    auto quit = screen->quitPanel();
    ASSERT_TRUE(quit);
    world.back();
    // The very same panel, so it was neither closed nor built anew.
    EXPECT_EQ(screen->quitPanel(), quit);
    EXPECT_FALSE(screen->leaving());
    EXPECT_FALSE(world.controller().quitDialog()) << "the controller's own dialog stays shut";
    ASSERT_TRUE(world.tapOn("*/noBtn"));
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen_GAME_PAUSED");
    // Answering no went back to the pause, so this press asks again.
    world.back();
    ASSERT_TRUE(world.tapOn("*/yesBtn"));
    world.frames(kSwap);
    EXPECT_EQ(world.screenClass(), "villageScreen");
    EXPECT_EQ(scoreEvents().size(), 1u);
}

}  // namespace
