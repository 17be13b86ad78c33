#pragma once
// A box of static text laid out by Pango. Measuring and drawing build the same
// layout (createLayout), so that what is measured is what is drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/display_object.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;
typedef struct _cairo cairo_t;

namespace rt {

enum class TextAlign { Left, Center, Right, Justify };
enum class TextAutoSize { None, Left, Center, Right };

struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 12;  // pixels
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;  // extra pixels between lines
    double letterSpacing = 0;
    bool operator==(const TextFormat&) const = default;
};

struct PangoLayoutDeleter {
    void operator()(PangoLayout* layout) const;
};
using PangoLayoutPtr = std::unique_ptr<PangoLayout, PangoLayoutDeleter>;

// Makes a font file (e.g. one shipped in assets/) known to Pango. False and a
// log line when it cannot be added.
bool registerFontFile(const std::string& path);
// Loads the system's font configuration (its files and caches) as the first
// font registered or looked up would; fontconfig allows it on any thread.
void loadFontConfiguration();

class TextField : public DisplayObject {
public:
    // Space between the box and the text on every side.
    static constexpr double kGutter = 2;

    TextField();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void appendText(const std::string& more) { setText(text_ + more); }

    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize v);

    // The box; setting width or height resizes the box, it does not scale.
    double width() const override;
    double height() const override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }

    // Size of the laid-out text in pixels; 0 when empty.
    double textWidth() const;
    double textHeight() const;

    // A layout of the text for the given Cairo context, positioned so that
    // drawing it at textOrigin() in local units gives the field's picture.
    PangoLayoutPtr createLayout(cairo_t* cr) const;
    Point textOrigin() const;

    Rectangle ownContentBounds() const override;
    bool ownContentHit(Point p) const override { return ownContentBounds().contains(p.x, p.y); }

protected:
    const char* builtinClassName() const override { return "TextField"; }

private:
    void configure(PangoLayout* layout) const;
    void measure() const;
    void relayout();

    std::string text_;
    TextFormat format_;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool selectable_ = false;
    TextAutoSize autoSize_ = TextAutoSize::None;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    mutable bool measured_ = false;
    mutable double textWidth_ = 0;
    mutable double textHeight_ = 0;
};

}  // namespace rt
