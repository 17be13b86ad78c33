/*
 * Drives the flowers, their generator, the score balloons and the basket of a running mini game.
 * The Flowers tests stop the spawn timer, then drop chosen flowers at exact places and move time
 * on by frames, by milliseconds or by calling step directly. The BasketDrag tests send touches and
 * follow the basket frame by frame. Both groups open the game through the fixture first, and
 * results are read from the screen's score, its containers and the sounds played. Many expected
 * values depend on the order of steps, since score, random numbers and timers carry on from one
 * step to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MiniGameFixture.h"
#include "runtime/core/log.h"
#include "runtime/core/text_field.h"

using com::data::Repository;
using com::game::Config;
using com::game::Flower;

namespace {

// A game whose spawn timer is stopped, so that the tests alone put flowers on the screen.
class Flowers : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        if (HasFatalFailure()) return;
        openAndPlay();
        generator().stopGenerator();
    }
    // Kinds count from 1 and the list from 0. Kind 0 must not be passed: the unsigned subtraction
    // would wrap to a huge index.
    const std::shared_ptr<Flower>& flower(unsigned kind) { return generator().flowers()[kind - 1]; }
    // Puts the flower on the screen with its centre at (x, y), falling.
    void drop(const std::shared_ptr<Flower>& f, double x, double y) {
        // addFlower chooses a position of its own, so x and y can only be set after it.
        f->addFlower();
        f->setX(x);
        f->setY(y);
        f->startMoving();
    }
    // Just above the basket's hit band (screen y 755..775 with the basket at y 800).
    static constexpr double kAboveBand = 755 - 35 - 1;
};

TEST_F(Flowers, TheGeneratorBuildsOneFlowerPerKindFromTheRules) {
    ASSERT_EQ(generator().flowers().size(), Config::TOTAL_FLOWERS);
    for (unsigned kind = 1; kind <= Config::TOTAL_FLOWERS; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(flower(kind)->kind(), kind);
        EXPECT_EQ(flower(kind)->currentFrame(), int(kind));
        EXPECT_EQ(flower(kind)->points(), Config::FLOWER_POINT_VALUES[kind - 1]);
        EXPECT_EQ(flower(kind)->speed(), Config::FLOWER_SPEED_VALUES[kind - 1]);
        EXPECT_FALSE(flower(kind)->moving());
    }
    EXPECT_EQ(flower(19)->speed() + Config::FLOWER_SPEED_INCREASE_VALUES[3], 19);
}

TEST_F(Flowers, AFlowerStartsAtAWholeXFromOneHundredTo619HalfHiddenUnderTheStrip) {
    auto f = flower(1);
    double lowest = 1e9, highest = -1e9;
    // The range holds 520 whole values. If they are equally likely, the odds that 3000 draws all
    // miss the ten at one end are about e^-58, so the two checks near the ends do not fail by
    // chance.
    for (int i = 0; i < 3000; ++i) {
        f->addFlower();
        EXPECT_EQ(f->x(), std::floor(f->x()));
        lowest = std::min(lowest, f->x());
        highest = std::max(highest, f->x());
        // Taken off again so that the next round starts with a flower at rest.
        f->killFlower();
    }
    EXPECT_GE(lowest, 100);
    EXPECT_LE(highest, 619);
    EXPECT_LT(lowest, 110) << "the range is used to its ends";
    EXPECT_GT(highest, 609);
    f->addFlower();
    const auto& panel = *screen->scorePanel();
    EXPECT_DOUBLE_EQ(f->y(), panel.y() + panel.height() - f->height() / 2);
    // The panel's lower edge is at -90 + 230 = 140; half a flower is 35, so the centre starts at
    // 105.
    EXPECT_DOUBLE_EQ(f->y(), -90 + 230 - 35);
    EXPECT_TRUE(f->moving());
    EXPECT_EQ(f->parent(), screen->flowerContainer().get());
}

TEST_F(Flowers, ASpawnTickWithEveryFlowerFallingOrAFallingPickSpawnsNothing) {
    for (const auto& f : generator().flowers()) drop(f, 360, 300);
    rt::LogCapture log;
    generator().spawn();
    EXPECT_EQ(falling(), 21);
    EXPECT_TRUE(log.contains("Flowers on screen: 21"));

    // One flower at rest, and a tick whose one pick is a falling flower.
    const uint64_t seed = 99;
    // Repeats the generator's own choice from the same seed. This holds while the kind is the
    // first number spawn draws and is formed in the same way; another draw before it would break
    // the prediction.
    const auto pick = unsigned(std::floor(rt::Random(seed).uniform() * 21)) + 1;
    // Any kind but the picked one will do: the next one up, or 1 after 21.
    const unsigned resting = pick == 21 ? 1 : pick + 1;
    flower(resting)->stopMoving();
    flower(resting)->killFlower();
    // Seeded right before spawn because earlier flowers have drawn from the shared random source.
    rt::seedRandom(seed);
    generator().spawn();
    // The pick is still falling and no second pick is tried, so the resting flower stays at rest
    // and 20 remain.
    EXPECT_EQ(falling(), 20);
    EXPECT_FALSE(flower(resting)->moving());

    // Picked at rest, it starts falling.
    rt::seedRandom(seed);
    flower(pick)->stopMoving();
    flower(pick)->killFlower();
    generator().spawn();
    EXPECT_TRUE(flower(pick)->moving());
    EXPECT_TRUE(flower(pick)->stepping());
}

TEST_F(Flowers, ACaughtFlowerScoresShowsItsBalloonAndPlaysItsSound) {
    struct Case {
        unsigned kind;
        const char* balloon;
        const char* sound;
        double scoreAfter;
    };
    double expected = 0;
    // The score runs on through the cases, so their order matters: 0 + 10 = 10, 10 - 40 = -30, -30
    // + 60 = 30. It may go below zero.
    for (const Case c :
         {Case{1, "+10", "PointUpMp3", 10}, Case{21, "-40", "PointDownMp3", -30}, Case{18, "+60", "PointUpMp3", 30}}) {
        SCOPED_TRACE(c.kind);
        // Kinds 1 and 18 share a sound, so the check is for one more than before, not for a fixed
        // count.
        const int soundsBefore = played(c.sound);
        auto f = flower(c.kind);
        // At y 719 the flower's lower edge is at 754, one unit above the hit band, so the next
        // frame carries it in.
        drop(f, 360, kAboveBand);
        frames(1);
        expected = c.scoreAfter;
        EXPECT_EQ(screen->SCORE(), expected);
        EXPECT_EQ(scoreText(), rt::numberText(expected));
        EXPECT_FALSE(f->moving());
        EXPECT_FALSE(f->parent());
        ASSERT_TRUE(f->balloon());
        EXPECT_EQ(f->balloon()->parent(), screen->inGameScreen().get());
        EXPECT_EQ(f->balloon()->getChildByNameAs<rt::TextField>("points_txt")->text(), c.balloon);
        EXPECT_EQ(played(c.sound), soundsBefore + 1);
    }
    // Each balloon rises 50 units as it fades, then goes.
    auto balloon = flower(18)->balloon();
    const double caughtY = balloon->y();
    advance(1600);
    EXPECT_DOUBLE_EQ(balloon->y(), caughtY - 50);
    EXPECT_DOUBLE_EQ(balloon->alpha(), 0);
    EXPECT_FALSE(balloon->parent());
    EXPECT_EQ(screen->inGameScreen()->numChildren(), 0);
}

TEST_F(Flowers, TheSameFlowerCaughtTwiceWithinTheRiseHasTwoBalloons) {
    auto f = flower(2);
    drop(f, 360, kAboveBand);
    frames(1);
    auto first = f->balloon();
    advance(500);
    drop(f, 360, kAboveBand);
    frames(1);
    EXPECT_NE(f->balloon(), first);
    EXPECT_EQ(screen->inGameScreen()->numChildren(), 2);
    // The first balloon is now past 1600 ms and gone, while the second has risen for only 1100.
    // The flower refers just to its newest balloon, so the older one has to finish by itself.
    advance(1100);
    EXPECT_FALSE(first->parent());
    EXPECT_TRUE(f->balloon()->parent());
}

TEST_F(Flowers, AFlowerBesideTheBasketFallsOutSilentlyAtTheBottom) {
    auto f = flower(21);
    drop(f, 600, 1200);
    const int sounds = played("PointDownMp3");
    // 11 a frame: 1200 -> 1310 after ten frames, beyond 1280 + 35.
    for (int i = 0; i < 10; ++i) f->step();
    EXPECT_TRUE(f->moving()) << "at 1310 it still shows its top";
    // The eleventh step reaches 1321, beyond 1280 + 35 = 1315, where the flower is wholly below
    // the field.
    f->step();
    EXPECT_FALSE(f->moving());
    EXPECT_FALSE(f->parent());
    EXPECT_FALSE(f->stepping());
    EXPECT_EQ(screen->SCORE(), 0);
    EXPECT_EQ(played("PointDownMp3"), sounds);
    EXPECT_FALSE(f->balloon());
}

TEST_F(Flowers, ALevelStepLeavesAFallingFlowersBonusUntilALaterStepFindsItAtRest) {
    auto early = flower(1), resting = flower(2);
    drop(early, 600, 300);
    generator().increaseFlowerSpeed();
    EXPECT_EQ(early->vy(), 0);
    // A bonus goes only to flowers at rest, so one in mid-air does not change speed.
    EXPECT_EQ(resting->vy(), 4);
    const double before = early->y();
    early->step();
    EXPECT_DOUBLE_EQ(early->y(), before + 5);
    // It lands and falls again on its old bonus.
    early->stopMoving();
    early->killFlower();
    drop(early, 600, 300);
    early->step();
    EXPECT_DOUBLE_EQ(early->y(), 305);
    early->stopMoving();
    early->killFlower();
    generator().increaseFlowerSpeed();
    EXPECT_EQ(early->vy(), 6);
    drop(early, 600, 300);
    early->step();
    // Base speed 5 plus the bonus of 6 makes 11 a frame: 300 becomes 311.
    EXPECT_DOUBLE_EQ(early->y(), 311);
}

TEST_F(Flowers, ASpawnDelayStepTakesEffectOnTheRunningTimerAtOnce) {
    generator().startGenerator();
    advance(700);
    ASSERT_EQ(falling(), 0);
    generator().decreaseFlowerSpawnTime();
    EXPECT_EQ(generator().delay(), 800u);
    advance(400);
    EXPECT_EQ(falling(), 0) << "the interval started over: no tick at the old second";
    // Now 840 ms after the change: past the new 800 ms delay, but well before a second tick at
    // 1600.
    advance(440);
    EXPECT_EQ(falling(), 1);
}

TEST_F(Flowers, ResumingGivesTheSpawnTimerAFreshFullInterval) {
    generator().startGenerator();
    advance(700);
    generator().pauseGenerator();
    advance(2000);
    EXPECT_EQ(falling(), 0);
    generator().resumeGenerator();
    // 300 ms of the first interval were left at the pause, so continuing it would have ticked by
    // now. The full 1000 ms is passed only after the next 640.
    advance(400);
    EXPECT_EQ(falling(), 0) << "the paused interval does not go on where it stopped";
    advance(640);
    EXPECT_EQ(falling(), 1);
}

TEST_F(Flowers, ABalloonRisingAtARestartFinishesItsRiseAndGoes) {
    drop(flower(3), 360, kAboveBand);
    frames(1);
    auto balloon = flower(3)->balloon();
    ASSERT_TRUE(balloon);
    advance(500);
    // The restart goes through the pause panel, as in play. It must neither take the balloon off
    // the screen nor stop its rise, which ends 500 + 1100 = 1600 ms after the catch.
    tapOn(*screen->scorePanel()->getChildByName("pauseBtn"));
    tapChild(*screen->pausePanel(), "restart_btn");
    EXPECT_EQ(balloon->parent(), screen->inGameScreen().get());
    advance(1100);
    EXPECT_DOUBLE_EQ(balloon->alpha(), 0);
    EXPECT_FALSE(balloon->parent());
}

// The basket in play (the intro panel lies over it before), with the finger on it.
class BasketDrag : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        if (HasFatalFailure()) return;
        openAndPlay();
        basket = screen->basket();
    }
    std::shared_ptr<com::game::Basket> basket;
};

TEST_F(BasketDrag, EasesAFifthOfTheWayEachFrameKeepingItsGripAndGoesOnAfterTheFingerLifts) {
    EXPECT_DOUBLE_EQ(basket->x(), 360);
    EXPECT_DOUBLE_EQ(basket->y(), 800);
    input.touchDown({390, 800});  // 30 right of its origin
    frames(1);
    EXPECT_DOUBLE_EQ(basket->x(), 360) << "taking hold does not jump";
    input.touchMove({500, 800});
    frames(1);
    // The grip of 30 is kept, so a finger at 500 means a destination of 470. The basket goes 360,
    // 382, 399.6, covering a fifth of what is left each time.
    EXPECT_DOUBLE_EQ(basket->x(), 360 + (470 - 360) * 0.2);
    frames(1);
    EXPECT_DOUBLE_EQ(basket->x(), 382 + (470 - 382) * 0.2);
    input.touchUp({500, 800});
    input.touchMove({200, 800});
    // The distance left shrinks by a factor of 0.8 a frame; from 110 it is about 0.0001 after
    // these frames, well inside the tolerance.
    frames(60);
    EXPECT_NEAR(basket->x(), 470, 0.01) << "the last destination, not the finger after it lifted";
    EXPECT_DOUBLE_EQ(basket->y(), 800);
}

TEST_F(BasketDrag, IsClampedToTheFieldOnEitherSide) {
    struct Case {
        double fingerX;
        double rest;
    };
    for (const Case c : {Case{900, 620}, Case{-300, 100}}) {
        SCOPED_TRACE(c.fingerX);
        // Pressed at the basket's present x, because the second case begins at 620 where the first
        // one ended.
        input.touchDown({basket->x(), 800});
        input.touchMove({c.fingerX, 800});
        frames(60);
        // An exact match is possible because the basket's own position is clamped. Easing towards
        // a destination of 620 would still leave it about 260 x 0.8^60 = 0.0004 short.
        EXPECT_DOUBLE_EQ(basket->x(), c.rest);
        input.touchUp({c.fingerX, 800});
    }
}

TEST_F(BasketDrag, DisabledItIgnoresTheFingerAndEnablingTwiceListensOnce) {
    basket->disable();
    input.touchDown({360, 800});
    input.touchMove({500, 800});
    frames(10);
    EXPECT_DOUBLE_EQ(basket->x(), 360);
    // Lifted before enabling, so that the next press is a new one.
    input.touchUp({500, 800});
    basket->enable();
    basket->enable();
    input.touchDown({360, 800});
    input.touchMove({460, 800});
    frames(1);
    // A fifth of the way from 360 to 460 is 380; a second listener would take another step in the
    // same frame and give 396.
    EXPECT_DOUBLE_EQ(basket->x(), 380) << "one step a frame, not two";
}

}  // namespace
