// The display renderer's raster cache: only what shows is made, changes remake
// only the tiles they reach, equal content shares a raster, a budget holds,
// and a changing transform reuses the last raster until it holds.
#include <gtest/gtest.h>

#include "runtime/core/bitmap.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/stage.h"
#include "runtime/render/display_renderer.h"
#include "runtime/render/pixel_compare.h"
#include "runtime/render/screen_fixture.h"
#include "runtime/render/screen_renderer.h"

namespace rt {
namespace {

using test::box;
using test::disc;
using test::ScreenTest;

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

    map->setX(-1200);  // 1200..1920 shows
    screen.render(*stage);
    EXPECT_GT(screen.renderer().tilesDrawn(), firstView);
    EXPECT_EQ(screen.screen().getPixel32(100, 100), 0xFF0000FFu);  // x 1300
    EXPECT_EQ(screen.screen().getPixel32(700, 100), 0xFFFFFF00u);  // x 1900
    EXPECT_EQ(screen.screen().getPixel32(100, 400), 0xFFFFFFFFu);
    const uint64_t secondView = screen.renderer().tilesDrawn();

    map->setX(0);  // back: its tiles are still kept
    screen.render(*stage);
    EXPECT_EQ(screen.renderer().tilesDrawn(), secondView);
    EXPECT_EQ(screen.screen().getPixel32(600, 100), 0xFF00FF00u);
}

TEST_F(ScreenTest, StrokesAddedInOneTileRemakeThatTileOnly) {
    stage->setFullScreenSize(720, 1280);
    // A painted canvas of several tiles with a stroke on it, as the brush leaves it.
    auto canvas = std::make_shared<Shape>();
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
    const uint64_t crossed = screen.renderer().tilesDrawn() - made - 1;
    EXPECT_GT(crossed, 1u);
    EXPECT_LT(crossed, made);

    g.beginFill(0x00FF00);  // not strokes alone: all of it again
    g.drawRect(300, 300, 10, 10);
    screen.render(*stage);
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
    for (int i = 0; i < 40; ++i) g.beginFill(0xFFFFFF), g.drawCircle(20 + (i * 37) % 680, 650 + (i * 53) % 500, 12);
    auto cream = std::make_shared<Shape>();
    cream->graphics().beginFill(0xCC3366, 0.8);
    cream->graphics().drawRect(0, 0, 720, 1280);
    cream->setMask(dots);
    auto picture = std::make_shared<Shape>();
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
        for (Shape* s : {dots.get(), picture.get()}) {
            s->graphics().beginFill(0xFFFFFF);
            s->graphics().drawCircle(d.x, d.y, 12);
        }
        screen.render(*stage);
        if (d.tiles) {
            EXPECT_EQ(screen.renderer().tilesDrawn(), drawn + 2 * uint64_t(d.tiles));
        }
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
        auto flat = stage->addChild(box(0, 0, 600, 600, c.rgb, c.fillAlpha));
        flat->setAlpha(c.objectAlpha);
        ScreenRenderer screen(720, 1280);
        screen.render(*stage);
        EXPECT_EQ(screen.screen().getPixel32(300, 300), screen.screen().getPixel32(100, 100));
        EXPECT_NE(screen.screen().getPixel32(300, 300), 0xFF336699u);
        stage->removeChild(flat.get());
    }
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
    EXPECT_EQ(screen.renderer().cachedBytes(), 2 * oneDisc);
    const uint64_t made = screen.renderer().tilesDrawn();
    showOnly(2);  // kept
    EXPECT_EQ(screen.renderer().tilesDrawn(), made);
    showOnly(0);  // gone, and made again
    EXPECT_EQ(screen.renderer().tilesDrawn(), made + 1);
    expectAsDrawnAfresh(screen);
    // Used last but one (2, then 0): the fourth disc went this time.
    showOnly(1);
    showOnly(3);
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
        bride->setScaleX(1 + 0.031 * frame);
        bride->setScaleY(1 + 0.027 * frame);
        bride->setRotation(frame * 0.7);
        ASSERT_TRUE(screen.render(*stage));
        EXPECT_EQ(screen.renderer().tilesDrawn(), made) << frame;
        EXPECT_GT(screen.renderer().tilesTransformed(), transformed) << frame;
        transformed = screen.renderer().tilesTransformed();
        ScreenRenderer fresh(720, 1280);
        fresh.render(*stage);
        differed = differed || !comparePixels(screen.screen(), fresh.screen()).none();
    }
    EXPECT_TRUE(differed);  // the frames in between are the old raster transformed
    EXPECT_TRUE(screen.settling());
    for (int held = 1; held < DisplayRenderer::kSettleFrames; ++held) {
        EXPECT_FALSE(screen.render(*stage)) << held;
        EXPECT_EQ(screen.renderer().tilesDrawn(), made);
        EXPECT_EQ(screen.renderer().tilesTransformed(), transformed);
    }
    EXPECT_TRUE(screen.render(*stage));  // held long enough: nothing else changed, yet drawn
    EXPECT_GT(screen.renderer().tilesDrawn(), made);
    EXPECT_FALSE(screen.settling());
    expectAsDrawnAfresh(screen);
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
    while (scale < 15) {
        scale *= 1.1;
        grown->setScaleX(scale);
        grown->setScaleY(scale);
        screen.render(*stage);
        remade += screen.renderer().tilesDrawn() > made;
        made = screen.renderer().tilesDrawn();
    }
    EXPECT_GE(remade, 3);
    EXPECT_LE(remade, 5);
    for (int held = 0; held < DisplayRenderer::kSettleFrames; ++held) screen.render(*stage);
    expectAsDrawnAfresh(screen);
    ScreenRenderer fresh(720, 1280);
    fresh.render(*stage);
    // What is kept: the raster at the scale it holds and the one it started from, none in between.
    EXPECT_EQ(screen.renderer().cachedBytes(), fresh.renderer().cachedBytes() + small);
}

}  // namespace
}  // namespace rt
