/*
 * Keeps a text box and its Pango layout in step. Setters that can alter the text's extent go
 * through relayout(), which drops the cached measurement, refits an auto-sized box and calls
 * changed(). textWidth() and textHeight() measure lazily on one shared context, while
 * createLayout() works on the caller's Cairo context. Both paths end in configure() and use the
 * same font options and resolution, which keeps their results in agreement.
 */
#include "runtime/core/text_field.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>

namespace rt {

namespace {

// Unhinted metrics, so that text measures the same at every scale it is drawn at.
const cairo_font_options_t* fontOptions() {
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        return o;
    }();
    return options;
}

// Built on first use and then kept, so measuring needs no Cairo context. The options and
// resolution here must match those in createLayout(), or drawn text would no longer fit its
// measured size.
PangoContext* measuringContext() {
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_font_options(c, fontOptions());
        pango_cairo_context_set_resolution(c, 96);
        return c;
    }();
    return context;
}

}  // namespace

void PangoLayoutDeleter::operator()(PangoLayout* layout) const { g_object_unref(layout); }

bool registerFontFile(const std::string& path) {
    if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) {
        trace("Error: font file \"" + path + "\" could not be added");
        return false;
    }
    PangoFontMap* map = pango_cairo_font_map_get_default();
    // Pango caches font lookups, so without this call it could go on missing the new font. The
    // check guards the cast, since the default map need not be a fontconfig one.
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    return true;
}

void loadFontConfiguration() { FcInit(); }

TextField::TextField() = default;

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    relayout();
}

void TextField::setFormat(const TextFormat& format) {
    if (format == format_) return;
    format_ = format;
    relayout();
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    relayout();
}

void TextField::setAutoSize(TextAutoSize v) {
    autoSize_ = v;
    relayout();
}

void TextField::relayout() {
    // Must come first: textHeight() and textWidth() below would otherwise return the size of the
    // old text.
    measured_ = false;
    if (autoSize_ != TextAutoSize::None) {
        double newHeight = textHeight() + 2 * kGutter;
        if (!wordWrap_) {
            double newWidth = textWidth() + 2 * kGutter;
            // Keeps the middle or right edge of an unscaled, unrotated field in place. Text 56
            // wide in a box of 100 gives a new width of 60, so x moves by 20 for Center and 40 for
            // Right.
            double shift = autoSize_ == TextAutoSize::Center  ? (boxWidth_ - newWidth) / 2
                           : autoSize_ == TextAutoSize::Right ? boxWidth_ - newWidth
                                                              : 0;
            boxWidth_ = newWidth;
            if (shift != 0) DisplayObject::setX(x() + shift);
        }
        boxHeight_ = newHeight;
    }
    changed();
}

double TextField::width() const { return boundsIn(contentMatrix()).width; }
double TextField::height() const { return boundsIn(contentMatrix()).height; }

void TextField::setWidth(double v) {
    // The width asked for includes the scale: 200 at scale 2 or -2 gives a box of 100. At scale 0
    // the value is taken as it is, which avoids a division by zero.
    boxWidth_ = std::max(0.0, scaleX() != 0 ? v / std::abs(scaleX()) : v);
    relayout();
}

void TextField::setHeight(double v) {
    boxHeight_ = std::max(0.0, scaleY() != 0 ? v / std::abs(scaleY()) : v);
    // The height plays no part in configure(), so the cached measurement stays valid and no
    // relayout is needed.
    changed();
}

Rectangle TextField::ownContentBounds() const { return {0, 0, boxWidth_, boxHeight_}; }

void TextField::configure(PangoLayout* layout) const {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, format_.font.c_str());
    pango_font_description_set_weight(desc, format_.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, format_.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in Pango units, 1024 to the pixel, so size 12 becomes 12288 and the
    // context's resolution does not scale it.
    pango_font_description_set_absolute_size(desc, format_.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);

    if (format_.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(format_.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        // The layout holds its own reference to the list, so only the local one is dropped here.
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_spacing(layout, int(format_.leading * PANGO_SCALE));
    pango_layout_set_text(layout, text_.c_str(), int(text_.size()));

    PangoAlignment align = format_.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                           : format_.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, align);
    // Justify has no alignment value of its own: it is left alignment plus this flag.
    pango_layout_set_justify(layout, format_.align == TextAlign::Justify);
    double inner = std::max(0.0, boxWidth_ - 2 * kGutter);
    if (wordWrap_) {
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_width(layout, int(inner * PANGO_SCALE));
    } else if (align != PANGO_ALIGN_LEFT) {
        // Alignment needs a width; never narrower than the text, so nothing wraps.
        PangoRectangle natural;
        // Relies on a fresh layout with no width set, so these extents are unwrapped. A box of 100
        // offers 96 pixels inside the gutters; text 120 wide gets 120 instead.
        pango_layout_get_extents(layout, nullptr, &natural);
        pango_layout_set_width(layout, std::max(int(inner * PANGO_SCALE), natural.width));
    }
}

PangoLayoutPtr TextField::createLayout(cairo_t* cr) const {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    pango_cairo_context_set_font_options(context, fontOptions());
    pango_cairo_context_set_resolution(context, 96);
    // The layout was created before its context was altered, so it has to be told to discard
    // anything computed from the old settings.
    pango_layout_context_changed(layout);
    configure(layout);
    return PangoLayoutPtr(layout);
}

Point TextField::textOrigin() const { return {kGutter, kGutter}; }

void TextField::measure() const {
    if (measured_) return;
    // Set before the empty-text return, so that the zero size is cached too.
    measured_ = true;
    textWidth_ = textHeight_ = 0;
    if (text_.empty()) return;
    PangoLayoutPtr layout(pango_layout_new(measuringContext()));
    configure(layout.get());
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    textWidth_ = double(logical.width) / PANGO_SCALE;
    textHeight_ = double(logical.height) / PANGO_SCALE;
}

double TextField::textWidth() const {
    measure();
    return textWidth_;
}

double TextField::textHeight() const {
    measure();
    return textHeight_;
}

}  // namespace rt
