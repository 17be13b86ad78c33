#include "runtime/render/display_path.h"

#include <gtest/gtest.h>

#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"

namespace rt {
namespace {

class DisplayPathTest : public ::testing::Test {
protected:
    // stage
    //   Sprite "menu"
    //     Sprite "bar" (class "MenuBar")
    //       Sprite "playBtn"
    //   Sprite "screen"
    //     Sprite "panel"
    //       Sprite "playBtn"   (a second one, later in display order)
    //       Shape "closeBtn"
    void SetUp() override {
        stage->setFullScreenSize(720, 1280);
        menu = named(*stage, "menu");
        bar = named(*menu, "bar");
        bar->setClassName("MenuBar");
        firstPlay = named(*bar, "playBtn");
        auto screen = named(*stage, "screen");
        panel = named(*screen, "panel");
        secondPlay = named(*panel, "playBtn");
        close = panel->addChild(std::make_shared<Shape>());
        close->setName("closeBtn");
        close->graphics().beginFill(0);
        close->graphics().drawRect(0, 0, 100, 50);
    }

    static std::shared_ptr<Sprite> named(DisplayObjectContainer& parent, const char* name) {
        auto s = parent.addChild(std::make_shared<Sprite>());
        s->setName(name);
        return s;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(720, 1280);
    std::shared_ptr<Sprite> menu, bar, firstPlay, panel, secondPlay;
    std::shared_ptr<Shape> close;
};

TEST_F(DisplayPathTest, MatchesNamesClassesAndWildcards) {
    struct Case {
        const char* path;
        DisplayObject* want;
    };
    const Case cases[] = {
        {"playBtn", firstPlay.get()},         // first match in display order
        {"panel/playBtn", secondPlay.get()},  // the rest child by child
        {"menu/bar/playBtn", firstPlay.get()},
        {"MenuBar/playBtn", firstPlay.get()},  // a class name
        {"screen/*/closeBtn", close.get()},    // `*` is any one object
        {"*/closeBtn", close.get()},
        {"Shape", close.get()},
        {"menu/playBtn", nullptr},  // not a child of menu
        {"screen/closeBtn", nullptr},
        {"missing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(findByPath(*stage, c.path).get(), c.want) << c.path;
}

TEST_F(DisplayPathTest, WildcardBacktracksToALaterBranch) {
    // The first `*` candidate (menu) has no closeBtn below it; the search goes on.
    EXPECT_EQ(findByPath(*stage, "*/panel/closeBtn").get(), close.get());
}

TEST_F(DisplayPathTest, VisibleRectIsClippedAndEmptyWhenHidden) {
    panel->setX(680);  // half of the 100-wide button is past the right edge of the screen
    Rectangle shown = visibleStageRect(*close, *stage);
    EXPECT_DOUBLE_EQ(shown.x, 680);
    EXPECT_DOUBLE_EQ(shown.width, 40);
    panel->setScrollRect(Rectangle{0, 0, 20, 20});
    shown = visibleStageRect(*close, *stage);
    EXPECT_DOUBLE_EQ(shown.width, 20);
    EXPECT_DOUBLE_EQ(shown.height, 20);
    panel->setVisible(false);
    EXPECT_TRUE(visibleStageRect(*close, *stage).isEmpty());
}

TEST_F(DisplayPathTest, TreeListsClassNameFrameAndBounds) {
    std::string tree = describeTree(*panel);
    EXPECT_NE(tree.find("Sprite \"panel\" visible"), std::string::npos) << tree;
    EXPECT_NE(tree.find("\n  Shape \"closeBtn\" visible [0, 0, 100 x 50]"), std::string::npos) << tree;
}

}  // namespace
}  // namespace rt
