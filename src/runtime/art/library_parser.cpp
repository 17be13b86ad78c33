/*
 * Builds the art library from a JSON index and the symbol files it lists, collecting problems as
 * error entries instead of stopping at the first. The index is read first because text symbols are
 * checked against its fonts. Each symbol file is then parsed into a result of its own on a
 * separate thread, the results are merged in index order, and references are checked last. Inside
 * a file, each symbol body goes down through container, layer and placement, and drawings written
 * inline are gathered in a side list that placements point to by index. Those indexes are rebased
 * when a list is appended to a longer one. A symbol that raised an error is left out of the
 * library.
 */
#include <algorithm>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "runtime/art/art_loader.h"
#include "runtime/art/field_reader.h"
#include "runtime/art/shape_parser.h"

namespace rt::art {

namespace {

// Upper limit for clip lengths and for the frame numbers of labels, actions, placements and keys.
constexpr int kMaxFrames = 100000;
// Each frame of each placement becomes an entry of the built timeline; this keeps one clip's below ~40 MB.
constexpr long kMaxPlacedFrames = 200000;
// Limit for placement positions in both directions, and the largest width or height of a text
// field.
constexpr double kCoord = 1e6;
// Also the default in parseIndex, so an index without a format field is read as this format.
constexpr int kFormat = 1;

// Null means either an absent key or a value of the wrong type. The second case is reported here,
// so callers just skip the section.
const json* listField(FieldReader& r, std::string_view key) {
    const json* v = r.get(key);
    if (v && !v->is_array()) {
        r.error(key, "expected a list");
        return nullptr;
    }
    return v;
}

// A file's JSON, or why it is not JSON.
struct ParsedJson {
    // Empty when parsing failed. The text `null` is valid JSON and gives a filled optional that
    // holds a JSON null.
    std::optional<json> doc;
    std::string error;
};

// Turns the parse exception into a value, so malformed text on a loader thread ends as an error
// entry and not as an exception rethrown by the future.
ParsedJson parseText(std::string_view text) {
    try {
        return {json::parse(text), ""};
    } catch (const json::exception& e) {
        return {std::nullopt, std::string("not valid JSON: ") + e.what()};
    }
}

// Passes the document on, or records why there is none. The two middle strings stay empty because
// the failure concerns the whole file.
std::optional<json> takeJson(const std::string& file, ParsedJson parsed, std::vector<ArtError>& errors) {
    if (!parsed.doc) errors.push_back({file, "", "", std::move(parsed.error)});
    return std::move(parsed.doc);
}

// Reads the transform fields of a placement or key on top of `state`.
PlacementState readState(FieldReader& r, PlacementState state) {
    // The incoming state serves as the default of each field, so what is absent is inherited. On
    // top of x = 10, y = 5, a key that gives just x = 40 yields x = 40, y = 5.
    state.x = r.number("x", state.x, -kCoord, kCoord);
    state.y = r.number("y", state.y, -kCoord, kCoord);
    state.scaleX = r.number("scaleX", state.scaleX, -1000, 1000);
    state.scaleY = r.number("scaleY", state.scaleY, -1000, 1000);
    // The range goes far beyond one turn because stateAt blends rotation as a plain number: a
    // tween from 0 to 720 spins twice, and one from 350 to 10 runs backwards through 180.
    state.rotation = r.number("rotation", state.rotation, -36000, 36000);
    state.alpha = r.number("alpha", state.alpha, 0, 1);
    state.visible = r.boolean("visible", state.visible);
    if (const json* t = r.get("tint")) {
        FieldReader tr(*t, r.diagnostics(), r.field("tint"));
        if (!tr.has("color")) tr.error("color", "missing");
        state.tint.rgb = tr.color("color").value_or(state.tint.rgb);
        // Once a tint object is present its amount defaults to 1, not to the inherited amount.
        // Without a tint object both colour and amount are inherited.
        state.tint.amount = tr.number("amount", 1, 0, 1);
        tr.finish();
    }
    return state;
}

// Reads one symbol body (or an inline drawing on a timeline).
class SymbolParser {
public:
    SymbolParser(Diagnostics& d, const Library& library, const FileSource& source)
        : diagnostics_(d), library_(library), source_(source) {}

    // Moves the list out, so call it once, after parseBody. The placements' inline indexes refer
    // to positions in this list.
    std::vector<Symbol> takeInlineSymbols() { return std::move(inline_); }

    // Fills `symbol.kind` and `symbol.data` from the fields of `r`.
    void parseBody(FieldReader& r, Symbol& symbol, const std::string& type) {
        // Clips and sprites share one container type. The flag decides whether frames, labels and
        // actions are read and which timeline rules apply.
        if (type == "clip" || type == "sprite") {
            symbol.kind = type == "clip" ? SymbolKind::Clip : SymbolKind::Sprite;
            symbol.data = container(r, symbol.kind == SymbolKind::Clip);
        } else if (type == "shape") {
            symbol.kind = SymbolKind::Shape;
            const json* draw = r.get("draw");
            if (!draw) r.error("draw", "missing");
            // A missing drawing becomes an empty command list so that parsing can go on. The error
            // just reported keeps the symbol out of the library.
            symbol.data = ShapeSymbol{draw ? parseShapeElements(*draw, diagnostics_, r.field("draw"))
                                           : std::vector<GraphicsCommand>{}};
        } else if (type == "text") {
            symbol.kind = SymbolKind::Text;
            symbol.data = text(r);
        } else if (type == "bitmap") {
            symbol.kind = SymbolKind::Bitmap;
            symbol.data = bitmap(r);
        } else {
            r.error("type", "unknown symbol type '" + type + "'; one of clip, sprite, shape, text, bitmap");
        }
    }

private:
    // The order matters: layers, labels and actions are read first, the length is derived from
    // them if need be, and checkTimeline then needs that length.
    ContainerSymbol container(FieldReader& r, bool isClip) {
        ContainerSymbol c;
        // A sprite is fixed at one frame. For a clip, an empty value means that the length is to
        // be derived, so a frames field that is present but unusable is replaced by 1 below.
        std::optional<int> frames = isClip ? r.integer("frames", 1, kMaxFrames) : std::optional<int>(1);
        if (isClip && r.has("frames") && !frames) frames = 1;  // already reported
        if (const json* layers = listField(r, "layers")) {
            for (size_t i = 0; i < layers->size(); ++i)
                c.layers.push_back(layer((*layers)[i], itemField(r.field("layers"), i)));
        }
        if (isClip) {
            labels(r, c);
            actions(r, c);
        }
        c.mouseChildren = r.boolean("mouseChildren", true);
        // Without a frames field the clip lasts until the highest frame mentioned. With a label on
        // 15, a placement ending on 12 and an open-ended one whose last key is on 20, the clip
        // gets 20 frames.
        int highest = 1;
        for (const auto& l : c.labels) highest = std::max(highest, l.frame);
        for (const auto& a : c.actions) highest = std::max(highest, a.frame);
        // keys.back() needs no check because placement() puts a first key into each placement. An
        // open end is still 0 here and cannot raise the maximum.
        for (const auto& l : c.layers)
            for (const auto& p : l.placements) highest = std::max({highest, p.from, p.to, p.keys.back().frame});
        c.frames = frames.value_or(highest);
        checkTimeline(r, c, isClip);
        return c;
    }

    // Besides checking, this fills in the open ends of placements, so it has to run after c.frames
    // is set.
    void checkTimeline(FieldReader& r, ContainerSymbol& c, bool isClip) {
        long placedFrames = 0;
        for (size_t li = 0; li < c.layers.size(); ++li) {
            for (size_t pi = 0; pi < c.layers[li].placements.size(); ++pi) {
                Placement& p = c.layers[li].placements[pi];
                // The readers that knew this path are gone by now, so it is put together again
                // from the indexes.
                std::string field = itemField(itemField(r.field("layers"), li) + ".placements", pi);
                // From here on `to` is a real frame number, which the range check and the frame
                // sum below depend on.
                if (p.to == 0) p.to = c.frames;
                // A sprite's placement may still spell out from or to as 1; an omitted `to` has
                // just become 1 as well.
                if (!isClip && (p.from != 1 || p.to != 1 || p.keys.size() > 1))
                    diagnostics_.error(field, "a sprite has one frame: no from, to or keys");
                else if (p.to < p.from || p.to > c.frames)
                    diagnostics_.error(field + ".to", "must be in " + std::to_string(p.from) + ".." +
                                                          std::to_string(c.frames) + " (from..frames)");
                else if (p.keys.back().frame > p.to)
                    diagnostics_.error(field + ".keys",
                                       "a key lies after the placement's last frame " + std::to_string(p.to));
                // A reversed range counts as zero, so it cannot offset others: from 10 to 5 would
                // otherwise subtract 4.
                placedFrames += std::max(0, p.to - p.from + 1);
            }
        }
        // The limit is on the sum, so placements that are valid one by one can exceed it: three of
        // 80000 frames each make 240000.
        if (placedFrames > kMaxPlacedFrames)
            r.error("layers", "the placements span " + std::to_string(placedFrames) + " frames in all, more than " +
                                  std::to_string(kMaxPlacedFrames) + "; split the clip");
        // Labels and actions can fail here when the frames field was given; a derived length
        // already covers them.
        for (const auto& l : c.labels)
            if (l.frame > c.frames)
                diagnostics_.error(r.field("labels"), "label '" + l.name + "' lies after the last frame");
        for (const auto& a : c.actions)
            if (a.frame > c.frames) diagnostics_.error(r.field("actions"), "an action lies after the last frame");
    }

    // Names must be unique within the container, while several labels may share a frame. They stay
    // in file order.
    void labels(FieldReader& r, ContainerSymbol& c) {
        const json* list = listField(r, "labels");
        if (!list) return;
        std::set<std::string, std::less<>> seen;
        for (size_t i = 0; i < list->size(); ++i) {
            FieldReader lr((*list)[i], diagnostics_, itemField(r.field("labels"), i));
            auto name = lr.string("name");
            // Both fields are read before either is judged, so one pass reports the problems of
            // both.
            auto frame = lr.integer("frame", 1, kMaxFrames);
            if (!lr.has("name")) lr.error("name", "missing");
            if (!lr.has("frame")) lr.error("frame", "missing");
            lr.finish();
            if (!name || !frame) continue;
            if (name->empty()) lr.error("name", "must not be empty");
            else if (!seen.insert(*name).second) lr.error("name", "label '" + *name + "' appears twice");
            else c.labels.push_back({*name, *frame});
        }
    }

    void actions(FieldReader& r, ContainerSymbol& c) {
        const json* list = listField(r, "actions");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            FieldReader ar((*list)[i], diagnostics_, itemField(r.field("actions"), i));
            if (!ar.has("frame")) ar.error("frame", "missing");
            // The members of a braced list are evaluated left to right, so problems come out in
            // the order frame, stop, hook. One action may both stop and carry a hook.
            FrameAction a{ar.integer("frame", 1, 1, kMaxFrames), ar.boolean("stop", false), ar.string("hook", "")};
            // An action with neither would do nothing, so it is treated as an error.
            if (!a.stop && a.hook.empty()) ar.error("stop", "an action needs \"stop\": true or a \"hook\"");
            ar.finish();
            c.actions.push_back(std::move(a));
        }
        // Sorted by frame for the built model. The sort is stable, so actions on one frame keep
        // their file order: 5a, 2, 5b becomes 2, 5a, 5b.
        std::stable_sort(c.actions.begin(), c.actions.end(),
                         [](const FrameAction& a, const FrameAction& b) { return a.frame < b.frame; });
    }

    Layer layer(const json& value, const std::string& path) {
        Layer l;
        FieldReader r(value, diagnostics_, path);
        l.name = r.string("name", "");
        if (const json* list = listField(r, "placements"))
            for (size_t i = 0; i < list->size(); ++i)
                l.placements.push_back(placement((*list)[i], itemField(r.field("placements"), i)));
        r.finish();
        return l;
    }

    // Reads one placement and its keys. The placement's own transform fields form the first key,
    // so `keys` holds at least one entry, which container() and stateAt rely on.
    Placement placement(const json& value, const std::string& path) {
        Placement p;
        FieldReader r(value, diagnostics_, path);
        // Has to be read before content(), which builds the name of an inline drawing from it.
        p.name = r.string("name", "");
        content(r, p);
        p.from = r.integer("from", 1, 1, kMaxFrames);
        p.to = r.integer("to", 0, 1, kMaxFrames);  // 0: to the clip's last frame
        // Assigned just when the field is given; otherwise the placement keeps the value it was
        // constructed with.
        if (r.has("mouseEnabled")) p.mouseEnabled = r.boolean("mouseEnabled", true);
        // The first key starts from a default state. Its tween flag governs the stretch up to the
        // second key.
        Keyframe first{p.from, readState(r, {}), r.boolean("tween", false)};
        p.keys.push_back(first);
        if (const json* keys = listField(r, "keys")) {
            for (size_t i = 0; i < keys->size(); ++i) {
                FieldReader kr((*keys)[i], diagnostics_, itemField(r.field("keys"), i));
                if (!kr.has("frame")) kr.error("frame", "missing");
                // The default for a missing frame is one past the previous key, so the order check
                // below does not add a second error: after a key on 10 it is 11.
                Keyframe k{kr.integer("frame", p.keys.back().frame + 1, 1, kMaxFrames), {}, false};
                // Each key builds on the state of the key before it. The tween flag is not carried
                // over and has to be set on each key that should blend.
                k.state = readState(kr, p.keys.back().state);
                k.tween = kr.boolean("tween", false);
                // Equal frames are refused too, because stateAt divides by the distance between
                // neighbouring keys and searches them in order.
                if (k.frame <= p.keys.back().frame)
                    kr.error("frame", "keys must come after the placement's first frame, in rising order");
                kr.finish();
                p.keys.push_back(k);
            }
        }
        r.finish();
        return p;
    }

    // Exactly one of: a library symbol, or an inline shape, text field or bitmap.
    void content(FieldReader& r, Placement& p) {
        // Counts the kinds present, so both none and several are caught: shape together with text
        // gives 2.
        int kinds = int(r.has("symbol")) + int(r.has("shape")) + int(r.has("text")) + int(r.has("bitmap"));
        if (kinds != 1) {
            r.error("symbol", "a placement needs exactly one of symbol, shape, text, bitmap");
            // The values are dropped; the calls just touch each key before placement() runs
            // r.finish().
            for (auto key : {"symbol", "shape", "text", "bitmap"}) r.get(key);
            return;
        }
        if (r.has("symbol")) {
            // The name is stored without a lookup, since the symbol may be defined further on or
            // in another file.
            p.symbol = r.string("symbol", "");
            return;
        }
        Symbol inlined;
        // A placement named "eye" in symbol "face" gives "face/eye"; an unnamed one uses its field
        // path. This needs the symbol name that parseSymbol set on the diagnostics.
        inlined.name = diagnostics_.symbol() + "/" + (p.name.empty() ? r.field("") : p.name);
        inlined.file = diagnostics_.file();
        if (const json* shape = r.get("shape")) {
            inlined.kind = SymbolKind::Shape;
            inlined.data = ShapeSymbol{parseShapeElements(*shape, diagnostics_, r.field("shape"))};
        } else {
            // Exactly one kind is present and shape has been handled, so text or bitmap remains.
            bool isText = r.has("text");
            FieldReader br(*r.get(isText ? "text" : "bitmap"), diagnostics_, r.field(isText ? "text" : "bitmap"));
            inlined.kind = isText ? SymbolKind::Text : SymbolKind::Bitmap;
            if (isText) inlined.data = text(br);
            else inlined.data = bitmap(br);
            br.finish();
        }
        // Taken before the push, so it is the slot that the drawing is about to fill. The first
        // inline drawing of a symbol gets 0.
        p.inlineSymbol = int(inline_.size());
        inline_.push_back(std::move(inlined));
    }

    TextSymbol text(FieldReader& r) {
        TextSymbol t;
        t.font = r.string("font", t.font);
        // Skipped when the library lists no fonts. Otherwise the default family is checked too, so
        // a text without a font field can fail here.
        if (!library_.fonts.empty() && std::none_of(library_.fonts.begin(), library_.fonts.end(),
                                                    [&](const FontEntry& f) { return f.family == t.font; }))
            r.error("font", "font '" + t.font + "' is not among the library's fonts");
        t.size = r.number("size", t.size, 1, 1000);
        t.color = r.color("color").value_or(0);
        t.bold = r.boolean("bold", false);
        // Nothing is assigned for "left", which relies on TextSymbol starting out left-aligned.
        std::string align = r.string("align", "left");
        if (align == "center") t.align = TextAlign::Center;
        else if (align == "right") t.align = TextAlign::Right;
        else if (align == "justify") t.align = TextAlign::Justify;
        else if (align != "left") r.error("align", "one of left, center, right, justify");
        t.width = r.number("width", t.width, 1, kCoord);
        t.height = r.number("height", t.height, 1, kCoord);
        t.text = r.string("text", "");
        t.multiline = r.boolean("multiline", false);
        t.wordWrap = r.boolean("wordWrap", false);
        return t;
    }

    BitmapSymbol bitmap(FieldReader& r) {
        BitmapSymbol b;
        if (!r.has("file")) r.error("file", "missing");
        b.file = r.relativePath("file").value_or("");
        b.smoothing = r.boolean("smoothing", true);
        // Without a usable path there is nothing to test, and further messages about the same
        // field would be noise.
        if (b.file.empty()) return b;
        std::string lower = b.file;
        // Lowercased for the extension test alone, so "HERO.PNG" passes while the lookup keeps the
        // original spelling. The unsigned char parameter matters because tolower is undefined for
        // negative values.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (!lower.ends_with(".png")) r.error("file", "only PNG bitmaps are supported");
        else if (!source_.exists(b.file)) r.error("file", "no such file '" + b.file + "'");
        // The image itself is not opened here; existence and extension are all that is checked.
        return b;
    }

    Diagnostics& diagnostics_;
    // Consulted for its fonts alone, which must therefore be loaded before parsing starts.
    const Library& library_;
    const FileSource& source_;
    std::vector<Symbol> inline_;
};

std::string definedTwice(const std::string& name, const std::string& firstFile) {
    return "symbol '" + name + "' is defined twice (first in " + firstFile + ")";
}

// A symbol's inline drawings were numbered from 0; they now sit from `base` in the library's list.
void shiftInlineDrawings(Symbol& symbol, int base) {
    // Containers are the one kind with placements, so other symbols pass through unchanged. A
    // negative index marks a placement without an inline drawing and must stay as it is.
    if (auto* c = std::get_if<ContainerSymbol>(&symbol.data))
        for (auto& l : c->layers)
            for (auto& p : l.placements)
                if (p.inlineSymbol >= 0) p.inlineSymbol += base;
}

// Reads one symbol and adds it to the library if it raised no error. The first reader finds the
// name, and the second reads the same object again with field paths that start at the symbol.
void parseSymbol(const json& value, const std::string& path, Diagnostics& diagnostics, const FileSource& source,
                 Library& library) {
    FieldReader r(value, diagnostics, path);
    if (!r.isObject()) return;
    auto name = r.string("name");
    if (!name || name->empty()) {
        r.error("name", "a symbol needs a non-empty name");
        return;
    }
    diagnostics.setSymbol(*name);
    // Compared with the count at the end to tell whether this symbol raised an error. It must be
    // taken before the body is read.
    size_t before = diagnostics.count();
    Symbol symbol;
    symbol.name = *name;
    symbol.file = diagnostics.file();
    // Fields inside a symbol are named from the symbol itself.
    FieldReader body(value, diagnostics, "");
    body.get("name");
    auto type = body.string("type");
    if (!type) body.error("type", "missing; one of clip, sprite, shape, text, bitmap");
    SymbolParser parser(diagnostics, library, source);
    if (type) parser.parseBody(body, symbol, *type);
    body.finish();
    // Tested after the body, so a duplicate's other mistakes are reported as well. The error
    // raises the count, which keeps the earlier symbol in place.
    if (library.symbols.contains(*name)) {
        body.error("name", definedTwice(*name, library.symbols.at(*name).file));
    }
    if (diagnostics.count() == before) {
        auto inlines = parser.takeInlineSymbols();
        // The list's size before appending is the offset of this symbol's drawings. Read after the
        // move, it would point past them.
        int base = int(library.inlineSymbols.size());
        shiftInlineDrawings(symbol, base);
        std::move(inlines.begin(), inlines.end(), std::back_inserter(library.inlineSymbols));
        library.symbols.emplace(*name, std::move(symbol));
    }
    // Cleared so that later errors at file level are not attributed to this symbol.
    diagnostics.setSymbol("");
}

// Fills the library's frame rate, fonts and sounds, and collects the symbol file paths. Unlike a
// symbol, a faulty list entry is skipped by itself and the others are kept.
void parseIndex(const json& index, Diagnostics& d, const FileSource& source, Library& library,
                std::vector<std::string>& symbolFiles) {
    FieldReader r(index, d, "");
    if (!r.isObject()) return;
    int format = r.integer("format", kFormat, 1, 1000);
    if (format != kFormat) r.error("format", "this runtime reads format " + std::to_string(kFormat));
    library.frameRate = r.number("frameRate", 30, 1, 240);
    if (const json* fonts = listField(r, "fonts")) {
        for (size_t i = 0; i < fonts->size(); ++i) {
            FieldReader fr((*fonts)[i], d, itemField("fonts", i));
            FontEntry f{fr.string("family", ""), fr.relativePath("file").value_or(""), fr.boolean("bold", false)};
            if (f.family.empty()) fr.error("family", "a font needs a family name");
            if (!fr.has("file")) fr.error("file", "missing");
            else if (!f.file.empty() && !source.exists(f.file)) fr.error("file", "no such file '" + f.file + "'");
            fr.finish();
            // A family may appear more than once, for example as a regular and a bold file. An
            // entry left out here is also missing from the list that text fonts are checked
            // against.
            if (!f.family.empty() && !f.file.empty() && source.exists(f.file)) library.fonts.push_back(f);
        }
    }
    if (const json* sounds = listField(r, "sounds")) {
        for (size_t i = 0; i < sounds->size(); ++i) {
            FieldReader sr((*sounds)[i], d, itemField("sounds", i));
            auto name = sr.string("name");
            auto file = sr.relativePath("file");
            if (!sr.has("name")) sr.error("name", "missing");
            if (!sr.has("file")) sr.error("file", "missing");
            sr.finish();
            if (!name || !file) continue;
            // The first sound of a name is kept and a later one is reported.
            if (!source.exists(*file)) sr.error("file", "no such file '" + *file + "'");
            else if (library.sounds.contains(*name)) sr.error("name", "sound '" + *name + "' is listed twice");
            else library.sounds.emplace(*name, *file);
        }
    }
    if (const json* files = listField(r, "symbolFiles")) {
        for (size_t i = 0; i < files->size(); ++i) {
            const json& f = (*files)[i];
            // Paths are vetted before anything is read through them. Their order is kept because
            // it becomes the merge order.
            if (f.is_string() && isSafeRelativePath(f.get<std::string>())) symbolFiles.push_back(f.get<std::string>());
            else d.error(itemField("symbolFiles", i), "expected a relative path inside the library, without \"..\"");
        }
    }
    r.finish();
}

}  // namespace

FileSource directorySource(const std::filesystem::path& root) {
    // The root is captured by value, so the source does not depend on the caller's path object.
    // Each call opens its own stream, which lets loader threads use it side by side.
    return {[root](const std::string& path) -> std::optional<std::string> {
                // Binary mode keeps the bytes as they are on platforms that translate line ends.
                std::ifstream in(root / path, std::ios::binary);
                if (!in) return std::nullopt;
                std::ostringstream text;
                text << in.rdbuf();
                return std::move(text).str();
            },
            [root](const std::string& path) {
                // With an error code the query answers false on failure instead of throwing.
                std::error_code ec;
                return std::filesystem::is_regular_file(root / path, ec);
            }};
}

namespace {

void readSymbolDocument(const std::string& fileName, ParsedJson parsed, const FileSource& source, LoadResult& into) {
    auto doc = takeJson(fileName, std::move(parsed), into.errors);
    if (!doc) return;
    Diagnostics d(into.errors, fileName);
    FieldReader r(*doc, d, "");
    if (const json* symbols = listField(r, "symbols")) {
        for (size_t i = 0; i < symbols->size(); ++i)
            parseSymbol((*symbols)[i], itemField("symbols", i), d, source, into.library);
    } else if (r.isObject() && !r.has("symbols")) {
        // Reached when the key is absent. A value that is not a list was already reported by
        // listField.
        r.error("symbols", "missing");
    }
    r.finish();
}

}  // namespace

// Adds one file's symbols to a result the caller owns, whose fonts and existing symbols take part
// in the checks. References are not checked here.
void parseSymbolFile(const std::string& fileName, std::string_view text, const FileSource& source, LoadResult& into) {
    readSymbolDocument(fileName, parseText(text), source, into);
}

namespace {

// One symbol file read whole on a loader thread against the index's fonts: its symbols and errors.
LoadResult readAlone(const std::string& fileName, const std::string& text, const FileSource& source,
                     const std::vector<FontEntry>& fonts) {
    // A fresh result for each file means that the threads write to nothing in common. The fonts
    // are copied in for the text checks, and mergeFile does not carry them back.
    LoadResult part;
    part.library.fonts = fonts;
    readSymbolDocument(fileName, parseText(text), source, part);
    return part;
}

// Adds one file's symbols after those of the files before it. A name an earlier file took stays
// theirs, as it would have read one file after the other.
void mergeFile(LoadResult part, LoadResult& into) {
    std::move(part.errors.begin(), part.errors.end(), std::back_inserter(into.errors));
    // One base serves the whole file, so its drawings are appended together, including those of
    // symbols refused below.
    int base = int(into.library.inlineSymbols.size());
    std::move(part.library.inlineSymbols.begin(), part.library.inlineSymbols.end(),
              std::back_inserter(into.library.inlineSymbols));
    for (auto& [name, symbol] : part.library.symbols) {
        if (auto first = into.library.symbols.find(name); first != into.library.symbols.end()) {
            // The reader's diagnostics are gone, so file and symbol name are set again to place
            // the error at the later definition.
            Diagnostics d(into.errors, symbol.file);
            d.setSymbol(name);
            d.error("name", definedTwice(name, first->second.file));
            continue;
        }
        // This is the second shift: a drawing at 0 in its symbol, moved to 3 within its file, ends
        // at 13 when the library already held 10.
        shiftInlineDrawings(symbol, base);
        into.library.symbols.emplace(name, std::move(symbol));
    }
}

}  // namespace

// Returns early when the index cannot be read or parsed. Other index errors do not stop it, so the
// symbol files are still read and their problems reported in the same run.
LoadResult loadLibrary(const std::string& indexFile, const FileSource& source) {
    LoadResult result;
    auto text = source.read(indexFile);
    if (!text) {
        result.errors.push_back({indexFile, "", "", "cannot read the library index"});
        return result;
    }
    auto index = takeJson(indexFile, parseText(*text), result.errors);
    if (!index) return result;
    std::vector<std::string> symbolFiles;
    Diagnostics d(result.errors, indexFile);
    parseIndex(*index, d, source, result.library, symbolFiles);
    // Each file is parsed and checked on a thread of its own, most of the reading time; the files are
    // merged in order, so the model and its errors come out as from one file after the other.
    std::vector<std::optional<std::string>> bodies;
    bodies.reserve(symbolFiles.size());
    // All texts are read up front on this thread. The loader threads hold references into this
    // vector, so it must not change once they have started.
    for (const auto& file : symbolFiles) bodies.push_back(source.read(file));
    // The threads use this copy because result.library is being merged into while later files are
    // still parsing.
    const std::vector<FontEntry> fonts = result.library.fonts;
    // Declared after the data the threads refer to. A future from std::async waits in its
    // destructor, so if an exception leaves this function the threads end before that data is
    // destroyed.
    std::vector<std::future<LoadResult>> parts;
    // The threads also call source.exists, so any FileSource passed in must allow concurrent
    // calls. An unreadable file gets an empty future, on which get() is not called below.
    for (size_t i = 0; i < symbolFiles.size(); ++i)
        parts.push_back(bodies[i] ? std::async(std::launch::async, readAlone, std::cref(symbolFiles[i]),
                                               std::cref(*bodies[i]), std::cref(source), std::cref(fonts))
                                  : std::future<LoadResult>{});
    // get() waits for each file in index order, whichever thread finishes first, so the earliest
    // listed definition of a name wins.
    for (size_t i = 0; i < symbolFiles.size(); ++i) {
        if (!bodies[i])
            result.errors.push_back(
                {symbolFiles[i], "", "", "cannot read this symbol file (listed in " + indexFile + ")"});
        else mergeFile(parts[i].get(), result);
    }
    // Has to follow the last merge, since a placement may name a symbol from a later file.
    checkReferences(result);
    return result;
}

}  // namespace rt::art
