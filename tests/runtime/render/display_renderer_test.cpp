#include "runtime/render/display_renderer.h"

#include <gtest/gtest.h>

#include "runtime/core/bitmap.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/render/paint_support.h"
#include "runtime/render/screen_renderer.h"

namespace rt {
namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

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

struct TreeProbe {
    const char* name;
    std::function<std::shared_ptr<Sprite>()> build;
    std::vector<std::tuple<int, int, uint32_t>> probes;
};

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
    for (const TreeProbe& c : cases) {
        for (bool caching : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (caching ? ", cached" : ", plain"));
            auto root = c.build();
            BitmapData bmp(80, 80);
            CairoSurface s = surfaceOver(bmp);
            CairoContext cr(cairo_create(s.get()));
            DisplayRenderer renderer;
            renderer.setCaching(caching);
            renderer.draw(cr.get(), *root, {}, false);
            cr.reset();
            finishDrawing(s.get(), bmp);
            for (auto [x, y, want] : c.probes)
                EXPECT_TRUE(test::near(bmp.getPixel32(x, y), want, 3)) << "at " << x << "," << y << " got 0x" << std::hex
                                                                      << bmp.getPixel32(x, y);
        }
    }
}

class ScreenTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(720, 1280);
};

TEST_F(ScreenTest, ShowAllCentresTheCanvasOnAWiderScreen) {
    stage->setFullScreenSize(1440, 1280);  // twice as wide: one canvas unit per pixel, 360 px each side
    stage->addChild(box(0, 0, 10, 10, 0xFF0000));
    auto outside = stage->addChild(box(-100, 0, 10, 10, 0x0000FF));
    ScreenRenderer screen(1440, 1280, 0xFFFFFF);
    ASSERT_TRUE(screen.render(*stage));
    EXPECT_EQ(screen.screen().getPixel32(365, 5), 0xFFFF0000u);
    EXPECT_EQ(screen.screen().getPixel32(265, 5), 0xFF0000FFu);  // art beyond the canvas shows in the margin
    EXPECT_EQ(screen.screen().getPixel32(5, 5), 0xFFFFFFFFu);
}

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
    data->setPixel32(0, 0, 0xFF0000FF);
    EXPECT_TRUE(screen.render(*stage));
    EXPECT_EQ(screen.screen().getPixel32(0, 100), 0xFF0000FFu);
    std::static_pointer_cast<Shape>(moving)->graphics().beginFill(0x0000FF);
    std::static_pointer_cast<Shape>(moving)->graphics().drawRect(0, 20, 5, 5);
    EXPECT_TRUE(screen.render(*stage));
    EXPECT_EQ(screen.screen().getPixel32(52, 22), 0xFF0000FFu);
}

TEST_F(ScreenTest, ArtFarLargerThanTheScreenDraws) {
    stage->setFullScreenSize(720, 1280);
    auto huge = stage->addChild(box(0, 0, 720, 1280, 0x336699));
    huge->setScaleX(40000);
    huge->setScaleY(40000);
    huge->setX(-10000000);
    huge->setY(-10000000);
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    EXPECT_EQ(screen.screen().getPixel32(360, 640), 0xFF336699u);
    EXPECT_EQ(screen.renderer().cachedObjects(), 0u);  // too large to cache: drawn clipped instead
}

}  // namespace
}  // namespace rt
