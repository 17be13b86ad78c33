/*
 * Drags the horizontal category bar and the vertical item list by touch on a manual clock and
 * checks where they come to rest. A strip slides in when it joins the stage, follows the finger
 * frame by frame, and has its position sampled while it is held. On release it returns to a limit
 * if it lies outside them, and otherwise runs on by 1.5 times the last sampled motion. The limits
 * depend on the drawn size, so the helpers draw a strip before adding it.
 */
#include <algorithm>
#include <memory>

#include "WidgetFixture.h"
#include "com/utils/CustomSliderHorizontal.h"
#include "com/utils/CustomSliderVertical.h"
#include "runtime/core/log.h"

using com::utils::CustomSliderHorizontal;
using com::utils::CustomSliderVertical;

namespace {

constexpr double kBarY = 1140;  // where the category bars stand
constexpr double kListX = 640;  // the item list's column

class DragStrips : public WidgetFixture {
protected:
    std::shared_ptr<CustomSliderHorizontal> bar(double width) {
        auto strip = std::make_shared<CustomSliderHorizontal>();
        strip->graphics().beginFill(0xF8BBD0);
        strip->graphics().drawRect(0, 0, width, 120);
        strip->graphics().endFill();
        strip->setY(kBarY);
        stage->addChild(strip);
        return strip;
    }
    std::shared_ptr<CustomSliderVertical> list(double height) {
        auto strip = std::make_shared<CustomSliderVertical>();
        strip->graphics().beginFill(0xE1BEE7);
        // Drawn from -50 to 50, so the list is centred on its x and a touch at x 640 lands on it.
        strip->graphics().drawRect(-50, 0, 100, height);
        strip->graphics().endFill();
        strip->setX(kListX);
        stage->addChild(strip);
        return strip;
    }
    // Stops the arrival and stands the strip at `x` (or `y`).
    template <class Strip>
    void standAt(Strip& strip, double position, bool horizontal) {
        rt::TweenEngine::main().killTweensOf(&strip);
        if (horizontal) strip.setX(position);
        else strip.setY(position);
    }

    // A finger that goes down on the strip at `grab` and rests long enough for
    // the sampler to take the position.
    void grabAndHold(rt::Point grab) {
        input.touchDown(grab);
        advance(200);
    }
    // Moves the finger by (dx, dy) and lets one frame follow it.
    void moveBy(rt::Point grab, double dx, double dy) {
        // The offset counts from the grab point, not from the finger's last position.
        input.touchMove({grab.x + dx, grab.y + dy});
        advance(40);
    }
    // Drags the strip to a spot, holds it there past a sampling tick and lets
    // go, so that only the limit check moves it; returns where it rests.
    template <class Strip>
    double restAfterHeldRelease(Strip& strip, rt::Point grab, double dx, double dy) {
        grabAndHold(grab);
        moveBy(grab, dx, dy);
        // Long enough for the sampler to see the strip standing still, which makes the last motion
        // 0 and rules out a fling.
        advance(300);
        input.touchUp({grab.x + dx, grab.y + dy});
        advance(1000);
        // dx also chooses the axis that is returned, so a bar must be dragged with a dx other than
        // 0 and a list with a dx of 0.
        return dx != 0 ? strip.x() : strip.y();
    }
};

}  // namespace

TEST_F(DragStrips, TheBarWaitsOutOfSightForTwoSecondsThenSlidesInOverTwo) {
    auto strip = bar(1320);
    EXPECT_DOUBLE_EQ(strip->x(), -1500);
    EXPECT_DOUBLE_EQ(strip->leftLimit, 0);
    EXPECT_DOUBLE_EQ(strip->rightLimit, 720 - 1320);
    // Just short of the two second wait. The next step, to 2990 ms, falls in the middle of the
    // slide, and the last, to 4040 ms, is past its end at 4000.
    advance(1990);
    EXPECT_DOUBLE_EQ(strip->x(), -1500);
    advance(1000);
    EXPECT_GT(strip->x(), -1500);
    EXPECT_LT(strip->x(), 0);
    advance(1050);
    EXPECT_DOUBLE_EQ(strip->x(), 0);
}

TEST_F(DragStrips, ThePhotoBoothBarRestsRightOfItsBackgroundButton) {
    // Set before the bar is built, because the limits are worked out as it joins the stage.
    com::data::Repository::GAME_STATE = "photoScreen";
    rt::LogCapture log;
    auto strip = bar(2000);
    EXPECT_DOUBLE_EQ(strip->leftLimit, 168);
    // The 168 units kept free on the left are kept on the right as well: 720 - 2000 - 168 = -1448.
    EXPECT_DOUBLE_EQ(strip->rightLimit, -1448);
    EXPECT_TRUE(log.contains("leftLimit 168"));
    EXPECT_TRUE(log.contains("rightLimit -1448"));
    advance(4050);
    EXPECT_DOUBLE_EQ(strip->x(), 168);
    EXPECT_DOUBLE_EQ(restAfterHeldRelease(*strip, {400, 1200}, -2500, 0), -1448);
}

TEST_F(DragStrips, AReleaseFlingsOnByHalfAgainTheLastSampledMotion) {
    for (double motion : {30.0, -30.0}) {
        SCOPED_TRACE(motion);
        auto strip = bar(2000);
        advance(4100);
        standAt(*strip, -500, true);
        const rt::Point grab{400, 1200};
        grabAndHold(grab);
        moveBy(grab, motion, 0);
        ASSERT_DOUBLE_EQ(strip->x(), -500 + motion);
        input.touchUp({grab.x + motion, grab.y});
        EXPECT_FALSE(strip->dragging());
        advance(400);
        // For a motion of 30 the bar is let go at -470 and runs on by 45 to -425; for -30 it goes
        // from -530 to -575.
        EXPECT_DOUBLE_EQ(strip->x(), -500 + motion + 1.5 * motion);
        EXPECT_DOUBLE_EQ(strip->y(), kBarY);
        // Clears the bar away so that the next round's touches meet only the new one.
        stage->removeChild(strip.get());
    }
}

TEST_F(DragStrips, AStripHeldStillBeforeTheReleaseIsNotFlung) {
    auto strip = bar(2000);
    advance(4100);
    standAt(*strip, -500, true);
    EXPECT_DOUBLE_EQ(restAfterHeldRelease(*strip, {400, 1200}, -100, 0), -600);
    // Both sampled positions are equal, so the motion between them is 0 and the fling adds
    // nothing.
    EXPECT_DOUBLE_EQ(strip->finalX, -600);
    EXPECT_DOUBLE_EQ(strip->initX, -600);
}

TEST_F(DragStrips, AReleaseOutsideTheLimitsReturnsWithoutAFling) {
    auto strip = bar(2000);
    advance(4100);
    const rt::Point grab{400, 1200};
    input.touchDown(grab);
    moveBy(grab, 100, 0);  // no sample since the finger went down: a fling would go to 250
    input.touchUp({grab.x + 100, grab.y});
    double furthest = strip->x();
    // Watches every step of the way back, since a fling to 250 that then returned to 0 would pass
    // a check of the end position alone.
    for (int frame = 0; frame < 20; ++frame) {
        advance(34);
        furthest = std::max(furthest, strip->x());
    }
    EXPECT_DOUBLE_EQ(furthest, 100);
    EXPECT_DOUBLE_EQ(strip->x(), 0);
}

// rightLimit is 720 - 300 = 420, so the limits have changed places and no position satisfies both.
// Let go short of 420, at 200 or -200, the bar rests at 420; let go at exactly 420 or beyond it,
// at 500, it rests at 0.
TEST_F(DragStrips, ABarNarrowerThanItsRoomRestsByWhichSideOfRightLimitItWasLetGo) {
    struct Case {
        double from, motion, rest;
    };
    // A 300-wide bar: rightLimit 420 lies right of leftLimit 0.
    for (const Case& c : {Case{0, 200, 420}, Case{0, -200, 420}, Case{0, 420, 0}, Case{0, 500, 0}}) {
        SCOPED_TRACE(c.motion);
        auto strip = bar(300);
        advance(4100);
        standAt(*strip, c.from, true);
        EXPECT_DOUBLE_EQ(restAfterHeldRelease(*strip, {150, 1200}, c.motion, 0), c.rest);
        stage->removeChild(strip.get());
    }
}

TEST_F(DragStrips, TheListRisesFromItsBottomLimitAndScrollsBetweenItsLimits) {
    auto strip = list(1000);
    // In these tests botLimit is 936 minus the list's height, here 936 - 1000 = -64.
    EXPECT_DOUBLE_EQ(CustomSliderVertical::botLimit, -64);
    EXPECT_DOUBLE_EQ(strip->y(), -64);
    advance(1050);
    EXPECT_DOUBLE_EQ(strip->y(), 344);

    // Each drag starts where the last one rested: 344 - 900 = -556 is brought back to -64, then
    // -64 + 500 = 436 is brought back to 344, and 344 - 200 = 144 lies within the limits and
    // stays.
    EXPECT_DOUBLE_EQ(restAfterHeldRelease(*strip, {640, 600}, 0, -900), -64);
    EXPECT_DOUBLE_EQ(restAfterHeldRelease(*strip, {640, 600}, 0, 500), 344);
    EXPECT_DOUBLE_EQ(restAfterHeldRelease(*strip, {640, 600}, 0, -200), 144);
}

// Let go at 444, or only just past topLimit at 344.5, the list rests at 344; let go at 244 it goes
// to 536.
TEST_F(DragStrips, AShortListRestsByWhichSideOfTopLimitItWasLetGo) {
    struct Case {
        double motion, rest;
    };
    // 400 tall: botLimit 536 lies below topLimit 344.
    for (const Case& c : {Case{100, 344}, Case{-100, 536}, Case{0.5, 344}}) {
        SCOPED_TRACE(c.motion);
        auto strip = list(400);
        advance(1050);
        ASSERT_DOUBLE_EQ(CustomSliderVertical::botLimit, 536);
        standAt(*strip, 344, false);
        EXPECT_DOUBLE_EQ(restAfterHeldRelease(*strip, {640, 500}, 0, c.motion), c.rest);
        stage->removeChild(strip.get());
    }
}

TEST_F(DragStrips, ARebuiltListGetsItsNewBottomLimitAtTheNextFingerDown) {
    auto strip = list(1000);
    advance(1050);
    strip->graphics().clear();
    strip->graphics().beginFill(0xE1BEE7);
    strip->graphics().drawRect(-50, 0, 100, 1200);
    strip->graphics().endFill();
    // Redrawing alone does not touch the limit. The next finger down measures the list again and
    // gives 936 - 1200 = -264.
    EXPECT_DOUBLE_EQ(CustomSliderVertical::botLimit, -64);
    input.touchDown({640, 600});
    EXPECT_DOUBLE_EQ(CustomSliderVertical::botLimit, -264);
    input.touchUp({640, 600});
}

TEST_F(DragStrips, AFingerLiftedOffTheStripStillEndsTheDrag) {
    auto strip = bar(2000);
    advance(4100);
    standAt(*strip, -500, true);
    const rt::Point grab{400, 1200};
    grabAndHold(grab);
    moveBy(grab, -50, -900);  // the finger leaves the bar upwards
    EXPECT_DOUBLE_EQ(strip->x(), -550);
    EXPECT_DOUBLE_EQ(strip->y(), kBarY);
    advance(300);
    // The finger is far above the bar here, so the release can be heard only through the listener
    // on the stage, which must be gone once the drag has ended.
    input.touchUp({350, 300});
    EXPECT_FALSE(strip->dragging());
    EXPECT_FALSE(strip->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_UP));
    // A later move must find nothing still following the finger.
    input.touchMove({100, 300});
    advance(1000);
    EXPECT_DOUBLE_EQ(strip->x(), -550);
}

TEST_F(DragStrips, LeavingTheStageMidDragEndsTheFollowingAndTheSampler) {
    auto strip = bar(2000);
    advance(4100);
    input.touchDown({400, 1200});
    ASSERT_TRUE(strip->dragging());
    // No finger up ever reaches the strip in this test, so leaving the stage has to do the
    // clearing up itself, including the listener held by the stage.
    stage->removeChild(strip.get());
    EXPECT_FALSE(strip->dragging());
    EXPECT_FALSE(strip->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_UP));
    EXPECT_FALSE(strip->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    input.touchMove({100, 1200});
    advance(500);
    // The bar had arrived at 0 before it was touched, and the later move must not shift it
    // although the finger never lifted.
    EXPECT_DOUBLE_EQ(strip->x(), 0);
}
