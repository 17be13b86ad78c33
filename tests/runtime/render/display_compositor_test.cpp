// Frames composited on a screen: unchanged ones skipped, damaged ones drawn in
// pieces (in bands, on threads) with the pixels of the frame drawn whole.
#include <gtest/gtest.h>

#include "runtime/core/bitmap.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"
#include "runtime/core/text_field.h"
#include "runtime/render/display_renderer.h"
#include "runtime/render/pixel_compare.h"
#include "runtime/render/screen_fixture.h"
#include "runtime/render/screen_renderer.h"

namespace rt {
namespace {

using test::box;
using test::disc;
using test::ScreenTest;

// A small picture whose every pixel differs from its neighbours.
std::shared_ptr<BitmapData> gradient() {
    auto picture = std::make_shared<BitmapData>(37, 23, true, 0);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) picture->setPixel32(x, y, 0xFF000000 | uint32_t(x * 6) << 16 | uint32_t(y * 11));
    return picture;
}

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

TEST_F(ScreenTest, DamageOverMostOfTheScreenIsDrawnWholeThenTrackedAgain) {
    stage->setFullScreenSize(720, 1280);
    auto full = stage->addChild(box(0, 0, 720, 1280, 0x113355));
    auto big = stage->addChild(box(0, 0, 700, 1200, 0x336699));
    auto dot = stage->addChild(box(0, 0, 10, 10, 0xFF0000));
    ScreenRenderer screen(720, 1280);
    screen.render(*stage);
    const std::vector<PixelRect> whole{{0, 0, 720, 1280}};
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
            stage = std::make_shared<Stage>(720, 1280);
            stage->setFullScreenSize(360, 640);
            auto full = stage->addChild(box(0, 0, 720, 1280, 0x113355));
            auto dot = stage->addChild(box(0, 0, 10, 10, 0xFF0000));
            ScreenRenderer screen(360, 640);
            const std::vector<PixelRect> whole{{0, 0, 360, 640}};
            screen.render(*stage);
            const uint64_t walksBefore = screen.trackedFrames();
            for (int i = 0; i < run; ++i) {
                full->setX((i + 1) % 2);
                ASSERT_TRUE(screen.render(*stage));
                ASSERT_EQ(screen.lastDamage(), whole);
            }
            EXPECT_LT(screen.trackedFrames() - walksBefore, uint64_t(run / 2)) << "the tracker walked most frames";
            if (c.restsFirst) {
                EXPECT_FALSE(screen.render(*stage)) << "a frame without change presents nothing";
            }
            int frames = 0;
            do {
                dot->setX(dot->x() + 2);
                ASSERT_TRUE(screen.render(*stage));
                expectAsDrawnAfresh(screen);
            } while (screen.lastDamage() == whole && ++frames < 100);
            EXPECT_LT(frames, c.frameBound);
            int64_t area = 0;
            for (const PixelRect& r : screen.lastDamage()) area += r.area();
            EXPECT_LT(area, 360 * 640 / 100) << "the small change is drawn alone";
        }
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

TEST(ComparePixels, CountsAndBoundsWhatDiffers) {
    BitmapData a(40, 30, true, 0xFF102030), b(40, 30, true, 0xFF102030);
    EXPECT_TRUE(comparePixels(a, b).none());
    b.setPixel32(3, 4, 0xFF102031);  // one unit of blue
    b.setPixel32(20, 25, 0x00000000);
    PixelDifference d = comparePixels(a, b);
    EXPECT_EQ(d.pixels, 2);
    EXPECT_EQ(d.bounds, (PixelRect{3, 4, 21, 26}));
    EXPECT_EQ(comparePixels(a, BitmapData(40, 31)).pixels, 40 * 31);
}

// A screen drawn in damaged pieces against one redrawn whole after each change.
class BothWaysTest : public ScreenTest {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;  // 1.5 device pixels a unit: nothing lands whole
    // The tracked screen draws in bands on threads, returning before they are done; the whole one
    // in one piece on one.
    ScreenRenderer tracked{kWidth, kHeight, 0xFFFFFF, 8}, whole{kWidth, kHeight, 0xFFFFFF, 1};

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
    auto window = stage->addChild(box(500, 600, 130.5, 300, 0));
    list->setX(505.5);
    list->setY(590);
    list->setMask(window);
    auto view = stage->addChild(std::make_shared<Sprite>());
    view->addChild(box(0, 0, 2400, 200, 0x88AA44));
    for (int i = 0; i < 24; ++i) view->addChild(box(i * 100 + 10, 20, 30.5, 150, 0x402000 + uint32_t(i) * 9));
    view->setY(1000.4);
    view->setScrollRect(Rectangle{0, 0, 720, 200});
    frameMatches();

    const std::function<void()> changes[] = {
        [&] { rotated->setX(260.9); },
        [&] { rotated->setRotation(-33); },
        [&] { list->setY(571.3); },
        [&] { window->setY(40.2); },
        [&] { bitmap->setX(380.75); },
        [&] {
            picture->fillRect({3, 3, 10, 10}, 0xFF00FF00);
        },
        [&] {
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
    label->setY(470.3);
    stage->addChild(label);
    auto picture = gradient();
    auto bitmap = stage->addChild(std::make_shared<Bitmap>(picture, true));
    bitmap->setScaleX(4.1);
    bitmap->setScaleY(9.3);
    bitmap->setY(250.2);

    ScreenRenderer banded(kWidth, kHeight, 0xFFFFFF, 8), onePiece(kWidth, kHeight, 0xFFFFFF, 1);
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
        if (frame > 6) dress->setAlpha(1 - 0.05 * frame);
        frameMatches();
        EXPECT_TRUE(tracked.settling());
    }
    sticker->setScaleX(2.9);  // the sticker alone goes on changing a frame
    for (int held = 0; held <= DisplayRenderer::kSettleFrames + 1; ++held) {
        SCOPED_TRACE(held);
        frameMatches();
    }
    EXPECT_FALSE(tracked.settling());
    expectAsDrawnAfresh(tracked);
}

}  // namespace
}  // namespace rt
