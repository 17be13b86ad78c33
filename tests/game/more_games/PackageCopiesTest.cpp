/*
 * Tests the package's clip class, which keeps records of listeners in eventList, and its animation
 * runner. The clip tests compare those records with what hasEventListener and dispatchEvent show,
 * for listeners on the clip itself and on other objects enlisted with it. The animation tests go
 * through the shared runner, Z_Animator::main(), and move time with advance, checking values
 * shortly before and after a deadline because animations progress in steps. TearDown releases that
 * runner between tests.
 */
#include <gtest/gtest.h>

#include "game/ShippedArtWorld.h"
#include "more_games/Z_Animator.h"
#include "more_games/Z_CoreMovieClip.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"

using namespace more_games;

namespace {

class PackageCopiesTest : public ShippedArtWorld {
protected:
    void TearDown() override {
        // The runner is shared through main(), so animations left by one test must be released
        // before the next one starts.
        Z_Animator::release();
        ShippedArtWorld::TearDown();
    }
    // A listener object for the overloads that take an owner and a member function in place of a
    // callable.
    struct Owner {
        int calls = 0;
        void hear(rt::Event&) { ++calls; }
    };
};

TEST_F(PackageCopiesTest, RemoveAllEventListenersTakesOffOwnAndEnlistedListenersOnceEach) {
    auto clip = std::make_shared<Z_CoreMovieClip>();
    auto other = std::make_shared<rt::Sprite>();
    Owner owner;
    int calls = 0;
    clip->addEventListener("a", [&](rt::Event&) { ++calls; });
    clip->addEventListener(
        "b", [&](rt::Event&) { ++calls; }, true);
    clip->addEventListener("c", &owner, &Owner::hear);
    // enlistEvent only records the listener, which addEventListener has already put on the other
    // object; the returned id is what allows its later removal.
    clip->enlistEvent(other, "x", other->addEventListener("x", [&](rt::Event&) { ++calls; }));
    clip->enlistEvent(other, "y", other->addEventListener("y", [&](rt::Event&) { ++calls; }));
    // Three listeners of the clip's own and two enlisted ones.
    ASSERT_EQ(clip->eventList.size(), 5u);

    // A record whose target is gone is reported and the walk goes on.
    auto gone = std::make_shared<rt::Sprite>();
    clip->enlistEvent(gone, "z", gone->addEventListener("z", [](rt::Event&) {}));
    // Drops the test's only reference, so the record is left with a target that no longer exists.
    gone.reset();

    rt::LogCapture log;
    clip->removeAllEventListeners();
    EXPECT_TRUE(clip->eventList.empty());
    EXPECT_TRUE(log.contains("Ignore this error:"));
    for (const char* type : {"a", "b", "c"}) EXPECT_FALSE(clip->hasEventListener(type)) << type;
    EXPECT_FALSE(other->hasEventListener("x"));
    EXPECT_FALSE(other->hasEventListener("y"));
    // Dispatching after the removal shows that the owner's method is really detached and not just
    // missing from the list.
    rt::Event c("c");
    clip->dispatchEvent(c);
    EXPECT_EQ(owner.calls, 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(PackageCopiesTest, RemovingAListenerDropsTheFirstMatchingRecordWhateverItsTarget) {
    auto clip = std::make_shared<Z_CoreMovieClip>();
    auto other = std::make_shared<rt::Sprite>();
    Owner owner;
    clip->addEventListener("c", &owner, &Owner::hear);
    rt::ListenerId elsewhere = other->addEventListener("x", [](rt::Event&) {});
    clip->enlistEvent(other, "x", elsewhere);
    // The clip has no "x" listener itself; type and id are enough to match the record, and the
    // owner's record for "c" stays.
    clip->removeEventListener("x", elsewhere);  // the record of another object's listener
    ASSERT_EQ(clip->eventList.size(), 1u);
    clip->removeEventListener("c", &owner, &Owner::hear);
    EXPECT_TRUE(clip->eventList.empty());
    EXPECT_FALSE(clip->hasEventListener("c"));
}

TEST_F(PackageCopiesTest, ClearChildrenRemovesEveryChildAndTheRecordsOfPackageClipsAmongThem) {
    auto clip = std::make_shared<Z_CoreMovieClip>();
    auto inner = std::make_shared<Z_CoreMovieClip>();
    inner->addEventListener("a", [](rt::Event&) {});
    clip->addChild(inner);
    // Shape and Sprite are runtime classes among the package clips, so both clearing calls have to
    // cope with mixed children.
    clip->addChild(std::make_shared<rt::Shape>());
    clip->addChild(std::make_shared<rt::Sprite>());
    clip->addChild(std::make_shared<Z_CoreMovieClip>());
    clip->clearChildrenEvents();
    // Clearing the events takes the listeners off the inner clip but leaves all four children in
    // place; only clearChildren removes them.
    EXPECT_EQ(clip->numChildren(), 4);
    EXPECT_TRUE(inner->eventList.empty());
    EXPECT_FALSE(inner->hasEventListener("a"));
    clip->clearChildren();
    EXPECT_EQ(clip->numChildren(), 0);
}

TEST_F(PackageCopiesTest, ExtraSettingsMayNameAnyPublicMemberAndNothingElse) {
    auto target = std::make_shared<rt::Sprite>();
    // Three ways to be refused: a name that is no member, a string where delay needs a number, and
    // an int where isPaused needs a bool, since std::any does not convert between types.
    EXPECT_THROW(Z_AnimationObject(target, 100, {{"x", 1}}, {{"speed", std::any(3)}}), std::invalid_argument);
    EXPECT_THROW(Z_AnimationObject(target, 100, {{"x", 1}}, {{"delay", std::any(std::string("soon"))}}),
                 std::invalid_argument);
    EXPECT_THROW(Z_AnimationObject(target, 100, {{"x", 1}}, {{"isPaused", std::any(1)}}), std::invalid_argument);
    Z_AnimationObject named(target, 100, {{"x", 1}},
                            {{"id", std::any(std::string("slide"))},
                             {"delay", std::any(int64_t{30})},
                             {"isPaused", std::any(true)},
                             {"ratioSize", std::any(500)},
                             {"timePaused", std::any(int64_t{7})}});
    EXPECT_EQ(named.id, "slide");
    // The setting called delay is read back as startingDelay.
    EXPECT_EQ(named.startingDelay, 30);
    EXPECT_TRUE(named.isPaused);
    EXPECT_EQ(named.ratioSize, 500) << "a member set by name is not worked out again";
    EXPECT_EQ(named.timePaused, 7);
}

TEST_F(PackageCopiesTest, ALinkMadePausedWaitsInsteadOfRunningWhenItsAnimationEnds) {
    auto target = std::make_shared<rt::Sprite>();
    auto next = Z_Animator::main().create(target, 100, {{"y", 50}}, {{"isPaused", std::any(true)}});
    Z_Animator::main().add(target, 100, {{"x", 10}}, {{"link", std::any(next)}});
    // Far beyond the 100 ms of the first animation: x has arrived, yet y is still 0, because the
    // link waits for resume.
    advance(400);
    EXPECT_EQ(target->x(), 10);
    EXPECT_EQ(target->y(), 0);
    Z_Animator::main().resume(next);
    advance(400);
    EXPECT_EQ(target->y(), 50);
}

TEST_F(PackageCopiesTest, LinearAnimationMovesInThousandthsAndEndsExactlyAfterItsTime) {
    auto target = std::make_shared<rt::Sprite>();  // off the stage: 20 ms minimum step
    int ended = 0;
    Z_Animator::main().add(target, 1000, {{"alpha", 0}}, {{"endFunction", std::function<void()>([&] { ++ended; })}});
    advance(500);
    const double half = target->alpha();
    // Alpha falls from 1 to 0 in 1000 ms, or 0.001 per ms, so the tolerance of 0.04 allows for 40
    // ms, two steps of 20 ms.
    EXPECT_NEAR(half, 0.5, 0.04);
    // A value in whole thousandths is unchanged by rounding after multiplication by 1000.
    EXPECT_DOUBLE_EQ(std::round(half * 1000), half * 1000);
    // At 980 ms the animation must still be running; at 1040 ms it must have ended, with the end
    // function called once.
    advance(480);
    EXPECT_GT(target->alpha(), 0);
    EXPECT_EQ(ended, 0);
    advance(60);
    EXPECT_EQ(target->alpha(), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Z_Animator::main().getAnimationsNumber(), 0);
}

TEST_F(PackageCopiesTest, EnlistingARunningAnimationRestartsItFromWhereTheObjectStandsTowardItsNewTarget) {
    auto target = std::make_shared<rt::Sprite>();
    auto animation = Z_Animator::main().add(target, 200, {{"y", 100}});
    advance(100);
    const double reached = target->y();
    ASSERT_GT(reached, 0);
    // Changing the fields alone does not renew the start value; enlist takes y as it is now and
    // replaces the old record, so there is still one animation and one initial property.
    animation->targetProperties = {{"y", -100}};
    animation->animationTime = 400;
    Z_Animator::main().enlist(animation);
    EXPECT_EQ(Z_Animator::main().getAnimationsNumber(), 1);
    const double restartFrom = target->y();
    ASSERT_EQ(animation->initialProperties.size(), 1u);
    EXPECT_EQ(animation->initialProperties[0].second, restartFrom);
    advance(200);
    EXPECT_LT(target->y(), restartFrom);
    // 450 ms after the restart, past the new time of 400 ms, y must be exactly at the new target.
    advance(250);
    EXPECT_EQ(target->y(), -100);
}

TEST_F(PackageCopiesTest, DelayedAnimationsKeepTheirStartValuesAndLinksStartFromWhereTheyFindTheObject) {
    auto target = std::make_shared<rt::Sprite>();
    auto& runner = Z_Animator::main();
    auto follow = runner.create(target, 100, {{"y", 0}});
    runner.add(target, 200, {{"x", 100}}, {{"delay", std::any(int64_t{300})}, {"link", std::any(follow)}});
    target->setX(90);  // after the enlist: the start value stays 0
    target->setY(40);
    advance(280);
    EXPECT_EQ(target->x(), 90);
    advance(130);
    // About 110 of the 200 ms have run, so x is near 55. Had the start been read again as 90, x
    // would be near 95 and the check would fail.
    EXPECT_LT(target->x(), 90);  // running from 0 toward 100
    EXPECT_FALSE(runner.isRunning(follow.get()));
    target->setY(80);
    advance(200);
    EXPECT_EQ(target->x(), 100);
    ASSERT_TRUE(runner.isRunning(follow.get()));
    ASSERT_EQ(follow->initialProperties.size(), 1u);
    // The link was created while y was 0 and y was 40 when the first animation began to run; 80
    // shows that it reads the value at its own start.
    EXPECT_EQ(follow->initialProperties[0].second, 80);
    advance(150);
    EXPECT_EQ(target->y(), 0);
}

TEST_F(PackageCopiesTest, PausedAnimationEndsLaterByThePauseAndTheRunnerCannotBeReplaced) {
    auto target = std::make_shared<rt::Sprite>();
    auto animation = Z_Animator::main().add(target, 300, {{"x", 300}});
    advance(100);
    animation->pause();
    const double held = target->x();
    advance(2000);
    EXPECT_EQ(target->x(), held);
    animation->resume();
    // Only running time counts: 100 ms before the pause and 150 after make 250 of 300, so x falls
    // short; another 100 ms completes it.
    advance(150);
    EXPECT_LT(target->x(), 300);
    advance(100);
    EXPECT_EQ(target->x(), 300);

    rt::LogCapture log;
    // Even handing the runner to itself is refused, with nothing but a log line.
    Z_Animator::setMain(Z_Animator::main());
    EXPECT_TRUE(log.contains("I'm the one that cannot be set!"));
}

}  // namespace
