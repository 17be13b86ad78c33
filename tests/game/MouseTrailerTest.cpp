/*
 * Checks the sparkle layer that answers a touch with five fading particles while leaving the touch
 * itself to whatever lies beneath. The fixture lays the trail over a 200 by 200 button, and
 * touches go in through an input router. Tests then read the layer's own particleArray, often
 * overwriting the random speeds and fades to get exact numbers, and step time with frame(), which
 * broadcasts one ENTER_FRAME per call. The last test does without the fixture, because it needs
 * STAGE_REF to be empty.
 */
#include "ParticleFixture.h"
#include "com/utils/MouseTrailer.h"
#include "runtime/core/event_dispatcher.h"
#include "runtime/core/input.h"
#include "runtime/core/log.h"
#include "runtime/core/sprite.h"

using com::utils::MouseTrailer;

namespace {

// The layer as start-up places it: on top of the screens, taking no input.
class Trail : public ParticleFixture {
protected:
    void SetUp() override {
        // This has to come first: it sets STAGE_REF, and init logs an error when that is empty.
        ParticleFixture::SetUp();
        button->graphics().beginFill(0x336699);
        button->graphics().drawRect(0, 0, 200, 200);
        stage->addChild(button);
        trailer->setMouseEnabled(false);
        trailer->setMouseChildren(false);
        stage->addChild(trailer);
        trailer->init();
    }

    // A sparkle standing still inside its box, with the given fading.
    void holdStill(MouseTrailer::Sparkle& sparkle, double alpha, double fadeSpeed) {
        sparkle.clip->setAlpha(alpha);
        sparkle.speedX = sparkle.speedY = 0;
        sparkle.fadeSpeed = fadeSpeed;
    }

    std::shared_ptr<rt::Sprite> button = std::make_shared<rt::Sprite>();
    std::shared_ptr<MouseTrailer> trailer = std::make_shared<MouseTrailer>();
    rt::InputRouter input{stage};
};

}  // namespace

TEST_F(Trail, ATapMakesFiveSparklesAndStillReachesTheButton) {
    int clicks = 0;
    button->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
    rt::LogCapture log;
    input.touchDown({100, 150});
    input.touchUp({100, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.contains("create particle..."));

    ASSERT_EQ(trailer->particleArray.size(), 5u);
    ASSERT_EQ(trailer->numChildren(), 5);
    for (size_t i = 0; i < 5; ++i) {
        const auto& s = trailer->particleArray[i];
        EXPECT_EQ(trailer->getChildAt(int(i)), s.clip);  // the newest on top
        EXPECT_EQ(s.clip->className(), "bat1");
        // A sparkle starts 10 to the right of and below the touch, and its box reaches 50 from
        // there on each side: a touch at x 100 gives x 110 and a box from 60 to 160.
        EXPECT_EQ(s.clip->x(), 110);
        EXPECT_EQ(s.clip->y(), 160);
        EXPECT_GE(s.clip->alpha(), 0.5);
        EXPECT_LT(s.clip->alpha(), 1);
        EXPECT_EQ(s.boundyLeft, 60);
        EXPECT_EQ(s.boundyRight, 160);
        EXPECT_EQ(s.boundyTop, 110);
        EXPECT_EQ(s.boundyBottom, 210);
        EXPECT_GT(s.speedX, -2.25);
        EXPECT_LT(s.speedX, 2.25);
        EXPECT_GT(s.speedY, -2.25);
        EXPECT_LT(s.speedY, 2.25);
        EXPECT_GE(s.fadeSpeed, 0);
        EXPECT_LT(s.fadeSpeed, 0.05);
    }

    // A tap right on the sparkles still goes to the button.
    input.touchDown({110, 160});
    input.touchUp({110, 160});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(trailer->particleArray.size(), 10u);
}

TEST_F(Trail, SparklesComeWhereNothingTakesTheTap) {
    input.touchDown({600, 1000});  // the stage itself is the target
    input.touchUp({600, 1000});
    EXPECT_EQ(trailer->particleArray.size(), 5u);
    EXPECT_EQ(trailer->particleArray.front().clip->x(), 610);

    stage->setMouseChildren(false);  // the screens take no input, as under the closing curtain
    input.touchDown({50, 50});
    EXPECT_EQ(trailer->particleArray.size(), 10u);
    EXPECT_EQ(trailer->particleArray.back().clip->y(), 60);
}

TEST_F(Trail, ASparkleInItsBoxGoesInTheFrameItsAlphaRunsOut) {
    input.touchDown({300, 300});
    // These fractions are exact in binary, so the alpha runs 0.75, 0.5, 0.25 and lands on 0 in the
    // third frame without rounding.
    for (auto& s : trailer->particleArray) holdStill(s, 0.75, 0.25);
    frame();
    frame();
    ASSERT_EQ(trailer->particleArray.size(), 5u);
    EXPECT_EQ(trailer->particleArray[0].fadeSpeed, 0.25);
    frame();
    EXPECT_TRUE(trailer->particleArray.empty());
    EXPECT_EQ(trailer->numChildren(), 0);
}

TEST_F(Trail, OutsideItsBoxASparkleFadesFasterEveryFrame) {
    input.touchDown({300, 300});
    // The reference stays good only while the list keeps its elements. The other four start at
    // alpha 0.5 or more and fade by less than 0.05 a frame, so none of them leaves within three
    // frames.
    auto& s = trailer->particleArray[0];
    holdStill(s, 1, 0);
    s.speedX = 30;  // at 340 after one frame, 370 after two: the box ends at 360
    frame();
    EXPECT_EQ(s.fadeSpeed, 0);
    frame();
    EXPECT_NEAR(s.fadeSpeed, 0.05, 1e-12);
    frame();
    EXPECT_NEAR(s.fadeSpeed, 0.10, 1e-12);
    // Alpha drops by the speed held before the frame raises it: the second frame takes off 0 and
    // the third 0.05, although the speed then already reads 0.10.
    EXPECT_NEAR(s.clip->alpha(), 0.95, 1e-12);
    EXPECT_EQ(s.clip->x(), 400);
}

TEST_F(Trail, SparklesFadingOutTogetherAllGoAndTheRestMoveOnce) {
    input.touchDown({300, 300});
    auto& list = trailer->particleArray;
    for (auto& s : list) holdStill(s, 1, 0);
    // Two neighbours go in the same frame, the case in which removing while walking the list could
    // skip an entry or move one twice.
    holdStill(list[1], 0.5, 0.5);
    holdStill(list[2], 0.5, 0.5);
    list[3].speedY = 2;
    auto mover = list[3].clip;
    frame();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(trailer->numChildren(), 3);
    // Slots 1 and 2 are gone, so the sparkle from slot 3 now sits in slot 1; a single step of 2
    // from 310 gives 312.
    EXPECT_EQ(list[1].clip, mover);
    EXPECT_EQ(mover->y(), 312);
}

TEST_F(Trail, TheLayerRestsBetweenFramesOnlyWhileNoSparkleIsLeft) {
    EXPECT_TRUE(trailer->frameListenersAtRest());
    input.touchDown({300, 300});
    EXPECT_FALSE(trailer->frameListenersAtRest());
    for (auto& s : trailer->particleArray) holdStill(s, 0.5, 0.25);
    frame();
    EXPECT_FALSE(trailer->frameListenersAtRest()) << "one frame more fades them out";
    frame();
    EXPECT_TRUE(trailer->frameListenersAtRest());
    EXPECT_TRUE(rt::frameSubscribersAtRest());
}

TEST_F(Trail, InitEmptiesTheLayer) {
    input.touchDown({300, 300});
    trailer->init();
    EXPECT_TRUE(trailer->particleArray.empty());
    EXPECT_EQ(trailer->numChildren(), 0);
    input.touchDown({300, 300});
    EXPECT_EQ(trailer->particleArray.size(), 5u);  // still one listener: not doubled
}

TEST(TrailWithoutStage, InitLogsAndMakesNoSparkles) {
    com::data::Repository::STAGE_REF.reset();
    rt::LogCapture log;
    auto trailer = std::make_shared<MouseTrailer>();
    trailer->init();
    EXPECT_TRUE(log.contains("ERROR: MouseTrailer.init"));
}
