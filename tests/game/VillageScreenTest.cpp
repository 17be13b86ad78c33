/*
 * Plays through the village map with simulated touches and a stepped clock, from the opening pan
 * to the doors that lead to other screens. Most tests open a return visit on a chosen page, wait
 * until input is on, then swipe or tap and look at the page, the view rectangle, the sounds and
 * the recorded callbacks. The Repository's page, tutorial flag and game state carry over from one
 * visit to the next, so they are set before a village is made. A test that opens several villages
 * destroys each and empties the stage in between.
 */
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "com/screens/villageScreen.h"
#include "runtime/core/log.h"

using com::data::Repository;
using com::screens::villageScreen;

namespace {

class Village : public HubFixture {
protected:
    // Each callback only records its name, so the order of the arguments decides what a test finds
    // in calls. The makeup door, for one, shows up as "dressup".
    std::shared_ptr<villageScreen> makeVillage() {
        return villageScreen::create(record("spa"), record("playerSelect"), record("cleanup"), record("dressup"),
                                     record("photo"), record("game"), record("destroyVillage"));
    }

    // A return visit on the page, with its input on (the delay has passed).
    std::shared_ptr<villageScreen> villageOnPage(int page) {
        // Both values are read when the village is shown: the flag skips the opening pan, and oldX
        // picks the page.
        Repository::showTutorial = false;
        Repository::oldX = page;
        auto village = show(makeVillage());
        advance(2300);
        EXPECT_TRUE(village->inputEnabled());
        return village;
    }

    std::shared_ptr<rt::MovieClip> map(const villageScreen& village) const {
        return village.getChildByNameAs<rt::MovieClip>("map");
    }
    // Reaches the left leaf through the door's container on the map, and gives null when the map
    // has no door of that name.
    std::shared_ptr<rt::MovieClip> leaf(const villageScreen& village, const char* door) const {
        auto clip = map(village)->getChildByNameAs<rt::DisplayObjectContainer>(door);
        return clip ? clip->getChildByNameAs<rt::MovieClip>("door_left") : nullptr;
    }
};

// The makeup house stands at screen (480, 300) on page 1.
TEST_F(Village, AFingerMustMoveMoreThanTwentyUnitsToSwipeAndLessToTap) {
    struct Case {
        double dx;
        int page;
        bool doorOpens;
    };
    // Both sides of the limit in both directions: 19 is still a tap, 20 is neither tap nor swipe,
    // and 21 turns the page. Moving right goes back to page 0, and moving left goes on to page 2.
    for (const Case c : {Case{19, 1, true}, Case{-19, 1, true}, Case{20, 1, false}, Case{-20, 1, false},
                         Case{21, 0, false}, Case{-21, 2, false}}) {
        SCOPED_TRACE("moved " + std::to_string(c.dx));
        auto village = villageOnPage(1);
        swipe(480, 480 + c.dx, 300);
        EXPECT_EQ(village->posIndex, c.page);
        EXPECT_EQ(leaf(*village, "door_makeup")->isPlaying(), c.doorOpens);
        // A door that opens turns input off, so a second touch cannot open another. The cases
        // without a door leave it on.
        EXPECT_EQ(village->inputEnabled(), !c.doorOpens);
        village->destroyVillage();
        stage->removeChildren();
    }
}

TEST_F(Village, ASwipePastTheFirstOrLastPageKeepsThePageAndStillBringsTheTapLayerBack) {
    for (int page : {0, 4}) {
        SCOPED_TRACE(page);
        auto village = villageOnPage(page);
        auto doors = village->getChildByName("doors");
        // Pushes the tap layer out of place by hand, so that finding it at its end position later
        // proves the swipe brought it back.
        doors->setX(-1000);
        rt::LogCapture log;
        // Page 0 is swiped to the right and page 4 to the left, each towards a side with no
        // further page.
        if (page == 0) swipe(200, 400, 1100);
        else swipe(400, 200, 1100);
        EXPECT_EQ(village->posIndex, page);
        EXPECT_TRUE(log.contains(page == 0 ? "User swiped towards right" : "User swiped towards left"));
        advance(1100);
        EXPECT_DOUBLE_EQ(doors->x(), villageScreen::endDoorsPositions[page]);
        // The view follows the page through the scroll loop.
        ASSERT_TRUE(map(*village)->scrollRect());
        // Each page is 720 wide, so page 4 puts the view at 2880. The tolerance of 1 leaves room
        // for the last bit of easing.
        EXPECT_NEAR(map(*village)->scrollRect()->x, page * 720.0, 1);
        village->destroyVillage();
        stage->removeChildren();
    }
}

TEST_F(Village, TheScrollLoopRestsOnceTheViewHasSettledAndWakesWithASwipe) {
    auto village = villageOnPage(1);
    EXPECT_TRUE(village->frameListenersAtRest()) << "a return visit starts settled on its page";
    swipe(400, 200, 1100);
    ASSERT_EQ(village->posIndex, 2);
    EXPECT_FALSE(village->frameListenersAtRest());
    int frameCount = 0;
    // The cap of 900 frames keeps a loop that never settles from hanging the test. The assert that
    // follows then reports it.
    while (!village->frameListenersAtRest() && frameCount < 900) {
        frames(1);
        ++frameCount;
    }
    ASSERT_TRUE(village->frameListenersAtRest()) << "still scrolling after 30 s";
    // At rest the loop moves nothing: frames it would have run leave the view where it is.
    const rt::Rectangle settled = *map(*village)->scrollRect();
    const double x = village->currentX;
    frames(5);
    EXPECT_EQ(*map(*village)->scrollRect(), settled);
    EXPECT_EQ(village->currentX, x);
    // Page 2 starts at 1440, and the view must land on it exactly and not merely close by.
    EXPECT_NEAR(x, 2 * 720.0, 1e-9);
    village->destroyVillage();
}

TEST_F(Village, TheFirstVisitPansToTheFarEndAndBackWithTheBackKeyOffUntilItEnds) {
    auto village = show(makeVillage());
    // Showing the first visit already clears the flag, so the next village in this test opens
    // without the pan.
    EXPECT_FALSE(Repository::showTutorial);
    auto mapClip = map(*village);
    bool opened = false;
    // Waits for the curtain frame by frame, so the times below are measured from the moment it has
    // opened.
    village->getChildByName("tranzition_mc")->addEventListener(tranzAnim::OPENED, [&](rt::Event&) { opened = true; });
    while (!opened) frames(1);
    EXPECT_DOUBLE_EQ(mapClip->x(), villageScreen::kMapX);
    EXPECT_FALSE(Repository::BACK_KEY_READY);
    advance(4000);
    EXPECT_NEAR(mapClip->x(), villageScreen::kPanFarX, 1);
    EXPECT_FALSE(mapClip->scrollRect()) << "no view rectangle while panning";
    EXPECT_FALSE(Repository::BACK_KEY_READY);
    EXPECT_FALSE(village->inputEnabled());
    // Together with the 4000 above this makes 7900, just before the pan is back. The 150 that
    // follow carry it past the end, where the back key and input come on together.
    advance(3900);
    EXPECT_FALSE(Repository::BACK_KEY_READY);
    advance(150);
    EXPECT_DOUBLE_EQ(mapClip->x(), villageScreen::kMapX);
    EXPECT_TRUE(Repository::BACK_KEY_READY);
    EXPECT_TRUE(village->inputEnabled());
    EXPECT_EQ(village->posIndex, 0);

    // The next visit starts on the remembered page at once and waits the curtain's length.
    village->destroyVillage();
    stage->removeChildren();
    // Page 3 is remembered, so the view starts at 2160 with no pan.
    Repository::oldX = 3;
    auto next = show(makeVillage());
    EXPECT_DOUBLE_EQ(map(*next)->x(), villageScreen::kMapX);
    EXPECT_DOUBLE_EQ(map(*next)->scrollRect()->x, 3 * 720.0);
    EXPECT_DOUBLE_EQ(next->getChildByName("doors")->x(), villageScreen::endDoorsPositions[3]);
    // The back key is still off at 2200 and on at 2300, which is also the wait that villageOnPage
    // uses.
    advance(2200);
    EXPECT_FALSE(Repository::BACK_KEY_READY);
    advance(100);
    EXPECT_TRUE(Repository::BACK_KEY_READY);
    EXPECT_DOUBLE_EQ(map(*next)->x(), villageScreen::kMapX);
}

TEST_F(Village, TeardownDuringThePanLeavesNoTimerOrTweenToWakeIt) {
    auto village = show(makeVillage());
    advance(2000);
    village->destroyVillage();
    EXPECT_FALSE(rt::TweenEngine::main().isTweening(map(*village).get()));
    // Longer than the whole pan, so a leftover timer would have turned input on by now.
    advance(10000);
    EXPECT_FALSE(village->inputEnabled());

    Repository::oldX = 1;
    stage->removeChildren();
    auto next = show(makeVillage());
    // The second half covers a return visit, destroyed while its delay is still running. The 3000
    // that follow pass the point at which input would have come on.
    next->destroyVillage();
    advance(3000);
    EXPECT_FALSE(next->inputEnabled());
}

TEST_F(Village, ADoorLeadsOnUnderTheClosedCurtainAndThePageIsRemembered) {
    auto village = villageOnPage(0);
    swipe(500, 300, 1100);
    ASSERT_EQ(village->posIndex, 1);
    // Lets the swipe finish first, so the tap lands on the makeup house and its touch is accepted.
    advance(1100);
    tap(480, 300);
    EXPECT_TRUE(played("casutaMp3"));
    // The door and the curtain are still moving after 19 frames, so no screen may have been called
    // yet.
    frames(19);
    EXPECT_TRUE(calls.empty());
    frames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"dressup", "destroyVillage"}));
    EXPECT_EQ(Repository::GAME_STATE, "makeupScreen");
    // The page reached by the swipe is stored, not page 0 on which the visit began.
    EXPECT_EQ(Repository::oldX, 1);
    EXPECT_FALSE(map(*village)->scrollRect());
    EXPECT_EQ(village->bridePicture(), nullptr);
}

TEST_F(Village, TheBrideDoorTearsDownWhenItsEventArrives) {
    auto village = villageOnPage(0);
    tap(500, 800);
    frames(20);
    // The new state is set while the curtain is still closing, well before the callbacks run.
    EXPECT_EQ(Repository::GAME_STATE, "playerSelectScreen");
    EXPECT_FALSE(map(*village)->scrollRect()) << "the view is dropped while the curtain closes";
    EXPECT_TRUE(calls.empty());
    frames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"playerSelect", "destroyVillage"}));
}

TEST_F(Village, HomeFromTheMenuBarGoesToTheTitleAndForgetsThePage) {
    auto village = villageOnPage(2);
    bool enteredIntro = false;
    village->addEventListener(villageScreen::ENTER_INTRO, [&](rt::Event&) { enteredIntro = true; });
    auto bar = village->getChildByNameAs<rt::DisplayObjectContainer>("menuButoane");
    ASSERT_TRUE(bar);
    // The village shares the menu bar with the other screens but hides its back button.
    EXPECT_FALSE(bar->getChildByName("backBtn")->visible());
    tapOn(*bar->getChildByName("menuBtn"));
    // Gives the bar time to unfold before the home button is tapped.
    advance(600);
    rt::LogCapture log;
    tapOn(*bar->getChildByName("homeBtn"));
    EXPECT_TRUE(log.contains("here2"));
    EXPECT_TRUE(enteredIntro);
    EXPECT_EQ(calls, std::vector<std::string>{"destroyVillage"});
    // The visit was on page 2, so a zero here shows that going home resets the page where a door
    // would have stored it.
    EXPECT_EQ(Repository::oldX, 0);
}

TEST_F(Village, TheSelectedBrideShowsHerPictureOrHerDefaultBody) {
    struct Case {
        const char* what;
        int bride;
        enum { Never, Saved, Damaged } stored;
    };
    for (const Case c : {Case{"saved", 1, Case::Saved}, Case{"never saved", 2, Case::Never},
                         Case{"damaged block", 3, Case::Damaged}}) {
        SCOPED_TRACE(c.what);
        Repository::persSelected = c.bride;
        if (c.stored == Case::Saved) saveSnapshot(c.bride, snapshotWithBlock(880, {700, 100, 100, 600}));
        // Three bytes cannot hold a picture, so this bride has stored data and must still fall
        // back to her default body.
        if (c.stored == Case::Damaged) *DocumentClass::myCookie.bmdOf(c.bride) = rt::Value::Bytes{1, 2, 3};
        auto village = villageOnPage(0);
        const std::string letters = "ABC";
        for (int k = 1; k <= 3; ++k) {
            // Bride 1 goes with bodyA, 2 with bodyB and 3 with bodyC. Just the selected bride's
            // body may show, and only when no picture takes its place.
            auto body = village->getChildByName(std::string("body") + letters[k - 1]);
            EXPECT_EQ(body->visible(), k == c.bride && c.stored != Case::Saved) << "body " << k;
        }
        const auto& picture = village->bridePicture();
        if (c.stored == Case::Saved) {
            ASSERT_TRUE(picture);
            auto body = village->getChildByName(std::string("body") + letters[c.bride - 1]);
            EXPECT_DOUBLE_EQ(picture->x(), body->x() + 100);
            EXPECT_DOUBLE_EQ(picture->y(), body->y());
            EXPECT_DOUBLE_EQ(picture->width(), 1600);
            const int depth = village->getChildIndex(picture.get());
            // The picture lies above the body it replaces and below the tap layer, so it does not
            // cover the doors.
            EXPECT_GT(depth, village->getChildIndex(body.get()));
            EXPECT_LT(depth, village->getChildIndex(village->getChildByName("doors").get()));
            // The picture is decoded from the stored block, centred on the container.
            rt::Rectangle bounds = picture->getBounds(picture.get());
            // Half of the 1600 width and of the 880 height, both negative, put the middle of the
            // picture at the container's origin.
            EXPECT_DOUBLE_EQ(bounds.x, -800);
            EXPECT_DOUBLE_EQ(bounds.y, -440);
        } else {
            EXPECT_FALSE(picture);
        }
        village->destroyVillage();
        stage->removeChildren();
        resetRun();
    }
}

TEST_F(Village, AClosedHouseOpensTheLockPanelInsteadOfItsScreen) {
    Repository::HOUSES[1].unloacked = false;  // spa
    auto village = villageOnPage(2);
    auto spa = map(*village)->getChildByNameAs<rt::MovieClip>("spaHouse");
    // Frame 2 is the closed look of a house and frame 1 the open one.
    EXPECT_EQ(spa->currentFrame(), 2);
    EXPECT_EQ(map(*village)->getChildByNameAs<rt::MovieClip>("cleanupHouse")->currentFrame(), 1);
    rt::LogCapture log;
    tap(480, 300);
    EXPECT_TRUE(log.contains("show lock screen spa"));
    EXPECT_TRUE(played("lockedMp3"));
    ASSERT_TRUE(village->lockPanel());
    EXPECT_EQ(village->lockPanel()->currentLabel(), "spa");
    EXPECT_EQ(Repository::GAME_STATE, "villageScreen");
    // A tap away from the houses closes the panel. The wait that follows makes sure no screen
    // change was merely delayed.
    tap(100, 100);
    EXPECT_FALSE(village->lockPanel());
    advance(2000);
    EXPECT_TRUE(calls.empty());

    // The open house beside it leads to its screen.
    tap(500, 800);
    EXPECT_EQ(Repository::GAME_STATE, "cleanupScreen");
    frames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"cleanup", "destroyVillage"}));
}

}  // namespace
