/*
 * Steps the shared animation runner frame by frame on the fixture's controlled clock and reads the
 * animated properties back from a FakeTarget. Animations are made by Runner::add, which enlists
 * them at once, or by create, which leaves them waiting until a link starts them. The runner
 * handles its running animations in the order they were added, so the order of the calls in a test
 * can decide its result. Paused and ended animations no longer count as running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "dorv/force/Animator.h"
#include "dorv/force/Easing.h"
#include "runtime/core/log.h"
#include "runtime/time/time_fixture.h"

using dorv::force::AnimationObject;
using dorv::force::Animator;
using dorv::force::Easing;
using dorv::will::Arguments;
using rt::testing::FakeTarget;

namespace {

class Runner : public dorvtest::FrameworkTest {
protected:
    Runner() { Animator::summon(); }
    void TearDown() override {
        // The runner is reached through the static Animator::main(), so animations left in it
        // could step on into the next test. They are killed before the base class takes the
        // framework down.
        for (auto& a : made) a->kill();
        FrameworkTest::TearDown();
    }
    std::shared_ptr<AnimationObject> add(double timeMs, AnimationObject::Properties targets,
                                         AnimationObject::Extra extra = {}) {
        made.push_back(animator().add(target, int64_t(timeMs), std::move(targets), std::move(extra)));
        return made.back();
    }
    static Animator& animator() { return *Animator::main(); }
    // The value at each frame until the runner is idle.
    std::vector<double> run(const char* property, int maxFrames = 200) {
        std::vector<double> seen;
        for (int i = 0; i < maxFrames && animator().getAnimationsNumber() > 0; ++i) {
            frames(1);
            seen.push_back((*target)[property]);
        }
        return seen;
    }
    std::shared_ptr<FakeTarget> target =
        std::make_shared<FakeTarget>(std::map<std::string, double, std::less<>>{{"alpha", 1}, {"x", 0}, {"scaleX", 1}});
    std::vector<std::shared_ptr<AnimationObject>> made;
};

TEST_F(Runner, AlphaFromOneToZeroInThousandthsEndingExactly) {
    frames(1);
    int ended = 0;
    add(1000, {{"alpha", 0}}, {.endFunction = [&](const Arguments& args) {
            ++ended;
            EXPECT_TRUE(args.empty());
        }});
    const int64_t start = now();
    std::vector<double> seen;
    std::vector<int64_t> at;
    while (animator().getAnimationsNumber() > 0) {
        frames(1);
        seen.push_back((*target)["alpha"]);
        at.push_back(now() - start);
    }
    ASSERT_GE(seen.size(), 2u);
    // Each frame's value is 1 - truncate(1000 t) x 0.001.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        const double expected = 1 + std::trunc(double(at[i]) / 1000 * 1000) * -0.001;
        EXPECT_DOUBLE_EQ(seen[i], expected) << at[i];
        EXPECT_LE(at[i], 1000);
    }
    // An animation at exactly 1000 ms is still running; the end comes with the first frame after
    // that.
    EXPECT_GT(at.back(), 1000);
    EXPECT_LE(at.back(), 1034);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(ended, 1);
    // An idle runner drops its frame listener, so it costs nothing until the next animation is
    // added.
    EXPECT_FALSE(animator().hasEventListener(rt::Event::ENTER_FRAME));
}

TEST_F(Runner, TheFirstFrameMovesAtLeastTheMinimumStep) {
    add(1000, {{"x", 1000}});
    frames(1);  // the same instant as the start: the minimum step still counts
    // The minimum step is 20 ms, and 20 of 1000 ms on the way from 0 to 1000 is 20.
    EXPECT_DOUBLE_EQ((*target)["x"], 20);
}

TEST_F(Runner, NoDurationOrOneBelowTheMinimumStepEndsAtTheFirstFrame) {
    // With the 20 ms minimum step, the first frame is already past a duration of 0 or 19. The end
    // function is not called from add itself, hence the check for 0 before the frame.
    for (int64_t duration : {0, 19}) {
        target->set("x", 0);
        int ended = 0;
        add(double(duration), {{"x", 5}}, {.endFunction = [&](const Arguments&) { ++ended; }});
        EXPECT_EQ(ended, 0);
        frames(1);
        EXPECT_EQ((*target)["x"], 5);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(animator().getAnimationsNumber(), 0u);
    }
}

TEST_F(Runner, EasingCurves) {
    // The second argument is the time, running to 1000 while the value goes from 0 to 1000.
    // Results are cut to whole steps, not rounded: easeIn is cubic, so 0.25^3 x 1000 = 15.625
    // gives 15, and easeInOut gives 62 for 62.5. The strong elastic curve overshoots, with 1484 at
    // three quarters of the time.
    const struct {
        dorv::force::EaseFunction ease;
        double at250, at500, at750;
    } cases[] = {
        {&Easing::normal, 250, 500, 750},    {&Easing::easeIn, 15, 125, 421},
        {&Easing::easeOut, 578, 875, 984},   {&Easing::easeInOut, 62, 500, 937},
        {&Easing::elasticOut, 42, 335, 989}, {&Easing::strongElasticOut, 66, 525, 1484},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.ease(0, 250, 1000, 1, 1000), c.at250);
        EXPECT_DOUBLE_EQ(c.ease(0, 500, 1000, 1, 1000), c.at500);
        EXPECT_DOUBLE_EQ(c.ease(0, 750, 1000, 1, 1000), c.at750);
        EXPECT_NEAR(c.ease(0, 1000, 1000, 1, 1000), 1000, 1);
    }
}

TEST_F(Runner, ADelayWaitsWithTheStartValuesOfTheEnlist) {
    add(300, {{"x", 300}}, {.delay = 300});
    target->set("x", 100);  // changed while waiting: the start stays 0
    advance(290);
    EXPECT_EQ((*target)["x"], 100);
    // About 40 ms or a little more of the 300 have now run. Starting from 0 that puts x well below
    // 100; had the start been read after the delay, x would be above 100.
    advance(50);
    frames(1);
    EXPECT_LT((*target)["x"], 100);
    EXPECT_GE((*target)["x"], 0);
    advance(400);
    EXPECT_EQ((*target)["x"], 300);
}

TEST_F(Runner, PauseAndResume) {
    auto a = add(1000, {{"x", 1000}});
    advance(500);
    const double where = (*target)["x"];
    a->pause();
    EXPECT_EQ(animator().getAnimationsNumber(), 0u);
    advance(2000);
    EXPECT_EQ((*target)["x"], where);
    a->resume();
    // The 2000 ms spent paused do not count: 500 + 400 is still short of 1000, and the next 200
    // pass it.
    advance(400);
    EXPECT_LT((*target)["x"], 1000);
    advance(200);
    EXPECT_EQ((*target)["x"], 1000);

    auto never = add(1000, {{"scaleX", 2}});
    never->resume();  // never paused: nothing
    EXPECT_EQ(animator().getAnimationsNumber(), 1u);
    never->pause();
    never->kill();
    never->resume();  // no longer active: only the mark goes
    EXPECT_FALSE(never->isPaused);
    EXPECT_EQ(animator().getAnimationsNumber(), 0u);
}

TEST_F(Runner, KillLeavesThePropertiesWithOrWithoutItsEnd) {
    int ended = 0;
    auto a = add(1000, {{"x", 1000}}, {.endFunction = [&](const Arguments&) { ++ended; }});
    advance(300);
    const double where = (*target)["x"];
    // Without arguments kill stops the animation silently; kill(true) below also calls the end
    // function. In neither case does x jump to its target.
    a->kill();
    EXPECT_EQ(ended, 0);
    advance(1000);
    EXPECT_EQ((*target)["x"], where);
    auto b = add(1000, {{"x", 0}}, {.endFunction = [&](const Arguments&) { ++ended; }});
    advance(100);
    b->kill(true);
    EXPECT_EQ(ended, 1);
    EXPECT_NE((*target)["x"], 0);
}

TEST_F(Runner, LinksStartAtTheEndWithTheValuesOfThatMoment) {
    auto next = animator().create(target, 100, {{"x", 0}});
    made.push_back(next);
    add(100, {{"x", 50}}, {.link = {next}});
    advance(150);
    EXPECT_TRUE(next->active);
    // The link was created while x was 0 but reads its start value when it begins, just after the
    // first animation has set x to 50.
    EXPECT_EQ(next->initialProperties.at("x"), 50);
    advance(200);
    EXPECT_EQ((*target)["x"], 0);

    rt::LogCapture log;
    auto pausedLink = animator().create(target, 100, {{"x", 9}}, {.id = "second"});
    made.push_back(pausedLink);
    pausedLink->pause();
    auto first = add(1000, {{"alpha", 0}}, {.link = {pausedLink}});
    // The second flag starts the links even though the end function is not asked for. A paused
    // link is not started but logged with its id, so nothing is left running.
    first->kill(false, true);
    EXPECT_TRUE(log.contains("<> link is pausedsecond"));
    EXPECT_EQ(animator().getAnimationsNumber(), 0u);
}

TEST_F(Runner, TwoAnimationsOnOnePropertyBothWrite) {
    add(1000, {{"x", 1000}});
    add(1000, {{"x", -1000}});
    frames(5);
    EXPECT_EQ(animator().getAnimationsNumber(), 2u);
    EXPECT_LT((*target)["x"], 0);  // the later one wrote last
}

TEST_F(Runner, EnlistingARunningAnimationAgainStepsOnceThenRestartsTowardNewTargets) {
    auto a = add(1000, {{"x", 1000}});
    advance(500);
    const double before = (*target)["x"];
    advance(40);
    // The new target is set before enlist, yet the extra step still moves x toward the old one.
    // The restart then takes the full 1000 ms from there: x is above 0 after 900 ms and reaches 0
    // within the next 200.
    a->targetProperties = {{"x", 0}};
    animator().enlist(a);
    const double restartedFrom = a->initialProperties.at("x");
    EXPECT_GT(restartedFrom, before);  // stepped once more with the old values
    EXPECT_EQ(animator().getAnimationsNumber(), 1u);
    advance(900);
    EXPECT_GT((*target)["x"], 0);
    advance(200);
    EXPECT_EQ((*target)["x"], 0);
}

TEST_F(Runner, ResetRunsAgainFromTheStart) {
    auto a = add(1000, {{"x", 1000}});
    advance(600);
    // x is near 600 at this point. A value below 100 two frames later shows that reset brings back
    // the original start value as well as the time.
    a->reset();
    frames(1);
    frames(1);
    EXPECT_LT((*target)["x"], 100);
}

TEST_F(Runner, CallbacksMayChangeTheRunningSet) {
    std::shared_ptr<AnimationObject> other;
    add(10, {{"x", 1}}, {.endFunction = [&](const Arguments&) { other = add(10, {{"alpha", 0}}); }});
    std::shared_ptr<AnimationObject> victim;
    // victim is captured by reference because it is assigned only on the next statement; onFrame
    // first runs in a later frame, when it is set. It is killed within the same pass that would
    // have stepped it, so scaleX must stay at 1.
    add(1000, {{"x", 2}}, {.onFrame = [&] { victim->kill(); }});
    victim = add(1000, {{"scaleX", 3}});  // stepped after the killer: skipped from its first frame
    advance(200);
    ASSERT_TRUE(other);
    EXPECT_EQ((*target)["alpha"], 0);
    EXPECT_EQ((*target)["scaleX"], 1);
}

TEST_F(Runner, TheRunnerCannotBeReplaced) {
    rt::LogCapture log;
    auto before = Animator::main();
    // The refusal is a log line and not an exception, and the runner in place stays the same
    // object.
    Animator::setMain(std::make_shared<Animator>());
    EXPECT_EQ(Animator::main(), before);
    EXPECT_TRUE(log.contains("I'm the one that cannot be set![object Animator] spoke."));
}

}  // namespace
