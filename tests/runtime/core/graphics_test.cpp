/*
 * Checks what a recorded list of drawing commands covers: which points hit it, how far its bounds
 * reach, and whether replaying the list gives an equal one. Hits and bounds both come from an
 * outline that grows as commands are added, so the last test compares a drawing queried after each
 * step with one built in a single go. Copies and clear are included because they too must leave
 * commands and outline in agreement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "runtime/core/graphics.h"

namespace rt {
namespace {

TEST(GraphicsHits, ShapesByTheirOutline) {
    struct Case {
        const char* what;
        std::function<void(Graphics&)> draw;
        // The two points lie close to either side of the outline where the shape allows, so a test
        // against the bounding box alone would fail in several cases.
        Point inside, outside;
    };
    const Case cases[] = {
        {"rectangle",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 10, 10);
         },
         {5, 5},
         {11, 5}},
        {"circle",
         [](Graphics& g) {
             g.beginFill(0);
             // (6, 6) is about 8.5 from the centre and (8, 8) about 11.3, against a radius of 10;
             // both are within the bounding box.
             g.drawCircle(0, 0, 10);
         },
         {6, 6},
         {8, 8}},
        {"ellipse",
         [](Graphics& g) {
             g.beginFill(0);
             // The arguments are a bounding box, so the centre is (20, 5) and the radii are 20 and
             // 5. For (38, 1) the sum is 0.81 + 0.64 = 1.45, above 1 and so outside.
             g.drawEllipse(0, 0, 40, 10);
         },
         {35, 5},
         {38, 1}},
        {"rounded corner",
         [](Graphics& g) {
             g.beginFill(0);
             // The 40 is the full width of the corner ellipse, so the radius is 20. The point (2,
             // 2) is about 25.5 from the corner's centre at (20, 20).
             g.drawRoundRect(0, 0, 100, 100, 40);
         },
         {50, 1},
         {2, 2}},
        {"curve bulges out",
         [](Graphics& g) {
             g.beginFill(0);
             g.moveTo(0, 0);
             // A quadratic curve rises half as far as its control point: at x = 50 it reaches y =
             // 50, between the probes at 45 and 55.
             g.curveTo(50, 100, 100, 0);
             g.lineTo(0, 0);
         },
         {50, 45},
         {50, 55}},
        {"even-odd hole from overlapping rectangles",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 30, 30);
             // Within one fill, a point inside both rectangles is crossed an even number of times
             // and so falls in a hole.
             g.drawRect(10, 10, 10, 10);
         },
         {5, 5},
         {15, 15}},
        {"separate fills do not cut holes in each other",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 30, 30);
             // A second beginFill starts a separate fill, so the overlap is covered twice and not
             // cut out.
             g.beginFill(0xFF);
             g.drawRect(10, 10, 10, 10);
         },
         {15, 15},
         {31, 31}},
        {"stroke without fill hits near the line",
         [](Graphics& g) {
             // A thickness of 6 reaches 3 to each side of the line, so 2.5 hits and 4 misses.
             g.lineStyle(6, 0);
             g.moveTo(0, 0);
             g.lineTo(100, 0);
         },
         {50, 2.5},
         {50, 4}},
        {"lines after endFill are not filled",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 5, 5);
             g.endFill();
             // These lines have neither fill nor stroke; (18, 12) lies in the triangle they would
             // close and must still miss.
             g.moveTo(10, 10);
             g.lineTo(20, 10);
             g.lineTo(20, 20);
         },
         {2, 2},
         {18, 12}},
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
    // The style applies from here on. The rectangle grows by 5 to -5..25, while the circle drawn
    // before it still ends at 60, not 65.
    g.lineStyle(10, 0);
    g.drawRect(0, 0, 20, 20);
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
    // Leaving out the corner height makes it equal to the corner width, here 4.
    EXPECT_EQ(std::get<DrawRoundRect>(g.commands().back()).ellipseH, 4);
    // Clearing counts as a change, so the version must go up and not start again from zero.
    uint64_t v = g.version();
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_GT(g.version(), v);
    EXPECT_FALSE(g.hitTest(5, 5));
}

// Bounds and hits asked between additions (the outline then grows from where it was) agree with
// those of the whole list read at once, for an open fill, an open stroke and a copy that goes its own way.
TEST(GraphicsOutlines, GrownStepByStepEqualOneBuiltFromTheWholeList) {
    using Step = std::function<void(Graphics&)>;
    // The steps break off in awkward places, with a contour or a stroke still open, so that the
    // next step has to extend an outline that was already queried.
    const Step steps[] = {
        [](Graphics& g) {
            g.beginFill(0);
            g.drawCircle(20, 20, 10);
        },
        [](Graphics& g) {
            g.moveTo(40, 0);
            g.lineTo(80, 0);
            g.lineTo(80, 30);
        },  // a contour left open
        [](Graphics& g) { g.lineTo(40, 30); },
        [](Graphics& g) {
            g.lineStyle(6, 0);
            g.moveTo(0, 60);
            g.lineTo(50, 70);
        },  // a stroke left open
        [](Graphics& g) { g.curveTo(70, 90, 30, 110); },
        [](Graphics& g) {
            g.beginFill(0);
            g.drawRect(100, 0, 20, 20);
            g.drawRect(105, 5, 10, 10);
        },
        [](Graphics& g) {
            g.endFill();
            g.lineStyleNone();
            g.drawEllipse(0, 130, 30, 10);
        },
    };
    const Point probes[] = {{20, 20},  {29, 29}, {60, 10},  {79, 29},  {25, 65},  {50, 73},
                            {45, 100}, {102, 2}, {110, 10}, {15, 135}, {200, 200}};
    auto expectAsWhole = [&](const Graphics& grown, const char* what) {
        // The reference drawing gets the complete list before its first query. The comparison is
        // exact, with no tolerance, so growing in steps has to give the very same numbers.
        Graphics whole;
        whole.replay(grown.commands());
        const Rectangle a = grown.bounds(), b = whole.bounds();
        EXPECT_EQ(a.x, b.x) << what;
        EXPECT_EQ(a.y, b.y) << what;
        EXPECT_EQ(a.width, b.width) << what;
        EXPECT_EQ(a.height, b.height) << what;
        for (const Point& p : probes)
            EXPECT_EQ(grown.hitTest(p.x, p.y), whole.hitTest(p.x, p.y)) << what << " at " << p.x << "," << p.y;
    };
    Graphics grown;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i](grown);
        // The queries made here are what force the outline to be worked out between steps;
        // checking just once at the end would not test the growth.
        expectAsWhole(grown, "grown");
    }
    // The copy is taken after the outline has been queried, and both drawings then go on
    // differently. If they shared that state, the copy's rectangle would turn up in the original
    // at (155, 155).
    Graphics copy = grown;
    copy.beginFill(0);
    copy.drawRect(150, 150, 10, 10);
    grown.lineStyle(2, 0);
    grown.lineTo(300, 0);
    expectAsWhole(copy, "the copy");
    expectAsWhole(grown, "the original after the copy");
    EXPECT_FALSE(grown.hitTest(155, 155));
    // The outline has to go along with the commands, or old hits would outlive the drawing.
    grown.clear();
    EXPECT_TRUE(grown.bounds().isEmpty());
    EXPECT_FALSE(grown.hitTest(20, 20));
}

}  // namespace
}  // namespace rt
