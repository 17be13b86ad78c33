/*
 * Plays the curtain clip over a screen that counts taps, and checks its events, the input it
 * blocks and the area it covers. Starting at the close label ends with CLOSED at frame 34,
 * starting at the open label with OPENED at frame 67; the fixture notes the frame at which each
 * event arrives. Repository::GAME_STATE decides whether taps and the back key return after
 * opening, so it has to be set before the curtain gets there.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "com/data/Repository.h"
#include "runtime/core/sprite.h"
#include "tranzAnim.h"

using com::data::Repository;

namespace {

// A screen with a button under its curtain.
class Curtain : public ::testing::Test {
protected:
    void SetUp() override {
        // The filled rectangle gives taps an area to hit.
        screen->graphics().beginFill(0x808080);
        screen->graphics().drawRect(0, 0, 720, 1280);
        world.stage->addChild(screen);
        curtain = gametest::art().createAs<tranzAnim>("tranzAnim");
        ASSERT_TRUE(curtain);
        screen->addChild(curtain);
        curtain->addEventListener(tranzAnim::CLOSED,
                                  [this](rt::Event&) { closedAt.push_back(curtain->currentFrame()); });
        curtain->addEventListener(tranzAnim::OPENED,
                                  [this](rt::Event&) { openedAt.push_back(curtain->currentFrame()); });
        screen->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++taps; });
        world.frames(1);
    }
    // Down and up at one point, the middle of the 720 x 1280 screen, make a click; the counter
    // rises only if it reaches the screen.
    void tap() {
        world.input.touchDown({360, 640});
        world.input.touchUp({360, 640});
    }

    // Declared before the sprites, so the world is built first and destroyed after the fixture's
    // pointers to them are released.
    gametest::GameWorld world{{.start = false}};
    std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
    std::shared_ptr<tranzAnim> curtain;
    std::vector<int> closedAt, openedAt;
    int taps = 0;
};

TEST_F(Curtain, RestsOnItsFirstFrame) {
    world.frames(5);
    EXPECT_EQ(curtain->currentFrame(), 1);
    EXPECT_FALSE(curtain->isPlaying());
}

TEST_F(Curtain, CloseBlocksInputAndTheBackKeyThenSendsClosedAtFrame34AndStays) {
    Repository::GAME_STATE = "dressupScreen";
    curtain->gotoAndPlay(tranzAnim::CLOSE_LABEL);
    EXPECT_TRUE(closedAt.empty()) << "a listener added after the start still hears it";
    EXPECT_FALSE(Repository::BACK_KEY_READY);
    tap();
    EXPECT_EQ(taps, 0);
    // Stopping one frame short shows that CLOSED comes with the arrival at 34, not earlier.
    world.frames(31);
    EXPECT_TRUE(closedAt.empty());
    world.frames(1);
    EXPECT_EQ(closedAt, std::vector<int>{34});
    // The closed curtain has to hold its frame, send nothing twice and keep the back key off until
    // it is opened.
    world.frames(10);
    EXPECT_EQ(curtain->currentFrame(), 34);
    EXPECT_EQ(closedAt.size(), 1u);
    EXPECT_FALSE(Repository::BACK_KEY_READY);
}

// A game state, and whether taps and the back key work again in it once the curtain is open.
struct OpenCase {
    const char* gameState;
    bool inputAfterOpen;
};

class CurtainOpen : public Curtain, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CurtainOpen, OpenSendsOpenedAt67AndGivesInputBackOnlyInItsStates) {
    Repository::GAME_STATE = GetParam().gameState;
    curtain->gotoAndPlay(tranzAnim::OPEN_LABEL);
    EXPECT_FALSE(Repository::BACK_KEY_READY);
    world.frames(31);
    tap();
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(openedAt.empty());
    world.frames(1);
    EXPECT_EQ(openedAt, std::vector<int>{67});
    EXPECT_EQ(Repository::BACK_KEY_READY, GetParam().inputAfterOpen);
    tap();
    EXPECT_EQ(taps, GetParam().inputAfterOpen ? 1 : 0);
    // Shortly after OPENED the clip is back at rest on frame 1, where the next run can start.
    world.frames(3);
    EXPECT_EQ(curtain->currentFrame(), 1);
    EXPECT_FALSE(curtain->isPlaying());
}

// The last two states keep input blocked even after OPENED. A new screen state needs its own row
// here with the expected value.
INSTANTIATE_TEST_SUITE_P(States, CurtainOpen,
                         ::testing::Values(OpenCase{"playerSelectScreen", true}, OpenCase{"makeupScreen", true},
                                           OpenCase{"dressupScreen", true}, OpenCase{"introScreen", true},
                                           OpenCase{"photoScreen", true}, OpenCase{"gameScreen", true},
                                           OpenCase{"villageScreen", false}, OpenCase{"cleanupScreen", false}));

TEST_F(Curtain, CoversTheWholeVisibleAreaWhenClosed) {
    curtain->gotoAndPlay(tranzAnim::CLOSE_LABEL);
    world.frames(32);
    ASSERT_EQ(curtain->currentFrame(), 34);
    rt::Rectangle covered = curtain->getBounds(world.stage.get());
    // The cover has to reach 300 units past both sides of the 720-wide screen and 400 past its top
    // and bottom: 720 + 300 = 1020 and 1280 + 400 = 1680.
    EXPECT_LE(covered.x, -300);
    EXPECT_LE(covered.y, -400);
    EXPECT_GE(covered.x + covered.width, 1020);
    EXPECT_GE(covered.y + covered.height, 1680);
}

}  // namespace
