#pragma once
// The art library as plain data, as read from the library files: symbols with
// their timelines, placements, drawings, text fields and bitmaps, plus the
// sounds, fonts and frame rate. Nothing here knows the display tree.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/graphics.h"
#include "runtime/core/text_field.h"

namespace rt::art {

// Colour tint of a placement: the colour blended over the art by `amount` (0..1).
struct Tint {
    uint32_t rgb = 0;
    double amount = 0;
    bool operator==(const Tint&) const = default;
};

// Everything a placement can animate; the state of a timeline child on one frame.
struct PlacementState {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    Tint tint;
    bool operator==(const PlacementState&) const = default;
};

// A keyframe of a placement. With `tween` the state moves linearly to the next key.
struct Keyframe {
    int frame = 1;
    PlacementState state;
    bool tween = false;
};

// One timeline child: the same object lives from frame `from` to `to` inclusive.
struct Placement {
    std::string name;       // instance name (may be empty)
    std::string symbol;     // linkage name of a library symbol, or
    int inlineSymbol = -1;  // index into Library::inlineSymbols
    int from = 1, to = 1;
    std::vector<Keyframe> keys;  // at least one, the first at `from`, frames ascending
    std::optional<bool> mouseEnabled;
};

struct Layer {
    std::string name;
    std::vector<Placement> placements;
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

// What the art marks on a frame: a stop, and/or a named hook for the code.
struct FrameAction {
    int frame = 1;
    bool stop = false;
    std::string hook;
};

// A clip (a timeline of frames) or a sprite (one frame, no timeline).
struct ContainerSymbol {
    int frames = 1;
    std::vector<FrameLabel> labels;
    std::vector<FrameAction> actions;
    std::vector<Layer> layers;  // bottom to top
    bool mouseChildren = true;
};

struct ShapeSymbol {
    std::vector<GraphicsCommand> commands;
};

struct TextSymbol {
    std::string font = "DejaVu Sans";
    double size = 12;
    uint32_t color = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double width = 100, height = 20;
    std::string text;
    bool multiline = false;
    bool wordWrap = false;
};

struct BitmapSymbol {
    std::string file;  // relative to the library root
    bool smoothing = true;
};

enum class SymbolKind { Clip, Sprite, Shape, Text, Bitmap };

struct Symbol {
    std::string name;
    std::string file;  // the library file that defined it, for messages
    SymbolKind kind = SymbolKind::Clip;
    std::variant<ContainerSymbol, ShapeSymbol, TextSymbol, BitmapSymbol> data;

    const ContainerSymbol* container() const { return std::get_if<ContainerSymbol>(&data); }
};

struct FontEntry {
    std::string family;
    std::string file;
    bool bold = false;
};

struct Library {
    double frameRate = 30;
    std::map<std::string, Symbol, std::less<>> symbols;
    std::vector<Symbol> inlineSymbols;                       // anonymous drawings placed directly on a timeline
    std::map<std::string, std::string, std::less<>> sounds;  // linkage name -> relative file
    std::vector<FontEntry> fonts;
};

// A problem found in the library files.
struct ArtError {
    std::string file;
    std::string symbol;  // empty when the problem is outside any symbol
    std::string field;   // empty when the whole file is at fault
    std::string message;
    // "art: <file>: symbol '<symbol>': field '<field>': <message>"
    std::string text() const;
};

}  // namespace rt::art
