/*
 * Drives a scrolling grid of cards with simulated touches and checks where its content is aimed,
 * when a drag counts as a slide and which card a release opens. The fixture puts forty cards on
 * the stage, and each test feeds touch input and then runs frames. That order matters: the target
 * and the sliding flag are read after the frame that follows a move. Running scrolls belong to the
 * shared Z_Animator, so one test looks there to see whether an old scroll was stopped.
 */
#include <gtest/gtest.h>

#include "game/ShippedArtWorld.h"
#include "more_games/CrossPromotion.h"
#include "more_games/GameBox.h"
#include "more_games/Z_Animator.h"
#include "more_games/Z_SlideList.h"

using namespace more_games;

namespace {

// Card i carries the link id "g" plus i, which lets the release test tell from the opened address
// which card acted.
class SlideListTest : public ShippedArtWorld {
protected:
    void SetUp() override {
        ShippedArtWorld::SetUp();
        grid = std::make_shared<Z_SlideList>();
        auto icon = std::make_shared<rt::BitmapData>(140, 140, true, 0xFF888888);
        for (int i = 0; i < 40; ++i)
            grid->gameList.push_back(std::make_shared<GameBox>(icon, "Game " + std::to_string(i),
                                                               "market://details?id=g" + std::to_string(i), nullptr,
                                                               "g" + std::to_string(i)));
        stage->addChild(grid);
        grid->init(903, 600);
    }
    // The package is released before the base fixture takes its world down.
    void TearDown() override {
        CrossPromotion::releasePackage();
        ShippedArtWorld::TearDown();
    }
    void frame() { advance(34); }
    // Bounds are read afresh on each call, so the point follows the content once it has scrolled.
    rt::Point centreOf(int card) const {
        rt::Rectangle r = grid->gameList[card]->getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    std::shared_ptr<Z_SlideList> grid;
};

// Ten units up from rest aim at -90 with an animation time of 200; forty units in one frame aim
// 600 past the current position with a time of 400.
TEST_F(SlideListTest, EachFrameAimsTheContentByTheFingersMoveAndSpeed) {
    EXPECT_EQ(grid->$height, 600);
    EXPECT_EQ(grid->topBound(), 580 - grid->contentHeight());
    input.touchDown({100, 400});
    frame();
    EXPECT_FALSE(grid->sliding);

    input.touchMove({100, 390});
    frame();
    EXPECT_TRUE(grid->sliding);
    EXPECT_EQ(grid->targetY(), -90);
    EXPECT_EQ(grid->scrollAnimation()->animationTime, 200);

    const double before = grid->content->y();
    input.touchMove({100, 350});
    frame();
    EXPECT_EQ(grid->targetY(), before - 600);
    EXPECT_EQ(grid->scrollAnimation()->animationTime, 400);
    // Released, the last animation runs on to its target; there is no other inertia.
    input.touchUp({100, 350});
    EXPECT_FALSE(grid->sliding);
    // 450 outlasts the animation time of 400, so the content has landed exactly on its target.
    advance(450);
    EXPECT_EQ(grid->content->y(), before - 600);
    EXPECT_EQ(grid->content->x(), 0);
}

// Content y runs from topBound(), reached when scrolled to the end, up to 0 at the start. Twelve
// moves of 80 push past both ends.
TEST_F(SlideListTest, TargetsStayWithinTheBoundsHoweverFastTheFingerMoves) {
    input.touchDown({100, 560});
    double y = 560;
    for (int i = 0; i < 12; ++i) {
        y -= 80;
        input.touchMove({100, y});
        frame();
        EXPECT_GE(grid->targetY(), grid->topBound());
        EXPECT_LE(grid->targetY(), 0);
    }
    EXPECT_EQ(grid->targetY(), grid->topBound());
    for (int i = 0; i < 12; ++i) {
        y += 80;
        input.touchMove({100, y});
        frame();
        EXPECT_LE(grid->targetY(), 0);
    }
    EXPECT_EQ(grid->targetY(), 0);
    input.touchUp({100, y});
}

TEST_F(SlideListTest, AFingerPutDownWhileTheScrollRunsStopsItSoOnlyOneAnimationMovesTheContent) {
    input.touchDown({100, 500});
    frame();
    input.touchMove({100, 460});
    frame();
    input.touchUp({100, 460});
    const auto thrown = grid->scrollAnimation();
    ASSERT_TRUE(Z_Animator::main().isRunning(thrown.get()));
    frame();

    input.touchDown({100, 460});
    EXPECT_FALSE(Z_Animator::main().isRunning(thrown.get()));
    const double held = grid->content->y();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(grid->content->y(), held);
    // A finger held still must not pile up animations frame after frame.
    EXPECT_EQ(Z_Animator::main().getAnimationsNumber(), 1);
    input.touchUp({100, 460});
}

TEST_F(SlideListTest, ReleaseOverACardActsOnlyWhenNoSlideHappened) {
    auto& links = *testServices.links;
    // A real drag: the release over a card does nothing to it.
    input.touchDown(centreOf(1));
    frame();
    input.touchMove({centreOf(1).x, centreOf(1).y - 30});
    frame();
    input.touchUp({centreOf(1).x, centreOf(1).y - 30});
    EXPECT_TRUE(links.urls().empty());
    advance(500);

    // Moves of at most 2 units a frame are no slide: the card under the release acts.
    const rt::Point start = centreOf(4);
    input.touchDown(start);
    frame();
    input.touchMove({start.x, start.y + 2});
    frame();
    // The finger has now travelled 4 units in all, but only 2 in this frame, so the total does not
    // make it a slide.
    input.touchMove({start.x, start.y + 4});
    frame();
    EXPECT_FALSE(grid->sliding);
    input.touchUp({start.x, start.y + 4});
    EXPECT_EQ(links.urls(), std::vector<std::string>{"market://details?id=g4"});
    advance(500);

    // Down on one card and up on another: the second acts.
    input.touchDown(centreOf(5));
    input.touchUp(centreOf(6));
    EXPECT_EQ(links.urls().back(), "market://details?id=g6");
}

}  // namespace
