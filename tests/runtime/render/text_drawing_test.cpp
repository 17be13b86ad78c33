/*
 * Draws text fields into bitmaps and compares the pixels with what the fields measure or should
 * cover. The fixture registers the fonts once, and its inked helper reduces a bitmap to the bounds
 * of its drawn pixels. Three tests set those bounds against the measured text, the middle of the
 * box and the box's edge. The last draws a field by itself as a reference, then uses it as a mask
 * and compares alpha pixel by pixel, with caching on and off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"
#include "runtime/core/text_field.h"
#include "runtime/render/bitmap_draw.h"
#include "runtime/render/paint_support.h"

namespace rt {
namespace {

class TextDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The asset directory macro must be a string literal, since it is joined to the path by
        // literal concatenation.
        registerFontFile(LIRABELLE_ASSET_DIR "/fonts/DejaVuSans.ttf");
        registerFontFile(LIRABELLE_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf");
    }

    // Extent of the drawn (non-transparent) pixels.
    static Rectangle inked(const BitmapData& b) {
        // The bounds start inside out, so the first inked pixel sets all four; r is still -1 only
        // when nothing was drawn.
        int l = b.width(), t = b.height(), r = -1, bt = -1;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.getPixel32(x, y) >> 24) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    r = std::max(r, x);
                    bt = std::max(bt, y);
                }
        if (r < 0) return {};
        // The right and bottom pixels are included, hence the + 1: a single pixel at (3, 5) gives
        // {3, 5, 1, 1}.
        return {double(l), double(t), double(r - l + 1), double(bt - t + 1)};
    }
};

TEST_F(TextDrawing, DrawnInkFitsTheMeasuredText) {
    for (bool bold : {false, true}) {
        auto field = std::make_shared<TextField>();
        TextFormat f;
        f.size = 30;
        f.bold = bold;
        f.color = 0x102030;
        field->setFormat(f);
        field->setWidth(400);
        field->setHeight(60);
        field->setText("Dress me up");
        BitmapData bmp(400, 60);
        drawInto(bmp, *field);
        Rectangle ink = inked(bmp);
        ASSERT_FALSE(ink.isEmpty());
        // The spare pixel leaves room for antialiased edges. The lower bound below catches text
        // drawn much narrower than it was measured.
        EXPECT_LE(ink.width, field->textWidth() + 1) << bold;
        EXPECT_GT(ink.width, field->textWidth() * 0.8) << bold;
        EXPECT_LE(ink.bottom(), TextField::kGutter + field->textHeight() + 1);
        EXPECT_GE(ink.x, TextField::kGutter - 1);
        // Only opaque pixels count, as glyph edges are partly transparent. With equal alpha the
        // smallest value has the least red, then green, then blue. If no pixel were opaque the
        // starting white would remain and the check would fail.
        uint32_t darkest = 0xFFFFFFFF;
        for (int x = int(ink.x); x < int(ink.right()); ++x)
            for (int y = int(ink.y); y < int(ink.bottom()); ++y)
                if (bmp.getPixel32(x, y) >> 24 == 255) darkest = std::min(darkest, bmp.getPixel32(x, y));
        EXPECT_EQ(darkest, 0xFF102030u) << "the text's colour";
    }
}

TEST_F(TextDrawing, CentredTextInksAroundTheMiddleAndEmptyTextDrawsNothing) {
    auto field = std::make_shared<TextField>();
    TextFormat f;
    f.size = 24;
    f.align = TextAlign::Center;
    field->setFormat(f);
    field->setWidth(300);
    field->setHeight(40);
    field->setText("Veil");
    BitmapData bmp(300, 40);
    drawInto(bmp, *field);
    Rectangle ink = inked(bmp);
    // The middle of the 300 wide box is 150. The tolerance allows for the uneven blank space
    // glyphs have at their sides.
    EXPECT_NEAR(ink.x + ink.width / 2, 150, 4);

    field->setText("");
    // A new bitmap, because the first still holds the ink of "Veil". The field is the same one, so
    // its measures must also drop back to 0.
    BitmapData empty(300, 40);
    drawInto(empty, *field);
    EXPECT_TRUE(inked(empty).isEmpty());
    EXPECT_EQ(field->textWidth(), 0);
    EXPECT_EQ(field->textHeight(), 0);
}

TEST_F(TextDrawing, TheBoxClipsLongText) {
    auto field = std::make_shared<TextField>();
    field->setWidth(50);
    field->setHeight(30);
    field->setText("a line far longer than its box");
    // Much wider than the field's box, so text running past column 49 would show up here rather
    // than be cut off by the bitmap.
    BitmapData bmp(300, 40);
    drawInto(bmp, *field);
    EXPECT_LE(inked(bmp).right(), 50);
}

// The content is opaque red over the whole area, so its alpha after masking is the mask's own
// coverage. The mask has alpha 0 and is invisible, and must clip by its glyphs all the same.
TEST_F(TextDrawing, ATextMaskClipsByItsGlyphs) {
    auto root = std::make_shared<Sprite>();
    auto content = root->addChild(std::make_shared<Shape>());
    std::static_pointer_cast<Shape>(content)->graphics().beginFill(0xFF0000);
    std::static_pointer_cast<Shape>(content)->graphics().drawRect(0, 0, 200, 40);
    auto field = std::make_shared<TextField>();
    TextFormat f;
    f.size = 28;
    f.color = 0xFFFFFF;
    field->setFormat(f);
    field->setWidth(200);
    field->setHeight(40);
    field->setText("Veil");
    field->setAlpha(0);
    field->setVisible(false);
    content->setMask(root->addChild(field));

    BitmapData glyphs(200, 40);
    drawInto(glyphs, *field);
    // Without ink in the reference, a mask that hid everything would match it and the comparison
    // would prove nothing.
    ASSERT_FALSE(inked(glyphs).isEmpty());
    for (bool caching : {true, false}) {
        BitmapData masked = test::drawTree(*root, 200, 40, caching);
        int worst = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                worst = std::max(
                    worst, std::abs(test::alphaOf(masked.getPixel32(x, y)) - test::alphaOf(glyphs.getPixel32(x, y))));
        // Allows 3 of 255 levels at the worst pixel, since masking and drawing directly may round
        // edge coverage differently.
        EXPECT_LE(worst, 3) << (caching ? "cached" : "plain");
    }
}

}  // namespace
}  // namespace rt
