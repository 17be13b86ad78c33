/*
 * Checks that lines appended to a stroke can be painted over an existing tile without redrawing
 * the whole command list. One test keeps a single tile through many steps and compares it with a
 * blank tile painted in full after each step. Another checks which command lists
 * repaintsAppendedLines accepts, and the last the rectangle appendedStrokeArea gives for added
 * lines. The pixel test runs these in the order a caller needs: append, ask whether the list
 * qualifies, then repaint from the index of the first new command.
 */
#include "runtime/render/stroke_repaint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "runtime/render/cairo_handles.h"
#include "runtime/render/graphics_painter.h"

namespace rt {
namespace {

constexpr int kTile = 256;

// A new cairo image surface starts out transparent, so a whole list painted on it owes nothing to
// earlier pixels. The returned handle owns the surface.
CairoSurface blankTile() { return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile, kTile)); }

// The reference picture: the whole list painted in one pass on a tile the caller supplies blank.
// Matrix and coverage flag must be the ones given to repaint, or the two tiles would differ for
// reasons unrelated to the appended lines.
void paintAll(cairo_surface_t* surface, const Matrix& m, const std::vector<GraphicsCommand>& commands, bool coverage) {
    CairoContext cr(cairo_create(surface));
    const cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr.get(), &cm);
    paintCommands(cr.get(), commands, coverage);
    cr.reset();
    // The pixels are later read straight from the surface's memory, and cairo asks for a flush
    // before such access so that pending drawing has reached it.
    cairo_surface_flush(surface);
}

// Works on a tile that already shows the commands before index `from`. The full list is still
// passed, since the new lines take their style and starting point from those earlier commands.
void repaint(cairo_surface_t* surface, const Matrix& m, const std::vector<GraphicsCommand>& commands, size_t from,
             bool coverage) {
    CairoContext cr(cairo_create(surface));
    const cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr.get(), &cm);
    repaintAppendedLines(cr.get(), commands, from, coverage);
    cr.reset();
    cairo_surface_flush(surface);
}

// Pixels that differ, and the first of them.
struct Difference {
    // The position stays at -1,-1 when no pixel differs.
    int pixels = 0, x = -1, y = -1;
};

Difference differenceOf(cairo_surface_t* a, cairo_surface_t* b) {
    Difference d;
    // One stride serves both surfaces because both are ARGB32 tiles of the same width. It counts
    // bytes, not pixels, and a pixel takes 4 of them.
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char *pa = cairo_image_surface_get_data(a), *pb = cairo_image_surface_get_data(b);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const ptrdiff_t at = ptrdiff_t{y} * stride + ptrdiff_t{x} * 4;
            // The count goes up only when the bytes differ, as && stops before the increment
            // otherwise. Its old value is 0 just once, so x and y keep the first difference in row
            // order.
            if (std::memcmp(pa + at, pb + at, 4) != 0 && d.pixels++ == 0) d.x = x, d.y = y;
        }
    return d;
}

// A pattern that shows a shifted or doubly blended repaint: colour varies along x and along
// diagonals, and both base colours are translucent (alpha E0 and 90). Adding x, at most 15, stays
// within the blue byte: 0x50 becomes 0x5F at most and 0xA0 becomes 0xAF.
BitmapDataPtr lipsPicture() {
    auto picture = std::make_shared<BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture->setPixel32(x, y, ((x + y) % 5 ? 0xE0C02050u : 0x90FF80A0u) + uint32_t(x));
    return picture;
}

// One scenario for the pixel test. The two functions run while the test loops, not when the table
// is built, so those calling walk draw from the shared generator in the order of the cases.
struct StrokeCase {
    const char* name;
    Matrix toTile;  // as a tile's context places the content
    bool coverage;
    // The commands before the first check, then the lines added at each step.
    std::function<std::vector<GraphicsCommand>()> start;
    std::function<std::vector<LineTo>(int step)> added;
    int steps;
};

// Lines added to a stroke, step by step as a brush adds them, repainted in place: after every step
// the tile equals the whole list painted afresh, byte for byte.
TEST(StrokeRepaint, AddedLinesGiveThePixelsOfTheWholeList) {
    // The fixed seed repeats the same walk from run to run, so a failing step can be reproduced.
    // Reordering cases or changing a step count alters the lines of the later walking cases.
    std::mt19937 random(7);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    Point walker{60, 60};
    // Moves the shared walker by at most `reach` on each axis, held to -20..200, and returns its
    // new place as a line. Calls within a braced list run left to right, so several in one step
    // remain a connected path.
    auto walk = [&](double reach) {
        walker = {std::clamp(walker.x + uniform(-reach, reach), -20.0, 200.0),
                  std::clamp(walker.y + uniform(-reach, reach), -20.0, 200.0)};
        return LineTo{walker.x, walker.y};
    };
    // A triangle wave with a period of 40: k = 5 gives 5, k = 20 gives 20, k = 25 gives 15. In the
    // first case x thus swings between 40 and 58.6, and new lines cross ones painted long before.
    auto tri = [](int k) { return double(k % 40 < 20 ? k % 40 : 40 - k % 40); };
    const BitmapDataPtr picture = lipsPicture();
    const StrokeCase cases[] = {
        {"a brush rubbed to and fro, a pattern, scaled as the bride is",
         Matrix::scaling(2.16, 2.16).then(Matrix::translation(-30, -40)), false,
         [&] {
             return std::vector<GraphicsCommand>{LineStyle{false, 20}, LineBitmapStyle{picture, {}, true, false},
                                                 MoveTo{40, 40}, LineTo{41, 40}};
         },
         [&](int k) {
             return std::vector<LineTo>{{40 + tri(k) * 0.93, 40 + (k % 3) * 0.46}};
         },
         260},
        {"a random walk over the tile and beyond it, turned, a translucent colour",
         Matrix::rotation(0.3).then(Matrix::scaling(1.5, 1.5)).then(Matrix::translation(20, -10)), false,
         [&] {
             return std::vector<GraphicsCommand>{LineStyle{false, 9, 0x3366CC, 0.6}, MoveTo{60, 60}, walk(30)};
         },
         [&](int) { return std::vector<LineTo>{walk(12)}; }, 220},
        {"a finger held still and moved along straight lines: repeated points, lines going on",
         Matrix::scaling(1.25, 1.25), false,
         [&] {
             return std::vector<GraphicsCommand>{LineStyle{false, 14, 0xAA2244}, MoveTo{10, 10}, LineTo{10, 10}};
         },
         [&](int k) {
             // Integer division holds x for three steps, then moves it by 4; y drops 17 every 40
             // steps. Step 39 gives (62, 10) and step 40 gives (62, 27), a vertical turn, while
             // steps 0 to 2 repeat the starting point.
             const double x = 10 + (k / 3) * 4 % 180, y = 10 + double((k / 40) * 17 % 150);
             return std::vector<LineTo>{{x, y}};
         },
         240},
        {"lines moved apart, several lines a step, squeezed", Matrix::scaling(1.7, 1.1), false,
         [&] {
             std::vector<GraphicsCommand> c{LineStyle{false, 12, 0x22AA44, 0.7}, MoveTo{0, 100}};
             for (int i = 0; i < 60; ++i) c.push_back(walk(25));
             c.push_back(MoveTo{100, 20});
             for (int i = 0; i < 20; ++i) c.push_back(walk(25));
             return c;
         },
         [&](int) {
             return std::vector<LineTo>{walk(8), walk(8), walk(8)};
         },
         100},
        {"the coverage of a mask", Matrix::scaling(2, 2).then(Matrix::translation(-100, -60)), true,
         [&] {
             return std::vector<GraphicsCommand>{LineStyle{false, 8}, MoveTo{80, 60}, walk(10)};
         },
         [&](int) { return std::vector<LineTo>{walk(6)}; }, 200},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GraphicsCommand> commands = c.start();
        // Kept through all the steps of a case: each repaint builds on the last, so a small error
        // left behind is still there to be found later.
        const CairoSurface kept = blankTile();
        paintAll(kept.get(), c.toTile, commands, c.coverage);
        for (int step = 0; step < c.steps; ++step) {
            // Taken before the new lines are pushed, so it is the index of the first of them.
            const size_t from = commands.size();
            for (const LineTo& l : c.added(step)) commands.push_back(l);
            ASSERT_TRUE(repaintsAppendedLines(commands, from));
            repaint(kept.get(), c.toTile, commands, from, c.coverage);
            const CairoSurface afresh = blankTile();
            paintAll(afresh.get(), c.toTile, commands, c.coverage);
            const Difference d = differenceOf(kept.get(), afresh.get());
            // Stops at the first wrong step, as the kept tile would carry the same error into the
            // later ones.
            ASSERT_EQ(d.pixels, 0) << "step " << step << ", first at " << d.x << "," << d.y;
        }
    }
}

// `from` is the index of the first added command. In the first case it is 3, so only LineTo{9, 2}
// is new. An accepted list has at least one command on each side of `from`, only lines after it,
// and before it one round stroke made of moves and lines, with a bitmap style allowed ahead of the
// path.
TEST(StrokeRepaint, OnlyLinesAddedToRoundStrokesOfLines) {
    const LineStyle round{false, 10};
    // Each copy changes a single property of the accepted style, so a refusal can have only that
    // cause.
    LineStyle mitred = round, squared = round, hairline = round;
    mitred.joints = JointStyle::Miter;
    squared.caps = CapsStyle::Square;
    hairline.thickness = 0;
    const struct {
        const char* name;
        std::vector<GraphicsCommand> commands;
        size_t from;
        bool repaints;
    } cases[] = {
        {"a line added to a round stroke", {round, MoveTo{0, 0}, LineTo{5, 5}, LineTo{9, 2}}, 3, true},
        {"lines added to a stroke with a bitmap",
         {round, LineBitmapStyle{}, MoveTo{0, 0}, LineTo{5, 5}, LineTo{9, 2}},
         4,
         true},
        {"a second stroke", {round, MoveTo{0, 0}, LineTo{5, 5}, LineStyle{false, 4}, LineTo{9, 2}}, 4, false},
        {"a bitmap style between lines",
         {round, MoveTo{0, 0}, LineTo{5, 5}, LineBitmapStyle{}, LineTo{9, 2}},
         4,
         false},
        {"no stroke", {MoveTo{0, 0}, LineTo{5, 5}, LineTo{9, 2}}, 2, false},
        {"a move added", {round, MoveTo{0, 0}, LineTo{5, 5}, MoveTo{9, 2}}, 3, false},
        {"a style added", {round, MoveTo{0, 0}, LineTo{5, 5}, round}, 3, false},
        {"a curve added", {round, MoveTo{0, 0}, LineTo{5, 5}, CurveTo{1, 1, 9, 2}}, 3, false},
        {"nothing added", {round, MoveTo{0, 0}, LineTo{5, 5}}, 3, false},
        {"all of it new", {round, MoveTo{0, 0}, LineTo{5, 5}}, 0, false},
        {"mitred joints", {mitred, MoveTo{0, 0}, LineTo{5, 5}, LineTo{9, 2}}, 3, false},
        {"square caps", {squared, MoveTo{0, 0}, LineTo{5, 5}, LineTo{9, 2}}, 3, false},
        {"a hairline", {hairline, MoveTo{0, 0}, LineTo{5, 5}, LineTo{9, 2}}, 3, false},
        {"a fill below",
         {FillSolid{0xFF}, DrawRect{0, 0, 9, 9}, EndFill{}, round, MoveTo{0, 0}, LineTo{9, 2}},
         5,
         false},
        {"a curve below", {round, MoveTo{0, 0}, CurveTo{1, 1, 5, 5}, LineTo{9, 2}}, 3, false},
    };
    for (const auto& c : cases) EXPECT_EQ(repaintsAppendedLines(c.commands, c.from), c.repaints) << c.name;
}

// Where lines added can change a stroke's picture: within half its thickness when round, further
// for mitres; back to the start of the straight run a line goes on with.
TEST(StrokeRepaint, TheAreaLinesAddedChange) {
    // Thickness 10 gives a margin of 5. The turn runs from (100, 0) to (100, 20), so its area
    // spans x 95..105 and y -5..25. The mitred one has a margin of 30 instead, because a mitre's
    // point reaches past half the thickness.
    const LineStyle round{false, 10};
    LineStyle mitred = round;
    mitred.joints = JointStyle::Miter;
    const struct {
        const char* name;
        std::vector<GraphicsCommand> before;
        GraphicsCommand added;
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
        // Both lists are given whole, as the area depends on earlier points too. In "going on
        // straight" the points (0, 0), (40, 20), (100, 50) and (120, 60) share one slope, so the
        // area goes back to (0, 0). After a move it goes back only to (60, 0), although the
        // earlier line lies on the same axis.
        ASSERT_TRUE(area) << c.name;
        EXPECT_EQ(*area, c.area) << c.name;
    }
}

}  // namespace
}  // namespace rt
