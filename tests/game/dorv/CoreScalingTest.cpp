/*
 * Puts a 720 x 1280 design root with two clips on devices of differing shapes and checks the
 * ratios, offsets and scales that come out. The fixture holds the root plus a clip and a
 * background built on it; onDevice sizes the stage, adds them and runs the scaling through
 * correctStageScaleMode and invalidate. Listeners, flags and extra clips are set up before
 * onDevice, since the first pass happens inside it. Afterwards a test changes a clip and calls
 * invalidate to see what a further pass restores.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FrameworkFixture.h"
#include "dorv/force/Core.h"
#include "dorv/force/PillarClip.h"
#include "dorv/force/SpecialEvent.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"
#include "runtime/services/value.h"

using dorv::force::Background;
using dorv::force::Core;
using dorv::force::Pillar;
using dorv::force::PillarClip;

namespace {

class Scaling : public dorvtest::FrameworkTest {
protected:
    // A 720 x 1280 root on a device of w x h, its clips made before it reaches the stage.
    void onDevice(int w, int h, rt::StageScaleMode mode = rt::StageScaleMode::ShowAll) {
        stage->setFullScreenSize(w, h);
        stage->setScaleMode(mode);
        // The position is set before the clip reaches the stage, so 100 and 200 become the design
        // place that later passes multiply by the ratios.
        clip->setX(100);
        clip->setY(200);
        root->addChild(clip);
        root->addChild(cover);
        stage->addChild(root);
        root->correctStageScaleMode();
        root->invalidate();
    }
    // Must stay declared before clip and cover: members are initialised in this order, and both
    // take the root in their constructors.
    std::shared_ptr<Pillar> root = std::make_shared<Pillar>(720, 1280);
    std::shared_ptr<PillarClip> clip = std::make_shared<PillarClip>(root);
    std::shared_ptr<Background> cover = std::make_shared<Background>(root);
};

TEST_F(Scaling, ShowAllDevicesWithTheirFitAndCoverScales) {
    // The smaller device ratio is divided out first. For 1080 x 2340 it is 1080 / 720 = 1.5, so
    // the game height is 2340 / 1.5 = 1560, ratioY is 1560 / 1280 = 1.21875 and the root moves up
    // by (1560 - 1280) / 2 = 140. The cover scale is the larger ratio cut, not rounded, to two
    // decimals: 1.21875 gives 1.21 and 768 / 720 gives 1.06.
    const struct {
        int w, h;
        int gameWidth, gameHeight;
        double ratioX, ratioY, fit, cover, rootX, rootY;
    } cases[] = {
        {1080, 1920, 720, 1280, 1, 1, 1.01, 1, 0, 0},
        {1080, 2340, 720, 1560, 1, 1.21875, 1.01, 1.21, 0, -140},
        {1536, 2048, 960, 1280, 960.0 / 720, 1, 1.01, 1.33, -120, 0},
        {480, 800, 768, 1280, 768.0 / 720, 1, 1.01, 1.06, -24, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Each case starts from new objects, because a clip keeps its engraved place and scale
        // from an earlier pass. The root comes first, as the other two are built on it.
        root = std::make_shared<Pillar>(720, 1280);
        clip = std::make_shared<PillarClip>(root);
        cover = std::make_shared<Background>(root);
        stage->removeChildren();
        onDevice(c.w, c.h);
        EXPECT_EQ(root->gameWidth, c.gameWidth);
        EXPECT_EQ(root->gameHeight, c.gameHeight);
        EXPECT_DOUBLE_EQ(root->ratioX, c.ratioX);
        EXPECT_DOUBLE_EQ(root->ratioY, c.ratioY);
        EXPECT_DOUBLE_EQ(clip->scaleX(), c.fit);
        EXPECT_DOUBLE_EQ(clip->scaleY(), c.fit);
        EXPECT_DOUBLE_EQ(cover->scaleX(), c.cover);
        EXPECT_DOUBLE_EQ(root->x(), c.rootX);
        EXPECT_DOUBLE_EQ(root->y(), c.rootY);
        EXPECT_DOUBLE_EQ(root->zeroPoint.x, -c.rootX);
        EXPECT_DOUBLE_EQ(clip->x(), 100 * c.ratioX);
        EXPECT_DOUBLE_EQ(clip->y(), 200 * c.ratioY);
    }
}

TEST_F(Scaling, NoScaleTakesTheDevicePixels) {
    // NoScale leaves the device scale in the ratios, here 1080 / 720 = 1920 / 1280 = 1.5, where
    // ShowAll divides it out and gets 1 for the same device.
    onDevice(1080, 1920, rt::StageScaleMode::NoScale);
    EXPECT_DOUBLE_EQ(root->ratioX, 1.5);
    EXPECT_DOUBLE_EQ(root->minRatio, 1.5);
    EXPECT_DOUBLE_EQ(root->inverse_minRatio, 1 / 1.5);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1.51);
    EXPECT_DOUBLE_EQ(cover->scaleX(), 1.5);
    EXPECT_EQ(root->x(), 0);
}

TEST_F(Scaling, InitTracesAndRescaleHooks) {
    rt::LogCapture log;
    int rescales = 0;
    // This root replaces the fixture's after clip and cover were built on the old one, so the
    // checks below stay with the root's own traces and callback.
    root = std::make_shared<Pillar>(720, 1280, [&] { ++rescales; });
    onDevice(1080, 2340);
    EXPECT_EQ(rescales, 2);
    const char* align =
        "### Align is undefined. Correcting pillar coordonates (outside pillar items will not be affected). "
        "Zero Point:(x=0, y=140)";
    // The traces show the ratios on both sides of the correction: 1.5 and 1.828125 from the device
    // size, then both divided by 1.5 to give 1 and 1.21875.
    for (const char* line : {"######## Dorv Core Initialised 2.1 #######", "## RatioX:1.5   RationY:1.828125",
                             "## Base width:720   Base height:1280", "## Game width:1080   Game height:2340",
                             "### Scale mode SHOW ALL. Correcting ratios", "720 <wh> 1560 >> 720 >> 1280", align,
                             "##New: RatioX:1   RationY:1.21875"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(Scaling, ARootOffTheStageMeasuresNothing) {
    rt::LogCapture log;
    root->addChild(clip);
    ASSERT_EQ(clip->eventList().size(), 1u);  // waiting for the stage
    cover->removeAllEventListeners();         // a clip torn down before it arrived
    EXPECT_TRUE(cover->eventList().empty());
    EXPECT_FALSE(log.contains("Ignore this error:"));
    // With no stage there is nothing to measure against, so the two calls below must leave this 50
    // as it is.
    clip->setX(50);
    root->correctStageScaleMode();
    root->invalidate();
    EXPECT_FALSE(root->isInitiated);
    EXPECT_EQ(root->gameWidth, 0);
    EXPECT_EQ(clip->x(), 50);
    EXPECT_FALSE(clip->hasRisizedOnce_gc);
}

TEST_F(Scaling, ClipsComeBackToTheirEngravedPlaceUnlessEngravedAgain) {
    onDevice(1080, 2340);
    EXPECT_TRUE(clip->eventList().empty());  // the wait for the stage is over
    clip->setX(5);
    clip->setScaleX(3);
    root->invalidate();
    EXPECT_EQ(clip->x(), 100);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1.01);
    // clearBaseScaling and engrave make the current state the new base: y 10 and the scale of 1.01
    // left by the last pass. The next pass gives 10 * 1.21875 = 12.1875 and 1.01 * 1.01 = 1.0201.
    clip->setY(10);
    clip->clearBaseScaling();
    clip->engrave();
    root->invalidate();
    EXPECT_DOUBLE_EQ(clip->y(), 10 * 1.21875);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1.01 * 1.01);  // the engraved scale multiplies in
}

TEST_F(Scaling, ResizeOnceAndNotResizeableAndForeignRoots) {
    auto once = std::make_shared<PillarClip>(root);
    // Set before onDevice, whose scaling uses up the single resize; the 2 set later then survives
    // invalidate.
    once->resizeOnce = true;
    auto still = std::make_shared<PillarClip>(root);
    still->setResizeable(false);
    // A Core rather than a Pillar: a PillarClip built on it is left unscaled even on the stage.
    auto plainRoot = std::make_shared<Core>(720, 1280);
    auto foreign = std::make_shared<PillarClip>(plainRoot);
    root->addChild(once);
    root->addChild(still);
    plainRoot->addChild(foreign);
    stage->addChild(plainRoot);
    onDevice(1080, 2340);
    EXPECT_DOUBLE_EQ(once->scaleX(), 1.01);
    once->setScaleX(2);
    root->invalidate();
    EXPECT_EQ(once->scaleX(), 2);
    EXPECT_EQ(still->scaleX(), 1);
    EXPECT_FALSE(still->hasRisizedOnce_gc);
    plainRoot->invalidate();
    EXPECT_FALSE(foreign->hasRisizedOnce_gc);
    // An explicit registerAndRefresh gets the clip scaled in spite of the earlier
    // setResizeable(false).
    still->registerAndRefresh();
    EXPECT_DOUBLE_EQ(still->scaleX(), 1.01);
}

TEST_F(Scaling, AStretchedBackgroundTellsItsRatios) {
    // With free proportions each axis takes its own ratio, uncut: 100 * 1.21875 = 121.875 high and
    // 100 * 1 = 100 wide.
    cover->constantProportions = false;
    auto art = std::make_shared<rt::Shape>();
    art->graphics().beginFill(0);
    art->graphics().drawRect(0, 0, 100, 100);
    cover->addChild(art);
    double toldY = 0;
    // Registered before onDevice, because the event comes during the scaling there. The ratios
    // travel as an rt::Value in the SpecialEvent's parameter; another type there would make the
    // any_cast throw.
    cover->addEventListener(PillarClip::EVENT_RESIZE, dorv::force::CoreListener::function([&](rt::Event& e) {
                                auto& special = dynamic_cast<dorv::force::SpecialEvent&>(e);
                                toldY = *std::any_cast<rt::Value>(special.parameter)["ratioY"].numeric();
                            }));
    onDevice(1080, 2340);
    EXPECT_DOUBLE_EQ(cover->height(), 121.875);
    EXPECT_DOUBLE_EQ(cover->width(), 100);
    EXPECT_DOUBLE_EQ(toldY, 1.21875);
}

TEST_F(Scaling, TheStackTraceIsTracedAndGiven) {
    rt::LogCapture log;
    const std::string stack = Core::printStackTrace();
    EXPECT_FALSE(stack.empty());
    EXPECT_TRUE(log.contains("----- STRACK TRACE >" + stack));
}

}  // namespace
