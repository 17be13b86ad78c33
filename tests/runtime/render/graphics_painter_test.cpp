/*
 * Records drawing commands in a Graphics, paints them through cairo into small bitmaps, and
 * compares the result with expected pixels. Most tests probe chosen pixels with a small tolerance,
 * while the replay and added-shapes tests compare whole bitmaps byte for byte, because both sides
 * come from the same painter. Two tests check the rectangles predicted for commands appended to a
 * list, and these need the earlier list to be a prefix of the later one. Each test builds its own
 * Graphics and bitmaps, so no state passes between them.
 */
#include "runtime/render/graphics_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>

#include "runtime/render/damage_tracker.h"
#include "runtime/render/paint_support.h"

namespace rt {
namespace {

using test::near;
using test::paintInto;

// Pads to eight digits so that a zero alpha stays visible in a failure message: 0x00FF0000 does
// not shrink to ff0000.
std::string hex(uint32_t v) {
    std::ostringstream s;
    s << "0x" << std::hex << std::setw(8) << std::setfill('0') << v;
    return s.str();
}

// A target pixel and the colour it should read back, as unpremultiplied ARGB. An argb of 0 means
// the pixel must stay untouched.
struct Probe {
    int x, y;
    uint32_t argb;
};

struct ShapeCase {
    const char* name;
    std::function<void(Graphics&)> draw;
    std::vector<Probe> probes;
};

TEST(GraphicsPainter, ProbesKnownShapes) {
    const ShapeCase cases[] = {
        {"solid rectangle",
         [](Graphics& g) {
             // The rectangle covers columns 10 to 29 and rows 10 to 19, so the probes at x 30 and
             // y 20 hit the first pixels outside it.
             g.beginFill(0xFF0000);
             g.drawRect(10, 10, 20, 10);
             g.endFill();
         },
         {{15, 15, 0xFFFF0000}, {9, 15, 0}, {30, 15, 0}, {15, 20, 0}}},
        {"circle leaves its box corners empty",
         [](Graphics& g) {
             // The fill is never ended, so the painter must also paint a fill still open at the
             // end of the list. Pixel (23,23) lies inside the box, which starts at 20, but about
             // 23.3 from the centre, beyond the radius of 20.
             g.beginFill(0x00FF00);
             g.drawCircle(40, 40, 20);
         },
         {{40, 40, 0xFF00FF00}, {40, 22, 0xFF00FF00}, {23, 23, 0}, {57, 57, 0}}},
        {"ellipse by its bounding box",
         [](Graphics& g) {
             g.beginFill(0x0000FF);
             // The arguments are the left, top, width and height of the box, giving centre (40,40)
             // and radii 40 and 10. Pixel (2,40) is inside near the tip, while (2,31) is in the
             // box but outside the curve.
             g.drawEllipse(0, 30, 80, 20);
         },
         {{40, 40, 0xFF0000FF}, {2, 40, 0xFF0000FF}, {40, 28, 0}, {2, 31, 0}}},
        {"rounded rectangle rounds only its corners",
         [](Graphics& g) {
             g.beginFill(0xFFFFFF);
             g.drawRoundRect(10, 10, 60, 60, 30);
         },
         {{11, 11, 0}, {40, 11, 0xFFFFFFFF}, {11, 40, 0xFFFFFFFF}, {68, 68, 0}}},
        {"half alpha reads back unpremultiplied",
         [](Graphics& g) {
             // Half of 255 rounds to alpha 0x80, and the colour channels must come back at full
             // value. Left premultiplied, 0x33 would read about 0x1A.
             g.beginFill(0x336699, 0.5);
             g.drawRect(0, 0, 50, 50);
         },
         {{25, 25, 0x80336699}}},
        {"nested rectangles in one fill leave a hole (even-odd)",
         [](Graphics& g) {
             g.beginFill(0xFF0000);
             g.drawRect(0, 0, 60, 60);
             // There is no new beginFill here, so both rectangles belong to one fill. Pixel
             // (30,30) is inside two outlines, an even count, and stays empty.
             g.drawRect(20, 20, 20, 20);
         },
         {{10, 10, 0xFFFF0000}, {30, 30, 0}}},
        {"path fill closes back to its start",
         [](Graphics& g) {
             g.beginFill(0x00FF00);
             g.moveTo(0, 0);
             g.lineTo(60, 0);
             // The edge from (0,60) back to (0,0) is not drawn explicitly. The slanted side is x +
             // y = 60, so (10,10) is inside and (50,50) outside.
             g.lineTo(0, 60);
             g.endFill();
         },
         {{10, 10, 0xFF00FF00}, {50, 50, 0}}},
        {"curve bulges toward its control point",
         [](Graphics& g) {
             g.beginFill(0x0000FF);
             g.moveTo(0, 40);
             // The curve does not reach its control point: at its middle y is 0.25*40 + 0.5*(-40)
             // + 0.25*40 = 0. Pixel (40,3) is therefore just under the top, and (5,10) lies above
             // the curve, which is near y 30 there.
             g.curveTo(40, -40, 80, 40);
             g.lineTo(0, 40);
         },
         {{40, 30, 0xFF0000FF}, {40, 3, 0xFF0000FF}, {5, 10, 0}, {40, 45, 0}}},
        {"stroke only paints along the path",
         [](Graphics& g) {
             // A thickness of 4 centred on y 50 covers 48 to 52, so row 44 is clear of it.
             g.lineStyle(4, 0xFF0000);
             g.moveTo(10, 50);
             g.lineTo(70, 50);
         },
         {{40, 50, 0xFFFF0000}, {40, 44, 0}}},
        {"butt caps stop at the end point, square caps extend past it",
         [](Graphics& g) {
             g.lineStyle(10, 0x0000FF, 1, CapsStyle::None);
             g.moveTo(10, 20);
             g.lineTo(40, 20);
             // Half the thickness is 5, so the square cap carries the lower line on to x 45 and
             // covers column 43. The upper line ends at 40.
             g.lineStyle(10, 0x0000FF, 1, CapsStyle::Square);
             g.moveTo(10, 60);
             g.lineTo(40, 60);
         },
         {{43, 20, 0}, {43, 60, 0xFF0000FF}}},
        {"stroke drawn with a fill shows above it",
         [](Graphics& g) {
             // The outline covers x 7 to 13 and so overlaps the fill from 10 to 13. Pixel (10,40)
             // is black only if the stroke is painted after the fill.
             g.lineStyle(6, 0x000000);
             g.beginFill(0xFFFFFF);
             g.drawRect(10, 10, 60, 60);
             g.endFill();
         },
         {{10, 40, 0xFF000000}, {40, 40, 0xFFFFFFFF}}},
        {"no line style after lineStyleNone",
         [](Graphics& g) {
             g.lineStyle(6, 0xFF0000);
             g.lineStyleNone();
             g.moveTo(0, 40);
             g.lineTo(80, 40);
         },
         {{40, 40, 0}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        c.draw(g);
        BitmapData bmp(80, 80);
        paintInto(bmp, g);
        // The tolerance of 3 applies to each channel, alpha included, and absorbs the rounding of
        // premultiplied storage.
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(bmp.getPixel32(p.x, p.y), p.argb, 3))
                << "at (" << p.x << "," << p.y << ") got " << hex(bmp.getPixel32(p.x, p.y)) << " want " << hex(p.argb);
    }
}

TEST(GraphicsPainter, TransformAndAlphaOfTheOwner) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 10, 10);
    BitmapData bmp(100, 100);
    // Scaling comes first, then the move, so the square lands on x 50 to 80 and y 20 to 40. In the
    // other order it would start at x 150, off the bitmap. The owner's 0.5 multiplies the fill's
    // alpha of 1.
    paintInto(bmp, g, Matrix::scaling(3, 2).then(Matrix::translation(50, 20)), 0.5);
    EXPECT_TRUE(near(bmp.getPixel32(65, 30), 0x80FF0000));
    EXPECT_EQ(bmp.getPixel32(81, 30), 0u);
    EXPECT_EQ(bmp.getPixel32(65, 41), 0u);
    EXPECT_EQ(bmp.getPixel32(5, 5), 0u);
}

BitmapDataPtr checker() {
    // Left column red, right column blue, two pixels square.
    auto b = std::make_shared<BitmapData>(2, 2);
    b->setPixel32(0, 0, 0xFFFF0000);
    b->setPixel32(0, 1, 0xFFFF0000);
    b->setPixel32(1, 0, 0xFF0000FF);
    b->setPixel32(1, 1, 0xFF0000FF);
    return b;
}

TEST(GraphicsPainter, BitmapFillRepeatsOrExtendsItsEdges) {
    Matrix tenTimes = Matrix::scaling(10, 10);
    for (bool repeat : {true, false}) {
        SCOPED_TRACE(repeat ? "repeat" : "no repeat");
        Graphics g;
        // Each bitmap pixel becomes 10 units wide, so one copy spans 20. At x 25 the fill is past
        // the first copy: repeating starts again with red, otherwise the blue last column
        // continues.
        g.beginBitmapFill(checker(), tenTimes, repeat, false);
        g.drawRect(0, 0, 60, 20);
        BitmapData bmp(60, 20);
        paintInto(bmp, g);
        EXPECT_EQ(bmp.getPixel32(5, 5), 0xFFFF0000u);
        EXPECT_EQ(bmp.getPixel32(15, 5), 0xFF0000FFu);
        EXPECT_EQ(bmp.getPixel32(25, 5), repeat ? 0xFFFF0000u : 0xFF0000FFu);
    }
}

TEST(GraphicsPainter, LineBitmapStyleIsAnchoredAtTheLayerOrigin) {
    // A layer placed at (100, 0): the stroke's colours follow the layer, not the target.
    Graphics g;
    g.lineStyle(20, 0x00FF00);
    // The bitmap replaces the green of the line style, which is why the test expects no green at
    // all.
    g.lineBitmapStyle(checker(), Matrix::scaling(10, 10), false, true);
    g.moveTo(0, 10);
    g.lineTo(20, 10);
    BitmapData bmp(160, 30);
    paintInto(bmp, g, Matrix::translation(100, 0));
    // Target x 103 and 117 are layer x 3 and 17, in the red and the blue column. Anchored at the
    // target's origin, both would lie beyond the 20 units the bitmap covers, and the left one
    // would not be red.
    uint32_t left = bmp.getPixel32(103, 10), right = bmp.getPixel32(117, 10);
    EXPECT_GT(test::redOf(left), 200) << hex(left);
    EXPECT_EQ(test::greenOf(left), 0);
    EXPECT_GT(test::blueOf(right), 200) << hex(right);
    EXPECT_EQ(bmp.getPixel32(50, 10), 0u);
}

TEST(GraphicsPainter, ReadBackCommandsReplayToTheSamePicture) {
    Graphics original;
    original.lineStyle(20, 0, 1);
    original.lineBitmapStyle(checker(), Matrix::scaling(8, 8), false, true);
    original.moveTo(5, 5);
    original.lineTo(60, 30);
    original.lineTo(20, 70);
    original.beginGradientFill({false, {0xFF0000, 0x0000FF}, {1, 0.5}, {0, 255}, Matrix::scaling(0.05, 1)});
    // The line style is still in effect, so the circle carries a bitmap stroke as well as the
    // gradient fill.
    original.drawCircle(50, 50, 20);
    original.endFill();

    Graphics copy;
    copy.replay(original.commands());
    EXPECT_EQ(copy.commands(), original.commands());

    BitmapData a(80, 80), b(80, 80);
    paintInto(a, original);
    paintInto(b, copy);
    EXPECT_EQ(a.getBytesArgb(), b.getBytesArgb());
    // Guards against a hollow pass in which both pictures are blank and therefore equal.
    EXPECT_NE(a.getPixel32(50, 50), 0u);
}

// Shapes added to a picture, painted on their own over its pixels, give exactly the picture of the
// whole list; where that cannot hold (a stroke, a fill left open for them, a path) no area is given.
TEST(GraphicsPainter, ShapesAddedOverAPictureGiveThePictureOfTheWholeList) {
    using Draw = std::function<void(Graphics&)>;
    struct Case {
        const char* name;
        // `before` runs on both Graphics and `added` only on the second, which makes the first
        // command list a prefix of the second.
        Draw before, added;
        bool over;  // an area given: the added part painted over equals the whole
    };
    const Draw dots = [](Graphics& g) {
        // Centres are 11 apart with radius 8, so neighbours overlap. Each circle needs its own
        // beginFill, or the even-odd rule would cut holes in the overlaps. The last fill is left
        // open.
        for (int i = 0; i < 6; ++i) g.beginFill(0xFFFFFF), g.drawCircle(10 + i * 11, 30, 8);
    };
    const Case cases[] = {
        {"circles over circles, a fill each", dots,
         [](Graphics& g) {
             g.beginFill(0xFFFFFF);
             g.drawCircle(20, 36, 8);
             g.beginFill(0xFFFFFF);
             g.drawCircle(60, 24, 9);
         },
         true},
        {"half-transparent shapes over an ended fill",
         [](Graphics& g) {
             g.beginFill(0x3366AA);
             g.drawRect(0, 0, 50, 50);
             g.endFill();
         },
         [](Graphics& g) {
             // Partial alpha makes the order and number of paintings matter: a shape blended twice
             // would come out denser than in the whole picture.
             g.beginFill(0xFF0000, 0.4);
             g.drawEllipse(30, 30, 40, 20);
             g.drawRoundRect(5, 5, 30, 30, 8);
         },
         true},
        {"gradient shapes over a path fill",
         [](Graphics& g) {
             // A path in the earlier part does not prevent an area, since the added part starts a
             // fill of its own. A path among the added commands does, as a later case shows.
             g.beginFill(0x00AA00);
             g.moveTo(5, 5);
             g.lineTo(70, 10);
             g.lineTo(30, 70);
         },
         [](Graphics& g) {
             g.beginGradientFill({true, {0xFFFF00, 0x0000FF}, {1, 0.5}, {0, 255}, Matrix::scaling(0.03, 0.03)});
             g.drawCircle(40, 40, 20);
         },
         true},
        {"a shape joining the open fill", dots, [](Graphics& g) { g.drawCircle(30, 30, 8); }, false},
        {"a stroke in effect before",
         [](Graphics& g) {
             g.lineStyle(3, 0xFF0000);
             g.beginFill(0xFFFFFF);
             g.drawCircle(20, 20, 8);
         },
         [](Graphics& g) {
             g.beginFill(0xFFFFFF);
             g.drawCircle(40, 40, 8);
         },
         false},
        {"a stroke ended before",
         [](Graphics& g) {
             g.lineStyle(3, 0xFF0000);
             g.lineTo(50, 50);
             // Clearing the style does not bring an area back: the stroke already in the earlier
             // list is enough to refuse one.
             g.lineStyleNone();
         },
         [](Graphics& g) {
             g.beginFill(0xFFFFFF);
             g.drawCircle(40, 40, 8);
         },
         false},
        {"a path added", dots,
         [](Graphics& g) {
             g.beginFill(0xFFFFFF);
             g.moveTo(0, 0);
             g.lineTo(40, 60);
             g.lineTo(0, 60);
         },
         false},
        {"a line style added", dots,
         [](Graphics& g) {
             g.beginFill(0xFFFFFF);
             g.lineStyle(2, 0);
             g.drawCircle(5, 5, 4);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics before, after;
        c.before(before);
        c.before(after);
        c.added(after);
        const std::optional<Rectangle> area = appendedShapesArea(before.commands(), after.commands());
        ASSERT_EQ(area.has_value(), c.over);
        // Without an area there is nothing to dereference or compare below.
        if (!c.over) continue;
        for (bool coverage : {false, true}) {
            BitmapData whole(80, 80), over(80, 80), old(80, 80);
            // `from` is the index of the first command to paint, so one list can be painted whole
            // or only from its added part on. Both painting functions must keep the same promise.
            auto paint = [coverage](cairo_t* cr, const Graphics& g, size_t from) {
                if (coverage) paintGraphicsCoverage(cr, g, from);
                else paintGraphics(cr, g, 1, from);
            };
            test::paintWith(whole, {}, [&](cairo_t* cr) { paint(cr, after, 0); });
            test::paintWith(over, {}, [&](cairo_t* cr) {
                paint(cr, before, 0);
                // Starting at the size of the earlier list skips everything already painted and
                // leaves just the added commands.
                paint(cr, after, before.commands().size());
            });
            EXPECT_EQ(over.getBytesArgb(), whole.getBytesArgb()) << (coverage ? "coverage" : "picture");
            // What the added shapes change lies within their area (antialiasing a pixel beyond at most).
            test::paintWith(old, {}, [&](cairo_t* cr) { paint(cr, before, 0); });
            const PixelRect reach = PixelRect::around(*area, 1);
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x) {
                    // The upper bounds are exclusive, so x1 and y1 themselves are already outside.
                    const bool within = x >= reach.x0 && x < reach.x1 && y >= reach.y0 && y < reach.y1;
                    ASSERT_TRUE(within || old.getPixel32(x, y) == whole.getPixel32(x, y)) << x << "," << y;
                }
        }
    }
}

TEST(GraphicsPainter, LinearGradientRunsAcrossItsBox) {
    Graphics g;
    // The unit box is 1638.4 wide: scale it to 100 and centre it on x 50.
    g.beginGradientFill({false, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, Matrix{100 / 1638.4, 0, 0, 1, 50, 0}});
    g.drawRect(0, 0, 100, 10);
    BitmapData bmp(100, 10);
    paintInto(bmp, g);
    // Pixel centres fall at 1.5, 50.5 and 98.5 percent of the run. Red is about 251 at the left
    // and 126 in the middle, where blue is about 129.
    uint32_t left = bmp.getPixel32(1, 5), mid = bmp.getPixel32(50, 5), right = bmp.getPixel32(98, 5);
    EXPECT_GT(test::redOf(left), 240);
    EXPECT_GT(test::blueOf(right), 240);
    EXPECT_NEAR(test::redOf(mid), 128, 8);
    EXPECT_NEAR(test::blueOf(mid), 128, 8);
}

// Where lines added can change a stroke's picture: within half its thickness when round, further
// for mitres; back to the start of the straight run a line goes on with.
TEST(GraphicsPainter, TheAreaLinesAddedToAStrokeChange) {
    const LineStyle round{false, 10};
    LineStyle mitred = round;
    mitred.joints = JointStyle::Miter;
    const struct {
        const char* name;
        std::vector<GraphicsCommand> before;
        GraphicsCommand added;
        // Given as x, y, width, height. For the plain turn, the added line from (100,0) to
        // (100,20) grows by half the thickness, 5, on each side: x 95 to 105, y -5 to 25. The
        // mitred turn grows by 30 instead: x 70 to 130, y -30 to 50. In the straight case (0,0),
        // (40,20), (100,50) and (120,60) share one slope, so the area starts at the first point. A
        // repeated point does not break such a run, but a move or a reversal does.
        Rectangle area;
    } cases[] = {
        {"a turn", {round, MoveTo{0, 0}, LineTo{100, 0}}, LineTo{100, 20}, {95, -5, 10, 30}},
        {"a mitred turn", {mitred, MoveTo{0, 0}, LineTo{100, 0}}, LineTo{100, 20}, {70, -30, 60, 80}},
        {"going on straight",
         {round, MoveTo{0, 0}, LineTo{40, 20}, LineTo{100, 50}},
         LineTo{120, 60},
         {-5, -5, 130, 70}},
        {"going on after a point held",
         {round, MoveTo{0, 0}, LineTo{100, 0}, LineTo{100, 0}},
         LineTo{120, 0},
         {-5, -5, 130, 10}},
        {"going back", {round, MoveTo{0, 0}, LineTo{100, 0}}, LineTo{80, 0}, {75, -5, 30, 10}},
        {"straight on after a move",
         {round, MoveTo{0, 0}, LineTo{50, 0}, MoveTo{60, 0}, LineTo{100, 0}},
         LineTo{120, 0},
         {55, -5, 70, 10}},
    };
    for (const auto& c : cases) {
        std::vector<GraphicsCommand> after = c.before;
        after.push_back(c.added);
        const std::optional<Rectangle> area = appendedStrokeArea(c.before, after);
        // Stops before the dereference below if no area was given.
        ASSERT_TRUE(area) << c.name;
        EXPECT_EQ(*area, c.area) << c.name;
    }
}

}  // namespace
}  // namespace rt
