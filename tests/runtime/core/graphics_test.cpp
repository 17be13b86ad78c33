/*
 * Checks the recorded drawing of a Graphics object by querying it after the draw calls: which
 * points it hits, what box it covers and which command list it holds. No pixels are rendered, so
 * the expected values follow from geometry. Fill and line style act as current state, so beginFill
 * or lineStyle must come before the shapes it should affect.
 */
#include <gtest/gtest.h>

#include "runtime/core/graphics.h"

namespace rt {
namespace {

TEST(GraphicsHits, ShapesByTheirOutline) {
    struct Case {
        const char* what;
        std::function<void(Graphics&)> draw;
        Point inside, outside;
    };
    // The ellipse takes a box, not a centre: 40 by 10 at the origin is centred on (20, 5), so (38,
    // 1) gives 0.81 + 0.64, which is above 1 and outside.
    const Case cases[] = {
        {"rectangle", [](Graphics& g) { g.beginFill(0); g.drawRect(0, 0, 10, 10); }, {5, 5}, {11, 5}},
        {"circle", [](Graphics& g) { g.beginFill(0); g.drawCircle(0, 0, 10); }, {6, 6}, {8, 8}},
        {"ellipse", [](Graphics& g) { g.beginFill(0); g.drawEllipse(0, 0, 40, 10); }, {35, 5}, {38, 1}},
        {"rounded corner", [](Graphics& g) { g.beginFill(0); g.drawRoundRect(0, 0, 100, 100, 40); }, {50, 1},
         {2, 2}},
        {"curve bulges out",
         [](Graphics& g) {
             g.beginFill(0);
             g.moveTo(0, 0);
             // Halfway along, the curve reaches y = 0.5 * 100 = 50, half the control point's
             // height, so 45 is inside and 55 outside.
             g.curveTo(50, 100, 100, 0);
             g.lineTo(0, 0);
         },
         {50, 45}, {50, 55}},
        {"even-odd hole from overlapping rectangles",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 30, 30);
             g.drawRect(10, 10, 10, 10);
         },
         {5, 5}, {15, 15}},
        {"separate fills do not cut holes in each other",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 30, 30);
             g.beginFill(0xFF);
             g.drawRect(10, 10, 10, 10);
         },
         {15, 15}, {31, 31}},
        {"stroke without fill hits near the line",
         [](Graphics& g) {
             // A width of 6 reaches 3 to each side of the line: 2.5 hits, 4 misses.
             g.lineStyle(6, 0);
             g.moveTo(0, 0);
             g.lineTo(100, 0);
         },
         {50, 2.5}, {50, 4}},
        {"lines after endFill are not filled",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 5, 5);
             // Without this call the open path below would fill as a triangle that contains (18,
             // 12).
             g.endFill();
             g.moveTo(10, 10);
             g.lineTo(20, 10);
             g.lineTo(20, 20);
         },
         {2, 2}, {18, 12}},
    };
    for (const auto& c : cases) {
        Graphics g;
        c.draw(g);
        EXPECT_TRUE(g.hitTest(c.inside.x, c.inside.y)) << c.what;
        EXPECT_FALSE(g.hitTest(c.outside.x, c.outside.y)) << c.what;
    }
}

TEST(GraphicsBounds, FillsAndStrokes) {
    Graphics g;
    EXPECT_TRUE(g.bounds().isEmpty());
    g.beginFill(0);
    g.drawCircle(50, 50, 10);
    EXPECT_NEAR(g.bounds().x, 40, 1e-9);
    EXPECT_NEAR(g.bounds().width, 20, 1e-9);
    g.lineStyle(10, 0);
    g.drawRect(0, 0, 20, 20);
    // The box joins the circle, 40 to 60, with the rectangle grown by half the line width, -5 to
    // 25.
    Rectangle b = g.bounds();
    EXPECT_NEAR(b.x, -5, 1e-9);
    EXPECT_NEAR(b.right(), 60, 1e-9);
    EXPECT_NEAR(b.bottom(), 60, 1e-9);
}

TEST(GraphicsCommands, ReplayGivesTheSameListAndClearEmpties) {
    Graphics g;
    g.lineStyle(3, 0x112233, 0.5);
    g.moveTo(1, 2);
    g.curveTo(3, 4, 5, 6);
    g.beginFill(0xABCDEF, 0.25);
    g.drawRoundRect(0, 0, 10, 10, 4);
    Graphics copy;
    copy.replay(g.commands());
    EXPECT_EQ(copy.commands(), g.commands());
    EXPECT_EQ(std::get<DrawRoundRect>(g.commands().back()).ellipseH, 4);
    uint64_t v = g.version();
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_GT(g.version(), v);
    EXPECT_FALSE(g.hitTest(5, 5));
}

}  // namespace
}  // namespace rt
