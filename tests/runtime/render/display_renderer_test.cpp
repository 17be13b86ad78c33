// The display renderer drawing a tree: transforms, visibility, masks, scroll
// rectangles, alpha and bitmaps, cached and plain.
#include "runtime/render/display_renderer.h"

#include <gtest/gtest.h>

#include <span>

#include "runtime/core/bitmap.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/text_field.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/render/bitmap_painter.h"
#include "runtime/render/paint_support.h"
#include "runtime/render/screen_fixture.h"

namespace rt {
namespace {

using test::box;

TEST(DrawInto, TranslationAndScaleReplaceTheSourceTransform) {
    auto root = std::make_shared<Sprite>();
    root->setX(500);  // the source's own placement is not used
    root->addChild(box(0, 0, 10, 10, 0xFF0000));
    auto right = root->addChild(box(0, 0, 10, 10, 0x0000FF));
    right->setX(10);

    BitmapData bmp(60, 30);
    drawInto(bmp, *root, Matrix::scaling(2, 2).then(Matrix::translation(5, 4)));
    EXPECT_EQ(bmp.getPixel32(6, 5), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(24, 23), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(26, 10), 0xFF0000FFu);
    EXPECT_EQ(bmp.getPixel32(44, 23), 0xFF0000FFu);
    EXPECT_EQ(bmp.getPixel32(46, 10), 0u);
    EXPECT_EQ(bmp.getPixel32(4, 3), 0u);
}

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
    clip->addChild(box(0, 0, 40, 40, 0xFF8800, 0.5));
    for (auto [x, y, hit] : {std::tuple{20.0, 20.0, true}, {45.0, 20.0, false}}) {
        BitmapData probe(1, 1);
        drawInto(probe, *clip, Matrix::translation(-x, -y));
        EXPECT_EQ(probe.getPixel32(0, 0) != 0, hit) << x;
    }
}

TEST(DrawInto, BitmapSourceWithScaleAndSmoothing) {
    BitmapData src(2, 2, false, 0xFF102030);
    BitmapData dst(8, 8);
    drawInto(dst, src, Matrix::scaling(4, 4), true);
    EXPECT_TRUE(test::near(dst.getPixel32(4, 4), 0xFF102030));
    EXPECT_TRUE(test::near(dst.getPixel32(7, 7), 0xFF102030));
}

TEST(DrawInto, ALargeBitmapDrawIsMadeInBandsThatMatchOneDrawnWhole) {
    // A smooth picture shrunk and turned, as a snapshot is made, into a target large enough for bands.
    // Each band samples from its own origin, so a few pixels may round the other way.
    BitmapData picture(1500, 900, true, 0);
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1500; ++x)
            picture.setPixel32(x, y, 0xFF000000 | uint32_t(x * 255 / 1500) << 16 | uint32_t(y * 255 / 900) << 8 | 0x40);
    const Matrix matrix =
        Matrix::scaling(0.45, 0.41).then(Matrix::rotation(0.2)).then(Matrix::translation(130.4, 20.7));
    for (bool smoothing : {true, false}) {
        BitmapData banded(1000, 700), whole(1000, 700);
        drawInto(banded, picture, matrix, smoothing);
        test::paintWith(whole, matrix, [&](cairo_t* cr) { paintBitmap(cr, picture, smoothing); });
        int worst = 0;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 1000; ++x)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((banded.getPixel32(x, y) >> shift) & 255) -
                                                     int((whole.getPixel32(x, y) >> shift) & 255)));
        EXPECT_LE(worst, 2) << smoothing;
    }
}

struct TreeProbe {
    const char* name;
    std::function<std::shared_ptr<Sprite>()> build;
    std::vector<std::tuple<int, int, uint32_t>> probes;
};

void expectProbes(std::span<const TreeProbe> cases) {
    for (const TreeProbe& c : cases) {
        for (bool caching : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (caching ? ", cached" : ", plain"));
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
             view->setScrollRect(Rectangle{30, 0, 20, 20});
             view->setX(10);
             return root;
         },
         {{15, 10, 0xFF00FF00}, {5, 10, 0}, {35, 10, 0}, {15, 25, 0}}},
        {"a bitmap at a position, and a bitmap fill",
         [] {
             auto root = std::make_shared<Sprite>();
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
    auto content = root->addChild(box(0, 0, 80, 80, 0xFF0000));
    content->setMask(root->addChild(makeMask()));
    return root;
}

TEST(DisplayRenderer, MasksClipByTheirGeometryWhateverTheirAlpha) {
    auto clear = std::make_shared<BitmapData>(20, 20);  // every pixel transparent
    const TreeProbe cases[] = {
        {"an alpha-0 rectangle shows the content inside fully and nothing outside",
         [] { return maskedSquare([] { return box(20, 20, 40, 40, 0x00FF00, 0); }); },
         {{30, 30, 0xFFFF0000}, {58, 58, 0xFFFF0000}, {10, 10, 0}, {70, 30, 0}}},
        {"a half-transparent mask shows the content fully",
         [] {
             return maskedSquare([] {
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
                 mask->graphics().beginBitmapFill(clear);
                 mask->graphics().drawRect(0, 0, 30, 30);
                 return mask;
             });
         },
         {{15, 15, 0xFFFF0000}, {28, 5, 0xFFFF0000}, {40, 40, 0}}},
        {"a hidden mask with a hidden child and an alpha-0 stroke",
         [] {
             return maskedSquare([] {
                 auto mask = std::make_shared<Sprite>();
                 mask->setVisible(false);
                 mask->addChild(box(0, 0, 20, 20, 0x000000, 0))->setVisible(false);
                 auto line = mask->addChild(std::make_shared<Shape>());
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

TEST(DisplayRenderer, AShapeCachedAsPictureAndAsMaskKeepsBoth) {
    // An invisible-ink shape: its picture is empty, its coverage full.
    auto root = std::make_shared<Sprite>();
    auto content = root->addChild(box(0, 0, 80, 80, 0xFF0000));
    auto zone = root->addChild(box(20, 20, 40, 40, 0x00FF00, 0));
    DisplayRenderer renderer;
    EXPECT_EQ(test::drawTree(renderer, *root, 80, 80).getPixel32(30, 30), 0xFFFF0000u);
    content->setMask(zone);
    BitmapData masked = test::drawTree(renderer, *root, 80, 80);
    EXPECT_EQ(masked.getPixel32(30, 30), 0xFFFF0000u);
    EXPECT_EQ(masked.getPixel32(10, 10), 0u);
    content->setMask(nullptr);
    BitmapData plain = test::drawTree(renderer, *root, 80, 80);
    EXPECT_EQ(plain.getPixel32(30, 30), 0xFFFF0000u);
    EXPECT_EQ(plain.getPixel32(10, 10), 0xFFFF0000u);
}

TEST(DrawInto, AMaskClipsByItsShapeUnderTheMatrix) {
    auto root = std::make_shared<Sprite>();
    auto content = root->addChild(box(0, 0, 40, 40, 0xFF0000));
    auto zone = root->addChild(box(10, 10, 10, 10, 0x000000, 0));
    zone->setAlpha(0.3);
    content->setMask(zone);
    BitmapData bmp(100, 100);
    drawInto(bmp, *root, Matrix::scaling(2, 2).then(Matrix::translation(10, 10)));  // the zone lands on 30..50
    EXPECT_EQ(bmp.getPixel32(31, 31), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(48, 48), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(25, 40), 0u);
    EXPECT_EQ(bmp.getPixel32(55, 40), 0u);
}

}  // namespace
}  // namespace rt
