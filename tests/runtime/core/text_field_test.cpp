/*
 * Checks text measurement against relations and against Pango itself, since exact widths depend on
 * the installed fonts. Sizes are read back after each change of text, format, wrapping or box, so
 * the field must measure again each time. The last test needs a font file at a fixed system path.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "runtime/core/text_field.h"

namespace rt {
namespace {

TEST(TextMeasure, EmptyIsZeroAndLongerIsWider) {
    TextField t;
    EXPECT_EQ(t.textWidth(), 0);
    EXPECT_EQ(t.textHeight(), 0);
    t.setText("Hi");
    double narrow = t.textWidth();
    EXPECT_GT(narrow, 0);
    EXPECT_GT(t.textHeight(), 0);
    t.setText("Hi there, bride");
    EXPECT_GT(t.textWidth(), narrow);
    // The format is read, changed and set back as a whole, so the other settings stay as they
    // were.
    TextFormat big = t.format();
    big.size = 48;
    double small = t.textHeight();
    t.setFormat(big);
    EXPECT_GT(t.textHeight(), small * 2);
}

TEST(TextMeasure, WordWrapBreaksLinesWithinTheBox) {
    TextField t;
    t.setText("one two three four five six seven eight");
    double oneLine = t.textHeight();
    t.setWidth(60);
    t.setWordWrap(true);
    // The gutter lies on both sides, so the text gets less than the 60 of the box.
    EXPECT_LE(t.textWidth(), 60 - 2 * TextField::kGutter);
    EXPECT_GT(t.textHeight(), oneLine * 2);
    EXPECT_DOUBLE_EQ(t.width(), 60) << "the box is resized, not scaled";
    EXPECT_DOUBLE_EQ(t.scaleX(), 1);
}

TEST(TextMeasure, AutoSizeFitsTheBoxToTheText) {
    TextField t;
    t.setAutoSize(TextAutoSize::Left);
    t.setText("Select");
    EXPECT_NEAR(t.width(), t.textWidth() + 2 * TextField::kGutter, 1e-9);
}

TEST(TextMeasure, DrawingLayoutMatchesMeasurement) {
    TextField t;
    t.setText("Play again");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(surface);
    // The scale must not change the result, because layout sizes are in user units, before
    // scaling.
    cairo_scale(cr, 2.5, 2.5);
    PangoLayoutPtr layout = t.createLayout(cr);
    int w = 0, h = 0;
    pango_layout_get_size(layout.get(), &w, &h);
    // Pango reports whole units of 1/PANGO_SCALE; the half-unit tolerance allows for small
    // rounding and hinting differences.
    EXPECT_NEAR(double(w) / PANGO_SCALE, t.textWidth(), 0.5);
    EXPECT_NEAR(double(h) / PANGO_SCALE, t.textHeight(), 0.5);
    // Released by hand so that the layout goes before the cairo context it was created for.
    layout.reset();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(Fonts, MissingFontFileIsAnError) {
    LogCapture logs;
    EXPECT_FALSE(registerFontFile("/nonexistent/font.ttf"));
    EXPECT_TRUE(logs.contains("/nonexistent/font.ttf"));
    EXPECT_TRUE(registerFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

}  // namespace
}  // namespace rt
