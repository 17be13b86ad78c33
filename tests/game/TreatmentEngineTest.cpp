// The treatment engine on the shipped facial and spa screens: pick-up by the
// pull, the held-frame count, painting, the star, voices, completion and the
// teardown; and the dot layer on its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "com/data/Repository.h"
#include "com/screens/PaintDots.h"
#include "com/screens/ToolSlider.h"
#include "com/screens/cleanupScreen.h"
#include "com/screens/spaScreen.h"
#include "com/sounds/FxSound.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"
#include "runtime/render/pixel_compare.h"
#include "runtime/render/screen_renderer.h"

namespace {

using com::data::Repository;
using com::data::StepRow;
using com::screens::animEngine;
using com::screens::PaintDots;
using com::screens::ToolSlider;
using com::screens::ToolType;

// A page's centre stands at x 360, so a shelf x of 200 is -160 inside the page and 520 is +160.
// The tests that look for a tool back home compare with that inner -160.
constexpr double kLeftTool = 200;   // shelf x of a page's left tool
constexpr double kRightTool = 520;  // and of its right one
constexpr double kShelfY = 1150;
const rt::Point kOffFace{640, 300};

// Drives one treatment screen with a simulated finger and a stepped clock. The helpers act on the
// screen opened last, so a test opens one before it calls any of them, and takes it off the stage
// before it opens another.
class Treatment : public HubFixture {
protected:
    using Edit = std::function<void(animEngine&)>;

    // GAME_STATE is set before the screen is created. The two callbacks only write their names
    // into the fixture's call list, which is how a test sees the screen being left.
    std::shared_ptr<animEngine> openFacial(const Edit& edit = {}) {
        Repository::GAME_STATE = "cleanupScreen";
        return open(com::screens::cleanupScreen::create(record("addVillage"), record("destroy")), edit);
    }
    std::shared_ptr<animEngine> openSpa(const Edit& edit = {}) {
        Repository::GAME_STATE = "spaScreen";
        return open(com::screens::spaScreen::create(record("addVillage"), record("destroy")), edit);
    }
    // The edit runs after creation and before the screen joins the stage, so changed step rows are
    // in place before the first touch or frame. An empty edit is skipped, since calling an empty
    // std::function throws.
    std::shared_ptr<animEngine> open(std::shared_ptr<animEngine> screen, const Edit& edit) {
        if (edit) edit(*screen);
        stage->addChild(screen);
        engine = screen;
        return screen;
    }

    void frame(int n = 1) { loop->frames(*clock, n); }
    // Half a second at 30 frames a second passes after the change, so that the tools of the new
    // page stand at their shelf positions when pull() puts the finger there.
    void showPage(int page) {
        engine->mySlider->showPage(page);
        frame(15);
    }
    // Finger down on the tool at that shelf x, moved up by `distance`, one frame.
    void pull(double x, double distance) {
        // Down and move both arrive before the frame runs, so one frame sees the whole pull. With
        // a distance of 150 the finger ends at y 1000, and the strokes that follow start from
        // there.
        input.touchDown({x, kShelfY});
        input.touchMove({x, kShelfY - distance});
        frame();
    }
    // One frame per point, the finger there.
    void holdAlong(int frames, const std::function<rt::Point(int)>& at) {
        // The index starts at 1, so a path given as start plus step times i has already moved on
        // in its first frame. It also starts at 1 again in each call, so a stroke split over two
        // calls has to carry its own index.
        for (int i = 1; i <= frames; ++i) {
            input.touchMove(at(i));
            frame();
        }
    }
    // Sends the finger to where it already is, once a frame. The hold goes on while neither
    // coordinate changes, which separates counting frames from painting.
    void holdStill(int frames) {
        holdAlong(frames, [this](int) { return stage->pointer(); });
    }
    // Lifts the finger where it is, so the release adds no movement. No frame runs here: what a
    // test checks straight afterwards is the work of the touch-up itself.
    void letGo() { input.touchUp(stage->pointer()); }

    // A check mark is found by the tool's name plus "Bifa" on the tool's page. The result is null
    // when that page has no such mark, which the second-visit test uses to walk over pages and
    // rows alike.
    rt::DisplayObjectPtr check(int page, const std::string& tool) const {
        return engine->mySlider->page(page)->getChildByName(tool + "Bifa");
    }
    std::shared_ptr<rt::MovieClip> child(const std::string& name) const {
        return engine->getChildByNameAs<rt::MovieClip>(name);
    }
    // Gives the names in the order they were recorded, repeats included, so a test can compare a
    // whole sequence of voices.
    std::vector<std::string> voicesPlayed(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& r : sound->records())
            if (r.kind == rt::SoundRecord::Kind::Played && r.name.starts_with(prefix)) names.push_back(r.name);
        return names;
    }

    // Shares ownership, so the screen can still be asked about its state after it was torn down or
    // taken off the stage.
    std::shared_ptr<animEngine> engine;
};

// Pick-up ---------------------------------------------------------------------

struct PullCase {
    double distance;
    bool picksUp;
};
class PullThreshold : public Treatment, public ::testing::WithParamInterface<PullCase> {};

// The limit itself does not count: a pull from 1150 to 1050 leaves the tool armed, and one to 1049
// picks it up. After the release both cases must end alike, with nothing armed or held and the
// tool back on its shelf.
TEST_P(PullThreshold, OnlyAPullOfMoreThanAHundredUnitsPicksTheToolUpAndClosesTheEyes) {
    openFacial();
    pull(kLeftTool, GetParam().distance);
    // The eyelids are a clip inside the eyes clip, so they need a second lookup and a cast.
    auto ochi = std::dynamic_pointer_cast<rt::MovieClip>(child("eyes")->getChildByName("ochi"));
    EXPECT_EQ(engine->holding(), GetParam().picksUp);
    EXPECT_EQ(engine->armed(), !GetParam().picksUp) << "below the threshold the tool stays armed";
    // Played from frame 2 and moved on one within the frame.
    EXPECT_EQ(ochi->currentFrame(), GetParam().picksUp ? 3 : 1);
    EXPECT_EQ(ochi->isPlaying(), GetParam().picksUp);
    letGo();
    frame();
    EXPECT_FALSE(engine->holding() || engine->armed());
    auto tool = engine->mySlider->page(1)->getChildByName("mascaAlbastraBtn");
    EXPECT_EQ(tool->x(), -160);
    EXPECT_EQ(tool->y(), 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, PullThreshold, ::testing::Values(PullCase{100, false}, PullCase{101, true}));

TEST_F(Treatment, AToolOnAnotherPageThanTheShownOneArmsNothing) {
    openFacial();
    // Page 2 laid over page 1, so its tool is under the finger while page 1 is shown.
    engine->mySlider->page(2)->setX(360);
    // With page 1 hidden, its own tool cannot take the touch in place of the one from page 2.
    engine->mySlider->page(1)->setVisible(false);
    pull(kLeftTool, 150);
    EXPECT_FALSE(engine->armed() || engine->holding());
    EXPECT_EQ(engine->myObject, "");
}

TEST_F(Treatment, AToolWithoutARowStaysHomeAndOfTwoRowsTheLastWins) {
    openFacial([](animEngine& screen) {
        auto& steps = screen.myElementsArray;
        // Removes the tool's row while its button stays on the page, so the touch lands on a tool
        // that the table does not know.
        std::erase_if(steps, [](const StepRow& row) { return row.nume == "mascaAlbastra"; });
        // Goes to the end of the table, behind the shipped mascaFlori row. Its last number, 4, is
        // what makes the tool a wash here, so the type seen below tells which of the two rows was
        // used.
        steps.push_back({"mascaFlori", false, false, false, 0, false, "none", 4});
    });
    pull(kLeftTool, 150);
    // Five more moves make sure the tool does not start following the finger late, after the pull
    // itself had no effect.
    holdAlong(5, [](int i) { return rt::Point{300.0 + i, 600.0 + i}; });
    EXPECT_FALSE(engine->armed() || engine->holding()) << "mascaAlbastra has no row";
    EXPECT_EQ(engine->mySlider->page(1)->getChildByName("mascaAlbastraBtn")->x(), -160);
    letGo();

    pull(kRightTool, 150);
    EXPECT_TRUE(engine->holding());
    EXPECT_EQ(engine->animationType, ToolType::Wash) << "the later mascaFlori row, a wash, wins over the mask";
    // The shipped row would bring up this cream, so a hidden one shows that nothing of the earlier
    // row was applied.
    EXPECT_FALSE(child("mascaFloriMask")->visible());
}

// Held-frame count and painting ----------------------------------------------

struct StrokeCase {
    const char* name;
    double dx, dy;  // per frame
    bool paints;
};
class MaskStroke : public Treatment, public ::testing::WithParamInterface<StrokeCase> {};

// Counting and painting are separate rules. Time in the hand completes the step in all four
// strokes, while a dot needs a change in both x and y.
TEST_P(MaskStroke, FiftyFiveHeldFramesCompleteTheMaskAndOnlyMovingBothWaysPaints) {
    openFacial();
    pull(kLeftTool, 150);
    const StrokeCase c = GetParam();
    // From where the pull left the finger.
    auto path = [c](int i) { return rt::Point{kLeftTool + c.dx * i, kShelfY - 150 + c.dy * i}; };
    // The frame that pull() ran is not among these 54, so the mark is due on the next one.
    holdAlong(54, path);
    EXPECT_FALSE(check(1, "mascaAlbastra")->visible());
    // Asks for step 55 by number, because holdAlong would pass 1 again and throw the finger back
    // to the start of the stroke.
    holdAlong(1, [&](int) { return path(55); });
    EXPECT_TRUE(check(1, "mascaAlbastra")->visible()) << "55 held frames, wherever the tool went";
    // The facial starts with 10 checks to earn, and this one takes the first off.
    EXPECT_EQ(engine->totalChecks, 9);
    EXPECT_EQ(engine->dots()->count() > 0, c.paints);
    EXPECT_TRUE(child("mascaAlbastraMask")->visible());
    // The cream is seen through the layer that holds the dots, so what was painted decides which
    // part of it shows.
    EXPECT_EQ(child("mascaAlbastraMask")->mask(), engine->getChildByName("maskHolder_mc"));
}

// The first three strokes leave at least one coordinate unchanged, and only the last changes both.
// The generator at the end puts the stroke's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Strokes, MaskStroke,
                         ::testing::Values(StrokeCase{"still", 0, 0, false}, StrokeCase{"sideways", 3, 0, false},
                                           StrokeCase{"upAndDown", 0, 3, false}, StrokeCase{"diagonal", 2, 3, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The two holds make 108 frames together, nearly twice what is needed, yet neither reaches 55 by
// itself. A count that outlived the release would complete on the first frame of the second hold.
TEST_F(Treatment, LettingGoAtFrameFiftyFourStartsTheCountAgain) {
    openFacial();
    pull(kLeftTool, 150);
    holdStill(54);
    letGo();
    frame();
    pull(kLeftTool, 150);
    holdStill(54);
    EXPECT_FALSE(check(1, "mascaAlbastra")->visible());
    holdStill(1);
    EXPECT_TRUE(check(1, "mascaAlbastra")->visible());
}

TEST_F(Treatment, TheFacialsTweezersNeverCompleteByHoldingWhileTheSpasTowelDoes) {
    openFacial();
    showPage(3);
    pull(kRightTool, 150);
    // Shifts both coordinates a little for 120 frames, more than twice the usual count, far from
    // any hair. Neither time nor movement may complete this tool.
    holdAlong(120, [](int i) { return rt::Point{600.0 + i % 2, 300.0 + i % 3}; });
    EXPECT_FALSE(check(3, "penseta")->visible());
    letGo();
    // The facial has to leave the stage first, or its page would still lie there when the spa is
    // opened.
    stage->removeChildren();

    openSpa();
    showPage(5);
    pull(kLeftTool, 150);
    holdStill(55);
    EXPECT_TRUE(check(5, "prosop")->visible());
}

TEST_F(Treatment, TheTweezersCompleteWhenEveryStrayHairIsTouched) {
    openFacial();
    showPage(3);
    pull(kRightTool, 150);
    // The tip is 70 above the finger.
    const std::vector<rt::Point> hairs = {{240, 440}, {265, 478}, {318, 470}, {402, 470}, {452, 480}, {482, 438}};
    // The loop stops one short of the end, so the check below sees five hairs touched and one
    // left. Adding 70 brings the tip onto the hair: for the one at (240, 440) the finger goes to
    // (240, 510).
    for (size_t k = 0; k + 1 < hairs.size(); ++k)
        holdAlong(2, [&](int) { return rt::Point{hairs[k].x, hairs[k].y + 70}; });
    EXPECT_FALSE(check(3, "penseta")->visible());
    holdAlong(2, [&](int) { return rt::Point{hairs.back().x, hairs.back().y + 70}; });
    EXPECT_TRUE(check(3, "penseta")->visible());
    // The check comes with the touch, while the hair still needs these frames to fade.
    frame(20);
    EXPECT_FALSE(engine->getChildByName("pensetaRemove1")->visible()) << "a touched hair fades out and is hidden";
}

TEST_F(Treatment, PimplesCompleteBeforeFiftyFiveFramesOnceEveryOneHasPlayedToItsEnd) {
    openFacial();
    showPage(2);
    pull(kLeftTool, 150);
    // The tip is 64 above the finger.
    const std::vector<rt::Point> pimples = {{300, 380}, {430, 395}, {240, 630}, {480, 735}, {360, 800}};
    // Five pimples at two frames each take 10 frames, and the 8 further down make 18, so the count
    // of 55 cannot be what completes the step.
    for (const rt::Point& p : pimples) holdAlong(2, [&](int) { return rt::Point{p.x, p.y + 64}; });
    EXPECT_FALSE(check(2, "cos")->visible()) << "the last one is still shrinking";
    holdStill(8);
    EXPECT_TRUE(check(2, "cos")->visible());
    // Shows that the mark came from the pimples themselves: the held-frame count is still below
    // its limit.
    EXPECT_LT(engine->counter, animEngine::counterLimit);
    EXPECT_GE(played("cosMp3"), 1);
}

// The hint lies over the tool, so it must let touches through, or the very pull it asks for would
// never reach the tool.
TEST_F(Treatment, TheFirstPageShowsAPullHintThatTakesNoTapsAndTheFirstPullEndsIt) {
    for (bool spa : {false, true}) {
        SCOPED_TRACE(spa ? "spa" : "facial");
        spa ? openSpa() : openFacial();
        auto hint = engine->mySlider->page(1)->getChildByName("pullHint");
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->visible());
        pull(kLeftTool, 150);  // down on the tool under the hint
        EXPECT_NE(engine->myObject, "") << "the hint let the tool be picked up";
        EXPECT_FALSE(hint->visible());
        letGo();
        // Takes this screen away before the loop opens the other one on the same stage.
        stage->removeChildren();
    }
}

TEST_F(Treatment, AConcealerHeldItsFiftyFiveFramesAwayFromTheSpotsStillClearsEveryOne) {
    openFacial();
    showPage(2);
    pull(kRightTool, 150);
    // Stays near (620, 300), away from the spots, so none is cleared by touch. The step completes
    // by the count alone and must still clear all five.
    holdAlong(55, [](int i) { return rt::Point{620.0 + i % 2, 300.0 + i % 3}; });
    ASSERT_TRUE(check(2, "shadowCos")->visible());
    letGo();
    frame(20);
    for (int i = 1; i <= 5; ++i) {
        auto spot = child("shadowCos" + std::to_string(i));
        ASSERT_TRUE(spot) << i;
        // A spot has gone once its clip stands on its last frame. One that was never started would
        // still be on an earlier frame.
        EXPECT_EQ(spot->currentFrame(), spot->totalFrames()) << "spot " << i << " is left on the face";
    }
}

// Row kinds the shipped tables do not use, on the blue clay's tool.
TEST_F(Treatment, AFlippingToolTurnsTheOtherWayOnTheRightHalfOfTheScreen) {
    openFacial([](animEngine& screen) {
        // Added last, this row wins over the shipped one. The 30 in it is the angle the tool is
        // turned by.
        screen.myElementsArray.push_back({"mascaAlbastra", true, false, false, 30, false, "none", 3});
    });
    pull(kLeftTool, 150);
    // The screen is 720 wide, so x 200 lies in the left half and gives 30, while x 600 lies in the
    // right half and gives -30. One frame at each place is enough for the turn.
    holdAlong(1, [](int) { return rt::Point{200, 700}; });
    auto tool = engine->mySlider->page(1)->getChildByName("mascaAlbastraBtn");
    EXPECT_DOUBLE_EQ(tool->rotation(), 30);
    holdAlong(1, [](int) { return rt::Point{600, 700}; });
    EXPECT_DOUBLE_EQ(tool->rotation(), -30);
    letGo();
    EXPECT_DOUBLE_EQ(tool->rotation(), 0);
}

TEST_F(Treatment, ATapInPlaceToolForgetsItsTypeWhenThePageStayedPut) {
    openFacial([](animEngine& screen) {
        // The last number, 7, makes this a tap-in-place tool, as the type read during the hold
        // confirms.
        screen.myElementsArray.push_back({"mascaAlbastra", false, false, false, 0, false, "none", 7});
    });
    pull(kLeftTool, 150);
    holdStill(3);
    EXPECT_EQ(engine->animationType, ToolType::TapInPlace);
    letGo();
    // Checked with no frame after the release, so the touch-up itself has to clear both the type
    // and the name.
    EXPECT_EQ(engine->animationType, ToolType::None);
    EXPECT_EQ(engine->myObject, "");
}

TEST_F(Treatment, AFingerUpAfterTheToolsWorkEndedLeavesThatToolAsItIs) {
    openFacial([](animEngine& screen) {
        screen.myElementsArray.push_back({"mascaAlbastra", false, false, false, 0, false, "none", 3});
    });
    auto tool = engine->mySlider->page(1)->getChildByName("mascaAlbastraBtn");
    // Turned and shrunk before the pull, so that a reset to 0 degrees and scale 1 would show. The
    // release has to bring back what the tool had on its shelf.
    tool->setRotation(20);  // laid out turned and shrunk on its shelf
    tool->setScaleX(0.8);
    pull(kLeftTool, 150);
    holdStill(3);
    letGo();
    // The second touch only proves something if no tool is in hand any more, so the test stops
    // here when one is.
    ASSERT_EQ(engine->myObject, "");
    EXPECT_NEAR(tool->rotation(), 20, 1e-9);
    EXPECT_NEAR(tool->scaleX(), 0.8, 1e-9);
    // Listens from here on, so only what the second, empty touch logs is looked at.
    rt::LogCapture log;
    input.touchDown(kOffFace);
    input.touchUp(kOffFace);
    EXPECT_NEAR(tool->rotation(), 20, 1e-9) << "no tool in hand: nothing is reset";
    EXPECT_NEAR(tool->scaleX(), 0.8, 1e-9);
    EXPECT_FALSE(log.contains("object doesnt have an objectDragged"));
}

TEST_F(Treatment, ATrailToolLoopsItsSoundWhileHeldAndEveryFingerUpStopsIt) {
    openFacial([](animEngine& screen) {
        // The "trail" entry is what gives the tool its looping sound.
        screen.myElementsArray.push_back({"mascaAlbastra", false, false, false, 0, false, "trail", 3});
    });
    pull(kLeftTool, 150);
    holdAlong(10, [](int i) { return rt::Point{300.0 + 5 * i, 600.0 + 5 * i}; });
    // Ten frames of movement must not start the sound ten times. A single record means that it was
    // started once and kept running.
    EXPECT_EQ(played("liliacMp3"), 1) << "one continuous playing";
    EXPECT_TRUE(com::sounds::FxSound::player().isPlaying("liliacMp3"));
    letGo();
    EXPECT_FALSE(com::sounds::FxSound::player().isPlaying("liliacMp3"));
}

TEST_F(Treatment, EachCreamShowsTheSelectedBridesFrame) {
    for (int bride = 1; bride <= 3; ++bride) {
        // The bride is chosen before the screen opens, and no frame runs before the check, so the
        // creams must take her frame while the screen is being set up.
        Repository::persSelected = bride;
        openSpa();
        for (const char* tool : {"mascaMov", "mascaAlbastra", "mascaFlori", "mascaUlei", "mascaSparkles"}) {
            EXPECT_EQ(child(std::string(tool) + "Mask")->currentFrame(), bride) << tool;
            EXPECT_FALSE(child(std::string(tool) + "Mask")->visible()) << tool;
        }
        stage->removeChildren();
    }
}

TEST_F(Treatment, AShowerWashesOffTheDotsUnderIt) {
    openSpa();
    showPage(3);
    pull(kLeftTool, 150);  // sparkles, painted around (360, 500)
    holdAlong(30, [](int i) { return rt::Point{340.0 + 2 * i, 570.0 - 2 * i}; });
    letGo();
    // Taken after the release and before the shower, so that the zero below means dots were
    // removed and not that none were painted.
    const size_t painted = engine->dots()->count();
    ASSERT_GT(painted, 3u);
    pull(kRightTool, 150);  // the shower: its water falls 90 below the finger
    // The finger near y 420 puts the water near y 510, among the sparkles painted just before. The
    // one-unit wobble keeps the shower moving in both directions.
    holdAlong(10, [](int i) { return rt::Point{370.0 + (i % 2), 420.0 - (i % 2)}; });
    frame(8);
    EXPECT_EQ(engine->dots()->count(), 0u);
    EXPECT_TRUE(child("mascaSparklesMask")->visible()) << "the sparkles' own fade is not over yet";
}

TEST_F(Treatment, ChangingPageWhileHoldingStopsTheWorkAndTheFingerUpPutsTheToolHome) {
    openFacial();
    pull(kLeftTool, 150);
    holdAlong(10, [](int i) { return rt::Point{300.0 + i, 600.0 + i}; });
    auto tool = engine->mySlider->page(1)->getChildByName("mascaAlbastraBtn");
    engine->mySlider->showPage(2);
    // These 60 frames alone exceed the 55 needed, so the check would appear if the old page's tool
    // still counted them.
    holdAlong(60, [](int i) { return rt::Point{300.0 + i, 650.0 + i}; });
    EXPECT_FALSE(engine->holding());
    EXPECT_FALSE(check(1, "mascaAlbastra")->visible()) << "no held frames counted after the change";
    // The page change ends the work but does not move the tool. It goes home only with the
    // finger-up.
    EXPECT_NE(tool->y(), 0);
    letGo();
    EXPECT_EQ(tool->x(), -160);
    EXPECT_EQ(tool->y(), 0);
}

// The star --------------------------------------------------------------------

TEST_F(Treatment, AStarTouchedAndLeftIsPlacedAtTheReleaseAndFallsOneAndAHalfSecondsLater) {
    openFacial();
    showPage(3);
    auto star = child("stea1");
    // Read before the pull, since the star has to come back to this height after its fall.
    const double home = star->y();
    pull(kLeftTool, 150);
    // The finger goes to the star's own position, read anew on both frames. The star turns half
    // transparent while it is touched.
    holdAlong(2, [&](int) { return rt::Point{star->x(), star->y()}; });
    EXPECT_EQ(star->alpha(), 0.5);
    // The finger moves off before it lifts, so the star is placed by a release that happens
    // elsewhere.
    holdAlong(3, [](int i) { return rt::Point{300.0, 900.0 + i}; });
    letGo();
    EXPECT_EQ(star->alpha(), 1);
    EXPECT_TRUE(check(3, "stea1")->visible());
    EXPECT_FALSE(child("stea1Remove")->visible());
    auto ochi = std::dynamic_pointer_cast<rt::MovieClip>(child("eyes")->getChildByName("ochi"));
    // One and a half seconds are 45 frames. After 43 the star must still sit, and the three frames
    // below pass that point.
    frame(43);  // 1.43 s
    EXPECT_EQ(star->y(), home);
    EXPECT_EQ(star->alpha(), 1);
    EXPECT_EQ(ochi->currentFrame(), 5) << "her eyes stay closed while the star sits";
    frame(3);
    EXPECT_GT(star->y(), home) << "falling";
    frame(20);
    EXPECT_EQ(star->y(), home);
    EXPECT_EQ(star->alpha(), 0);
    // Treats a missing field as occupied, so the test fails unless the star was really marked free
    // again.
    EXPECT_FALSE(star->fieldAs<bool>("ocupied").value_or(true));
    EXPECT_EQ(ochi->currentFrame(), 1) << "and open once it has fallen";
    EXPECT_TRUE(check(3, "stea1")->visible()) << "its check mark stays";
}

// Voices, completion, visits ---------------------------------------------------

TEST_F(Treatment, MaskVoicesRunOneTwoThreeAndWrapWithThreeLinesInTheArt) {
    openFacial();
    // Five holds are enough to see three lines, the wrap back to the first, and the second again.
    for (int hold = 0; hold < 5; ++hold) {
        pull(kLeftTool, 150);
        holdAlong(3, [](int i) { return rt::Point{360.0 + i, 600.0 + i}; });
        letGo();
        frame();
    }
    EXPECT_EQ(voicesPlayed("voicemask"),
              (std::vector<std::string>{"voicemask1", "voicemask2", "voicemask3", "voicemask1", "voicemask2"}))
        << "one line per hold";
}

TEST_F(Treatment, TheLastCheckMarkTurnsTheBackButtonToDone) {
    openSpa();
    auto back = std::dynamic_pointer_cast<rt::MovieClip>(
        engine->getChildByNameAs<rt::DisplayObjectContainer>("menuButoane")->getChildByName("backBtn"));
    int page = 0;
    // Left and right alternate and the page moves on with each left tool, so the ten pulls cover
    // both tools on five pages.
    for (double x : {kLeftTool, kRightTool, kLeftTool, kRightTool, kLeftTool, kRightTool, kLeftTool, kRightTool,
                     kLeftTool, kRightTool}) {
        if (x == kLeftTool) showPage(++page);
        // Checked before each pull, the tenth included: with nine marks earned the button must
        // still be on frame 1.
        EXPECT_EQ(back->currentFrame(), 1);
        pull(x, 150);
        holdStill(55);
        letGo();
        frame();
    }
    EXPECT_EQ(engine->totalChecks, 0);
    EXPECT_EQ(back->currentFrame(), 2);
    EXPECT_EQ(played("clingMp3"), 10);
}

TEST_F(Treatment, ASecondVisitStartsWithEveryCheckHiddenAndTheVoicesFromOne) {
    openFacial();
    pull(kLeftTool, 150);
    holdAlong(55, [](int i) { return rt::Point{360.0 + i, 600.0 + i}; });
    letGo();
    ASSERT_TRUE(check(1, "mascaAlbastra")->visible());
    // Teardown comes first, then the stage is emptied. The sound records are cleared as well, or
    // the first visit's voicemask1 would be counted with the second's.
    engine->deconstructAnim();
    stage->removeChildren();
    sound->clearRecords();

    openFacial();
    EXPECT_EQ(engine->totalChecks, 10);
    for (int page = 1; page <= engine->mySlider->maxSteps; ++page)
        for (const auto& row : Repository::cleanupSteps)
            if (auto mark = check(page, row.nume)) {
                EXPECT_FALSE(mark->visible()) << row.nume;
            }
    pull(kLeftTool, 150);
    // Two frames of movement are enough to start a voice, and they stay far below the count that
    // would complete the step.
    holdAlong(2, [](int i) { return rt::Point{360.0 + i, 600.0 + i}; });
    EXPECT_EQ(voicesPlayed("voicemask"), std::vector<std::string>{"voicemask1"});
}

TEST_F(Treatment, TheTeardownEndsEveryTimerTweenAndFrameHandler) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // The asserts inside prove that something is running before the teardown, since otherwise the
    // zero counts after it would prove nothing. The lambdas capture the fixture, so each uses the
    // screen that the loop has just opened.
    const std::vector<Case> cases = {
        {"the star placed, its fall timer waiting",
         [this] {
             showPage(3);
             pull(kLeftTool, 150);
             holdAlong(2, [](int) { return rt::Point{470, 640}; });
             letGo();
             ASSERT_GT(rt::Scheduler::main().pendingCount(), 0u);
         }},
        {"brow wax fading after its release, sparkles held and painting",
         [this] {
             showPage(4);
             pull(kLeftTool, 150);
             holdAlong(3, [](int i) { return rt::Point{360.0 + i, 500.0 + i}; });
             letGo();
             pull(kRightTool, 150);
             holdAlong(3, [](int i) { return rt::Point{360.0 + i, 500.0 + i}; });
             ASSERT_TRUE(engine->holding());
             ASSERT_GT(rt::TweenEngine::main().activeCount(), 0u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openFacial();
        c.run();
        engine->deconstructAnim();
        EXPECT_EQ(rt::Scheduler::main().pendingCount(), 0u);
        EXPECT_EQ(rt::TweenEngine::main().activeCount(), 0u);
        EXPECT_FALSE(engine->hasEventListener(rt::Event::ENTER_FRAME));
        EXPECT_EQ(engine->numChildren(), 0);
        rt::LogCapture log;
        letGo();
        // Two seconds, longer than the star's wait of one and a half, so a timer that outlived the
        // teardown would fire within them.
        frame(60);
        // The message is built only when the check fails, and then there is at least one line for
        // front() to return.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        stage->removeChildren();
        // Drops the last reference the test holds to this screen before the next case opens its
        // own.
        engine.reset();
    }
}

TEST_F(Treatment, TheBackButtonLeavesThroughTheCurtainBeforeTheTreatmentIsDone) {
    openFacial();
    auto menu = engine->getChildByNameAs<rt::DisplayObjectContainer>("menuButoane");
    frame(20);  // the bar's fold tweens
    tapOn(*menu->getChildByName("backBtn"));
    frame(20);
    // Neither callback may run before the curtain has closed. Another 20 frames bring both, first
    // the one that adds the village and then the one that destroys this screen.
    EXPECT_TRUE(calls.empty()) << "the curtain is still closing";
    frame(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"addVillage", "destroy"}));
    EXPECT_EQ(engine->numChildren(), 0);
}

// The dot layer ---------------------------------------------------------------

class DotLayer : public ShippedArtWorld {
protected:
    // The base sets up the stage, so it runs first. The layer already exists then, because members
    // are built before SetUp is called.
    void SetUp() override {
        ShippedArtWorld::SetUp();
        stage->addChild(layer);
    }
    void frame(int n = 1) { loop->frames(*clock, n); }
    std::shared_ptr<rt::MovieClip> layer = std::make_shared<rt::MovieClip>();
};

TEST_F(DotLayer, ADotFadingInGatesTheNextAndClearingOpensTheGateAgain) {
    PaintDots dots(layer);
    EXPECT_TRUE(dots.paint({100, 100}));
    EXPECT_FALSE(dots.paint({200, 200})) << "the first is still fading in";
    // Clearing has to open the gate itself, because the fade-in that would have opened it is gone.
    dots.clear();  // its fade-in cut short
    EXPECT_EQ(dots.count(), 0u);
    EXPECT_TRUE(dots.gateOpen());
    EXPECT_TRUE(dots.paint({200, 200}));
    // Four frames finish a dot's fade-in. The longer tests below use the same spacing between
    // dots.
    frame(4);
    EXPECT_TRUE(dots.gateOpen());
    EXPECT_EQ(dots.count(), 1u);
}

TEST_F(DotLayer, AMinuteOfPaintingKeepsTheLayerBoundedAndWashingTakesBakedDotsToo) {
    PaintDots dots(layer);
    for (int i = 0; i < 600; ++i) {  // a dot as soon as the last is in, for about a minute
        // The steps 37 and 53 spread the dots over x 100 to 599 and y 200 to 999 in the same way
        // on each run. The assert also proves that the gate was open again after four frames.
        ASSERT_TRUE(dots.paint({100.0 + (i * 37) % 500, 200.0 + (i * 53) % 800}));
        frame(4);
        // Counts only the dots that are still clips of their own. Baking must keep that number
        // near one batch, however many dots were painted.
        ASSERT_LE(dots.clipCount(), PaintDots::kBakeBatch + 1);
    }
    EXPECT_EQ(dots.count(), 600u);
    EXPECT_LE(layer->numChildren(), int(PaintDots::kBakeBatch) + 2);

    // A wash over the left half takes every dot whose circle reaches into it.
    dots.wash({0, 0, 300, 1280});
    frame(8);
    size_t right = 0;
    // Works out the survivors from the painted positions with a dot radius of 45. A dot at x 345
    // just clears the washed area and stays, while one at 344 reaches into it and goes.
    for (int i = 0; i < 600; ++i) right += 100.0 + (i * 37) % 500 - 45 >= 300 ? 1 : 0;
    EXPECT_EQ(dots.count(), right);
    dots.wash({0, 0, 720, 1280});
    frame(8);
    EXPECT_EQ(dots.count(), 0u);
    // Both counts reach zero, so neither baked dots nor single clips are left behind.
    EXPECT_EQ(dots.clipCount(), 0u);
}

// The dot layer as a cream's mask, every frame drawn as the game draws it: the baked dots, drawn
// over the cached mask a batch at a time and washed off in part, show the pixels of the same
// layer drawn at once by a renderer that has cached nothing.
TEST_F(DotLayer, BakedDotsDrawnFrameByFrameShowWhatTheLayerDrawnAtOnceShows) {
    // A see-through rectangle over the whole screen stands in for the cream, so the dots alone
    // decide which pixels show.
    auto cream = std::make_shared<rt::Shape>();
    cream->graphics().beginFill(0x66AACC, 0.9);
    cream->graphics().drawRect(0, 0, 720, 1280);
    cream->setMask(layer);
    stage->addChildAt(cream, 0);
    PaintDots dots(layer);
    // Lives through the whole test and is drawn after each frame, so it carries its cached mask
    // from one batch to the next.
    rt::ScreenRenderer screen(720, 1280);
    auto expectAsDrawnAtOnce = [&](const char* when) {
        // A new renderer for each comparison, so nothing cached earlier can hide a stale pixel in
        // the long-lived one.
        rt::ScreenRenderer fresh(720, 1280);
        fresh.render(*stage);
        const rt::PixelDifference difference = rt::comparePixels(screen.screen(), fresh.screen());
        EXPECT_TRUE(difference.none()) << when << ": " << difference.describe();
    };
    auto paintFor = [&](int count, int from) {
        // The start index lets a later call go on at other positions of the same pattern. Each dot
        // gets the four frames it needs before the next, and each of those is drawn.
        for (int i = from; i < from + count; ++i) {
            ASSERT_TRUE(dots.paint({60.0 + (i * 37) % 600, 100.0 + (i * 53) % 1000}));
            for (int f = 0; f < 4; ++f) {
                frame();
                screen.render(*stage);
            }
        }
    };
    // Three batches and five dots more, so the picture mixes baked dots with some that may still
    // be clips.
    paintFor(int(PaintDots::kBakeBatch) * 3 + 5, 0);
    ASSERT_LT(dots.clipCount(), dots.count()) << "some are baked";
    expectAsDrawnAtOnce("painted");
    // Takes the upper left quarter only, so dots have to vanish from what is baked while their
    // neighbours stay.
    dots.wash({0, 0, 360, 640});
    for (int f = 0; f < 8; ++f) {
        frame();
        screen.render(*stage);
    }
    expectAsDrawnAtOnce("washed in part");
    // Paints over the washed layer, so new batches are baked on top of one that was changed.
    paintFor(int(PaintDots::kBakeBatch) * 2, 500);
    expectAsDrawnAtOnce("painted again");
}

}  // namespace
