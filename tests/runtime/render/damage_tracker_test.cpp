/*
 * Checks which screen rectangles the damage tracker reports after a change to a display tree. An
 * update compares the tree with what the previous update recorded, so a test first calls it once
 * for a baseline, changes something and calls it again. Assertions come in pairs: damage must
 * cover what could look different, and must stay off areas that cannot. Exact rectangles are
 * mostly left open, since the tracker may add a margin or split an area. The last test covers the
 * merging of rectangles by itself.
 */
#include "runtime/render/damage_tracker.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"

namespace rt {
namespace {

// The offset goes into the drawing, not the shape's position, which stays 0. A later setX
// therefore adds to it: a box drawn at x = 10 and given setX(40) appears at 50.
std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// Right and bottom edges are exclusive, so {10, 10, 30, 30} covers x = 29 but not x = 30.
bool covers(const std::vector<PixelRect>& damage, int x, int y) {
    for (const PixelRect& r : damage)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

// Every pixel of `area` is damaged.
bool coversAll(const std::vector<PixelRect>& damage, const PixelRect& area) {
    // Goes pixel by pixel because several rectangles may cover the area together with none of them
    // containing it.
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            if (!covers(damage, x, y)) return false;
    return true;
}

// True for the slightest overlap, which makes it the right test for areas that must stay
// undamaged; coversAll would miss a partial hit.
bool touches(const std::vector<PixelRect>& damage, const PixelRect& area) {
    for (const PixelRect& r : damage)
        if (!r.intersection(area).isEmpty()) return true;
    return false;
}

// A box that changes and a far one that never does, on a 200 x 200 screen.
struct Scene {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Shape> changing = box(10, 10, 20, 20, 0xFF0000);
    std::shared_ptr<Shape> still = box(150, 150, 30, 30, 0x0000FF);
    DamageTracker tracker;
    const PixelRect screen{0, 0, 200, 200};

    Scene() {
        root->addChild(changing);
        root->addChild(still);
    }
    // Asking also records: the answer is relative to the previous call, so an extra call between a
    // change and its check would swallow the damage.
    std::vector<PixelRect> frame() { return tracker.update(*root, {}, screen); }
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    // Screen areas, old and new, where the change can be seen; damage may be somewhat larger.
    std::vector<PixelRect> mustCover;
};

class DamageOfAChange : public ::testing::TestWithParam<Change> {};

TEST_P(DamageOfAChange, CoversOldAndNewPixelsAndLeavesTheRest) {
    Scene scene;
    EXPECT_EQ(scene.frame(), std::vector{scene.screen});  // nothing recorded yet: all of it
    EXPECT_TRUE(scene.frame().empty());
    GetParam().apply(scene);
    std::vector<PixelRect> damage = scene.frame();
    for (const PixelRect& area : GetParam().mustCover) EXPECT_TRUE(coversAll(damage, area));
    EXPECT_FALSE(touches(damage, {150, 150, 180, 180}));
    // Lies between the two boxes, so one rectangle stretched around both would fail here.
    EXPECT_FALSE(covers(damage, 100, 100));
    EXPECT_TRUE(scene.frame().empty());  // settled again
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DamageOfAChange,
    ::testing::Values(
        Change{"Moved", [](Scene& s) { s.changing->setX(40); }, {{10, 10, 30, 30}, {50, 10, 70, 30}}},
        Change{"Hidden", [](Scene& s) { s.changing->setVisible(false); }, {{10, 10, 30, 30}}},
        Change{"Removed", [](Scene& s) { s.root->removeChild(s.changing.get()); }, {{10, 10, 30, 30}}},
        Change{"Appeared", [](Scene& s) { s.root->addChild(box(60, 60, 10, 10, 0x00FF00)); }, {{60, 60, 70, 70}}},
        Change{"Recoloured",
               [](Scene& s) {
                   // Redrawn with the same outline, so only the drawing's content tells the
                   // tracker that something changed.
                   s.changing->graphics().clear();
                   s.changing->graphics().beginFill(0x00FF00);
                   s.changing->graphics().drawRect(10, 10, 20, 20);
               },
               {{10, 10, 30, 30}}},
        Change{"Filtered",
               [](Scene& s) {
                   // The tint leaves position and bounds alone; the changed colours by themselves
                   // must cause damage.
                   ColorTransform tint;
                   tint.redMultiplier = 0.5;
                   tint.blueOffset = 100;
                   s.changing->setColorTransform(tint);
               },
               {{10, 10, 30, 30}}},
        Change{"Faded", [](Scene& s) { s.changing->setAlpha(0.5); }, {{10, 10, 30, 30}}},
        Change{"ParentFiltered",
               [](Scene& s) {
                   // A colour transform above applies to the content below it.
                   auto holder = std::make_shared<Sprite>();
                   // At index 0 and without an offset, the holder keeps the box in its place and
                   // below the still one, whose area must not be damaged.
                   s.root->addChildAt(holder, 0);
                   holder->addChild(s.changing);
                   ColorTransform tint;
                   tint.greenOffset = 50;
                   holder->setColorTransform(tint);
               },
               {{10, 10, 30, 30}}}),
    [](const auto& change) { return std::string(change.param.name); });

TEST(DamageTracker, AMaskMovingOverStillContentDamagesWhereItWasAndIsOnly) {
    auto root = std::make_shared<Sprite>();
    // The content fills the screen, so what is visible is decided by the mask alone: 20 to 50 each
    // way at first, 120 to 150 after the move.
    auto content = root->addChild(box(0, 0, 200, 200, 0x808080));
    auto mask = root->addChild(box(20, 20, 30, 30, 0));
    content->setMask(mask);
    DamageTracker tracker;
    const PixelRect screen{0, 0, 200, 200};
    // Baseline only; the first update reports the whole screen, so its result is of no use here.
    tracker.update(*root, {}, screen);
    mask->setX(100);
    mask->setY(100);
    std::vector<PixelRect> damage = tracker.update(*root, {}, screen);
    EXPECT_TRUE(coversAll(damage, {20, 20, 50, 50}));
    EXPECT_TRUE(coversAll(damage, {120, 120, 150, 150}));
    // The first three points fall inside a box drawn around both mask positions, so joining the
    // two areas would fail. The last is covered by content but outside both.
    for (auto [x, y] : {std::pair{85, 85}, {135, 35}, {35, 135}, {180, 180}})
        EXPECT_FALSE(covers(damage, x, y)) << x << "," << y;  // content never shown there
}

TEST(DamageTracker, ContentMovingInsideAStillMaskDamagesOnlyTheMaskArea) {
    // A scrolled list: long content under a small window.
    auto root = std::make_shared<Sprite>();
    auto list = root->addChild(std::make_shared<Sprite>());
    // Twenty rows 40 apart reach down to y = 790, far beyond both the window and the screen.
    for (int i = 0; i < 20; ++i) list->addChild(box(0, i * 40, 60, 30, 0x102030 * uint32_t(i + 1)));
    auto window = root->addChild(box(10, 50, 60, 100, 0));
    list->setMask(window);
    DamageTracker tracker;
    const PixelRect screen{0, 0, 200, 400};
    tracker.update(*root, {}, screen);
    list->setY(-7);
    std::vector<PixelRect> damage = tracker.update(*root, {}, screen);
    // Stops at x = 60, where the rows end, although the window reaches 70.
    EXPECT_TRUE(coversAll(damage, {10, 50, 60, 150}));
    int64_t area = 0;
    for (const PixelRect& r : damage) area += r.area();
    // The allowance is 64 * 104 = 6656 pixels, a margin of 2 on each side; the list's part of the
    // screen would be about 60 * 400 = 24000.
    EXPECT_LE(area, int64_t(60 + 2 * 2) * (100 + 2 * 2));  // the window and its margin, not the list
}

TEST(DamageTracker, OverlappingObjectsChangingOrderDamageTheirOverlap) {
    auto root = std::make_shared<Sprite>();
    auto under = root->addChild(box(10, 10, 40, 40, 0xFF0000));
    root->addChild(box(30, 30, 40, 40, 0x00FF00));
    root->addChild(box(150, 150, 20, 20, 0x0000FF));
    DamageTracker tracker;
    const PixelRect screen{0, 0, 200, 200};
    tracker.update(*root, {}, screen);
    // Neither box moves; raising the red one above the green changes only the pixels they share,
    // 30 to 50 each way.
    root->setChildIndex(under.get(), 1);
    std::vector<PixelRect> damage = tracker.update(*root, {}, screen);
    EXPECT_TRUE(coversAll(damage, {30, 30, 50, 50}));
    EXPECT_FALSE(touches(damage, {150, 150, 170, 170}));
}

TEST(DamageTracker, AScrollRectMovingDamagesWhatItShows) {
    auto root = std::make_shared<Sprite>();
    auto view = root->addChild(std::make_shared<Sprite>());
    view->addChild(box(0, 0, 1000, 50, 0x336699));
    view->addChild(box(500, 0, 10, 50, 0xFFFFFF));
    view->setScrollRect(Rectangle{0, 0, 100, 50});
    DamageTracker tracker;
    const PixelRect screen{0, 0, 200, 200};
    tracker.update(*root, {}, screen);
    // The view shows 450 to 550 of its content at the same place on screen, so the white bar at
    // 500 appears at x = 50. Its bounds on screen do not change, only what is seen through them.
    view->setScrollRect(Rectangle{450, 0, 100, 50});  // the white bar comes into view
    std::vector<PixelRect> damage = tracker.update(*root, {}, screen);
    EXPECT_TRUE(coversAll(damage, {0, 0, 100, 50}));
    // Starts ten pixels below the view, which leaves room for a margin.
    EXPECT_FALSE(touches(damage, {0, 60, 200, 200}));
}

TEST(MergeRects, JoinsOverlapsAndNeighboursAndKeepsFarOnesApart) {
    // The first two overlap and become their common bounds, the third is too far off to join, and
    // the empty one is dropped.
    std::vector<PixelRect> merged = mergeRects({{0, 0, 10, 10}, {5, 5, 15, 15}, {100, 100, 110, 110}, {}});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0], (PixelRect{0, 0, 15, 15}));
    EXPECT_EQ(merged[1], (PixelRect{100, 100, 110, 110}));
    // A cap on the count joins the closest.
    std::vector<PixelRect> many;
    many.reserve(20);
    // Squares of 10 placed 50 apart on the diagonal: none touch, so only the cap of 4 can force
    // them together.
    for (int i = 0; i < 20; ++i) many.push_back({i * 50, i * 50, i * 50 + 10, i * 50 + 10});
    std::vector<PixelRect> capped = mergeRects(many, 4);
    EXPECT_EQ(capped.size(), 4u);
    // Joining may take in extra pixels but must not lose any of the input.
    for (const PixelRect& r : many) EXPECT_TRUE(coversAll(capped, r));
}

}  // namespace
}  // namespace rt
