// Every kind of bad field is reported with its file, symbol and field, the bad
// symbol is left out and the good ones in the same file still load.
#include <gtest/gtest.h>

#include "runtime/art/art_loader.h"
#include "runtime/art/memory_files.h"

namespace rt::art {
namespace {

using testing::memorySource;

// Feeds broken art descriptions to loadLibrary from an in-memory map of files and checks what it
// reports. The first table splices faulty symbols ahead of a valid one in the single symbol file
// named here; the second supplies the whole set of files, to break the index or the files it
// lists. Both look for an error whose file, symbol, field and message part all fit. The later
// tests use several symbol files to check the order of errors and the merging of symbols and
// inline drawings, and the last pins down the error text.
constexpr const char* kIndex = R"({"format": 1, "sounds": [], "symbolFiles": ["symbols/a.json"]})";
// Doubles as the symbol that clip cases place, so a fault in a placement is not mixed up with an
// unknown child.
constexpr const char* kGood = R"({"name": "good", "type": "shape", "draw": []})";

struct BadSymbolCase {
    const char* label;
    // Pasted in as raw text with a comma put after it, so it may hold several items but must not
    // end in a comma itself.
    std::string symbols;  // JSON list items placed before the good symbol
    // Empty when the item has no usable name; the field path then starts at symbols[0], its place
    // in the file's list.
    std::string symbol;   // expected symbol of the error
    std::string field;
    std::string message;      // a part of the message
    bool firstStays = false;  // a duplicate: the first definition is kept
};

// Lets GoogleTest print a failing case by its label rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadSymbolCase& c) { return os << c.label; }

class BadSymbol : public ::testing::TestWithParam<BadSymbolCase> {};

TEST_P(BadSymbol, IsReportedAndLeftOut) {
    const auto& c = GetParam();
    std::map<std::string, std::string> files = {
        {"library.json", kIndex},
        {"symbols/a.json", R"({"symbols": [)" + c.symbols + "," + kGood + "]}"},
        {"pics/ok.png", "png"},
    };
    LoadResult result = loadLibrary("library.json", memorySource(files));
    // Other errors may stand beside the expected one, as when a rejected child takes the clip that
    // places it down too; so the whole list is searched, and all four parts must fit the same
    // error.
    bool found = false;
    for (const auto& e : result.errors) {
        found = found || (e.file == "symbols/a.json" && e.symbol == c.symbol && e.field == c.field &&
                          e.message.find(c.message) != std::string::npos);
    }
    std::string all;
    for (const auto& e : result.errors) all += e.text() + "\n";
    EXPECT_TRUE(found) << "errors were:\n" << all;
    // Nothing can be looked up without a name, and in the duplicate case the name rightly stays:
    // the case's own "good" comes first and the one appended after it is the error.
    if (!c.symbol.empty() && !c.firstStays) {
        EXPECT_FALSE(result.library.symbols.contains(c.symbol));
    }
    // Holds for every case: a bad symbol must not cost its valid neighbour in the file.
    EXPECT_TRUE(result.library.symbols.contains("good")) << all;
}

// Left open after a comma: each case adds the remaining fields and the closing brace.
const std::string kClipHead = R"({"name": "c", "type": "clip", )";
// Left open inside the first placement list; kPlacedEnd closes that list, the layer, the layer
// list and the symbol, in this order. With three frames, a placement with "to": 4 runs past the
// end and the message gives the range 1..3.
const std::string kPlaced = R"({"name": "c", "type": "clip", "frames": 3, "layers": [{"placements": [)";
const std::string kPlacedEnd = "]}]}";

// Positions in field paths count from 0: the key frames 3, 2 are blamed on keys[1], where the
// order breaks. A placement without a span covers the whole clip, so three of them over 100000
// frames make 300000 placed frames and the clip is refused. An unknown child and a rejected child
// get different messages, because the second is defined in the file. When x places y and y places
// x, the fault belongs to no single placement, so the field is just layers. A sprite has one frame
// and does not know the labels field, which a clip takes.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadSymbol,
    ::testing::Values(
        BadSymbolCase{"not an object", "3", "", "symbols[0]", "expected an object"},
        BadSymbolCase{"no name", R"({"type": "shape", "draw": []})", "", "symbols[0].name", "non-empty name"},
        BadSymbolCase{"unknown field", R"({"name": "s", "type": "shape", "draw": [], "colour": 1})", "s", "colour",
                      "unknown field"},
        BadSymbolCase{"no type", R"({"name": "s", "draw": []})", "s", "type", "missing"},
        BadSymbolCase{"unknown type", R"({"name": "s", "type": "movie"})", "s", "type", "unknown symbol type"},
        BadSymbolCase{"twice", R"({"name": "good", "type": "shape", "draw": []})", "good", "name", "defined twice",
                      true},
        BadSymbolCase{"rect without width", R"({"name": "s", "type": "shape", "draw": [{"type": "rect", "h": 3}]})",
                      "s", "draw[0].w", "missing"},
        BadSymbolCase{"width as text",
                      R"({"name": "s", "type": "shape", "draw": [{"type": "rect", "w": "3", "h": 3}]})", "s",
                      "draw[0].w", "expected a number"},
        BadSymbolCase{"bad colour",
                      R"({"name": "s", "type": "shape", "draw": [{"type": "circle", "r": 3, "fill": "#12345"}]})", "s",
                      "draw[0].fill", "colour"},
        BadSymbolCase{"one-colour gradient",
                      R"({"name": "s", "type": "shape", "draw": [{"type": "circle", "r": 3,
                          "fill": {"type": "linear", "colors": ["#ffffff"]}}]})",
                      "s", "draw[0].fill.colors", "2 to 16"},
        BadSymbolCase{"falling ratios",
                      R"({"name": "s", "type": "shape", "draw": [{"type": "circle", "r": 3,
                          "fill": {"type": "radial", "colors": ["#ffffff", "#000000"], "ratios": [200, 10]}}]})",
                      "s", "draw[0].fill.ratios", "must not decrease"},
        BadSymbolCase{"bad path step",
                      R"({"name": "s", "type": "shape", "draw": [{"type": "path", "path": [["M", 0, 0], ["Z"]]}]})",
                      "s", "draw[0].path[1]", "expected"},
        BadSymbolCase{"bad caps",
                      R"({"name": "s", "type": "shape", "draw": [{"type": "circle", "r": 1,
                          "stroke": {"width": 1, "caps": "butt"}}]})",
                      "s", "draw[0].stroke.caps", "round, none, square"},
        BadSymbolCase{"frames not whole", kClipHead + R"("frames": 2.5, "layers": []})", "c", "frames", "whole number"},
        BadSymbolCase{"span past the end", kPlaced + R"({"symbol": "good", "to": 4})" + kPlacedEnd, "c",
                      "layers[0].placements[0].to", "1..3"},
        BadSymbolCase{"two contents", kPlaced + R"({"symbol": "good", "shape": []})" + kPlacedEnd, "c",
                      "layers[0].placements[0].symbol", "exactly one"},
        BadSymbolCase{"symbol as a number", kPlaced + R"({"symbol": 3})" + kPlacedEnd, "c",
                      "layers[0].placements[0].symbol", "expected a string"},
        BadSymbolCase{"keys out of order",
                      kPlaced + R"({"symbol": "good", "keys": [{"frame": 3}, {"frame": 2}]})" + kPlacedEnd, "c",
                      "layers[0].placements[0].keys[1].frame", "rising order"},
        BadSymbolCase{"alpha out of range", kPlaced + R"({"symbol": "good", "alpha": 1.5})" + kPlacedEnd, "c",
                      "layers[0].placements[0].alpha", "0..1"},
        BadSymbolCase{
            "too many placed frames",
            kClipHead + R"("frames": 100000, "layers": [{"placements": [{"symbol": "good"}, {"symbol": "good"},
                          {"symbol": "good"}]}]})",
            "c", "layers", "split the clip"},
        BadSymbolCase{"tint without colour", kPlaced + R"({"symbol": "good", "tint": {"amount": 0.5}})" + kPlacedEnd,
                      "c", "layers[0].placements[0].tint.color", "missing"},
        BadSymbolCase{"misspelt placement field", kPlaced + R"({"symbol": "good", "scalex": 2})" + kPlacedEnd, "c",
                      "layers[0].placements[0].scalex", "unknown field"},
        BadSymbolCase{"label twice", kClipHead + R"("labels": [{"name": "a", "frame": 1}, {"name": "a", "frame": 1}]})",
                      "c", "labels[1].name", "twice"},
        BadSymbolCase{"label past the end", kClipHead + R"("frames": 2, "labels": [{"name": "a", "frame": 3}]})", "c",
                      "labels", "after the last frame"},
        BadSymbolCase{"empty action", kClipHead + R"("actions": [{"frame": 1}]})", "c", "actions[0].stop", "needs"},
        BadSymbolCase{"sprite with frames",
                      R"({"name": "p", "type": "sprite", "layers": [{"placements": [{"symbol": "good", "to": 2}]}]})",
                      "p", "layers[0].placements[0]", "one frame"},
        BadSymbolCase{"sprite with labels", R"({"name": "p", "type": "sprite", "labels": []})", "p", "labels",
                      "unknown field"},
        BadSymbolCase{"unknown child", kPlaced + R"({"symbol": "nowhere"})" + kPlacedEnd, "c",
                      "layers[0].placements[0].symbol", "lacks"},
        BadSymbolCase{"child rejected",
                      R"({"name": "bad", "type": "shape"}, )" + kPlaced + R"({"symbol": "bad"})" + kPlacedEnd, "c",
                      "layers[0].placements[0].symbol", "rejected"},
        BadSymbolCase{"places itself",
                      R"({"name": "x", "type": "sprite", "layers": [{"placements": [{"symbol": "y"}]}]},
                         {"name": "y", "type": "sprite", "layers": [{"placements": [{"symbol": "x"}]}]})",
                      "x", "layers", "places itself"},
        BadSymbolCase{"text size zero", R"({"name": "t", "type": "text", "size": 0})", "t", "size", "1..1000"},
        BadSymbolCase{"text align", R"({"name": "t", "type": "text", "align": "middle"})", "t", "align", "one of"},
        BadSymbolCase{"inline text field", kPlaced + R"({"text": {"bold": "yes"}})" + kPlacedEnd, "c",
                      "layers[0].placements[0].text.bold", "true or false"},
        BadSymbolCase{"bitmap missing", R"({"name": "b", "type": "bitmap", "file": "pics/none.png"})", "b", "file",
                      "no such file"},
        BadSymbolCase{"bitmap outside", R"({"name": "b", "type": "bitmap", "file": "../pics/ok.png"})", "b", "file",
                      "relative path"},
        BadSymbolCase{"bitmap absolute", R"({"name": "b", "type": "bitmap", "file": "/etc/passwd"})", "b", "file",
                      "relative path"},
        BadSymbolCase{"bitmap not png", R"({"name": "b", "type": "bitmap", "file": "pics/ok.gif"})", "b", "file",
                      "PNG"}));

struct BadIndexCase {
    const char* label;
    // The whole set the loader can see, with nothing added by the test; left empty, even the index
    // is missing.
    std::map<std::string, std::string> files;
    // The file at fault, which need not be the index: an unreadable or malformed symbol file is
    // reported under its own name.
    std::string file;
    // Empty when the file as a whole is at fault, such as one that cannot be read or parsed.
    std::string field;
    std::string message;
};

std::ostream& operator<<(std::ostream& os, const BadIndexCase& c) { return os << c.label; }

class BadIndex : public ::testing::TestWithParam<BadIndexCase> {};

TEST_P(BadIndex, IsReported) {
    const auto& c = GetParam();
    LoadResult result = loadLibrary("library.json", memorySource(c.files));
    std::string all;
    bool found = false;
    for (const auto& e : result.errors) {
        all += e.text() + "\n";
        found = found || (e.file == c.file && e.symbol.empty() && e.field == c.field &&
                          e.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "errors were:\n" << all;
}

// Each index holds little more than the field under test. Where a sound or font file is listed
// with empty contents, it is there so that the name or family is what fails, not the file's
// presence: with s.wav given, the second entry called s is blamed at sounds[1].name. Field names
// are case-sensitive, so framerate is unknown although frameRate is accepted, and a frameRate of 0
// lies just below the range 1..240.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadIndex,
    ::testing::Values(
        BadIndexCase{"no index", {}, "library.json", "", "cannot read"},
        BadIndexCase{"not json", {{"library.json", R"({"format": 1,)"}}, "library.json", "", "not valid JSON"},
        BadIndexCase{"not an object", {{"library.json", "[]"}}, "library.json", "", "expected an object"},
        BadIndexCase{"newer format", {{"library.json", R"({"format": 2})"}}, "library.json", "format", "format 1"},
        BadIndexCase{"frame rate", {{"library.json", R"({"frameRate": 0})"}}, "library.json", "frameRate", "1..240"},
        BadIndexCase{"sound file missing",
                     {{"library.json", R"({"sounds": [{"name": "s", "file": "s.wav"}]})"}},
                     "library.json",
                     "sounds[0].file",
                     "no such file"},
        BadIndexCase{
            "sound twice",
            {{"library.json", R"({"sounds": [{"name": "s", "file": "s.wav"}, {"name": "s", "file": "s.wav"}]})"},
             {"s.wav", ""}},
            "library.json",
            "sounds[1].name",
            "twice"},
        BadIndexCase{"font without family",
                     {{"library.json", R"({"fonts": [{"file": "f.ttf"}]})"}, {"f.ttf", ""}},
                     "library.json",
                     "fonts[0].family",
                     "family"},
        BadIndexCase{"symbol file outside",
                     {{"library.json", R"({"symbolFiles": ["../x.json"]})"}},
                     "library.json",
                     "symbolFiles[0]",
                     "relative path"},
        BadIndexCase{"symbol file unreadable",
                     {{"library.json", R"({"symbolFiles": ["gone.json"]})"}},
                     "gone.json",
                     "",
                     "cannot read"},
        BadIndexCase{"symbol file not json",
                     {{"library.json", R"({"symbolFiles": ["a.json"]})"}, {"a.json", "{]"}},
                     "a.json",
                     "",
                     "not valid JSON"},
        BadIndexCase{"symbol file without list",
                     {{"library.json", R"({"symbolFiles": ["a.json"]})"}, {"a.json", "{}"}},
                     "a.json",
                     "symbols",
                     "missing"},
        BadIndexCase{"misspelt index field",
                     {{"library.json", R"({"framerate": 30})"}},
                     "library.json",
                     "framerate",
                     "unknown field"}));

// Files are read side by side but merged in the index's order: a broken file
// between two good ones costs only itself, and a name defined again in a later
// file is the later one's error, naming the first.
TEST(SymbolFiles, AreCheckedInIndexOrder) {
    // The index gives only symbolFiles, and exactly three errors are expected below, so the fields
    // left out, such as format, are optional.
    std::map<std::string, std::string> files = {
        {"library.json", R"({"symbolFiles": ["a.json", "b.json", "gone.json", "c.json"]})"},
        {"a.json", R"({"symbols": [{"name": "x", "type": "shape", "draw": []}]})"},
        {"b.json", R"({"symbols": [)"},
        {"c.json", R"({"symbols": [{"name": "x", "type": "sprite"}, {"name": "y", "type": "shape", "draw": []}]})"},
    };
    LoadResult result = loadLibrary("library.json", memorySource(files));
    ASSERT_EQ(result.errors.size(), 3u);
    // Errors follow the index, so b.json comes before gone.json and c.json, whichever file was
    // read first.
    EXPECT_EQ(result.errors[0].file, "b.json");
    EXPECT_NE(result.errors[0].message.find("not valid JSON"), std::string::npos);
    EXPECT_EQ(result.errors[1].file, "gone.json");
    EXPECT_EQ(result.errors[2].text(),
              "art: c.json: symbol 'x': field 'name': symbol 'x' is defined twice (first in a.json)");
    // The x from a.json is a shape and the one from c.json a sprite, so the kind shows that the
    // first definition was kept.
    EXPECT_EQ(result.library.symbols.at("x").kind, SymbolKind::Shape);
    EXPECT_TRUE(result.library.symbols.contains("y"));
}

// Each file's inline drawings are numbered on its own thread; merged, every
// placement must still point at its own drawing.
TEST(SymbolFiles, KeepEachPlacementOnItsOwnInlineDrawing) {
    // Builds a sprite whose placements d0, d1 and so on each carry an empty inline drawing. All
    // the drawings look alike, so only their names can tell later which one a placement points at.
    auto clip = [](const std::string& name, int drawings) {
        std::string placements;
        for (int i = 0; i < drawings; ++i)
            placements += std::string(i ? "," : "") + R"({"name": "d)" + std::to_string(i) + R"(", "shape": []})";
        return R"({"name": ")" + name + R"(", "type": "sprite", "layers": [{"placements": [)" + placements + "]}]}";
    };
    // The files bring three drawings each: two for first and one for second in a.json, three for
    // third in b.json. If both files counted from 0 and were merged without a shift, third/d0
    // would land on first/d0.
    std::map<std::string, std::string> files = {
        {"library.json", R"({"symbolFiles": ["a.json", "b.json"]})"},
        {"a.json", R"({"symbols": [)" + clip("first", 2) + "," + clip("second", 1) + "]}"},
        {"b.json", R"({"symbols": [)" + clip("third", 3) + "]}"},
    };
    LoadResult result = loadLibrary("library.json", memorySource(files));
    // The message is evaluated only when the check fails, so errors[0] exists whenever it is read.
    ASSERT_TRUE(result.errors.empty()) << result.errors[0].text();
    for (const auto& [name, drawings] : {std::pair{"first", 2}, {"second", 1}, {"third", 3}}) {
        const auto& layer = std::get<ContainerSymbol>(result.library.symbols.at(name).data).layers.at(0);
        ASSERT_EQ(int(layer.placements.size()), drawings);
        // An inline symbol is named after its owner and its placement, so the second drawing of
        // first is first/d1.
        for (int i = 0; i < drawings; ++i)
            EXPECT_EQ(result.library.inlineSymbols.at(layer.placements[i].inlineSymbol).name,
                      std::string(name) + "/d" + std::to_string(i));
    }
}

TEST(ArtErrorText, NamesFileSymbolAndField) {
    ArtError e{"symbols/a.json", "door", "layers[0].placements[2].x", "expected a number"};
    EXPECT_EQ(e.text(), "art: symbols/a.json: symbol 'door': field 'layers[0].placements[2].x': expected a number");
    // An empty symbol or field drops its whole part of the text, punctuation included.
    EXPECT_EQ((ArtError{"library.json", "", "", "not valid JSON"}).text(), "art: library.json: not valid JSON");
}

}  // namespace
}  // namespace rt::art
