#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/bitmap.h"
#include "runtime/core/input.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"

namespace rt {
namespace {

// The fill stays open after the rectangle, so a test can draw more into the same shape later and
// have it filled too.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// stage > back (full-screen sprite) and button (sprite > label shape at 100..200).
struct SceneWorld {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> back = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::shared_ptr<Shape> label = box(100, 100, 100, 100);
    // Must stay below stage: members are initialised in declaration order, and the router is built
    // from the stage pointer.
    InputRouter input{stage};

    SceneWorld() {
        back->setName("back");
        button->setName("button");
        back->addChild(box(0, 0, 720, 1280));
        stage->addChild(back);
        // Added after back, so button lies on top and wins wherever the two overlap.
        stage->addChild(button);
        button->addChild(label);
    }
    std::string targetName(Point p) {
        auto t = input.targetAt(p);
        // The stage gets no name here, so it is recognised by pointer instead.
        return t == stage ? "stage" : t->name();
    }
};
// The world is a separate base so that a table test can also build a fresh one for each case.
struct Scene : ::testing::Test, SceneWorld {};

TEST_F(Scene, TargetResolution) {
    struct Case {
        const char* what;
        std::function<void(SceneWorld&)> setup;
        std::string expected;
    };
    const Case cases[] = {
        {"leaf passes to its interactive parent", [](SceneWorld&) {}, "button"},
        {"alpha 0 still hits", [](SceneWorld& s) { s.button->setAlpha(0); }, "button"},
        {"invisible does not hit", [](SceneWorld& s) { s.button->setVisible(false); }, "back"},
        {"mouseEnabled false passes through", [](SceneWorld& s) { s.button->setMouseEnabled(false); }, "back"},
        {"nothing drawn gives the stage",
         [](SceneWorld& s) {
             s.back->setVisible(false);
             s.button->setVisible(false);
         },
         "stage"},
        {"mouseChildren false makes the container the target",
         [](SceneWorld& s) {
             auto inner = std::make_shared<Sprite>();
             inner->setName("inner");
             inner->addChild(box(100, 100, 10, 10));
             s.button->addChild(inner);
             s.button->setMouseChildren(false);
         },
         "button"},
        {"an interactive child is the target while mouseChildren is on",
         [](SceneWorld& s) {
             auto inner = std::make_shared<Sprite>();
             inner->setName("inner");
             inner->addChild(box(100, 100, 10, 10));
             s.button->addChild(inner);
         },
         "inner"},
        {"a disabled child with mouseChildren off on its parent is ignored",
         [](SceneWorld& s) {
             s.button->setMouseChildren(false);
             s.button->setMouseEnabled(false);
         },
         "back"},
        {"a mask clips the hit",
         [](SceneWorld& s) {
             auto m = s.stage->addChild(box(300, 300, 10, 10));
             s.button->setMask(m);
         },
         "back"},
        {"a mask that covers the point lets it through",
         [](SceneWorld& s) {
             auto m = s.stage->addChild(box(0, 0, 150, 150));
             s.button->setMask(m);
         },
         "button"},
        {"stage mouseChildren off makes the stage the target", [](SceneWorld& s) { s.stage->setMouseChildren(false); },
         "stage"},
        {"a scroll rectangle clips the hit",
         [](SceneWorld& s) {
             s.button->setScrollRect(Rectangle{0, 0, 50, 50});
         },
         "back"},
    };
    for (const auto& c : cases) {
        SceneWorld s;
        c.setup(s);
        EXPECT_EQ(s.targetName({105, 105}), c.expected) << c.what;
    }
}

TEST_F(Scene, HitsFollowChangesMadeAfterAnEarlierHit) {
    EXPECT_EQ(targetName({105, 105}), "button");
    // The label now covers 400 to 500 on the stage, so x = 105 uncovers back and x = 405 finds
    // button. A hit area remembered from the first query would fail here.
    button->setX(300);
    EXPECT_EQ(targetName({105, 105}), "back");
    EXPECT_EQ(targetName({405, 105}), "button");
    // Local 0 to 10 is 300 to 310 on the stage because button was moved, hence the probe at (305,
    // 5).
    label->graphics().drawRect(0, 0, 10, 10);  // grows the drawn area left of the old one
    EXPECT_EQ(targetName({305, 5}), "button");
    auto late = std::make_shared<Sprite>();
    late->setName("late");
    late->addChild(box(600, 600, 50, 50));
    stage->addChild(late);
    EXPECT_EQ(targetName({610, 610}), "late");
}

TEST_F(Scene, ClickOnlyWhenDownAndUpOnTheSameObject) {
    std::vector<std::string> log;
    for (auto* s : {back.get(), button.get()}) {
        for (auto type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
            // The sprite and the type are captured by value because they are loop variables; the
            // log is shared by reference and outlives the touches.
            s->addEventListener(type, [&log, s, type](Event& e) {
                // Keeps only events aimed at the sprite itself, not ones that bubble up from
                // something inside it.
                if (e.target() == s) log.push_back(s->name() + ":" + std::string(type));
            });
        }
    }
    input.touchDown({150, 150});
    input.touchUp({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"button:mouseDown", "button:mouseUp", "button:click"}));
    log.clear();
    input.touchDown({150, 150});
    // The finger is over back when it lifts, so back gets the mouseUp, and neither sprite gets a
    // click because the down belonged to button.
    input.touchMove({500, 500});
    input.touchUp({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"button:mouseDown", "back:mouseUp"}));
}

TEST_F(Scene, OutAndRollOutWhenTheFingerLeaves) {
    std::vector<std::string> log;
    button->addEventListener(MouseEvent::MOUSE_OUT, [&](Event&) { log.push_back("out"); });
    button->addEventListener(MouseEvent::ROLL_OUT, [&](Event&) { log.push_back("rollOut"); });
    // The stage contains both the old and the new target, so the pointer never rolls out of it and
    // this entry must not appear.
    stage->addEventListener(MouseEvent::ROLL_OUT, [&](Event&) { log.push_back("stage rollOut"); });
    input.touchDown({150, 150});
    // Still inside the label, so a move that keeps the same target must log nothing.
    input.touchMove({160, 160});
    EXPECT_TRUE(log.empty());
    input.touchMove({600, 600});
    EXPECT_EQ(log, (std::vector<std::string>{"out", "rollOut"}));
}

TEST_F(Scene, MouseEventCarriesStageAndLocalPoints) {
    button->setX(10);
    MouseEvent seen(MouseEvent::MOUSE_DOWN);
    // The event is copied out because it is only known to be alive during the call. The cast
    // relies on mouseDown being sent as a MouseEvent.
    button->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) { seen = static_cast<MouseEvent&>(e); });
    input.touchDown({150, 160});
    EXPECT_DOUBLE_EQ(seen.stageX, 150);
    // Local x is 150 - 10 = 140, since button sits at x = 10; y has no offset and stays 160.
    EXPECT_DOUBLE_EQ(seen.localX, 140);
    EXPECT_DOUBLE_EQ(seen.localY, 160);
}

TEST_F(Scene, SecondFingerDoesNotDriveThePointer) {
    int downs = 0;
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++downs; });
    input.touchDown({150, 150}, 1);
    // The second argument tells fingers apart. Finger 1 is still down, so finger 2 must not
    // produce another mouseDown.
    input.touchDown({500, 500}, 2);
    EXPECT_EQ(downs, 1);
}

TEST_F(Scene, GesturesGoToTheObjectUnderTheLastFinger) {
    double scale = 0, degrees = 0;
    button->addEventListener(GestureEvent::GESTURE_ZOOM,
                             [&](Event& e) { scale = static_cast<GestureEvent&>(e).scaleY; });
    button->addEventListener(GestureEvent::GESTURE_ROTATE,
                             [&](Event& e) { degrees = static_cast<GestureEvent&>(e).rotation; });
    input.touchDown({150, 150});
    // A gesture carries no position, so the touch above decides who receives it. The two factors
    // differ so that swapping them would be noticed in scaleY.
    input.gestureZoom(GesturePhase::Update, 1.1, 1.2);
    input.gestureRotate(GesturePhase::Update, 15);
    EXPECT_DOUBLE_EQ(scale, 1.2);
    EXPECT_DOUBLE_EQ(degrees, 15);
}

TEST_F(Scene, KeysGoToTheStageAndReportPreventDefault) {
    std::vector<uint32_t> seen;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        seen.push_back(k.keyCode);
        // Cancelling one key only lets the return values differ: keyDown gives true for the
        // cancelled key and false for the other.
        if (k.keyCode == Keyboard::BACK) e.preventDefault();
    });
    EXPECT_TRUE(input.keyDown(Keyboard::BACK));
    EXPECT_FALSE(input.keyDown(Keyboard::ESCAPE));
    EXPECT_EQ(seen, (std::vector<uint32_t>{Keyboard::BACK, Keyboard::ESCAPE}));
}

TEST_F(Scene, ActivateAndDeactivateReachTheStage) {
    std::vector<std::string> log;
    stage->addEventListener(Event::ACTIVATE, [&](Event&) { log.push_back("activate"); });
    stage->addEventListener(Event::DEACTIVATE, [&](Event&) { log.push_back("deactivate"); });
    input.deactivate();
    input.activate();
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(Scene, ObjectsUnderPointAreDrawnLeavesBottomToTop) {
    // The bitmap covers 140 to 160 on both axes, so it contains (150, 150) and lies above the
    // label.
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20));
    bmp->setName("bmp");
    bmp->setX(140);
    bmp->setY(140);
    button->addChild(bmp);
    auto hidden = button->addChild(box(0, 0, 500, 500));
    // Its box covers the point as well, so leaving it visible would make the result four objects.
    hidden->setVisible(false);
    auto under = stage->getObjectsUnderPoint({150, 150});
    ASSERT_EQ(under.size(), 3u);
    // The full-screen box has no variable of its own, so it is identified by its parent. The
    // sprites are absent from the result because only leaves are listed.
    EXPECT_EQ(under[0]->parent(), back.get());
    EXPECT_EQ(under[1], label);
    EXPECT_EQ(under[2], bmp);
}

TEST_F(Scene, HitTestPointByBoundsAndByShape) {
    auto ring = std::make_shared<Shape>();
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(400, 400, 100);
    ring->graphics().drawCircle(400, 400, 50);  // same fill: even-odd leaves a hole
    stage->addChild(ring);
    struct Case {
        Point p;
        bool bounds, shape;
    };
    // The ring lies between radius 50 and 100 around (400, 400): (475, 400) is 75 away and hits,
    // while (310, 310) is about 127 away yet inside the box of 300 to 500.
    const Case cases[] = {
        {{400, 400}, true, false},  // in the hole
        {{475, 400}, true, true},   // on the ring
        {{310, 310}, true, false},  // bounding-box corner outside the circle
        {{600, 600}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ring->hitTestPoint(c.p.x, c.p.y, false), c.bounds) << c.p.x << "," << c.p.y;
        EXPECT_EQ(ring->hitTestPoint(c.p.x, c.p.y, true), c.shape) << c.p.x << "," << c.p.y;
    }
    // Compares areas, not points: the ring's box starts at 300 and the label ends at 200, so they
    // do not meet.
    EXPECT_TRUE(ring->hitTestObject(*label) == false);
    EXPECT_TRUE(back->hitTestObject(*label));
}

}  // namespace
}  // namespace rt
