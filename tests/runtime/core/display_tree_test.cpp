/*
 * Exercises the display tree: how containers own and order children, and how position, scale,
 * rotation and scroll rectangles turn into bounds and coordinates. Children are held by shared
 * pointers while the parent link is a plain pointer, so several tests look at that link after a
 * removal or a parent's death. Other tests cover properties reached by name, the counters that
 * record drawing changes, class names and the fit of the stage to a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"

namespace rt {
namespace {

// The shape has a fill and no stroke, so its bounds are exactly the rectangle passed in.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// Rotated bounds pass through sine and cosine, hence a tolerance in place of exact equality.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}

TEST(Containers, AddedToStageFiresInsideAddChildForTheWholeSubtree) {
    auto stage = std::make_shared<Stage>();
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    // The child joins before the parent is on a stage, so the single stage->addChild below has to
    // notify both.
    parent->addChild(child);
    std::vector<std::string> log;
    for (auto* s : {parent.get(), child.get()}) {
        s->addEventListener(Event::ADDED_TO_STAGE, [&log, s](Event& e) {
            // Each object gets the event as its own target, and its stage is already set when the
            // handler runs.
            log.push_back(std::string(s == e.target() ? "self" : "other") + (s->stage() ? "+stage" : "-stage"));
        });
    }
    parent->addEventListener(Event::ADDED, [&](Event&) { log.push_back("added"); });
    stage->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"added", "self+stage", "self+stage"}));

    log.clear();
    // The removal event fires while the child can still reach its stage; the link is cleared
    // before removeChild returns.
    child->addEventListener(Event::REMOVED_FROM_STAGE,
                            [&](Event&) { log.push_back(child->stage() ? "still on stage" : "gone"); });
    stage->removeChild(parent.get());
    EXPECT_EQ(log, (std::vector<std::string>{"still on stage"}));
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(Containers, ChildOrderOperations) {
    auto c = std::make_shared<Sprite>();
    auto a = c->addChild(std::make_shared<Shape>());
    auto b = c->addChild(std::make_shared<Shape>());
    auto d = c->addChild(std::make_shared<Shape>());
    a->setName("a");
    b->setName("b");
    d->setName("d");
    auto names = [&] {
        std::string s;
        for (auto& ch : c->children()) s += ch->name();
        return s;
    };
    EXPECT_EQ(names(), "abd");
    c->addChild(a);  // present: moves to the top
    EXPECT_EQ(names(), "bda");
    c->setChildIndex(a.get(), 0);
    EXPECT_EQ(names(), "abd");
    // Swapping exchanges two positions and leaves those between alone: "abd" becomes "dba".
    c->swapChildren(a.get(), d.get());
    EXPECT_EQ(names(), "dba");
    c->addChildAt(std::make_shared<Shape>(), 1)->setName("x");
    EXPECT_EQ(names(), "dxba");
    EXPECT_EQ(c->getChildByName("b"), b);
    EXPECT_EQ(c->getChildIndex(b.get()), 2);
    // Both ends of the range count, so x at 1 and b at 2 go and "dxba" becomes "da".
    c->removeChildren(1, 2);
    EXPECT_EQ(names(), "da");
    // A container counts as containing itself.
    EXPECT_TRUE(c->contains(c.get()));
    EXPECT_TRUE(c->contains(a.get()));
    EXPECT_FALSE(c->contains(b.get()));
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(Containers, ReparentingTakesTheChildFromItsOldParent) {
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    auto child = first->addChild(std::make_shared<Sprite>());
    // No removal is asked for: adding to a new parent must take the child off the old one, or it
    // would sit in two lists.
    second->addChild(child);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(child->parent(), second.get());
}

TEST(Containers, ChildOutlivingItsParentHasNoParent) {
    auto stage = std::make_shared<Stage>();
    auto parent = stage->addChild(std::make_shared<Sprite>());
    auto child = parent->addChild(std::make_shared<Sprite>());
    stage->removeChild(parent.get());
    // This drops the last owner of the parent. The child lives on through the local pointer, so
    // its parent link must be cleared or it would dangle; with no parent, the child is its own
    // root.
    parent.reset();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->root(), child.get());
}

TEST(Containers, BadCallsAreLoggedNotFatal) {
    LogCapture logs;
    auto parent = std::make_shared<Sprite>();
    auto child = parent->addChild(std::make_shared<Sprite>());
    // The five calls are a cycle, a container added to itself, the removal of a stranger, an index
    // past the end and a negative index. Each returns null and logs one line, and the tree keeps
    // its one child.
    EXPECT_EQ(child->addChild(parent), nullptr);
    EXPECT_EQ(parent->addChild(parent), nullptr);
    EXPECT_EQ(parent->removeChild(std::make_shared<Sprite>().get()), nullptr);
    EXPECT_EQ(parent->getChildAt(5), nullptr);
    EXPECT_EQ(parent->removeChildAt(-1), nullptr);
    EXPECT_EQ(logs.lines().size(), 5u);
    EXPECT_EQ(parent->numChildren(), 1);
}

TEST(Bounds, RotatedScaledAndHiddenChildren) {
    struct Case {
        const char* what;
        double rotation, scale;
        bool hidden;
        Rectangle expected;  // in the parent's space
    };
    // A 10 by 10 box turned 45 degrees about its top left corner reaches half a diagonal, about
    // 7.07, to either side of x = 100 and a full diagonal, about 14.14, downwards. At 90 degrees
    // the box swings to the left of its origin, hence x = 90.
    const double diag = 10 * std::sqrt(2.0);
    const Case cases[] = {
        {"plain", 0, 1, false, {100, 0, 10, 10}},
        {"hidden children count too", 0, 1, true, {100, 0, 10, 10}},
        {"scaled", 0, 2, false, {100, 0, 20, 20}},
        {"rotated 90", 90, 1, false, {90, 0, 10, 10}},
        {"rotated 45", 45, 1, false, {100 - diag / 2, 0, diag, diag / 2 + diag / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = std::make_shared<Sprite>();
        auto child = parent->addChild(box(0, 0, 10, 10));
        child->setX(100);
        child->setRotation(c.rotation);
        child->setScaleX(c.scale);
        child->setScaleY(c.scale);
        child->setVisible(!c.hidden);
        Rectangle r = parent->getBounds(parent.get());
        expectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Width is measured in the parent's space, after scale and rotation, so the turned box is
        // about 14.14 wide.
        EXPECT_NEAR(child->width(), c.expected.width, 1e-6);
    }
}

TEST(Bounds, StrokesAddHalfTheirThicknessAndTargetSpacesConvert) {
    auto stage = std::make_shared<Stage>();
    auto holder = stage->addChild(std::make_shared<Sprite>());
    holder->setX(50);
    holder->setScaleX(2);
    auto s = holder->addChild(std::make_shared<Shape>());
    // A thickness of 4 adds 2 on each side, and past the ends as well: the line from 0 to 10 spans
    // -2 to 12, 14 wide and 4 high.
    s->graphics().lineStyle(4, 0);
    s->graphics().moveTo(0, 0);
    s->graphics().lineTo(10, 0);
    expectRect(s->getBounds(s.get()), -2, -2, 14, 4);
    // A null target gives stage coordinates: x is 50 + 2 * -2 = 46 and the width 2 * 14 = 28. The
    // height stays 4 because the holder scales x alone.
    expectRect(s->getBounds(nullptr), 46, -2, 28, 4);
    expectRect(s->getBounds(holder.get()), -2, -2, 14, 4);
}

TEST(Bounds, SettingWidthScales) {
    auto s = box(0, 0, 40, 10);
    // Setting a size picks the scale that reaches it from the unscaled size: 80 / 40 = 2, and for
    // the height 5 / 10 = 0.5.
    s->setWidth(80);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    s->setHeight(5);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(s->height(), 5);
    // A mirrored object stays mirrored when resized: the size gives 20 / 40 = 0.5 and the sign is
    // kept.
    s->setScaleX(-1);
    s->setWidth(20);
    EXPECT_DOUBLE_EQ(s->scaleX(), -0.5);
}

TEST(Transforms, LocalToGlobalAndBackThroughScrollRect) {
    auto stage = std::make_shared<Stage>();
    auto outer = stage->addChild(std::make_shared<Sprite>());
    outer->setX(100);
    outer->setScrollRect(Rectangle{20, 0, 50, 50});
    auto inner = outer->addChild(std::make_shared<Sprite>());
    inner->setRotation(90);
    // The rotation takes (10, 0) to (0, 10), the scroll rectangle's origin shifts x by -20 and the
    // outer position adds 100, which gives (80, 10).
    Point g = inner->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 80, 1e-9);
    EXPECT_NEAR(g.y, 10, 1e-9);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Transforms, MatrixRoundTripKeepsScaleAndRotation) {
    auto s = std::make_shared<Sprite>();
    s->setScaleX(2);
    s->setScaleY(3);
    s->setRotation(30);
    s->setX(5);
    Matrix m = s->matrix();
    auto t = std::make_shared<Sprite>();
    // Scale and rotation have to be recovered from the matrix, as it holds just their combined
    // result.
    t->setMatrix(m);
    EXPECT_NEAR(t->scaleX(), 2, 1e-9);
    EXPECT_NEAR(t->scaleY(), 3, 1e-9);
    EXPECT_NEAR(t->rotation(), 30, 1e-9);
    EXPECT_DOUBLE_EQ(t->x(), 5);
    // Angles are brought back into one turn: 390 - 360 = 30.
    s->setRotation(390);
    EXPECT_NEAR(s->rotation(), 30, 1e-9);
}

TEST(Properties, NumbersByNameAndDynamicFields) {
    auto s = box(0, 0, 10, 10);
    s->setField("ix", 12.5);
    s->setField("label", "bride");
    s->setField("count", 3);
    struct Case {
        const char* name;
        double value;
    };
    // The same two calls reach built-in properties and the dynamic field "ix", which must already
    // exist as a number.
    const Case cases[] = {{"x", 4}, {"y", -3}, {"scaleX", 2}, {"alpha", 0.5}, {"rotation", 45}, {"ix", 7}};
    for (const auto& c : cases) {
        EXPECT_TRUE(s->setNumber(c.name, c.value)) << c.name;
        EXPECT_NEAR(*s->getNumber(c.name), c.value, 1e-9) << c.name;
    }
    EXPECT_EQ(*s->getNumber("count"), 3);
    // A field holding text is neither read nor overwritten as a number, and setNumber does not
    // create a field that is missing.
    EXPECT_FALSE(s->getNumber("label"));
    EXPECT_FALSE(s->setNumber("label", 1));
    EXPECT_FALSE(s->setNumber("missing", 1));
    EXPECT_EQ(s->fieldAs<std::string>("label"), "bride");
    // The loop above set alpha to 0.5, and the colour transform must show the same value.
    EXPECT_DOUBLE_EQ(s->colorTransform().alphaMultiplier, 0.5);
    s->deleteField("ix");
    EXPECT_FALSE(s->hasField("ix"));
}

TEST(Properties, VersionCountsDrawingChangesOnly) {
    auto s = std::make_shared<Sprite>();
    uint64_t v = s->version();
    uint64_t global = displayChangeCount();
    // A setter given the current value must not count; the two real changes below add exactly one
    // each. The global counter is shared by display objects, so the test asks just that it grew.
    s->setX(0);  // no change
    EXPECT_EQ(s->version(), v);
    s->setX(3);
    s->setAlpha(0.2);
    EXPECT_EQ(s->version(), v + 2);
    EXPECT_GT(displayChangeCount(), global);
}

TEST(ClassNames, BuiltInsAndOverrides) {
    // A subclass names itself by overriding className, while setClassName names a single instance.
    struct Screen : Sprite {
        std::string className() const override { return "Screen"; }
    };
    EXPECT_EQ(std::make_shared<Sprite>()->className(), "Sprite");
    EXPECT_EQ(std::make_shared<Shape>()->className(), "Shape");
    EXPECT_EQ(std::make_shared<Stage>()->className(), "Stage");
    EXPECT_EQ(std::make_shared<Screen>()->className(), "Screen");
    auto named = std::make_shared<Sprite>();
    named->setClassName("starSymbol");
    EXPECT_EQ(named->className(), "starSymbol");
}

TEST(StageGeometry, ShowAllCentres) {
    Stage stage;
    // The ratios are 1080 / 720 = 1.5 and 1620 / 1280 = 1.265625. The smaller one fits the whole
    // design, which is then 911.25 wide, so each side gets (1080 - 911.25) / 2 = 84.375.
    stage.setFullScreenSize(1080, 1620);  // wider than the design's aspect
    Matrix m = stage.stageToDevice();
    EXPECT_NEAR(m.a, 1620.0 / 1280, 1e-9);
    EXPECT_NEAR(m.d, m.a, 1e-9);
    EXPECT_NEAR(m.tx, (1080 - 720 * m.a) / 2, 1e-9);
    EXPECT_NEAR(m.ty, 0, 1e-9);
}

}  // namespace
}  // namespace rt
