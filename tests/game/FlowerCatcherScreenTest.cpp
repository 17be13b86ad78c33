/*
 * Plays whole flower-catching games through the fixture, from the intro over play, pause, quit and
 * end panels to the hand-over to the village, and checks the screen's state after each step. Time
 * moves only when a test asks for it, in milliseconds, frames or game ticks, so the texts and
 * levels expected here follow from the amounts passed. The game state, the volumes and the current
 * screen are statics, read next to the screen's own members. Tests that loop over several games
 * clear the stage at the end of each round.
 */
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "com/sounds/FxSound.h"
#include "com/sounds/MusicSound.h"
#include "runtime/core/log.h"
#include "runtime/core/number_text.h"
#include "runtime/core/text_field.h"

using com::data::Repository;
using com::game::Config;

namespace {

class FlowerCatcher : public MiniGameFixture {};

TEST_F(FlowerCatcher, OpensOnTheIntroOverThePlayFieldInItsLayerOrder) {
    rt::LogCapture log;
    open();
    EXPECT_TRUE(log.contains("game constructor....."));
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen");
    EXPECT_TRUE(Repository::BACK_KEY_READY) << "the opening curtain turns the back key on";
    std::vector<std::string> order;
    for (const auto& child : screen->children()) order.push_back(child->className());
    EXPECT_EQ(order, (std::vector<std::string>{"Background", "Basket", "Sprite", "ScorePanel", "Sprite", "IntroScreen",
                                               "tranzAnim"}));
    // Two of the children report the plain class name Sprite, so the order above can't tell them
    // apart. Their indexes do: 2 puts the flowers above the basket and below the score panel, 4
    // puts the other container above the score panel.
    EXPECT_EQ(screen->getChildIndex(screen->flowerContainer().get()), 2);
    EXPECT_EQ(screen->getChildIndex(screen->congratsContainer().get()), 4);
    EXPECT_EQ(gameScreen::currentScreen.lock(), screen->introPanel());
    // Before the first tick the time shows the strip's own art.
    EXPECT_EQ(timeText(), "02:00");
    EXPECT_EQ(screen->basket()->currentFrame(), Repository::persSelected);
    EXPECT_FALSE(screen->basket()->getChildByName("hand")->visible());
}

TEST_F(FlowerCatcher, PlayStartsTheGameWithTheIntroGoneAndTheTutorialStopped) {
    open();
    auto intro = screen->introPanel();
    auto tutorial = intro->tutorial();
    ASSERT_TRUE(tutorial);
    advance(500);
    EXPECT_TRUE(tutorial->isPlaying());
    EXPECT_EQ(tutorial->getChildByNameAs<rt::MovieClip>("basket")->currentFrame(), Repository::persSelected);
    rt::LogCapture log;
    play();
    EXPECT_FALSE(tutorial->isPlaying());
    // The local pointer still holds the intro, so its missing parent can be read after the screen
    // has let go of its own pointer.
    EXPECT_FALSE(intro->parent()) << "the intro is off the screen";
    EXPECT_FALSE(screen->introPanel());
    EXPECT_TRUE(log.contains("IntroScreen destroyed !"));
    EXPECT_TRUE(log.contains("Flower generator started with flower spawn delay: 1000"));
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen_IN_GAME");
    EXPECT_EQ(gameScreen::currentScreen.lock(), screen->inGameScreen());
    EXPECT_EQ(screen->children().back()->name(), "tranzition_mc") << "the curtain stays on top";
}

// The text is 120 seconds less the tick, so tick 29 leaves 91 seconds and reads 01:31. Both levels
// rise at ticks 30, 60 and 90, and each level takes 200 off the spawn delay of 1000, which gives
// 400 at level 3.
TEST_F(FlowerCatcher, TheClockCountsDownStepsTheLevelsAndEndsTheGame) {
    openAndPlay();
    rt::LogCapture log;
    struct Expected {
        unsigned tick;
        const char* text;
        unsigned level;
        unsigned delay;
    };
    // The rows must stay in rising tick order, because one game runs through all of them. Pairs
    // such as 29 and 30 hold the step to its exact tick.
    for (const Expected e :
         {Expected{1, "01:59", 0, 1000}, Expected{29, "01:31", 0, 1000}, Expected{30, "01:30", 1, 800},
          Expected{60, "01:00", 2, 600}, Expected{61, "00:59", 2, 600}, Expected{90, "00:30", 3, 400},
          Expected{119, "00:01", 3, 400}}) {
        SCOPED_TRACE(e.tick);
        untilTick(e.tick);
        EXPECT_EQ(timeText(), e.text);
        EXPECT_EQ(generator().speedLevel(), e.level);
        EXPECT_EQ(generator().spawnLevel(), e.level);
        EXPECT_EQ(generator().delay(), e.delay);
    }
    EXPECT_TRUE(log.contains("Current flower speed increase value: 8"));
    EXPECT_TRUE(log.contains("Current flower spawn time value: 400"));
    // The capture has run since play began, so this also shows that the end was not announced at
    // any earlier tick.
    EXPECT_FALSE(log.contains("Total available time elapsed !"));
    bool ended = false;
    clock().addEventListener(gameScreen::GAME_END, [&](rt::Event&) { ended = true; });
    untilTick(120);
    EXPECT_EQ(timeText(), "00:00");
    EXPECT_TRUE(ended);
    EXPECT_TRUE(log.contains("Total available time elapsed !"));
    // 120 is a multiple of 30 like the three steps before it, so a level still at 3 shows that the
    // last tick ends the game and does not step it.
    EXPECT_EQ(generator().speedLevel(), 3u) << "tick 120 is no step";
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen");
    ASSERT_TRUE(screen->endPanel());
    EXPECT_EQ(played("GameOverMp3"), 1);
    EXPECT_EQ(events().back(), "flower_catcher/Game Done/");
    // The mark is back at the first interval as soon as the game has ended, so a replay on the
    // same clock can step from its beginning.
    EXPECT_EQ(clock().nextStepMark(), Config::FLOWER_SPEED_INTERVAL);
    EXPECT_FALSE(generator().running());
}

TEST_F(FlowerCatcher, AtTheEndFlowersStayFrozenAndTheBasketStopsFollowingTheFinger) {
    openAndPlay();
    untilTick(119);
    // The finger holds the basket as the time runs out.
    input.touchDown({screen->basket()->x(), 800});
    untilTick(120);
    // With no flower in the container the loop below would compare nothing and pass.
    ASSERT_GT(falling(), 0);
    std::vector<double> ys;
    for (const auto& flower : screen->flowerContainer()->children()) ys.push_back(flower->y());
    const double basketX = screen->basket()->x();
    input.touchMove({600, 800});
    advance(3000);
    // The heights are compared exactly, since a frozen flower's y must not be written at all
    // during the three seconds.
    for (size_t i = 0; i < ys.size(); ++i) EXPECT_EQ(screen->flowerContainer()->getChildAt(int(i))->y(), ys[i]);
    EXPECT_EQ(screen->basket()->x(), basketX);
    input.touchUp({600, 800});
    // Lifting the finger after the end must neither catch nor remove a flower, so the count still
    // matches the one taken at tick 120.
    EXPECT_EQ(falling(), int(ys.size()));
}

// A finger lifted while the basket listens to nothing (paused, or the game
// over) must not leave the basket following the pointer once it listens again.
TEST_F(FlowerCatcher, ABasketHeldAtThePauseOrTheEndLetsGoAndStaysPutAfterwards) {
    // The button's name picks the case. With replay_btn the finger goes down at tick 119 and the
    // game ends under it; with resume_btn it goes down at tick 20 and the pause comes at once.
    for (const char* button : {"replay_btn", "resume_btn"}) {
        SCOPED_TRACE(button);
        const bool atEnd = std::string(button) == "replay_btn";
        openAndPlay();
        untilTick(atEnd ? 119 : 20);
        input.touchDown({screen->basket()->x(), 800});
        if (atEnd) untilTick(120);
        else screen->showPauseScreen();
        // The drag has to be over before the finger lifts, because the basket no longer hears the
        // lift that follows.
        EXPECT_FALSE(screen->basket()->dragging());
        input.touchUp({screen->basket()->x(), 800});
        // The base pointer takes whichever panel the case opened. It also keeps that panel alive,
        // so its parent can be checked after the tap has closed it.
        std::shared_ptr<com::game::Panel> panel = screen->endPanel();
        if (!atEnd) panel = screen->pausePanel();
        ASSERT_TRUE(panel);
        tapChild(*panel, button);
        ASSERT_FALSE(panel->parent());
        // Two seconds let the basket come to rest before its place is noted. The same time after
        // the move gives a basket that still followed the pointer the chance to show it.
        advance(2000);
        const double settled = screen->basket()->x();
        input.touchMove({com::game::Basket::MAX_X, 800});
        advance(2000);
        EXPECT_EQ(screen->basket()->x(), settled);
        stage->removeChildren();
    }
}

TEST_F(FlowerCatcher, AGamePausedTwelvePointSevenSecondsInTicksAFullSecondAfterItResumes) {
    openAndPlay();
    // 12.7 seconds hold 12 ticks, and 120 less 12 is 108 seconds, or 01:48.
    advance(12700);
    EXPECT_EQ(timeText(), "01:48");
    tapOn(*screen->scorePanel()->getChildByName("pauseBtn"));
    ASSERT_TRUE(screen->pausePanel());
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen_GAME_PAUSED");
    advance(5000);
    EXPECT_EQ(timeText(), "01:48");
    tapChild(*screen->pausePanel(), "resume_btn");
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen_IN_GAME");
    EXPECT_FALSE(screen->pausePanel());
    // The 700 ms counted before the pause are not carried over. If they were, the next tick would
    // come 300 ms after resuming; instead 999 ms bring none and 1033 ms bring one.
    advance(999);
    EXPECT_EQ(timeText(), "01:48");
    advance(34);  // the frame that reaches the full second
    EXPECT_EQ(timeText(), "01:47");
}

TEST_F(FlowerCatcher, PauseFreezesFallingFlowersAndTheSpawnTimerWhichResumeLetsGoOn) {
    openAndPlay();
    advance(4000);
    ASSERT_GT(falling(), 0);
    auto first = screen->flowerContainer()->getChildAt(0);
    tapOn(*screen->scorePanel()->getChildByName("pauseBtn"));
    const double frozenY = first->y();
    const int before = falling();
    advance(5000);
    EXPECT_EQ(first->y(), frozenY);
    EXPECT_EQ(falling(), before);
    // The generator's list also holds flowers that are not on the field, so those without a parent
    // are passed over. The others keep their moving flag through the pause, and only their
    // positions stand still.
    for (const auto& flower : generator().flowers())
        if (flower->parent()) {
            EXPECT_TRUE(flower->moving());
        }
    tapChild(*screen->pausePanel(), "resume_btn");
    frames(1);
    EXPECT_GT(first->y(), frozenY);
}

TEST_F(FlowerCatcher, ThePauseButtonActsOnlyDuringPlay) {
    open();
    auto pause = screen->scorePanel()->getChildByName("pauseBtn");
    // Called directly and not through the button, so it is the method itself that must refuse
    // while the intro is up.
    screen->showPauseScreen();
    EXPECT_FALSE(screen->pausePanel()) << "intro";
    play();
    untilTick(120);
    tapOn(*pause);
    EXPECT_FALSE(screen->pausePanel()) << "end panel";
    EXPECT_TRUE(screen->endPanel());
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen");
}

TEST_F(FlowerCatcher, RestartingFromTheEndOrPausePanelStartsAFreshGame) {
    for (const char* from : {"replay_btn", "restart_btn"}) {
        SCOPED_TRACE(from);
        openAndPlay();
        const bool fromEnd = std::string(from) == "replay_btn";
        // Both starting points lie past the first step, with level 3 at tick 120 and level 1 at
        // tick 45. The zero levels checked after the restart therefore come from a reset.
        if (fromEnd) {
            untilTick(120);
        } else {
            untilTick(45);
            tapOn(*screen->scorePanel()->getChildByName("pauseBtn"));
        }
        ASSERT_GT(falling(), 0);
        auto oldFlower = generator().flowers().front();
        // A score other than 0 is set here, so that the 0 after the restart proves something. The
        // same name sets the score with an argument and reads it without one.
        screen->SCORE(-130);
        std::shared_ptr<com::game::Panel> panel = screen->endPanel();
        if (!fromEnd) panel = screen->pausePanel();
        ASSERT_TRUE(panel);
        tapChild(*panel, from);
        EXPECT_FALSE(panel->parent());
        EXPECT_FALSE(screen->endPanel());
        EXPECT_FALSE(screen->pausePanel());
        EXPECT_EQ(falling(), 0);
        EXPECT_NE(generator().flowers().front(), oldFlower) << "a fresh set of flowers";
        EXPECT_EQ(generator().flowers().size(), 21u);
        EXPECT_EQ(scoreText(), "0");
        EXPECT_EQ(screen->SCORE(), 0);
        EXPECT_EQ(timeText(), "02:00");
        EXPECT_EQ(generator().speedLevel(), 0u);
        EXPECT_EQ(generator().spawnLevel(), 0u);
        EXPECT_EQ(generator().delay(), 1000u);
        // No flower of the new set has any speed before the first tick, which then lets exactly
        // one fall.
        for (const auto& flower : generator().flowers()) EXPECT_EQ(flower->vy(), 0);
        EXPECT_EQ(Repository::GAME_STATE, "gameScreen_IN_GAME");
        untilTick(1);
        EXPECT_EQ(timeText(), "01:59");
        EXPECT_EQ(falling(), 1);
        untilTick(30);
        EXPECT_EQ(generator().speedLevel(), 1u) << "the new game steps from level 0 again";
        stage->removeChildren();
    }
}

TEST_F(FlowerCatcher, TheEndAndPausePanelsShowTheScoreWithItsSign) {
    // One negative and one positive score, each compared with the text that numberText makes of
    // it, so that a lost minus sign would show.
    for (double score : {-40.0, 250.0}) {
        SCOPED_TRACE(score);
        openAndPlay();
        screen->SCORE(score);
        EXPECT_EQ(scoreText(), rt::numberText(score));
        tapOn(*screen->scorePanel()->getChildByName("pauseBtn"));
        EXPECT_EQ(screen->pausePanel()->getChildByNameAs<rt::TextField>("score_txt")->text(), rt::numberText(score));
        tapChild(*screen->pausePanel(), "resume_btn");
        // Play goes on from the pause to the end, and flowers may change the score on the way. The
        // end panel is therefore compared with the screen's present score and not with the one set
        // above.
        untilTick(120);
        EXPECT_EQ(screen->endPanel()->getChildByNameAs<rt::TextField>("score_txt")->text(),
                  rt::numberText(screen->SCORE()));
        stage->removeChildren();
    }
}

TEST_F(FlowerCatcher, MutingOnThePausePanelSilencesEffectsAndMusicAndShowsOnTheNextPause) {
    openAndPlay();
    auto pauseButton = screen->scorePanel()->getChildByName("pauseBtn");
    tapOn(*pauseButton);
    auto soundBtn = screen->pausePanel()->getChildByNameAs<rt::MovieClip>("sound_btn");
    EXPECT_EQ(soundBtn->currentFrame(), 1);
    tapOn(*soundBtn);
    EXPECT_EQ(Repository::FX_VOLUME, 0);
    EXPECT_EQ(Repository::MUSIC_VOLUME, 0);
    EXPECT_EQ(com::sounds::FxSound::player().volume(), 0);
    EXPECT_EQ(com::sounds::MusicSound::player().volume(), 0);
    EXPECT_EQ(soundBtn->currentFrame(), 2);
    tapChild(*screen->pausePanel(), "resume_btn");
    tapOn(*pauseButton);
    // Resuming dropped the first pause panel, so the button must be fetched again from the new
    // one. Its frame 2 can only come from the stored volumes, not from the old button.
    soundBtn = screen->pausePanel()->getChildByNameAs<rt::MovieClip>("sound_btn");
    EXPECT_EQ(soundBtn->currentFrame(), 2) << "the next pause panel shows it muted";
    tapOn(*soundBtn);
    EXPECT_EQ(Repository::FX_VOLUME, 1);
    // Unmuting brings the music back to 0.3, while the effects return to 1.
    EXPECT_EQ(Repository::MUSIC_VOLUME, 0.3);
    EXPECT_EQ(com::sounds::FxSound::player().volume(), 1);
    EXPECT_EQ(soundBtn->currentFrame(), 1);
}

TEST_F(FlowerCatcher, LeavingClosesTheCurtainSendsTheScoreOnceAndHandsOverToTheVillage) {
    openAndPlay();
    screen->SCORE(70);
    tapOn(*screen->scorePanel()->getChildByName("pauseBtn"));
    rt::LogCapture log;
    // The panel's back button and the back key's call in the same frame.
    tapChild(*screen->pausePanel(), "back_btn");
    // The second request arrives while the first is still closing the curtain. It must add neither
    // another score event nor another pair of calls, as the exact lists below show.
    screen->backClicked();
    EXPECT_EQ(events(), std::vector<std::string>{"flower_catcher/Score points/70"});
    EXPECT_TRUE(calls.empty()) << "nothing moves before the curtain has closed";
    EXPECT_FALSE(Repository::BACK_KEY_READY);
    frames(34);
    EXPECT_EQ(calls, (std::vector<std::string>{"addVillage", "destroyGameScreen"}));
    EXPECT_TRUE(log.contains("InGameScreen destroyed !"));
    EXPECT_TRUE(log.contains("PauseScreen destroyed !"));
    EXPECT_FALSE(screen->inGameScreen());
    EXPECT_FALSE(screen->pausePanel());
    // Both statics are weak pointers, so expired means that nothing else still holds the panels
    // they named.
    EXPECT_TRUE(gameScreen::currentScreen.expired());
    EXPECT_TRUE(gameScreen::previousScreen.expired());
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(rt::TweenEngine::main().activeCount(), 0u);
}

TEST_F(FlowerCatcher, TheQuitPanelNoReturnsToThePausePanelAndYesLeaves) {
    openAndPlay();
    tapOn(*screen->scorePanel()->getChildByName("pauseBtn"));
    screen->confirmQuitScreen();
    auto quit = screen->quitPanel();
    ASSERT_TRUE(quit);
    EXPECT_EQ(Repository::GAME_STATE, "quitScreen");
    EXPECT_EQ(screen->children().back(), quit);
    auto no = quit->getChildByName("noBtn");
    // Pressing shrinks the button to 0.9, and sliding off it restores the size. Lifting outside
    // must not count as a click, because the quit panel has to be open still for the real tap that
    // follows.
    input.touchDown({470, 720});
    EXPECT_DOUBLE_EQ(no->scaleX(), 0.9);
    input.touchMove({470, 900});
    EXPECT_DOUBLE_EQ(no->scaleX(), 1);
    input.touchUp({470, 900});
    tapOn(*no);
    EXPECT_FALSE(screen->quitPanel());
    EXPECT_FALSE(quit->parent());
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen_GAME_PAUSED");
    EXPECT_TRUE(screen->pausePanel()->parent());
    screen->confirmQuitScreen();
    tapChild(*screen->quitPanel(), "yesBtn");
    EXPECT_TRUE(screen->leaving());
    frames(31);
    EXPECT_EQ(clock().ticks(), 0u) << "the game stays paused while the curtain closes";
    EXPECT_TRUE(calls.empty());
    // After 31 frames no call has been made and after 34 both have, so the hand-over falls on one
    // of these last three frames.
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"addVillage", "destroyGameScreen"}));
}

}  // namespace
