/*
 * Checks tweens that move named numbers of a target over time as the fixture's frame loop steps
 * the engine. A tween takes its start value when its delay ends, follows the ease by the clock,
 * and finally writes the end value and calls its completion. A new tween takes over the properties
 * it shares with older ones on the same target. Tweens that are killed, fully replaced or left
 * without a target end with no completion, and the completions list shows which ones finished and
 * in what order.
 */
#include "runtime/time/tween.h"

#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "time_fixture.h"

namespace rt::testing {
namespace {

class TweenTest : public TimeTest {
protected:
    // The target accepts only names present in this map, so a test can tween these five properties
    // and no others. The returned pointer is the owner: the engine does not keep the target alive.
    std::shared_ptr<FakeTarget> makeTarget() {
        return std::make_shared<FakeTarget>(
            std::map<std::string, double, std::less<>>{{"x", 0}, {"y", 0}, {"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}});
    }
    // Returns a callback that notes the given word in completions; it points to the fixture and
    // must not outlive the test.
    std::function<void()> record(std::string what) {
        return [this, what = std::move(what)] { completions.push_back(what); };
    }
    std::vector<std::string> completions;
};

TEST_F(TweenTest, MovesByTheClockAndLandsOnTheEndValue) {
    auto target = makeTarget();
    tweens.to(target, 1.0, {{"x", 10}, {"alpha", 0}}, {.ease = ease::linear, .onComplete = record("done")});
    runUntil(500);
    EXPECT_DOUBLE_EQ((*target)["x"], 5);
    EXPECT_DOUBLE_EQ((*target)["alpha"], 0.5);
    EXPECT_TRUE(completions.empty());
    runUntil(1000);
    // Compared exactly, unlike the halfway values above, because the last step must land on the
    // end value without rounding error.
    EXPECT_EQ((*target)["x"], 10);
    EXPECT_EQ((*target)["alpha"], 0);
    EXPECT_EQ(completions, std::vector<std::string>{"done"});
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndValue) {
    const std::vector<Ease> eases = {ease::linear,    ease::quadInOut,  ease::cubicIn, ease::sineOut,
                                     ease::expoInOut, ease::circIn,     ease::backOut, ease::elasticInOut,
                                     ease::bounceOut, ease::defaultEase};
    for (size_t i = 0; i < eases.size(); ++i) {
        auto target = makeTarget();
        // With 0.1 and 10.3 a computed start + (end - start) may differ from 10.3 in the last
        // bits, so the end value has to be set as given.
        target->set("x", 0.1);
        tweens.to(target, 0.7, {{"x", 10.3}}, {.ease = eases[i]});
        runUntil(now() + 1000);
        EXPECT_EQ((*target)["x"], 10.3) << "ease #" << i;
    }
}

// The start value is read at 500, when x is 50, so at 1000 the tween is halfway from 50 to 100, at
// 75. Read at creation it would give 50.
TEST_F(TweenTest, ADelayHoldsTheTweenAndItStartsFromTheValueAtTheDelaysEnd) {
    auto target = makeTarget();
    tweens.to(target, 1.0, {{"x", 100}}, {.delay = 0.5, .ease = ease::linear});
    runUntil(400);
    EXPECT_EQ((*target)["x"], 0);
    target->set("x", 50);  // moved by code while the tween waits
    runUntil(1000);
    EXPECT_DOUBLE_EQ((*target)["x"], 75);
    runUntil(1500);
    EXPECT_EQ((*target)["x"], 100);
}

TEST_F(TweenTest, FromSetsTheStartAtOnceAndReturnsToTheOldValue) {
    auto target = makeTarget();
    target->set("y", 40);
    // The delay holds back the movement but not the jump to -200, and the value found at the call,
    // 40, becomes the end.
    tweens.from(target, 0.5, {{"y", -200}}, {.delay = 1.0, .onComplete = record("back")});
    EXPECT_EQ((*target)["y"], -200);
    runUntil(900);
    EXPECT_EQ((*target)["y"], -200);
    runUntil(1500);
    EXPECT_EQ((*target)["y"], 40);
    EXPECT_EQ(completions, std::vector<std::string>{"back"});
}

// The second tween starts 500 ms into the first and lasts 200 ms, so where both survive "second"
// completes before "first". A tween that loses its last property is dropped and never completes.
TEST_F(TweenTest, ANewTweenReplacesTheRunningOneOnlyForItsProperties) {
    struct Case {
        const char* name;
        TweenValues first;
        TweenValues second;
        std::vector<std::string> expectedCompletions;
        double expectedY;
    };
    const std::vector<Case> cases = {
        {"same property: the old one is dropped", {{"x", 100}}, {{"x", -50}}, {"second"}, 0},
        {"other properties of the old one go on", {{"x", 100}, {"y", 100}}, {{"x", -50}}, {"second", "first"}, 100},
        {"disjoint properties: both run", {{"y", 100}}, {{"x", -50}}, {"second", "first"}, 100},
        {"scale stands for both axes", {{"scaleX", 3}}, {{"scale", 2}}, {"second"}, 0},
    };
    // The clock runs on from case to case, so times are relative to now(); a fresh target keeps
    // values and tweens from carrying over.
    for (const auto& c : cases) {
        completions.clear();
        auto target = makeTarget();
        tweens.to(target, 1.0, c.first, {.ease = ease::linear, .onComplete = record("first")});
        runUntil(now() + 500);
        tweens.to(target, 0.2, c.second, {.ease = ease::linear, .onComplete = record("second")});
        runUntil(now() + 2000);
        EXPECT_EQ(completions, c.expectedCompletions) << c.name;
        // The scale case does not touch x, which therefore stays at 0.
        EXPECT_EQ((*target)["x"], c.second.front().name == "x" ? -50 : 0) << c.name;
        EXPECT_EQ((*target)["y"], c.expectedY) << c.name;
        if (c.second.front().name == "scale") {
            EXPECT_EQ((*target)["scaleX"], 2) << c.name;
            EXPECT_EQ((*target)["scaleY"], 2) << c.name;
        }
    }
}

// The old tween loses x when the new one is created, not when its delay ends. So x rests at 50
// until 1500, and at 2000 it is halfway to 0, at 25.
TEST_F(TweenTest, AReplacedPropertyStopsWhereItIsWhileTheNewTweenWaits) {
    auto target = makeTarget();
    tweens.to(target, 1.0, {{"x", 100}}, {.ease = ease::linear});
    runUntil(500);
    tweens.to(target, 1.0, {{"x", 0}}, {.delay = 1.0, .ease = ease::linear});
    runUntil(1400);
    EXPECT_DOUBLE_EQ((*target)["x"], 50);
    runUntil(2000);
    EXPECT_DOUBLE_EQ((*target)["x"], 25);
}

TEST_F(TweenTest, KillAllStopsEveryTweenWhereItIsWithNoCompletion) {
    auto a = makeTarget(), b = makeTarget();
    tweens.to(a, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = record("a")});
    tweens.to(b, 1.0, {{"alpha", 0}}, {.delay = 0.5, .onComplete = record("b")});
    runUntil(500);
    tweens.killAll();
    runUntil(3000);
    EXPECT_TRUE(completions.empty());
    EXPECT_DOUBLE_EQ((*a)["x"], 50);
    // The delay of b ends exactly at 500, so alpha has not yet moved from 1.
    EXPECT_EQ((*b)["alpha"], 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Both tweens end in the same frame and a was created first, so its completion runs before b is
// moved. The engine has to cope with its list being emptied while it steps through it.
TEST_F(TweenTest, KillAllFromACompletionStopsTheTweensStillToMoveThisFrame) {
    auto a = makeTarget(), b = makeTarget();
    tweens.to(a, 0.5, {{"x", 1}}, {.onComplete = [&] {
                  completions.push_back("a");
                  tweens.killAll();
              }});
    tweens.to(b, 0.5, {{"x", 1}}, {.onComplete = record("b")});
    runUntil(1000);
    EXPECT_EQ(completions, std::vector<std::string>{"a"});
    EXPECT_LT((*b)["x"], 1);
}

TEST_F(TweenTest, KillTweensOfOneObjectLeavesTheOthers) {
    auto a = makeTarget(), b = makeTarget();
    tweens.to(a, 1.0, {{"x", 100}}, {.onComplete = record("a")});
    tweens.to(a, 1.0, {{"y", 100}}, {.onComplete = record("a")});
    tweens.to(b, 1.0, {{"x", 100}}, {.onComplete = record("b")});
    runUntil(300);
    // The object is identified by its address; both tweens of a go, whichever property they move.
    tweens.killTweensOf(a.get());
    EXPECT_FALSE(tweens.isTweening(a.get()));
    EXPECT_TRUE(tweens.isTweening(b.get()));
    runUntil(2000);
    EXPECT_EQ(completions, std::vector<std::string>{"b"});
    EXPECT_LT((*a)["x"], 100);
}

TEST_F(TweenTest, ATweenOfAnObjectThatIsGoneEndsSilently) {
    auto target = makeTarget();
    tweens.to(target, 1.0, {{"x", 100}}, {.onComplete = record("done")});
    runUntil(300);
    // This drops the last owner. The engine notices on a later frame, removes the tween and skips
    // the completion.
    target.reset();
    runUntil(2000);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(tweens.activeCount(), 0u);
    // A target already gone at the call starts nothing and gives id 0.
    EXPECT_EQ(tweens.to(std::weak_ptr<PropertyTarget>(), 1.0, {{"x", 1}}), 0u);
}

// The chained tween starts at 500 from 10, so 200 of its 500 ms have passed at 700 and x is 10 -
// 10 * 0.4 = 6.
TEST_F(TweenTest, ACompletionMayChainANewTweenThatStartsNextFrame) {
    auto target = makeTarget();
    tweens.to(target, 0.5, {{"x", 10}},
              {.ease = ease::linear, .onComplete = [&] {
                   tweens.to(target, 0.5, {{"x", 0}}, {.ease = ease::linear, .onComplete = record("back")});
               }});
    runUntil(500);
    EXPECT_EQ((*target)["x"], 10);
    runUntil(700);
    EXPECT_DOUBLE_EQ((*target)["x"], 6);
    runUntil(1000);
    EXPECT_EQ(completions, std::vector<std::string>{"back"});
}

TEST_F(TweenTest, BadInputIsLoggedAndTheRestTweens) {
    LogCapture log;
    auto target = makeTarget();
    // The unknown property is left out while x stays in. The negative duration and the NaN delay
    // both count as 0, so the tween finishes in the very first frame, with its completion.
    tweens.to(target, -1.0, {{"nope", 1}, {"x", 7}}, {.delay = std::nan(""), .onComplete = record("done")});
    EXPECT_TRUE(log.contains("no numeric property \"nope\""));
    EXPECT_TRUE(log.contains("invalid duration"));
    EXPECT_TRUE(log.contains("invalid delay"));
    runUntil(0);
    EXPECT_EQ((*target)["x"], 7);
    EXPECT_EQ(completions, std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace rt::testing
