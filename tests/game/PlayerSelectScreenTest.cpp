/*
 * Opens the bride selection screen in a simulated stage, taps at stage coordinates and checks what
 * the player would see and what is remembered. Each test builds the screen through makeScreen,
 * taps, then advances the clock far enough for the zoom or the closing curtain to end before it
 * reads poses. A pick goes first to Repository::tempPersSelected and reaches persSelected when the
 * select button is tapped. Saved snapshots and the selected bride are set before the screen is
 * built, because the opening layout depends on them. Leaving is observed through the names that
 * the two recorded callbacks append to `calls`.
 */
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "com/screens/PixelPick.h"
#include "com/screens/playerSelectScreen.h"
#include "runtime/core/log.h"

using com::data::Repository;
using com::screens::playerSelectScreen;

namespace {

// Adds two helpers to the hub fixture: one that brings up a screen ready for taps, and one that
// stores a mostly transparent snapshot for bride 2.
class BrideSelection : public HubFixture {
protected:
    // The two recorders stand in for the hub's callbacks, so a test can check both that they ran
    // and in which order.
    std::shared_ptr<playerSelectScreen> makeScreen() {
        auto screen = com::utils::Assets::make<playerSelectScreen>(playerSelectScreen::SYMBOL, record("addVillage"),
                                                                   record("destroy"));
        show(screen);
        advance(1200);  // the opening curtain has run
        return screen;
    }

    // Bride 2's snapshot: opaque only in a block around her figure, which shows at stage x 352..390, y 500..875.
    void saveSophiaWithTransparentCorners() { saveSnapshot(2, snapshotWithBlock(880, {740, 200, 50, 500})); }
};

TEST_F(BrideSelection, OnAFirstRunSophiaStandsFrontCentreAndEachBrideZoomsToHerScalePlusATenth) {
    // A zoom alone does not confirm a bride, so each pass opens again with bride 2 in the centre.
    for (int bride = 1; bride <= 3; ++bride) {
        SCOPED_TRACE(bride);
        auto screen = makeScreen();
        auto centre = screen->brideClip(2);
        EXPECT_DOUBLE_EQ(centre->x(), 360);
        EXPECT_DOUBLE_EQ(centre->y(), 680);
        // A lower child index is drawn further back, so the side brides must come before the
        // centre one.
        for (int k : {1, 3})
            EXPECT_LT(screen->getChildIndex(screen->brideClip(k).get()), screen->getChildIndex(centre.get()));
        EXPECT_TRUE(screen->getChildByName("chooseYourCharacter")->visible());
        auto clip = screen->brideClip(bride);
        // Read before the tap, because the zoom moves the clip. For bride 2 the rest y is 680, so
        // the tap lands at y 580 and the zoomed y is 830.
        const double y = clip->y();
        const double figureX[] = {140, 370, 600};
        tap(figureX[bride - 1], y - 100);
        advance(600);
        // The rest scale is 1, so the added tenth gives 1.1.
        EXPECT_DOUBLE_EQ(clip->scaleX(), 1.1);
        EXPECT_DOUBLE_EQ(clip->x(), 340);
        EXPECT_DOUBLE_EQ(clip->y(), y + 150);
        EXPECT_EQ(Repository::tempPersSelected, bride);
        // The hint to choose a character goes away once a bride is zoomed.
        EXPECT_FALSE(screen->getChildByName("chooseYourCharacter")->visible());
        auto plate = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("panouPers"))
                         ->getChildByNameAs<rt::MovieClip>("numePers");
        // The name plate has one frame per bride, numbered like the brides, so the frame tells
        // whose name is shown.
        EXPECT_EQ(plate->currentFrame(), bride);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(screen->brideClip(k)->visible(), k == bride);
        // Takes this pass's screen off the stage; otherwise it would still be there when the next
        // pass taps.
        stage->removeChildren();
    }
}

TEST_F(BrideSelection, TheSelectedBrideTakesTheFrontCentrePlaceAndDepth) {
    // `x` is the front centre place of the selected bride. It differs by bride: 370 for bride 1
    // and 380 for bride 3, against 360 for bride 2.
    struct Case {
        int selected;
        double x;
    };
    for (const Case c : {Case{1, 370}, Case{3, 380}}) {
        SCOPED_TRACE(c.selected);
        // Must be set before makeScreen, since the places and depths are laid out from it.
        Repository::persSelected = c.selected;
        auto screen = makeScreen();
        auto chosen = screen->brideClip(c.selected), sophia = screen->brideClip(2);
        EXPECT_DOUBLE_EQ(chosen->x(), c.x);
        EXPECT_DOUBLE_EQ(chosen->y(), 680);
        // Bride 2 gives up the centre and takes the side place of whoever replaced her: 130 on the
        // left for bride 1, 590 on the right for bride 3.
        EXPECT_DOUBLE_EQ(sophia->x(), c.selected == 1 ? 130 : 590);
        EXPECT_DOUBLE_EQ(sophia->y(), 640);
        // The bride who is neither selected nor bride 2. The selected one has to be in front of
        // both.
        const int other = c.selected == 1 ? 3 : 1;
        EXPECT_GT(screen->getChildIndex(chosen.get()), screen->getChildIndex(screen->brideClip(other).get()));
        EXPECT_GT(screen->getChildIndex(chosen.get()), screen->getChildIndex(sophia.get()));
        stage->removeChildren();
    }
}

TEST_F(BrideSelection, ASavedBrideShowsHerSnapshotAndZoomsToScaleOnePointTwo) {
    // Stored before the screen exists, so that the screen finds the snapshot while it sets up its
    // clips.
    saveSophiaWithTransparentCorners();
    auto screen = makeScreen();
    auto sophia = screen->brideClip(2);
    EXPECT_EQ(sophia->currentFrame(), playerSelectScreen::kSnapshotFrame);
    const auto& holder = screen->snapshotHolder(2);
    // The holder exists for a bride whose snapshot decoded; the checks below dereference it, hence
    // the assert.
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->name(), "pers2");
    EXPECT_DOUBLE_EQ(holder->scaleX(), 0.75);
    // Measured in the clip's own coordinates, so the clip's place on the stage does not enter into
    // the numbers.
    rt::Rectangle shown = holder->getBounds(sophia.get());
    // Centre 37.5 and width 1200 put the left edge at -562.5. With the clip at x 360, picture
    // column 740 then falls at 360 - 562.5 + 0.75 * 740 = 352.5, the left edge of the opaque
    // block.
    EXPECT_DOUBLE_EQ(shown.x + shown.width / 2, 37.5);
    EXPECT_DOUBLE_EQ(shown.width, 1200);
    // Bride 1 has no snapshot, so she stays on the frame with her default art.
    EXPECT_EQ(screen->brideClip(1)->currentFrame(), 1);

    // This point has to hit the opaque block, x 352 to 390 and y 500 to 875; a tap elsewhere on
    // the snapshot would not pick her.
    tap(370, 680);
    advance(600);
    // A bride shown by her snapshot ends at 1.2, where default art ends at 1.1.
    EXPECT_DOUBLE_EQ(sophia->scaleX(), 1.2);
    EXPECT_EQ(Repository::tempPersSelected, 2);
}

TEST_F(BrideSelection, ATransparentPartOfOneSnapshotPassesTheTapToTheBrideBehind) {
    saveSophiaWithTransparentCorners();
    auto screen = makeScreen();
    // Bride 1's dress lies under a transparent corner of Sophia's snapshot.
    ASSERT_EQ(rt::InputRouter(stage).targetAt({140, 520}), screen->brideClip(2));
    // The search is limited to clips with these names, so other objects under the point are not
    // candidates.
    const std::vector<std::string> names = {"pers1Btn", "pers2Btn", "pers3Btn"};
    // Candidates come front to back, so the first is the clip an ordinary hit test would choose.
    auto candidates = com::screens::PixelPick::findObjectsUnderPoint(*stage, {140, 520}, names);
    // At least two are needed for the tap to have somewhere to go, and front() below needs a list
    // that is not empty.
    ASSERT_GE(candidates.size(), 2u);
    EXPECT_EQ(candidates.front(), screen->brideClip(2));
    // The two answers differ at the same point: the front clip has no opaque pixel there while the
    // one behind has. That is what lets the pick move on to bride 1.
    EXPECT_TRUE(com::screens::PixelPick::isPixelTransparent(*screen->brideClip(2), {140, 520}));
    EXPECT_FALSE(com::screens::PixelPick::isPixelTransparent(*screen->brideClip(1), {140, 520}));

    // Created before the tap so that the line logged by the pick is captured.
    rt::LogCapture log;
    tap(140, 520);
    EXPECT_TRUE(log.contains("select pers 1"));
    EXPECT_EQ(Repository::tempPersSelected, 1);
    EXPECT_TRUE(played("genericSound1"));
    advance(600);
    // Bride 1 is shown by her default art, so she zooms to 1.1 although the clip in front of her
    // had a snapshot.
    EXPECT_DOUBLE_EQ(screen->brideClip(1)->scaleX(), 1.1);
}

TEST_F(BrideSelection, ATapOnNothingButTransparencyPicksNobodyAndTheNextTapStillWorks) {
    saveSophiaWithTransparentCorners();
    auto screen = makeScreen();
    rt::LogCapture log;
    tap(360, 1150);  // inside Sophia's snapshot, below every figure
    EXPECT_FALSE(log.contains("select pers"));
    // A tap that picks nobody must leave no object held and no panel open, or the next tap would
    // start from a half-made selection.
    EXPECT_EQ(screen->currentDragObj, nullptr);
    EXPECT_FALSE(screen->getChildByName("panouPers")->visible());
    // A second tap on the opaque block shows that the missed one did not block input.
    tap(370, 680);
    EXPECT_TRUE(log.contains("select pers 2"));
}

TEST_F(BrideSelection, ADamagedSnapshotShowsTheBrideByHerDefaultArt) {
    *DocumentClass::myCookie.bmdOf(3) = rt::Value::Bytes{9, 9, 9};  // stored, but it never decoded
    auto screen = makeScreen();
    // Bytes that do not decode count as no snapshot: she keeps frame 1, gets no holder, and below
    // she zooms to 1.1 instead of 1.2.
    EXPECT_EQ(screen->brideClip(3)->currentFrame(), 1);
    EXPECT_FALSE(screen->snapshotHolder(3));
    tap(600, 540);
    advance(600);
    EXPECT_DOUBLE_EQ(screen->brideClip(3)->scaleX(), 1.1);
}

TEST_F(BrideSelection, SelectAngelinaGoesToTheVillageWithHerName) {
    auto screen = makeScreen();
    // Bride 3 stands on the right in the opening layout, so this point lies on her figure.
    tap(600, 540);
    advance(600);
    // The select button sits inside the panel that appears with the zoom, so it is looked up there
    // and tapped after the zoom has run.
    tapOn(*std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("panouPers"))
               ->getChildByName("selectBtn"));
    // Select is the step that copies the pick into persSelected.
    EXPECT_EQ(Repository::persSelected, 3);
    EXPECT_TRUE(played("characterSelect"));
    EXPECT_FALSE(Repository::chooseYourCharacterTextAvailable);
    const auto& hits = testServices.analytics->hits();
    // back() on an empty list is undefined, so the test stops here when no hit was sent.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().category, "Personaje");
    EXPECT_EQ(hits.back().action, "Character Selected");
    EXPECT_EQ(hits.back().label, "Angelina");
    // The callbacks wait for the closing curtain, so straight after the tap none has run.
    EXPECT_TRUE(calls.empty());
    advance(1200);
    // The village is added before this screen is destroyed; the order is part of the check.
    EXPECT_EQ(calls, (std::vector<std::string>{"addVillage", "destroy"}));
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(BrideSelection, CloseTakesTheBrideBackToHerRestPose) {
    // Bride 1 starts in the front centre, so her rest pose is (370, 680) and not a side place.
    // Closing has to bring back that pose.
    Repository::persSelected = 1;
    auto screen = makeScreen();
    auto anastasia = screen->brideClip(1);
    tap(370, 580);
    advance(600);
    // Without a pick the panel's close button would have nothing to undo, and the checks below
    // could pass without testing anything.
    ASSERT_EQ(Repository::tempPersSelected, 1);
    tapOn(*std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("panouPers"))
               ->getChildByName("closeBtn"));
    advance(600);
    EXPECT_DOUBLE_EQ(anastasia->x(), 370);
    EXPECT_DOUBLE_EQ(anastasia->y(), 680);
    EXPECT_DOUBLE_EQ(anastasia->scaleX(), 1);
    // The zoom hid the other two brides; closing shows them again and lets the screen take taps
    // once more.
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(screen->brideClip(k)->visible());
    EXPECT_TRUE(screen->mouseChildren());
}

TEST_F(BrideSelection, BackWhileZoomedKeepsTheSelection) {
    auto screen = makeScreen();
    // Picks bride 3 but leaves through the back button, without select.
    tap(600, 540);
    advance(600);
    auto bar = screen->getChildByNameAs<rt::DisplayObjectContainer>("menuButoane");
    tapOn(*bar->getChildByName("backBtn"));
    advance(1200);
    // The confirmed bride stays 2 while the temporary pick still reads 3, so code that runs after
    // Back must read persSelected.
    EXPECT_EQ(Repository::persSelected, 2);
    EXPECT_EQ(Repository::tempPersSelected, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"addVillage", "destroy"}));
}

TEST_F(BrideSelection, HomeLeavesAtOnceAndKeepsTheHint) {
    auto screen = makeScreen();
    bool enteredIntro = false;
    screen->addEventListener(playerSelectScreen::ENTER_INTRO, [&](rt::Event&) { enteredIntro = true; });
    // No time is advanced after this call, so the checks below show that leaving this way waits
    // for no curtain.
    screen->goHome();
    EXPECT_TRUE(enteredIntro);
    // The village callback is absent: going home announces the intro by an event and then destroys
    // this screen.
    EXPECT_EQ(calls, std::vector<std::string>{"destroy"});
    // Select clears this flag; going home must leave it set.
    EXPECT_TRUE(Repository::chooseYourCharacterTextAvailable);
}

}  // namespace
