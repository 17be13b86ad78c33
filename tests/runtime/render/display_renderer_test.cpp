/*
 * Builds small display trees, draws them through drawInto, DisplayRenderer or ScreenRenderer, and
 * checks the result by single pixels, by damage rectangles and by cache counters. The screen tests
 * change one stage between renders and compare the screen with one drawn by a second renderer,
 * either made afresh or kept alongside with damage tracking off. Counters such as tilesDrawn run
 * on over a renderer's life, so a test notes the value before a step and checks the growth after
 * it. The order of renders within a test therefore matters: each frame's caches and damage follow
 * from the frames before.
 */
#include "runtime/render/display_renderer.h"

#include <gtest/gtest.h>

#include <span>

#include "runtime/core/bitmap.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"
#include "runtime/core/text_field.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/render/bitmap_painter.h"
#include "runtime/render/paint_support.h"
#include "runtime/render/pixel_compare.h"
#include "runtime/render/screen_renderer.h"

namespace rt {
namespace {

// The rectangle goes into the shape's graphics and the object's own position is left alone, so a
// later setX or setY shifts it on top of x and y. A fill alpha of 0 still leaves geometry behind,
// which the mask tests rely on.
std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// A small picture whose every pixel differs from its neighbours.
std::shared_ptr<BitmapData> gradient() {
    // Red steps by 6 along a row and blue by 11 down a column. The largest values are 36 * 6 = 216
    // and 22 * 11 = 242, so neither channel spills into its neighbour.
    auto picture = std::make_shared<BitmapData>(37, 23, true, 0);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) picture->setPixel32(x, y, 0xFF000000 | uint32_t(x * 6) << 16 | uint32_t(y * 11));
    return picture;
}

// Two squares side by side, red on 0..10 and blue on 10..20, are drawn through a matrix; the
// pixels just inside and just outside their edges show where each landed.
TEST(DrawInto, TranslationAndScaleReplaceTheSourceTransform) {
    auto root = std::make_shared<Sprite>();
    root->setX(500);  // the source's own placement is not used
    root->addChild(box(0, 0, 10, 10, 0xFF0000));
    auto right = root->addChild(box(0, 0, 10, 10, 0x0000FF));
    right->setX(10);

    BitmapData bmp(60, 30);
    // Scaling comes first and the shift second, so x maps to 2x + 5 and y to 2y + 4: red covers
    // 5..25 by 4..24 and blue 25..45. If root's x of 500 counted as well, nothing would reach this
    // 60-wide bitmap.
    drawInto(bmp, *root, Matrix::scaling(2, 2).then(Matrix::translation(5, 4)));
    EXPECT_EQ(bmp.getPixel32(6, 5), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(24, 23), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(26, 10), 0xFF0000FFu);
    EXPECT_EQ(bmp.getPixel32(44, 23), 0xFF0000FFu);
    EXPECT_EQ(bmp.getPixel32(46, 10), 0u);
    EXPECT_EQ(bmp.getPixel32(4, 3), 0u);
}

// One tree is drawn twice with only the child's flag flipped in between. A state remembered from
// the first call would leave the second bitmap empty too.
TEST(DrawInto, HonoursChildVisibilityAtThatMoment) {
    auto root = std::make_shared<Sprite>();
    auto paint = root->addChild(box(0, 0, 20, 20, 0x00FF00));
    BitmapData before(20, 20), after(20, 20);
    paint->setVisible(false);
    drawInto(before, *root);
    paint->setVisible(true);
    drawInto(after, *root);
    EXPECT_EQ(before.getPixel32(10, 10), 0u);
    EXPECT_EQ(after.getPixel32(10, 10), 0xFF00FF00u);
}

TEST(DrawInto, OnePixelProbeOfASingleObject) {
    // The pixel pick: draw the candidate alone, shifted so the point lands on pixel (0, 0).
    auto clip = std::make_shared<Sprite>();
    // Half opacity is enough for a hit: the check below asks for any nonzero pixel, not for an
    // opaque one.
    clip->addChild(box(0, 0, 40, 40, 0xFF8800, 0.5));
    for (auto [x, y, hit] : {std::tuple{20.0, 20.0, true}, {45.0, 20.0, false}}) {
        // Each point gets its own empty bitmap, so ink left from an earlier probe can't count as a
        // hit.
        BitmapData probe(1, 1);
        // For x 20 the box covers -20..20 and pixel (0, 0) is inked. For x 45 it covers -45..-5,
        // which ends left of the bitmap, and the pixel stays 0.
        drawInto(probe, *clip, Matrix::translation(-x, -y));
        EXPECT_EQ(probe.getPixel32(0, 0) != 0, hit) << x;
    }
}

TEST(DrawInto, BitmapSourceWithScaleAndSmoothing) {
    BitmapData src(2, 2, false, 0xFF102030);
    BitmapData dst(8, 8);
    // Two source pixels at scale 4 fill the 8 x 8 target exactly. Pixel (7, 7) is the last one,
    // where smoothing that blended in transparency from beyond the source would show.
    drawInto(dst, src, Matrix::scaling(4, 4), true);
    EXPECT_TRUE(test::near(dst.getPixel32(4, 4), 0xFF102030));
    EXPECT_TRUE(test::near(dst.getPixel32(7, 7), 0xFF102030));
}

TEST(DrawInto, ALargeBitmapDrawIsMadeInBandsThatMatchOneDrawnWhole) {
    // A smooth picture shrunk and turned, as a snapshot is made, into a target large enough for bands.
    // Each band samples from its own origin, so a few pixels may round the other way.
    BitmapData picture(1500, 900, true, 0);
    // Red follows x and green follows y, both reaching at most 254, over a constant blue. A band
    // sampled from a wrong place would thus show as a step in red or green.
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1500; ++x)
            picture.setPixel32(x, y, 0xFF000000 | uint32_t(x * 255 / 1500) << 16 | uint32_t(y * 255 / 900) << 8 | 0x40);
    const Matrix matrix =
        Matrix::scaling(0.45, 0.41).then(Matrix::rotation(0.2)).then(Matrix::translation(130.4, 20.7));
    for (bool smoothing : {true, false}) {
        BitmapData banded(1000, 700), whole(1000, 700);
        drawInto(banded, picture, matrix, smoothing);
        // The reference is painted with the same matrix straight through a cairo context in one
        // go, without drawInto, so it has no bands.
        test::paintWith(whole, matrix, [&](cairo_t* cr) { paintBitmap(cr, picture, smoothing); });
        // Shifts 0, 8, 16 and 24 pick out blue, green, red and alpha in turn. The masked channels
        // become int before the subtraction, since an unsigned difference such as 3 - 5 would wrap
        // to a huge number. The largest difference over the whole bitmap may be 2 of 255.
        int worst = 0;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 1000; ++x)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((banded.getPixel32(x, y) >> shift) & 255) -
                                                     int((whole.getPixel32(x, y) >> shift) & 255)));
        EXPECT_LE(worst, 2) << smoothing;
    }
}

// `build` is a function and not a finished tree, so that the cached and the plain pass each get a
// new one. Each probe holds x, y and the wanted ARGB colour on an 80 x 80 bitmap.
struct TreeProbe {
    const char* name;
    std::function<std::shared_ptr<Sprite>()> build;
    std::vector<std::tuple<int, int, uint32_t>> probes;
};

// Draws each case once with caching and once without and holds both to the same colours, so a
// difference between the two ways of drawing fails under the trace "cached" or "plain".
void expectProbes(std::span<const TreeProbe> cases) {
    for (const TreeProbe& c : cases) {
        for (bool caching : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (caching ? ", cached" : ", plain"));
            // The tree is a temporary that lives until the end of this statement, long enough for
            // the draw. The bitmap is kept by value and doesn't depend on it.
            BitmapData bmp = test::drawTree(*c.build(), 80, 80, caching);
            for (auto [x, y, want] : c.probes)
                EXPECT_TRUE(test::near(bmp.getPixel32(x, y), want, 3))
                    << "at " << x << "," << y << " got 0x" << std::hex << bmp.getPixel32(x, y);
        }
    }
}

TEST(DisplayRenderer, MasksScrollRectsAlphaAndBitmaps) {
    const TreeProbe cases[] = {
        {"alpha multiplies down the tree",
         [] {
             auto root = std::make_shared<Sprite>();
             auto half = root->addChild(std::make_shared<Sprite>());
             // The alpha sits on the parent while the child's fill is opaque. The expected
             // 0x800000FF has alpha 128 and full blue: the colour is read back without the alpha
             // multiplied in.
             half->setAlpha(0.5);
             half->addChild(box(0, 0, 50, 50, 0x0000FF));
             return root;
         },
         {{25, 25, 0x800000FF}}},
        {"a hidden subtree draws nothing",
         [] {
             auto root = std::make_shared<Sprite>();
             root->addChild(box(0, 0, 50, 50, 0x0000FF))->setVisible(false);
             return root;
         },
         {{25, 25, 0}}},
        {"a mask clips by its shape and is not drawn itself",
         [] {
             auto root = std::make_shared<Sprite>();
             // The content covers the whole bitmap, so an empty pixel can only come from the mask.
             // The circle reaches 20 from (40, 40): (75, 40) is 35 away and cut. Red at the centre
             // also shows that the green of the mask, which comes later in display order, isn't
             // painted over it.
             auto content = root->addChild(box(0, 0, 80, 80, 0xFF0000));
             auto mask = root->addChild(std::make_shared<Shape>());
             mask->graphics().beginFill(0x00FF00);
             mask->graphics().drawCircle(40, 40, 20);
             content->setMask(mask);
             return root;
         },
         {{40, 40, 0xFFFF0000}, {5, 5, 0}, {75, 40, 0}}},
        {"a scroll rectangle shows its part at the origin",
         [] {
             auto root = std::make_shared<Sprite>();
             auto view = root->addChild(std::make_shared<Sprite>());
             view->addChild(box(0, 0, 30, 30, 0xFF0000));
             view->addChild(box(30, 0, 30, 30, 0x00FF00));
             // Content x 30..50 is moved to 0..20 and then shifted by the view's x to 10..30.
             // Pixel 15 shows content x 35, which is green; pixels 5 and 35 lie left and right of
             // the window, and y 25 lies below its height of 20.
             view->setScrollRect(Rectangle{30, 0, 20, 20});
             view->setX(10);
             return root;
         },
         {{15, 10, 0xFF00FF00}, {5, 10, 0}, {35, 10, 0}, {15, 25, 0}}},
        {"a bitmap at a position, and a bitmap fill",
         [] {
             auto root = std::make_shared<Sprite>();
             // The same 10 x 10 data feeds a Bitmap object and a fill. The filled square is 20 x
             // 20 and starts at y 60, so the probe at (10, 70) lies outside the picture's own
             // extent and still has to be covered.
             auto data = std::make_shared<BitmapData>(10, 10, false, 0xFF123456);
             auto bmp = root->addChild(std::make_shared<Bitmap>(data));
             bmp->setX(60);
             bmp->setY(60);
             auto filled = root->addChild(std::make_shared<Shape>());
             filled->graphics().beginBitmapFill(data);
             filled->graphics().drawRect(0, 60, 20, 20);
             return root;
         },
         {{65, 65, 0xFF123456}, {59, 65, 0}, {10, 70, 0xFF123456}}},
        {"colour transform offsets the colours",
         [] {
             auto root = std::make_shared<Sprite>();
             auto tinted = root->addChild(box(0, 0, 20, 20, 0x000000));
             ColorTransform ct;
             // The box is black, so red goes from 0 to 255 by the offset alone; multiplying could
             // not have given it any colour.
             ct.redOffset = 255;
             tinted->setColorTransform(ct);
             return root;
         },
         {{10, 10, 0xFFFF0000}}},
    };
    expectProbes(cases);
}

// An opaque red 80 x 80 square masked by what `makeMask` builds, both on one root.
std::shared_ptr<Sprite> maskedSquare(const std::function<DisplayObjectPtr()>& makeMask) {
    auto root = std::make_shared<Sprite>();
    // Content and mask are children of the same root, so the mask's coordinates can be read
    // directly as bitmap pixels in the probes. The content fills all 80 x 80, which leaves the
    // mask as the one thing that limits it.
    auto content = root->addChild(box(0, 0, 80, 80, 0xFF0000));
    content->setMask(root->addChild(makeMask()));
    return root;
}

// Every case gives the mask some form of transparency or hiddenness and expects opaque red inside
// its outline and nothing outside. A mask applied by its painted alpha would show faded or missing
// content instead.
TEST(DisplayRenderer, MasksClipByTheirGeometryWhateverTheirAlpha) {
    auto clear = std::make_shared<BitmapData>(20, 20);  // every pixel transparent
    const TreeProbe cases[] = {
        {"an alpha-0 rectangle shows the content inside fully and nothing outside",
         [] { return maskedSquare([] { return box(20, 20, 40, 40, 0x00FF00, 0); }); },
         {{30, 30, 0xFFFF0000}, {58, 58, 0xFFFF0000}, {10, 10, 0}, {70, 30, 0}}},
        {"a half-transparent mask shows the content fully",
         [] {
             return maskedSquare([] {
                 // The fill's alpha and the object's alpha are both 0.5, which as a picture would
                 // come to a quarter. The content must still show at full alpha.
                 auto mask = box(20, 20, 40, 40, 0x00FF00, 0.5);
                 mask->setAlpha(0.5);
                 return mask;
             });
         },
         {{30, 30, 0xFFFF0000}, {58, 58, 0xFFFF0000}, {10, 10, 0}}},
        {"a gradient fading to alpha 0 counts fully at both ends",
         [] {
             return maskedSquare([] {
                 auto mask = std::make_shared<Shape>();
                 // The matrix shrinks 1638.4 gradient units to 40 and centres them on x 40, so the
                 // fade runs over 20..60, just the width of the rectangle below. At the probe (58,
                 // 40) the fill is almost gone, yet it counts as much as at (22, 40).
                 FillGradient fade{false,
                                   {0xFFFFFF, 0xFFFFFF},
                                   {1, 0},
                                   {0, 255},
                                   Matrix::scaling(40 / 1638.4, 1).then(Matrix::translation(40, 0))};
                 mask->graphics().beginGradientFill(fade);
                 mask->graphics().drawRect(20, 20, 40, 40);
                 return mask;
             });
         },
         {{22, 40, 0xFFFF0000}, {58, 40, 0xFFFF0000}, {10, 40, 0}, {70, 40, 0}}},
        {"a fill of transparent bitmap pixels counts fully",
         [clear] {
             return maskedSquare([clear] {
                 auto mask = std::make_shared<Shape>();
                 // The picture is 20 wide and the rectangle 30, so the probe at (28, 5) checks
                 // coverage past the picture's edge as well as over its transparent pixels.
                 mask->graphics().beginBitmapFill(clear);
                 mask->graphics().drawRect(0, 0, 30, 30);
                 return mask;
             });
         },
         {{15, 15, 0xFFFF0000}, {28, 5, 0xFFFF0000}, {40, 40, 0}}},
        {"a hidden mask with a hidden child and an alpha-0 stroke",
         [] {
             return maskedSquare([] {
                 // Three kinds of hiding are stacked here: the mask itself, its first child, and a
                 // stroke with alpha 0. All of them keep their geometry for clipping.
                 auto mask = std::make_shared<Sprite>();
                 mask->setVisible(false);
                 mask->addChild(box(0, 0, 20, 20, 0x000000, 0))->setVisible(false);
                 auto line = mask->addChild(std::make_shared<Shape>());
                 // A width of 6 puts 3 units on each side of y 70, so the line covers about
                 // 67..73: (60, 70) is inside and (60, 60) is not.
                 line->graphics().lineStyle(6, 0x000000, 0);
                 line->graphics().moveTo(40, 70);
                 line->graphics().lineTo(79, 70);
                 return mask;
             });
         },
         {{10, 10, 0xFFFF0000}, {60, 70, 0xFFFF0000}, {60, 60, 0}, {40, 40, 0}}},
        {"a bitmap mask counts by its rectangle",
         [clear] {
             return maskedSquare([clear] {
                 // At (50, 50) the 20 x 20 bitmap covers 50..70 both ways, so (68, 68) is just
                 // inside and (72, 60) just past the right side.
                 auto mask = std::make_shared<Bitmap>(clear);
                 mask->setX(50);
                 mask->setY(50);
                 return mask;
             });
         },
         {{51, 51, 0xFFFF0000}, {68, 68, 0xFFFF0000}, {45, 55, 0}, {72, 60, 0}}},
    };
    expectProbes(cases);
}

// Draws the same shape as picture, as mask and as picture again through one renderer, so that
// whatever it kept for one use is at hand when the other use comes.
TEST(DisplayRenderer, AShapeCachedAsPictureAndAsMaskKeepsBoth) {
    // An invisible-ink shape: its picture is empty, its coverage full.
    auto root = std::make_shared<Sprite>();
    auto content = root->addChild(box(0, 0, 80, 80, 0xFF0000));
    auto zone = root->addChild(box(20, 20, 40, 40, 0x00FF00, 0));
    // A single renderer serves all three draws on purpose; a new one for each would start without
    // cached rasters and the mix-up looked for could not occur.
    DisplayRenderer renderer;
    EXPECT_EQ(test::drawTree(renderer, *root, 80, 80).getPixel32(30, 30), 0xFFFF0000u);
    // The zone has already been drawn as a picture without ink. If the mask were taken from that
    // raster, the content would vanish at (30, 30).
    content->setMask(zone);
    BitmapData masked = test::drawTree(renderer, *root, 80, 80);
    EXPECT_EQ(masked.getPixel32(30, 30), 0xFFFF0000u);
    EXPECT_EQ(masked.getPixel32(10, 10), 0u);
    // The way back: if the full coverage now kept for the zone were painted as its picture, (30,
    // 30) would no longer be plain red.
    content->setMask(nullptr);
    BitmapData plain = test::drawTree(renderer, *root, 80, 80);
    EXPECT_EQ(plain.getPixel32(30, 30), 0xFFFF0000u);
    EXPECT_EQ(plain.getPixel32(10, 10), 0xFFFF0000u);
}

TEST(DrawInto, AMaskClipsByItsShapeUnderTheMatrix) {
    auto root = std::make_shared<Sprite>();
    auto content = root->addChild(box(0, 0, 40, 40, 0xFF0000));
    auto zone = root->addChild(box(10, 10, 10, 10, 0x000000, 0));
    // As a mask the zone must ignore this alpha just as it ignores the 0 of its fill.
    zone->setAlpha(0.3);
    content->setMask(zone);
    BitmapData bmp(100, 100);
    drawInto(bmp, *root, Matrix::scaling(2, 2).then(Matrix::translation(10, 10)));  // the zone lands on 30..50
    EXPECT_EQ(bmp.getPixel32(31, 31), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(48, 48), 0xFFFF0000u);
    // The content itself lands on 10..90, so this point and the next lie well within it and are
    // empty because of the zone alone.
    EXPECT_EQ(bmp.getPixel32(25, 40), 0u);
    EXPECT_EQ(bmp.getPixel32(55, 40), 0u);
}

// Gives each test its own stage and a comparison against a new renderer. The stage is 720 x 1280
// in its own units; setFullScreenSize sets the device size apart from that, and the two together
// give the scale.
class ScreenTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(720, 1280);

    // What `screen` shows equals the stage drawn whole by a renderer with empty caches.
    void expectAsDrawnAfresh(const ScreenRenderer& screen) {
        // The second renderer takes the size of the first but the default background, so this
        // comparison suits only screens whose background equals the default.
        ScreenRenderer fresh(screen.screen().width(), screen.screen().height());
        fresh.render(*stage);
        PixelDifference difference = comparePixels(screen.screen(), fresh.screen());
        EXPECT_TRUE(difference.none()) << difference.describe();
    }
};

TEST_F(ScreenTest, ShowAllCentresTheCanvasOnAWiderScreen) {
    stage->setFullScreenSize(1440, 1280);  // twice as wide: one canvas unit per pixel, 360 px each side
    stage->addChild(box(0, 0, 10, 10, 0xFF0000));
    auto outside = stage->addChild(box(-100, 0, 10, 10, 0x0000FF));
    ScreenRenderer screen(1440, 1280, 0xFFFFFF);
    ASSERT_TRUE(screen.render(*stage));
    // Stage x lands on pixel x + 360. The red box is at 360..370 and the blue one, from -100, at
    // 260..270.
    EXPECT_EQ(screen.screen().getPixel32(365, 5), 0xFFFF0000u);
    EXPECT_EQ(screen.screen().getPixel32(265, 5), 0xFF0000FFu);  // art beyond the canvas shows in the margin
    EXPECT_EQ(screen.screen().getPixel32(5, 5), 0xFFFFFFFFu);
}

// render returns whether it drew a frame. Each step makes one kind of change, and the single
// repeat without a change must return false.
TEST_F(ScreenTest, UnchangedFramesAreSkippedAndChangesRedraw) {
    stage->setFullScreenSize(720, 1280);
    auto moving = stage->addChild(box(0, 0, 10, 10, 0xFF0000));
    auto data = std::make_shared<BitmapData>(4, 4, false, 0xFF00FF00);
    stage->addChild(std::make_shared<Bitmap>(data))->setY(100);
    ScreenRenderer screen(720, 1280);
    EXPECT_TRUE(screen.render(*stage));
    EXPECT_FALSE(screen.render(*stage));
    moving->setX(50);
    EXPECT_TRUE(screen.render(*stage));
    EXPECT_EQ(screen.screen().getPixel32(55, 5), 0xFFFF0000u);
    EXPECT_EQ(screen.screen().getPixel32(5, 5), 0xFFFFFFFFu);
    // Nothing is set on the Bitmap object here; the change is in the data it shares. The renderer
    // has to notice that too, or the screen would keep the old pixel.
    data->setPixel32(0, 0, 0xFF0000FF);
    EXPECT_TRUE(screen.render(*stage));
    EXPECT_EQ(screen.screen().getPixel32(0, 100), 0xFF0000FFu);
    // The new rectangle joins the red one in the same graphics. With the shape at x 50 it covers
    // 50..55 by 20..25, which holds the probe (52, 22).
    std::static_pointer_cast<Shape>(moving)->graphics().beginFill(0x0000FF);
    std::static_pointer_cast<Shape>(moving)->graphics().drawRect(0, 20, 5, 5);
    EXPECT_TRUE(screen.render(*stage));
    EXPECT_EQ(screen.screen().getPixel32(52, 22), 0xFF0000FFu);
}

TEST_F(ScreenTest, DamageOverMostOfTheScreenIsDrawnWholeThenTrackedAgain) {
    stage->setFullScreenSize(720, 1280);
    auto full = stage->addChild(box(0, 0, 720, 1280, 0x113355));
    // This covers 700 x 1200 of 720 x 1280 pixels, about 91 percent: most of the screen, but not
    // all of it.
    auto big = stage->addChild(box(0, 0, 700, 1200, 0x336699));
    auto dot = stage->addChild(box(0, 0, 10, 10, 0xFF0000));
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    // Damage of the full frame is expected as this one rectangle and not as several that add up to
    // it.
    const std::vector<PixelRect> whole{{0, 0, 720, 1280}};
    // Moves one object by a unit, so that each call is a real change, and checks the screen after
    // it. The ASSERT leaves only the lambda, not the test.
    auto next = [&](DisplayObject& moved) {
        moved.setX(moved.x() + 1);
        ASSERT_TRUE(screen.render(*stage));
        expectAsDrawnAfresh(screen);
    };
    next(*dot);
    EXPECT_NE(screen.lastDamage(), whole) << "a small change is tracked";
    for (int i = 0; i < 4; ++i) {
        next(*big);
        EXPECT_EQ(screen.lastDamage(), whole) << "most of the screen is drawn as the whole";
    }
    next(*dot);
    EXPECT_NE(screen.lastDamage(), whole) << "most is not all: the tracker goes on";
    // Frames damaged all over: after a few, the next ones are drawn whole untracked, the dot's among them.
    for (int i = 0; i < 3; ++i) next(*full);
    // The loop first looks at the last frame of the full-size box and then counts the dot's
    // frames, including the one that is tracked again and ends it. A count of 3 thus means two
    // frames drawn whole and one drawn small. The limit of 100 keeps a tracker that never resumes
    // from hanging the test.
    int wholeFrames = 0;
    while (screen.lastDamage() == whole && wholeFrames < 100) {
        next(*dot);
        ++wholeFrames;
    }
    EXPECT_GT(wholeFrames, 2) << "frames drawn whole while the tracker rests";
    EXPECT_LT(wholeFrames, 100) << "tracked again afterwards";
    next(*dot);
    EXPECT_NE(screen.lastDamage(), whole);
}

// A run of frames damaged all over walks the tracker only now and then; once it ends, a small change
// is drawn small: at once when a frame without change came between, within a few frames otherwise.
// Runs of several lengths end at every point of the renderer's cycle of tracked and untracked frames.
TEST_F(ScreenTest, ARunDamagedAllOverIsTrackedOnlyNowAndThen) {
    struct Case {
        const char* name;
        bool restsFirst;
        int frameBound;  // frames until the small change is drawn as such
    } cases[] = {{"a frame without change between", true, 1}, {"the small change straight after", false, 10}};
    for (const Case& c : cases)
        for (int run = 60; run < 72; ++run) {
            SCOPED_TRACE(std::string(c.name) + ", run of " + std::to_string(run));
            // A new stage and a new renderer for each run length, so that the renderer's cycle
            // starts at the same point and the length alone decides where the run ends in it.
            stage = std::make_shared<Stage>(720, 1280);
            // Half a device pixel per unit. The dot is 5 x 5 pixels, and its steps of 2 units
            // below move it by one whole pixel.
            stage->setFullScreenSize(360, 640);
            auto full = stage->addChild(box(0, 0, 720, 1280, 0x113355));
            auto dot = stage->addChild(box(0, 0, 10, 10, 0xFF0000));
            ScreenRenderer screen(360, 640);
            const std::vector<PixelRect> whole{{0, 0, 360, 640}};
            screen.render(*stage);
            const uint64_t walksBefore = screen.trackedFrames();
            for (int i = 0; i < run; ++i) {
                // The x goes 1, 0, 1, 0, so each frame differs from the last while the box stays
                // in place over the long run.
                full->setX((i + 1) % 2);
                ASSERT_TRUE(screen.render(*stage));
                ASSERT_EQ(screen.lastDamage(), whole);
            }
            // A run of 60 must walk the tracker fewer than 30 times; one that tracked each frame
            // would walk it 60 times.
            EXPECT_LT(screen.trackedFrames() - walksBefore, uint64_t(run / 2)) << "the tracker walked most frames";
            if (c.restsFirst) {
                EXPECT_FALSE(screen.render(*stage)) << "a frame without change presents nothing";
            }
            // `frames` goes up only after a frame drawn whole. A bound of 1 therefore asks for the
            // very first dot frame to be small, and a bound of 10 lets up to nine whole frames
            // pass.
            int frames = 0;
            do {
                dot->setX(dot->x() + 2);
                ASSERT_TRUE(screen.render(*stage));
                expectAsDrawnAfresh(screen);
            } while (screen.lastDamage() == whole && ++frames < 100);
            EXPECT_LT(frames, c.frameBound);
            int64_t area = 0;
            for (const PixelRect& r : screen.lastDamage()) area += r.area();
            // One percent of the screen is 2304 pixels, far above what a 5 x 5 dot moving by a
            // pixel needs and far below a full redraw.
            EXPECT_LT(area, 360 * 640 / 100) << "the small change is drawn alone";
        }
}

TEST_F(ScreenTest, ArtFarLargerThanTheScreenDraws) {
    stage->setFullScreenSize(720, 1280);
    auto huge = stage->addChild(box(0, 0, 720, 1280, 0x336699));
    huge->setScaleX(40000);
    huge->setScaleY(40000);
    // Scaled, the box is 28,800,000 units wide and 51,200,000 high. Starting at -10,000,000 both
    // ways it reaches beyond the screen on all sides, so the middle pixel must have its colour.
    huge->setX(-10000000);
    huge->setY(-10000000);
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    EXPECT_EQ(screen.screen().getPixel32(360, 640), 0xFF336699u);
    EXPECT_EQ(screen.renderer().cachedObjects(), 0u);  // too large to cache: drawn clipped instead
}

// A difference of one unit in one channel counts like any other: the comparison has no tolerance,
// which is what lets the screen tests demand exact equality.
TEST(ComparePixels, CountsAndBoundsWhatDiffers) {
    BitmapData a(40, 30, true, 0xFF102030), b(40, 30, true, 0xFF102030);
    EXPECT_TRUE(comparePixels(a, b).none());
    b.setPixel32(3, 4, 0xFF102031);  // one unit of blue
    b.setPixel32(20, 25, 0x00000000);
    PixelDifference d = comparePixels(a, b);
    EXPECT_EQ(d.pixels, 2);
    // Right and bottom are one past the last pixel: differences at (3, 4) and (20, 25) give 3, 4,
    // 21, 26.
    EXPECT_EQ(d.bounds, (PixelRect{3, 4, 21, 26}));
    // Bitmaps of different sizes count as different throughout, here with the 40 x 31 pixels of
    // the larger, though the rows they share were not all changed.
    EXPECT_EQ(comparePixels(a, BitmapData(40, 31)).pixels, 40 * 31);
}

// A screen drawn in damaged pieces against one redrawn whole after each change.
class BothWaysTest : public ScreenTest {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;  // 1.5 device pixels a unit: nothing lands whole
    // The tracked screen draws in bands on threads, returning before they are done; the whole one
    // in one piece on one.
    ScreenRenderer tracked{kWidth, kHeight, 0xFFFFFF, 8}, whole{kWidth, kHeight, 0xFFFFFF, 1};

    // The stage belongs to the base class and so exists before this body runs. Tracking is
    // switched off for `whole` before its first frame, which makes it redraw everything each time.
    BothWaysTest() {
        stage->setFullScreenSize(kWidth, kHeight);
        whole.setDamageTracking(false);
        tracked.setOverlapping(true);  // as the game draws
    }
    // The damaged area of the frame.
    int64_t frameMatches() {
        tracked.render(*stage);
        whole.render(*stage);
        PixelDifference difference = comparePixels(tracked.screen(), whole.screen());
        EXPECT_TRUE(difference.none()) << difference.describe();
        int64_t area = 0;
        for (const PixelRect& r : tracked.lastDamage()) area += r.area();
        return area;
    }
};

TEST_F(BothWaysTest, DamageClippedFramesEqualWholeOnesThroughEveryKindOfChange) {
    // The rectangle is laid around the shape's origin, so setRotation turns it about its middle.
    auto rotated = stage->addChild(box(-40, -25, 80, 50, 0xC03060));
    rotated->setX(200.3);
    rotated->setY(300.7);
    rotated->setRotation(17);
    auto picture = gradient();
    auto bitmap = stage->addChild(std::make_shared<Bitmap>(picture, true));
    bitmap->setScaleX(3.3);
    bitmap->setScaleY(2.7);
    bitmap->setX(400.25);
    bitmap->setY(120.6);
    auto list = stage->addChild(std::make_shared<Sprite>());
    for (int i = 0; i < 12; ++i) list->addChild(box(0, i * 45.5, 120, 40, 0x2050A0 + uint32_t(i) * 0x0B0700));
    // The mask is a child of the stage and not of the list. Moving either one leaves the other in
    // place, and the changes below do both.
    auto window = stage->addChild(box(500, 600, 130.5, 300, 0));
    list->setX(505.5);
    list->setY(590);
    list->setMask(window);
    auto view = stage->addChild(std::make_shared<Sprite>());
    view->addChild(box(0, 0, 2400, 200, 0x88AA44));
    for (int i = 0; i < 24; ++i) view->addChild(box(i * 100 + 10, 20, 30.5, 150, 0x402000 + uint32_t(i) * 9));
    view->setY(1000.4);
    view->setScrollRect(Rectangle{0, 0, 720, 200});
    // The first frame draws everything. Taking it here keeps it out of the area limits below,
    // which are meant for single changes.
    frameMatches();

    // The changes build on each other: each is compared on top of all earlier ones, so their order
    // is part of the test. The bitmap, for instance, has to be moved and repainted before it is
    // hidden.
    const std::function<void()> changes[] = {
        [&] { rotated->setX(260.9); },
        [&] { rotated->setRotation(-33); },
        [&] { list->setY(571.3); },
        [&] { window->setY(40.2); },
        [&] { bitmap->setX(380.75); },
        [&] {
            // This alters the shared picture and touches no display object, so the damage has to
            // be found from the bitmap's data.
            picture->fillRect({3, 3, 10, 10}, 0xFF00FF00);
        },
        [&] {
            // A scroll of 333.3 units is 499.95 device pixels, so the moved content doesn't fall
            // on whole pixels.
            view->setScrollRect(Rectangle{333.3, 0, 720, 200});
        },
        [&] {
            ColorTransform tint;
            tint.redMultiplier = 0.4;
            tint.greenOffset = 90;
            list->setColorTransform(tint);
        },
        [&] { list->setAlpha(0.6); },
        [&] { stage->setChildIndex(rotated.get(), stage->numChildren() - 1); },
        [&] { bitmap->setVisible(false); },
        [&] { stage->removeChild(view.get()); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        int64_t area = frameMatches();
        // Zero damage would mean the change was missed; half the screen, 1,036,800 pixels, or more
        // would mean that it wasn't confined to the objects concerned.
        EXPECT_GT(area, 0);
        EXPECT_LT(area, int64_t(kWidth) * kHeight / 2);
    }
}

TEST_F(BothWaysTest, AFrameWithNothingToRedrawLeavesTheTilesAsTheyWere) {
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0x8040C0, 0.7);
    disc->graphics().drawCircle(200, 200, 150);  // antialiased edges: painting them twice would darken them
    stage->addChild(disc);
    frameMatches();
    stage->addChild(std::make_shared<Sprite>());  // a changed tree that draws nothing new
    EXPECT_EQ(frameMatches(), 0);
    // A real change after the idle frame shows that the tracker still knows where the disc was.
    // The 3 units are 4.5 device pixels, so its edges are antialiased differently too.
    disc->setX(3);
    frameMatches();
}

TEST_F(BothWaysTest, AListScrollingUnderItsMaskRedrawsOnlyTheMaskArea) {
    stage->addChild(box(0, 0, 720, 1280, 0xF0E0F0));
    auto list = stage->addChild(std::make_shared<Sprite>());
    for (int i = 0; i < 30; ++i) list->addChild(box(0, i * 90, 120, 80, 0x305070 + uint32_t(i) * 0x030201));
    auto window = stage->addChild(box(580, 300, 130, 600, 0));
    list->setX(585);
    list->setMask(window);
    frameMatches();
    for (int step = 1; step <= 3; ++step) {
        // Each step is 11.25 device pixels. The list is 2700 units long, far more than the screen,
        // so damage taken from its own bounds would be about 180 x 1920 = 345,600 pixels against
        // the 182,106 allowed here.
        list->setY(-7.5 * step);
        int64_t area = frameMatches();
        // The window is 195 x 900 device pixels; a margin of a few pixels around it.
        EXPECT_LE(area, int64_t(195 + 6) * (900 + 6));
    }
}

TEST(DamageBands, SplitTheDamageIntoEqualSharesOfRows) {
    struct Case {
        const char* name;
        std::vector<PixelRect> damage;
        // The most bands that may be made; the damage may be too small for that many. With 10,000
        // damaged pixels and a least share of 2500, only four of the eight allowed are made.
        unsigned count;
        int64_t minArea;
        std::vector<PixelRect> bands;
    } cases[] = {
        {"one rectangle in four",
         {{0, 0, 100, 400}},
         4,
         1,
         {{0, 0, 100, 100}, {0, 100, 100, 200}, {0, 200, 100, 300}, {0, 300, 100, 400}}},
        {"too little to share", {{0, 0, 10, 10}}, 8, 1000, {{0, 0, 10, 10}}},
        {"no more bands than the least share allows",
         {{0, 0, 100, 100}},
         8,
         2500,
         {{0, 0, 100, 25}, {0, 25, 100, 50}, {0, 50, 100, 75}, {0, 75, 100, 100}}},
        {"rows between the damage count for nothing",
         {{0, 0, 100, 100}, {20, 300, 120, 400}},
         2,
         1,
         {{0, 0, 120, 100}, {0, 100, 120, 400}}},
    };
    for (const Case& c : cases) {
        // The bands divide this common extent by rows and keep its full width. In the last case it
        // is 0, 0, 120, 400, and the cut falls at row 100, where half the damaged rows are done,
        // and not at row 200, the middle of the extent.
        PixelRect extent = c.damage.front();
        for (const PixelRect& r : c.damage) extent = extent.united(r);
        EXPECT_EQ(damageBands(c.damage, extent, c.count, c.minArea), c.bands) << c.name;
    }
}

TEST_F(ScreenTest, AFrameDrawnInBandsOnThreadsEqualsOneDrawnInOnePiece) {
    constexpr int kWidth = 1080, kHeight = 1920;  // eight bands of a whole screen: 240 rows, 160 units each
    stage->setFullScreenSize(kWidth, kHeight);
    stage->addChild(box(0, 0, 720, 1280, 0xF0E0F0));
    // Small shapes stepping across each band's edge: one whose exact top lies just below the edge
    // can still ink the row above it, once its raster is placed on the nearest whole pixel.
    for (int band = 1; band < 8; ++band)
        for (int i = 0; i < 40; ++i) {
            auto step = stage->addChild(box(0, 0.55, 8, 8, 0x305070 + uint32_t(i) * 0x030301));
            step->setX(10 + i * 17);
            // With the 0.55 inside the shape, the top edges run from 0.45 units above the band's
            // edge at i = 0 to 1.5 units below it at i = 39, in steps of 0.05. That is 0.675
            // device pixels above to 2.25 below.
            step->setY(band * 160 - 1 + i * 0.05);
        }
    auto list = stage->addChild(std::make_shared<Sprite>());
    for (int i = 0; i < 20; ++i) list->addChild(box(0, i * 61.3, 120, 55, 0x2050A0 + uint32_t(i) * 0x0B0700));
    list->setX(580.5);
    list->setMask(stage->addChild(box(575, 100, 130, 1000, 0)));
    ColorTransform tint;
    tint.redMultiplier = 0.5;
    tint.blueOffset = 60;
    list->setColorTransform(tint);
    auto label = std::make_shared<TextField>();
    label->setWidth(400);
    label->setHeight(60);
    label->setText("Dress me up");
    // The label spans 470.3 to 530.3, across the band edge at 480, so its glyphs are drawn in two
    // pieces.
    label->setY(470.3);
    stage->addChild(label);
    auto picture = gradient();
    auto bitmap = stage->addChild(std::make_shared<Bitmap>(picture, true));
    bitmap->setScaleX(4.1);
    bitmap->setScaleY(9.3);
    // At scale 9.3 the 23 rows reach from 250.2 to 464.1, so the smoothed picture is cut by the
    // band edge at 320.
    bitmap->setY(250.2);

    ScreenRenderer banded(kWidth, kHeight, 0xFFFFFF, 8), onePiece(kWidth, kHeight, 0xFFFFFF, 1);
    // With tracking off on both, each frame covers the whole screen and all eight bands are in
    // use, even when only the list has moved.
    banded.setDamageTracking(false);
    onePiece.setDamageTracking(false);
    auto matches = [&](const char* after) {
        banded.render(*stage);
        onePiece.render(*stage);
        PixelDifference difference = comparePixels(banded.screen(), onePiece.screen());
        EXPECT_TRUE(difference.none()) << after << ": " << difference.describe();
    };
    matches("first frame");
    list->setY(-40.7);
    matches("the list moved");
    // Content too large to cache is drawn uncached, and so in one piece.
    auto huge = stage->addChild(box(0, 0, 720, 1280, 0x336699, 0.3));
    huge->setScaleX(40000);
    huge->setScaleY(40000);
    huge->setX(-10000000);
    huge->setY(-10000000);
    matches("uncached content added");
}

// Compares counts of tiles made for different views of one wide shape. The count is a running
// total, so an unchanged value after a render means that no tile was made for it.
TEST_F(ScreenTest, ContentWiderThanTheScreenIsCachedOnlyWhereItShows) {
    // Stripes 500 wide in four colours, 2000 wide in all.
    auto map = std::make_shared<Shape>();
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    for (int i = 0; i < 4; ++i) {
        map->graphics().beginFill(colours[i]);
        map->graphics().drawRect(i * 500, 0, 500, 300);
    }
    stage->addChild(map);
    stage->setFullScreenSize(2100, 3733);  // all of it in sight: every tile
    ScreenRenderer everything(2100, 3733);
    everything.render(*stage);
    const uint64_t allTiles = everything.renderer().tilesDrawn();

    stage->setFullScreenSize(720, 1280);
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    const uint64_t firstView = screen.renderer().tilesDrawn();
    EXPECT_LT(firstView, allTiles);
    EXPECT_EQ(screen.screen().getPixel32(100, 100), 0xFFFF0000u);
    EXPECT_EQ(screen.screen().getPixel32(600, 100), 0xFF00FF00u);

    // Screen x is now map x - 1200. Blue fills map 1000..1500 and yellow 1500..2000, so the two
    // probes below fall on either side of the border at 1500.
    map->setX(-1200);  // 1200..1920 shows
    screen.render(*stage);
    EXPECT_GT(screen.renderer().tilesDrawn(), firstView);
    EXPECT_EQ(screen.screen().getPixel32(100, 100), 0xFF0000FFu);  // x 1300
    EXPECT_EQ(screen.screen().getPixel32(700, 100), 0xFFFFFF00u);  // x 1900
    EXPECT_EQ(screen.screen().getPixel32(100, 400), 0xFFFFFFFFu);
    const uint64_t secondView = screen.renderer().tilesDrawn();

    map->setX(0);  // back: its tiles are still kept
    screen.render(*stage);
    // The first view comes back without a single new tile, although the frame between showed other
    // parts of the map: tiles out of sight aren't dropped at once.
    EXPECT_EQ(screen.renderer().tilesDrawn(), secondView);
    EXPECT_EQ(screen.screen().getPixel32(600, 100), 0xFF00FF00u);
}

TEST_F(ScreenTest, StrokesAddedInOneTileRemakeThatTileOnly) {
    stage->setFullScreenSize(720, 1280);
    // A painted canvas of several tiles with a stroke on it, as the brush leaves it.
    auto canvas = std::make_shared<Shape>();
    // This reference stays valid while the shape lives. The line style and pen position stay open
    // as well, so each later lineTo goes on from where the last one ended.
    Graphics& g = canvas->graphics();
    g.beginFill(0xDDEEFF);
    g.drawRect(0, 0, 700, 600);
    g.endFill();
    g.lineStyle(4, 0xFF0000);
    g.moveTo(20, 20);
    g.lineTo(60, 20);
    stage->addChild(canvas);
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    const uint64_t made = screen.renderer().tilesDrawn();
    ASSERT_GT(made, 4u);

    g.lineTo(60, 60);  // the brush goes on, in the first tile
    screen.render(*stage);
    EXPECT_EQ(screen.renderer().tilesDrawn(), made + 1);
    EXPECT_EQ(screen.screen().getPixel32(60, 40), 0xFFFF0000u);
    expectAsDrawnAfresh(screen);

    g.lineTo(650, 60);  // along the top: the tiles of the first row
    screen.render(*stage);
    // Takes off the first frame's tiles and the single one of the step before, leaving what the
    // long stroke from (60, 60) to (650, 60) remade.
    const uint64_t crossed = screen.renderer().tilesDrawn() - made - 1;
    EXPECT_GT(crossed, 1u);
    EXPECT_LT(crossed, made);

    g.beginFill(0x00FF00);  // not strokes alone: all of it again
    g.drawRect(300, 300, 10, 10);
    screen.render(*stage);
    // The sum is the first frame, the one tile, the crossed tiles, and the full set once more. The
    // small square lies inside the canvas, so the full set is as large as at first.
    EXPECT_EQ(screen.renderer().tilesDrawn(), made * 2 + 1 + crossed);
    EXPECT_EQ(screen.screen().getPixel32(305, 305), 0xFF00FF00u);
}

// Dots added to a layer of dots, as a mask and as a picture: only the tiles they reach are drawn
// over, by the new dots alone, and the screen equals one drawn afresh, over a tile kept as its one
// colour (inside the covered square) too; a dot beyond the right and bottom grows the rasters,
// whose tiles take the pixels made before.
TEST_F(ScreenTest, ShapesAddedAreDrawnOverTheTilesTheyReachAlone) {
    stage->setFullScreenSize(720, 1280);
    auto dots = std::make_shared<Shape>();
    Graphics& g = dots->graphics();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 600, 600);  // whole tiles of one colour
    // Both statements form one loop body through the comma. The remainders spread the dots over x
    // 20..699 and y 650..1149, below the covered square, in a fixed pattern.
    for (int i = 0; i < 40; ++i) g.beginFill(0xFFFFFF), g.drawCircle(20 + (i * 37) % 680, 650 + (i * 53) % 500, 12);
    auto cream = std::make_shared<Shape>();
    cream->graphics().beginFill(0xCC3366, 0.8);
    cream->graphics().drawRect(0, 0, 720, 1280);
    cream->setMask(dots);
    auto picture = std::make_shared<Shape>();
    // Copies the dots' commands into a second shape, so the same drawing exists once as the mask
    // of `cream` and once as a picture of its own.
    picture->graphics().replay(g.commands());
    picture->setAlpha(0.5);
    stage->addChild(cream);
    stage->addChild(dots);
    stage->addChild(picture);
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    const uint64_t made = screen.renderer().tilesDrawn();

    struct Dot {
        double x, y;
        int tiles;  // the tiles of each raster it reaches; 0: beyond the right and bottom
    } added[] = {{300, 300, 1}, {650, 700, 1}, {256, 1000, 2}, {710, 1190, 0}, {100, 900, 1}, {690, 1230, 0}};
    uint64_t drawn = made;
    for (const Dot& d : added) {
        SCOPED_TRACE(d.x);
        // Both shapes get the same dot before the render, so each has a raster to update. That is
        // where the factor of two in the count below comes from.
        for (Shape* s : {dots.get(), picture.get()}) {
            s->graphics().beginFill(0xFFFFFF);
            s->graphics().drawCircle(d.x, d.y, 12);
        }
        screen.render(*stage);
        // A dot that enlarges the rasters may add new tiles, so only the pixels are checked for it
        // and not the number of tiles.
        if (d.tiles) {
            EXPECT_EQ(screen.renderer().tilesDrawn(), drawn + 2 * uint64_t(d.tiles));
        }
        // Read again after each dot, also after those that grow the rasters, so that the next
        // count measures one dot alone.
        drawn = screen.renderer().tilesDrawn();
        expectAsDrawnAfresh(screen);
    }
}

TEST_F(ScreenTest, ContentBuiltAgainReusesItsRasterUnlessItsPixelsDiffer) {
    stage->setFullScreenSize(720, 1280);
    auto picture = std::make_shared<BitmapData>(8, 8, false, 0xFF3366AA);
    // A screen of vector art as an art symbol builds it: placed again, it is equal content.
    auto build = [&] {
        auto screenArt = std::make_shared<Sprite>();
        screenArt->graphics().beginFill(0xE0C0A0);
        screenArt->graphics().drawRect(0, 0, 700, 900);
        auto framed = std::make_shared<Shape>();
        framed->graphics().beginBitmapFill(picture);
        framed->graphics().drawRect(10, 10, 100, 100);
        screenArt->addChild(framed);
        return screenArt;
    };
    ScreenRenderer screen(720, 1280);
    auto first = stage->addChild(build());
    screen.render(*stage);
    const uint64_t made = screen.renderer().tilesDrawn();
    ASSERT_GT(made, 4u);

    stage->removeChild(first.get());
    // Lets go of the old tree altogether. A raster found again after this must have been matched
    // by content, since the objects built next are different ones.
    first.reset();
    auto again = stage->addChild(build());
    again->setX(3);  // placed elsewhere at the same scale: the same raster
    screen.render(*stage);
    EXPECT_EQ(screen.renderer().tilesDrawn(), made);
    EXPECT_EQ(screen.screen().getPixel32(60, 60), 0xFF3366AAu);

    // The same commands over a bitmap whose pixels changed, and at another scale, are drawn anew.
    picture->fillRect({0, 0, 8, 8}, 0xFF00AA00);
    stage->removeChild(again.get());
    again = stage->addChild(build());
    // At half width the frame covers x 5..55, so the probe at x 30 shows content x 60. It must
    // have the new green and not the blue kept from before.
    again->setScaleX(0.5);
    screen.render(*stage);
    EXPECT_GT(screen.renderer().tilesDrawn(), made);
    EXPECT_EQ(screen.screen().getPixel32(30, 60), 0xFF00AA00u);
    expectAsDrawnAfresh(screen);
}

TEST_F(ScreenTest, StrokesAddedToSharedContentLeaveTheOtherCopyAsItWas) {
    stage->setFullScreenSize(720, 1280);
    auto canvas = [] {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0xDDEEFF);
        s->graphics().drawRect(0, 0, 600, 300);
        s->graphics().endFill();
        s->graphics().lineStyle(4, 0xFF0000);
        s->graphics().moveTo(20, 20);
        s->graphics().lineTo(60, 20);
        return s;
    };
    // Both shapes come from the same commands at the same scale, so one raster can serve both.
    // That sharing is what the stroke below puts to the test.
    auto painted = stage->addChild(canvas());
    auto copy = stage->addChild(canvas());
    copy->setY(400);
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    std::static_pointer_cast<Shape>(painted)->graphics().lineTo(60, 60);
    screen.render(*stage);
    copy->setX(2);  // drawn again from its raster
    screen.render(*stage);
    EXPECT_EQ(screen.screen().getPixel32(60, 40), 0xFFFF0000u);
    // This is content point (60, 40) in the copy, at x 2 and y 400. The new stroke passes there in
    // the painted shape only; had it been drawn into the common raster, this pixel would be red.
    EXPECT_EQ(screen.screen().getPixel32(62, 440), 0xFFDDEEFFu);
    expectAsDrawnAfresh(screen);
}

TEST_F(ScreenTest, AFlatTileFilledWithItsColourMatchesItsEdgeTilesPixels) {
    stage->setFullScreenSize(720, 1280);
    stage->addChild(box(0, 0, 720, 1280, 0x336699));
    // A tile within the rectangle is one colour; the tiles at its edges are not.
    struct Case {
        uint32_t rgb;
        double fillAlpha, objectAlpha;
    } cases[] = {{0x000000, 0.5, 1}, {0xC08040, 1, 1}, {0xC08040, 1, 0.6}, {0x20E0A0, 0.35, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        // The two alphas take different routes: fillAlpha is part of the shape's own pixels,
        // objectAlpha is applied when the object is drawn. The cases try each alone and both
        // together.
        auto flat = stage->addChild(box(0, 0, 600, 600, c.rgb, c.fillAlpha));
        flat->setAlpha(c.objectAlpha);
        ScreenRenderer screen(720, 1280);
        screen.render(*stage);
        // (300, 300) stands for a tile filled with one colour and (100, 100) for one at the edge
        // of the shape. Rounding the blend differently in the two ways would show as a seam
        // between tiles.
        EXPECT_EQ(screen.screen().getPixel32(300, 300), screen.screen().getPixel32(100, 100));
        // Rules out that the two pixels agree merely because neither was drawn over the
        // background.
        EXPECT_NE(screen.screen().getPixel32(300, 300), 0xFF336699u);
        stage->removeChild(flat.get());
    }
}

// A disc with antialiased edges in one colour: no two of them share a raster, and no tile of one is flat.
std::shared_ptr<Shape> disc(double radius, uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawCircle(0, 0, radius);
    s->graphics().beginFill(rgb ^ 0xFFFFFF, 0.6);
    // The second circle's centre is 5/12 of the radius from the middle and its own radius is half,
    // together about 0.92: it stays inside the first and the bounds remain twice the radius.
    s->graphics().drawCircle(radius / 3, -radius / 4, radius / 2);
    return s;
}

TEST_F(ScreenTest, UnderASmallBudgetTheLeastRecentlyUsedRastersGo) {
    stage->setFullScreenSize(720, 1280);  // one pixel a unit
    const uint32_t colours[] = {0xC03030, 0x30C030, 0x3030C0, 0xC0C030};
    std::vector<std::shared_ptr<Shape>> discs;
    for (uint32_t rgb : colours) {
        discs.push_back(std::static_pointer_cast<Shape>(stage->addChild(disc(90, rgb))));
        discs.back()->setX(100);
        discs.back()->setY(100);
    }
    ScreenRenderer screen(720, 1280);
    // The discs share one place and only one is visible at a time, so each call uses exactly one
    // disc's raster and sets the order of last use.
    auto showOnly = [&](size_t shown) {
        for (size_t i = 0; i < discs.size(); ++i) discs[i]->setVisible(i == shown);
        screen.render(*stage);
    };
    showOnly(0);
    const size_t oneDisc = screen.renderer().cachedBytes();
    ASSERT_GT(oneDisc, size_t(180 * 180 * 4));
    // Room for two and a half: showing the fourth leaves the last two shown.
    screen.setCacheMegabytes(2.5 * double(oneDisc) / (1 << 20) * (1080.0 * 1920) / (720.0 * 1280));
    EXPECT_NEAR(double(screen.renderer().cacheBudget()), 2.5 * double(oneDisc), 4.0);
    for (size_t shown : {1, 2, 3}) {
        showOnly(shown);
        EXPECT_LE(screen.renderer().cachedBytes(), screen.renderer().cacheBudget()) << shown;
    }
    // Three discs would need 3 parts of the 2.5 there are, so after 1, 2 and 3 were shown only
    // discs 2 and 3 are left.
    EXPECT_EQ(screen.renderer().cachedBytes(), 2 * oneDisc);
    const uint64_t made = screen.renderer().tilesDrawn();
    showOnly(2);  // kept
    EXPECT_EQ(screen.renderer().tilesDrawn(), made);
    showOnly(0);  // gone, and made again
    // One more tile means that a whole disc fits in one, so the tile count can be read as a count
    // of discs remade.
    EXPECT_EQ(screen.renderer().tilesDrawn(), made + 1);
    expectAsDrawnAfresh(screen);
    // Used last but one (2, then 0): the fourth disc went this time.
    showOnly(1);
    showOnly(3);
    // Since `made` was noted, discs 0, 1 and 3 were each rasterised once, while showing disc 2
    // cost nothing.
    EXPECT_EQ(screen.renderer().tilesDrawn(), made + 3);
}

TEST_F(ScreenTest, TheBudgetScalesWithTheScreensPixels) {
    struct Case {
        int width, height;
        double megabytes;
        size_t bytes;
    } cases[] = {{1080, 1920, 64, size_t(64) << 20},
                 {720, 1280, 64, (size_t(64) << 20) * 4 / 9},
                 {1440, 2560, 9, (size_t(9) << 20) * 16 / 9},
                 {720, 1280, 0, 0},
                 {720, 1280, -5, 0}};
    for (const Case& c : cases) {
        ScreenRenderer screen(c.width, c.height);
        // 64 is also the default, so these rows can check the budget before anything is set.
        if (c.megabytes == 64) {
            EXPECT_EQ(screen.renderer().cacheBudget(), c.bytes) << "by default";
        }
        screen.setCacheMegabytes(c.megabytes);
        EXPECT_EQ(screen.renderer().cacheBudget(), c.bytes) << c.width << " " << c.megabytes;
    }
}

// While the scale changes frame after frame, the content's last raster is drawn transformed;
// once the scale has held, the content is rasterised again and shows as drawn afresh.
TEST_F(ScreenTest, AChangingScaleReusesTheRasterUntilItHolds) {
    stage->setFullScreenSize(720, 1280);
    stage->addChild(box(0, 0, 720, 1280, 0xF0E8E0));
    auto bride = stage->addChild(disc(150, 0x8040C0));
    bride->setX(300.4);
    bride->setY(400.7);
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    const uint64_t made = screen.renderer().tilesDrawn();
    uint64_t transformed = screen.renderer().tilesTransformed();
    bool differed = false;
    for (int frame = 1; frame <= 20; ++frame) {
        // The scales end at 1.62 and 1.54, below the doubling at which a new raster is made even
        // while changing. Hence the tile count can be required to stay the same for all 20 frames.
        bride->setScaleX(1 + 0.031 * frame);
        bride->setScaleY(1 + 0.027 * frame);
        bride->setRotation(frame * 0.7);
        ASSERT_TRUE(screen.render(*stage));
        EXPECT_EQ(screen.renderer().tilesDrawn(), made) << frame;
        EXPECT_GT(screen.renderer().tilesTransformed(), transformed) << frame;
        transformed = screen.renderer().tilesTransformed();
        ScreenRenderer fresh(720, 1280);
        fresh.render(*stage);
        // Collected over all frames, since a single transformed frame might happen to equal a
        // fresh one. It proves that the old raster was in use and not quietly remade.
        differed = differed || !comparePixels(screen.screen(), fresh.screen()).none();
    }
    EXPECT_TRUE(differed);  // the frames in between are the old raster transformed
    EXPECT_TRUE(screen.settling());
    // These renders present nothing, but they have to be called: they are the held frames being
    // counted. The loop stops one short, so the render after it is number kSettleFrames.
    for (int held = 1; held < DisplayRenderer::kSettleFrames; ++held) {
        EXPECT_FALSE(screen.render(*stage)) << held;
        EXPECT_EQ(screen.renderer().tilesDrawn(), made);
        EXPECT_EQ(screen.renderer().tilesTransformed(), transformed);
    }
    EXPECT_TRUE(screen.render(*stage));  // held long enough: nothing else changed, yet drawn
    EXPECT_GT(screen.renderer().tilesDrawn(), made);
    EXPECT_FALSE(screen.settling());
    expectAsDrawnAfresh(screen);
    // Settling draws once. After it the screen is at rest again and an unchanged stage gives no
    // frame.
    EXPECT_FALSE(screen.render(*stage));
}

TEST_F(ScreenTest, RastersMadeWhileATransformChangesGoWithIt) {
    stage->setFullScreenSize(720, 1280);
    auto grown = stage->addChild(disc(20, 0x30A0A0));
    grown->setX(360);
    grown->setY(640);
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    const size_t small = screen.renderer().cachedBytes();
    // Grown fifteen-fold, a tenth at a time: beyond twice its raster's scale it is rasterised again.
    double scale = 1;
    uint64_t made = screen.renderer().tilesDrawn();
    int remade = 0;
    // 1.1 to the power 29 is the first above 15, so this runs 29 frames. The scale doubles after
    // about eight steps, which gives three new rasters or a few more.
    while (scale < 15) {
        scale *= 1.1;
        grown->setScaleX(scale);
        grown->setScaleY(scale);
        screen.render(*stage);
        // Adds one for a frame that made any tiles, however many, because the larger rasters take
        // several tiles each.
        remade += screen.renderer().tilesDrawn() > made;
        made = screen.renderer().tilesDrawn();
    }
    EXPECT_GE(remade, 3);
    EXPECT_LE(remade, 5);
    // The scale now stays put long enough for the final raster to be made; compared any earlier,
    // the screen could still show a stretched one.
    for (int held = 0; held < DisplayRenderer::kSettleFrames; ++held) screen.render(*stage);
    expectAsDrawnAfresh(screen);
    ScreenRenderer fresh(720, 1280);
    fresh.render(*stage);
    // What is kept: the raster at the scale it holds and the one it started from, none in between.
    EXPECT_EQ(screen.renderer().cachedBytes(), fresh.renderer().cachedBytes() + small);
}

// Content of several tiles scaled, rotated and faded frame after frame, drawn transformed in
// damaged pieces on threads, equals it redrawn whole, through the frames and as it settles.
TEST_F(BothWaysTest, TransformedRastersDrawnInPiecesEqualThemDrawnWhole) {
    stage->addChild(box(0, 0, 720, 1280, 0xE8F0F8));
    auto dress = stage->addChild(std::make_shared<Sprite>());
    dress->addChild(disc(260, 0xA03060));  // 780 device pixels across: a few tiles each way
    auto label = std::make_shared<TextField>();
    label->setWidth(300);
    label->setHeight(60);
    label->setText("Bride");
    dress->addChild(label);
    dress->setX(350.3);
    dress->setY(500.6);
    auto picture = gradient();
    auto sticker = stage->addChild(std::make_shared<Bitmap>(picture, true));
    sticker->setScaleX(2.2);
    sticker->setScaleY(2.2);
    sticker->setX(120.25);
    sticker->setY(1000.5);
    auto still = stage->addChild(disc(40, 0x20A050));  // overlapping the dress, never changing
    still->setX(500);
    still->setY(420);
    frameMatches();
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        dress->setScaleX(1 - 0.023 * frame);
        dress->setScaleY(1 - 0.019 * frame);
        sticker->setRotation(frame * 4.5);
        // From frame 7 on the alpha goes from 0.65 down to 0.4 while the scale still changes, so
        // transformed tiles are blended with what lies under them.
        if (frame > 6) dress->setAlpha(1 - 0.05 * frame);
        frameMatches();
        EXPECT_TRUE(tracked.settling());
    }
    // The dress stops one frame before the sticker does, so the two become due for new rasters at
    // different frames and each such frame is compared.
    sticker->setScaleX(2.9);  // the sticker alone goes on changing a frame
    // Runs kSettleFrames + 2 frames: the first still takes in the sticker's new scale, the others
    // hold, and the last lies beyond the point where the sticker settles.
    for (int held = 0; held <= DisplayRenderer::kSettleFrames + 1; ++held) {
        SCOPED_TRACE(held);
        frameMatches();
    }
    EXPECT_FALSE(tracked.settling());
    // `whole` went through the same changes and could hold the same stale raster, so agreement
    // between the two is not enough; a renderer without any past decides.
    expectAsDrawnAfresh(tracked);
}

}  // namespace
}  // namespace rt
