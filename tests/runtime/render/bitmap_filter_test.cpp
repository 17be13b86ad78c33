/*
 * Checks pixel results of the glow filter, the bitmap painter and the PNG writer on bitmaps small
 * enough to reason about by hand. The painter tests wrap a destination bitmap in a Cairo surface,
 * draw, drop the context and then call finishDrawing before reading pixels. The PNG tests go
 * through a real temporary file that Cairo reads back. Cairo holds colours premultiplied by alpha,
 * so translucent pixels are compared with a tolerance and opaque ones mostly exactly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "runtime/core/log.h"
#include "runtime/render/bitmap_painter.h"
#include "runtime/render/glow_filter.h"
#include "runtime/render/paint_support.h"
#include "runtime/render/png_writer.h"

namespace rt {
namespace {

TEST(Glow, SpreadsTintedAlphaAroundTheShapeAndKeepsTheShape) {
    BitmapData bmp(100, 100);
    bmp.fillRect({40, 40, 20, 20}, 0xFF0000FF);
    applyGlow(bmp, {0xFFFFFF, 0.4, 20, 20, 2, 1});
    EXPECT_EQ(bmp.getPixel32(50, 50), 0xFF0000FFu);
    uint32_t beside = bmp.getPixel32(35, 50);
    EXPECT_GT(test::alphaOf(beside), 30);
    // An alpha of 0.4 is 102 of 255; the bound leaves one unit for rounding.
    EXPECT_LE(test::alphaOf(beside), 103);  // never above the glow's alpha
    EXPECT_GT(test::redOf(beside), 250);    // white glow
    EXPECT_EQ(bmp.getPixel32(10, 50), 0u);  // beyond the blur
    EXPECT_EQ(bmp.getPixel32(50, 5), 0u);
}

TEST(Glow, KnockoutKeepsOnlyTheGlowOutside) {
    BitmapData bmp(60, 60);
    bmp.fillRect({20, 20, 20, 20}, 0xFF0000FF);
    GlowFilter f{0x00FF00, 1, 10, 10, 4, 2};
    f.knockout = true;
    applyGlow(bmp, f);
    EXPECT_EQ(bmp.getPixel32(30, 30), 0u);
    // Two pixels left of the square, where the glow is still strong; the square's own middle has
    // been cut out.
    EXPECT_GT(test::greenOf(bmp.getPixel32(18, 30)), 250);
}

TEST(BitmapPainter, SmoothingBlendsAndNearestKeepsPixels) {
    BitmapData src(2, 1);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0xFF0000FF);
    for (bool smooth : {false, true}) {
        BitmapData dst(20, 10);
        CairoSurface s = surfaceOver(dst);
        CairoContext cr(cairo_create(s.get()));
        cairo_scale(cr.get(), 10, 10);
        paintBitmap(cr.get(), src, smooth);
        // The context is released first, so nothing can draw on the surface once finishDrawing has
        // run.
        cr.reset();
        finishDrawing(s.get(), dst);
        // The middle of this pixel maps to source x 1.05, next to the seam at 1. Linear blending
        // between the pixel centres 0.5 and 1.5 gives about 45% red and 55% blue, well over the
        // limit of 60.
        uint32_t centre = dst.getPixel32(10, 5);
        if (smooth) {
            EXPECT_GT(test::redOf(centre), 60);
            EXPECT_GT(test::blueOf(centre), 60);
        } else {
            EXPECT_TRUE(centre == 0xFFFF0000u || centre == 0xFF0000FFu);
        }
        // Maps to source x 0.15, before the first pixel's centre, so smoothing must not fade the
        // edge here.
        EXPECT_EQ(dst.getPixel32(1, 5), 0xFFFF0000u);
    }
}

TEST(BitmapPainter, TranslucentPixelsSurviveADrawUnpremultiplied) {
    BitmapData src(4, 4);
    // With alpha 0x10 a premultiplied channel has only 17 levels, so the tolerance below is 255 /
    // 16 + 1 = 16; for the opaque colour it is 2.
    const uint32_t colours[] = {0x80FF8000, 0x40123456, 0xFF00FF00, 0x10FFFFFF};
    for (int i = 0; i < 4; ++i) src.setPixel32(i, 0, colours[i]);
    BitmapData dst(4, 4);
    CairoSurface s = surfaceOver(dst);
    CairoContext cr(cairo_create(s.get()));
    paintBitmap(cr.get(), src, false);
    cr.reset();
    finishDrawing(s.get(), dst);
    // Low alphas lose colour precision to premultiplication; the tolerance scales with it.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(test::near(dst.getPixel32(i, 0), colours[i], 255 / int(colours[i] >> 24) + 1)) << i;
}

// The bitmap written as a PNG and read back by Cairo (empty when either fails).
CairoSurface writtenAndReadBack(const BitmapData& bmp) {
    // The process id keeps test processes running at the same time off each other's file.
    auto path = std::filesystem::temp_directory_path() / ("render_png_" + std::to_string(::getpid()) + ".png");
    if (!writePng(bmp, path.string())) return {};
    CairoSurface back(cairo_image_surface_create_from_png(path.string().c_str()));
    // Removed before the status check, so a failed read leaves no file behind; Cairo has already
    // decoded the image into memory.
    std::filesystem::remove(path);
    // Cairo reports a failed load through the surface's status, not by returning null.
    if (cairo_surface_status(back.get()) != CAIRO_STATUS_SUCCESS) return {};
    return back;
}

// Returns the pixel as Cairo stores it, still premultiplied. Rows are found by the stride in
// bytes, which may exceed the width times four; x and y must lie inside the surface.
uint32_t pixelOf(const CairoSurface& s, int x, int y) {
    auto* row = cairo_image_surface_get_data(s.get()) + size_t(y) * size_t(cairo_image_surface_get_stride(s.get()));
    return reinterpret_cast<const uint32_t*>(row)[x];
}

TEST(Png, WrittenFileReadsBackTheSamePixels) {
    BitmapData bmp(3, 2);
    bmp.setPixel32(0, 0, 0xFFFF0000);
    bmp.setPixel32(2, 1, 0x800000FF);
    CairoSurface back = writtenAndReadBack(bmp);
    ASSERT_TRUE(back);
    ASSERT_EQ(cairo_image_surface_get_width(back.get()), 3);
    EXPECT_EQ(unpremultiply(pixelOf(back, 0, 0)), 0xFFFF0000u);
    EXPECT_TRUE(test::near(unpremultiply(pixelOf(back, 2, 1)), 0x800000FF));
    // Never set, so it must come back fully transparent.
    EXPECT_EQ(pixelOf(back, 1, 0), 0u);
}

TEST(Png, AnOpaqueBitmapReadsBackItsColours) {
    // Written straight from its storage.
    BitmapData bmp(2, 1, false, 0xFF336699);
    bmp.setPixel32(1, 0, 0xFF010203);
    CairoSurface back = writtenAndReadBack(bmp);
    ASSERT_TRUE(back);
    // At full alpha the premultiplied and plain values are the same, so no conversion is needed.
    EXPECT_EQ(pixelOf(back, 0, 0), 0xFF336699u);
    EXPECT_EQ(pixelOf(back, 1, 0), 0xFF010203u);
}

TEST(Png, UnwritablePathFailsWithALogLine) {
    LogCapture captured;
    BitmapData bmp(1, 1);
    EXPECT_FALSE(writePng(bmp, "/nonexistent-dir/x.png"));
    EXPECT_TRUE(captured.contains("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace rt
