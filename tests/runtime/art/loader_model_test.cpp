// The fixture's files read into the plain model: defaults, inherited key
// values, inline drawings and the gradient box.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/art/art_loader.h"
#include "runtime/art/memory_files.h"

namespace rt::art {
namespace {

// Loads art descriptions with loadLibrary and checks the plain model that comes out, before
// display objects are made from it. Most tests read the fixture directory through this helper,
// anew each time; the one on default frame counts writes its own files in memory. Each takes a
// symbol from the map by name, then digs into its container data or its drawing commands.
LoadResult fixture() {
    return loadLibrary("library.json", directorySource(std::filesystem::path(LIRABELLE_TEST_DATA) / "art" / "basic"));
}

TEST(LoaderModel, PlacementDefaultsAndInheritedKeys) {
    LoadResult r = fixture();
    // A rejected symbol would be missing from the map and make at() below throw, so errors end the
    // test first.
    ASSERT_TRUE(r.errors.empty());
    const ContainerSymbol* curtain = r.library.symbols.at("curtain").container();
    ASSERT_TRUE(curtain);
    EXPECT_EQ(curtain->frames, 10);
    const Placement& leaf = curtain->layers.at(0).placements.at(0);
    ASSERT_EQ(leaf.keys.size(), 4u);
    EXPECT_EQ(leaf.keys[0].frame, 2);
    EXPECT_TRUE(leaf.keys[0].tween);
    EXPECT_EQ(leaf.keys[2].state.x, 0) << "a key keeps the values it does not set";
    EXPECT_EQ(leaf.keys[3].state.scaleX, 1);
    EXPECT_EQ(leaf.keys[3].state.tint, (Tint{0xffffff, 1}));
    // Labels keep the file's order in the model; stops and hooks are sorted by frame.
    EXPECT_EQ(curtain->labels.at(0).name, "open");
    EXPECT_EQ(curtain->actions.back().frame, 10);

    const ContainerSymbol* button = r.library.symbols.at("button").container();
    const Placement& bifa = button->layers.at(1).placements.at(0);
    EXPECT_EQ(bifa.from, 2);
    EXPECT_EQ(bifa.to, 2) << "a placement without `to` lasts to the last frame";
    // An index of 0 or more marks an inline drawing. It is checked before the cast to size_t,
    // which would turn a negative value into a huge one.
    ASSERT_GE(bifa.inlineSymbol, 0);
    EXPECT_EQ(r.library.inlineSymbols.at(size_t(bifa.inlineSymbol)).kind, SymbolKind::Shape);
}

TEST(LoaderModel, FramesDefaultToTheLastFrameUsed) {
    std::map<std::string, std::string> files = {{"library.json", R"({"symbolFiles": ["a.json"]})"},
                                                {"a.json", R"({"symbols": [{"name": "s", "type": "shape", "draw": []},
            {"name": "c", "type": "clip", "labels": [{"name": "end", "frame": 7}],
             "layers": [{"placements": [{"symbol": "s", "from": 3}]}]}]})"}};
    LoadResult r = loadLibrary("library.json", testing::memorySource(files));
    ASSERT_TRUE(r.errors.empty()) << r.errors.front().text();
    const ContainerSymbol* c = r.library.symbols.at("c").container();
    // Neither the clip's frames nor the placement's end is given: the placement starts at 3 and
    // the label sits at 7, so the clip gets 7 frames. That count must be settled before the open
    // placement can end at 7.
    EXPECT_EQ(c->frames, 7);
    EXPECT_EQ(c->layers[0].placements[0].to, 7);
}

TEST(LoaderModel, GradientIsStretchedOverTheElement) {
    LoadResult r = fixture();
    const auto& badge = std::get<ShapeSymbol>(r.library.symbols.at("badge").data);
    const FillGradient* g = nullptr;
    for (const auto& cmd : badge.commands)
        if (auto* f = std::get_if<FillGradient>(&cmd)) g = f;
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->radial);
    EXPECT_EQ(g->ratios, (std::vector<double>{0, 255}));
    EXPECT_EQ(g->alphas, (std::vector<double>{1, 1}));
    // The circle's box (-10,-10)-(10,10) over the unit box of 1638.4.
    EXPECT_DOUBLE_EQ(g->matrix.a, 20 / 1638.4);
    EXPECT_DOUBLE_EQ(g->matrix.d, 20 / 1638.4);
    // No shift, because the box is centred on the origin: (-10 + 10) / 2 = 0.
    EXPECT_DOUBLE_EQ(g->matrix.tx, 0);
    EXPECT_DOUBLE_EQ(g->matrix.ty, 0);
}

TEST(LoaderModel, EachElementSetsItsOwnStroke) {
    LoadResult r = fixture();
    const auto& cmds = std::get<ShapeSymbol>(r.library.symbols.at("badge").data).commands;
    std::vector<LineStyle> strokes;
    for (const auto& cmd : cmds)
        if (auto* l = std::get_if<LineStyle>(&cmd)) strokes.push_back(*l);
    // An element without a stroke still sets a line style, marked none, so the stroke of one
    // element cannot carry over to the next. The count is asserted because strokes[3] is read
    // below.
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_TRUE(strokes[0].none) << "no stroke is drawn where the element names none";
    EXPECT_FALSE(strokes[3].none);
    EXPECT_EQ(strokes[3].caps, CapsStyle::None);
    EXPECT_EQ(strokes[3].joints, JointStyle::Miter);
    EXPECT_EQ(strokes[3].rgb, 0x112233u);
}

}  // namespace
}  // namespace rt::art
