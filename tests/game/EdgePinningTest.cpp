/*
 * Checks how a button shifts itself when it joins the stage, shrinks under a press and stops
 * listening once it is taken off. The shift is worked out on arrival, so the screen size has to be
 * set before the button is added. A table of screens, names and places feeds one test body; the
 * remaining tests build single buttons and use simulated touches.
 */
#include <string>

#include "WidgetFixture.h"
#include "com/utils/BasicButon.h"

using com::utils::BasicButon;

namespace {

// The square is drawn around the button's own origin, so x and y are its centre and a touch there
// hits it.
std::shared_ptr<BasicButon> buttonAt(const std::string& name, double x, double y) {
    auto button = std::make_shared<BasicButon>();
    button->setName(name);
    button->graphics().beginFill(0x43A047);
    button->graphics().drawRect(-40, -40, 80, 80);
    button->graphics().endFill();
    button->setX(x);
    button->setY(y);
    return button;
}

// A starting place and the place expected after arrival. With a margin of 40, x goes out by 40 on
// its own side and y rises by 90 in the upper half: (650, 160) becomes (690, 70). The exact middle
// counts as right and as lower: x 360 goes to 400, y 640 stays.
struct Pin {
    int screenWidth, screenHeight;
    const char* name;
    double x, y;
    double pinnedX, pinnedY;
};

class EdgePinning : public WidgetFixture, public ::testing::WithParamInterface<Pin> {};

}  // namespace

TEST_P(EdgePinning, ArrivalMovesTheButtonOnceToTheNearerEdge) {
    const Pin& row = GetParam();
    useScreen(row.screenWidth, row.screenHeight);
    auto button = buttonAt(row.name, row.x, row.y);
    stage->addChild(button);
    EXPECT_DOUBLE_EQ(button->x(), row.pinnedX);
    EXPECT_DOUBLE_EQ(button->y(), row.pinnedY);

    // Taken off and put back: no second move.
    stage->removeChild(button.get());
    // A second shift would show: 60 would become 20.
    stage->addChild(button);
    EXPECT_DOUBLE_EQ(button->x(), row.pinnedX);
    EXPECT_DOUBLE_EQ(button->y(), row.pinnedY);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EdgePinning,
    ::testing::Values(
        // 1200 x 1920: 800 units wide, a side margin of 40.
        Pin{1200, 1920, "moreGamesBtn", 100, 700, 60, 700}, Pin{1200, 1920, "moreGamesBtn", 600, 700, 640, 700},
        Pin{1200, 1920, "moreGamesBtn", 360, 700, 400, 700}, Pin{1200, 1920, "moreGamesBtn", 650, 160, 690, 70},
        Pin{1200, 1920, "moreGamesBtn", 100, 100, 60, 10}, Pin{1200, 1920, "moreGamesBtn", 100, 640, 60, 640},
        // 9:16 and taller: no margin, only the rise in the upper half.
        Pin{1080, 1920, "moreGamesBtn", 100, 700, 100, 700}, Pin{1080, 1920, "moreGamesBtn", 650, 160, 650, 70},
        Pin{1080, 2340, "moreGamesBtn", 600, 900, 600, 900}, Pin{1080, 2340, "moreGamesBtn", 100, 100, 100, 10},
        // The exempt names keep their place on every screen.
        Pin{1200, 1920, "noBtn", 100, 100, 100, 100}, Pin{1200, 1920, "pers2Btn", 600, 500, 600, 500},
        Pin{1200, 1920, "yesBtn", 250, 720, 250, 720}, Pin{1200, 1920, "menuBtn", 70, 160, 70, 160},
        Pin{1200, 1920, "pers1Btn", 130, 640, 130, 640}, Pin{1200, 1920, "pers3Btn", 590, 100, 590, 100},
        Pin{1080, 2340, "noBtn", 470, 100, 470, 100}));

TEST_F(WidgetFixture, AButtonInsideAPanelIsJudgedByItsPlaceInThePanel) {
    useScreen(1200, 1920);
    auto panel = std::make_shared<rt::Sprite>();
    panel->setX(500);
    panel->setY(900);
    auto button = buttonAt("closeBtn", 100, 100);  // stage (600, 1000), but left and high in its panel
    panel->addChild(button);
    stage->addChild(panel);
    // 100 - 40 and 100 - 90. Judged by its stage place it would have gone right to 140 and not
    // risen at all.
    EXPECT_DOUBLE_EQ(button->x(), 60);
    EXPECT_DOUBLE_EQ(button->y(), 10);
}

TEST_F(WidgetFixture, PressingShrinksTheButtonAndLeavingOrTappingRestoresIt) {
    auto button = buttonAt("moreGamesBtn", 360, 900);
    stage->addChild(button);

    input.touchDown({360, 900});
    EXPECT_DOUBLE_EQ(button->scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(button->scaleY(), 0.9);
    // Leaves the button with the finger down, so no tap happens and the size has to come back
    // without one.
    input.touchMove({100, 300});
    input.touchUp({100, 300});
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->scaleY(), 1);

    int taps = 0;
    button->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++taps; });
    input.touchDown({360, 900});
    // 0.9 again, not 0.81: the press starts from the restored size.
    EXPECT_DOUBLE_EQ(button->scaleX(), 0.9);
    input.touchUp({360, 900});
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->scaleY(), 1);
}

TEST_F(WidgetFixture, AButtonOffTheStageNoLongerReactsToPresses) {
    auto button = buttonAt("moreGamesBtn", 360, 900);
    stage->addChild(button);
    stage->removeChild(button.get());
    // The test's own pointer keeps the button alive after removal, so its listeners can still be
    // asked about.
    EXPECT_FALSE(button->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(button->hasEventListener(rt::MouseEvent::CLICK));
    EXPECT_FALSE(button->hasEventListener(rt::MouseEvent::ROLL_OUT));
}
