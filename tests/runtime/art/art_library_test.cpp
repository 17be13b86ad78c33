// The fixture library round-trips into display objects: kinds, names, frames,
// labels, stops, motion between keys, bound classes and their children.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "runtime/art/art_library.h"
#include "runtime/core/bitmap.h"
#include "runtime/core/log.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"

namespace rt::art {
namespace {

// Loads a small art directory and checks that display objects made from it by symbol name carry
// what the data says. The fixture loads the library anew for each test, with a log capture beside
// it; a test then creates an object, moves its playhead where frames matter and reads children and
// properties back. Tests of bound classes register the class on the library first and create
// afterwards. The last test loads the game's own asset directory instead of the fixture.
const std::filesystem::path kFixture = std::filesystem::path(LIRABELLE_TEST_DATA) / "art" / "basic";

class Fixture : public ::testing::Test {
protected:
    // Declared ahead of the library because members are constructed in declaration order: the
    // capture already exists while load runs, so a message logged during loading can still be
    // checked.
    LogCapture log;
    ArtLibrary library = ArtLibrary::load(kFixture);
};

std::vector<std::string> childNames(const DisplayObjectContainer& c) {
    std::vector<std::string> names;
    for (const auto& child : c.children()) names.push_back(child->name());
    return names;
}

TEST_F(Fixture, LoadsWithoutErrors) {
    EXPECT_TRUE(library.errors().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(library.frameRate(), 24);
    EXPECT_EQ(library.soundFile("beep"), kFixture / "sounds" / "beep.wav");
    EXPECT_EQ(library.soundFiles().size(), 1u);
    EXPECT_FALSE(library.soundFile("gameSoundMp3"));
    EXPECT_EQ(library.hookFrames("curtain", "closed"), std::vector<int>{5});
    EXPECT_EQ(library.hookFrames("curtain", "opened"), std::vector<int>{10});
    EXPECT_TRUE(library.hookFrames("curtain", "nothing").empty());
}

struct KindCase {
    const char* name;
    bool (*isKind)(const DisplayObjectPtr&);
};

// A subclass passes too, since dynamic_cast accepts a derived object; that is why isPlainSprite
// must also rule out MovieClip. A null pointer gives false.
template <class T>
bool is(const DisplayObjectPtr& o) {
    return dynamic_cast<T*>(o.get()) != nullptr;
}
bool isPlainSprite(const DisplayObjectPtr& o) { return is<Sprite>(o) && !is<MovieClip>(o); }

// Uses WithParamInterface, not TestWithParam, because Fixture already brings in ::testing::Test
// and a second copy of that base would be ambiguous.
class CreatesKind : public Fixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CreatesKind, AsTheDataSays) {
    DisplayObjectPtr object = library.create(GetParam().name);
    ASSERT_TRUE(object);
    EXPECT_TRUE(GetParam().isKind(object));
    EXPECT_EQ(object->className(), GetParam().name);
    EXPECT_TRUE(library.hasSymbol(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Symbols, CreatesKind,
                         ::testing::Values(KindCase{"box", is<Shape>}, KindCase{"title", is<TextField>},
                                           KindCase{"dot", is<Bitmap>}, KindCase{"button", is<MovieClip>},
                                           KindCase{"curtain", is<MovieClip>}, KindCase{"panel", isPlainSprite},
                                           KindCase{"screen", is<MovieClip>}));

TEST_F(Fixture, UnknownNameGivesNull) {
    // Lookup is exact: "Box" differs from the fixture's "box" only in case, and a path to a placed
    // child is not a symbol name.
    for (const char* name : {"", "Box", "nowhere", "screen/playBtn"}) {
        EXPECT_FALSE(library.create(name)) << name;
        EXPECT_FALSE(library.hasSymbol(name)) << name;
    }
}

TEST_F(Fixture, ClipFramesLabelsAndStops) {
    auto button = library.createAs<MovieClip>("button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->totalFrames(), 2);
    ASSERT_EQ(button->currentLabels().size(), 2u);
    EXPECT_EQ(button->currentLabels()[0].name, "idle");
    EXPECT_EQ(button->currentLabels()[1].frame, 2);
    EXPECT_FALSE(button->mouseChildren());
    EXPECT_EQ(childNames(*button), (std::vector<std::string>{"bg", "caption"}));
    button->advanceFrame();
    button->advanceFrame();
    EXPECT_EQ(button->currentFrame(), 1) << "frame 1 is marked stop";
    button->gotoAndStop("selected");
    // The child "bifa" exists only on frame 2, yet it lands between the two already there: child
    // order follows the layers, not the time of creation.
    EXPECT_EQ(childNames(*button), (std::vector<std::string>{"bg", "bifa", "caption"}));
    EXPECT_TRUE(is<Shape>(button->getChildByName("bifa")));
    auto caption = button->getChildByNameAs<TextField>("caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "OK");
    EXPECT_EQ(caption->x(), 2);
}

TEST_F(Fixture, CurtainLeafMovesBetweenKeysAndKeepsItsIdentity) {
    auto curtain = library.createAs<MovieClip>("curtain");
    ASSERT_TRUE(curtain);
    EXPECT_EQ(curtain->numChildren(), 0);
    curtain->gotoAndStop("close");
    DisplayObjectPtr leaf = curtain->getChildByName("leaf");
    ASSERT_TRUE(leaf);
    struct Step {
        int frame;
        double x;
        double alpha;
        double rotation;
    };
    // Motion is linear between keys. From frame 2 to 5 x climbs from -100 to 0, so frame 3 is one
    // third along: -100 + 100/3. From frame 6 to 9 it falls back to -100 while alpha goes from 1
    // to 0.25 and rotation from 0 to 90, so frame 8 is two thirds along: x -200/3, alpha 1 - 0.75
    // * 2/3 = 0.5, rotation 60.
    for (Step s : {Step{2, -100, 1, 0}, Step{3, -100 + 100.0 / 3, 1, 0}, Step{5, 0, 1, 0}, Step{6, 0, 1, 0},
                   Step{8, -200.0 / 3, 0.5, 60}, Step{9, -100, 0.25, 90}}) {
        curtain->gotoAndStop(s.frame);
        ASSERT_EQ(curtain->getChildByName("leaf"), leaf) << "frame " << s.frame;
        EXPECT_NEAR(leaf->x(), s.x, 1e-9) << "frame " << s.frame;
        EXPECT_NEAR(leaf->alpha(), s.alpha, 1e-9) << "frame " << s.frame;
        EXPECT_NEAR(leaf->rotation(), s.rotation, 1e-9) << "frame " << s.frame;
    }
    // The clip still stands on frame 9. A tint of amount 1 multiplies the art's own colour by 1 -
    // 1 = 0 and adds the tint's whole channel, 0xff = 255.
    EXPECT_DOUBLE_EQ(leaf->colorTransform().redOffset, 255) << "white tint at its full amount";
    EXPECT_DOUBLE_EQ(leaf->colorTransform().redMultiplier, 0);
    curtain->gotoAndStop(10);
    EXPECT_FALSE(curtain->getChildByName("leaf"));
}

TEST_F(Fixture, SpriteChildrenTakeTheirPlacement) {
    auto panel = library.createAs<Sprite>("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(childNames(*panel), (std::vector<std::string>{"icon", "okBtn"}));
    auto icon = panel->getChildByName("icon");
    EXPECT_FALSE(icon->mouseEnabled());
    EXPECT_EQ(icon->x(), 5);
    auto ok = panel->getChildByNameAs<MovieClip>("okBtn");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->x(), 10);
    EXPECT_EQ(ok->y(), 20);
    EXPECT_DOUBLE_EQ(ok->scaleX(), 2);
    EXPECT_DOUBLE_EQ(ok->scaleY(), 0.5);
    EXPECT_FALSE(ok->visible());
}

// A game class bound to a clip symbol: its constructor must see the art's children.
class GameButton : public MovieClip {
public:
    // Base classes are constructed before members, so the list is taken once the MovieClip part is
    // complete; children added after that would be missing from it.
    GameButton() : seenChildren(childNames(*this)) {}
    std::string className() const override { return "GameButton"; }
    std::vector<std::string> seenChildren;
};

TEST_F(Fixture, BoundClassGetsItsChildrenBeforeItsConstructorRuns) {
    library.registerClass<GameButton>("button");
    auto button = library.createAs<GameButton>("button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->seenChildren, (std::vector<std::string>{"bg", "caption"}));
    EXPECT_EQ(button->totalFrames(), 2);
    EXPECT_EQ(button->className(), "GameButton");
}

TEST_F(Fixture, BoundClassIsUsedForPlacedChildrenAtAnyDepth) {
    library.registerClass<GameButton>("button");
    auto screen = library.createAs<MovieClip>("screen");
    ASSERT_TRUE(screen);
    auto play = screen->getChildByNameAs<GameButton>("playBtn");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->seenChildren, (std::vector<std::string>{"bg", "caption"}));
    EXPECT_EQ(play->x(), 100);
    auto panel = screen->getChildByNameAs<Sprite>("panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->getChildByNameAs<GameButton>("okBtn"));
}

class GameScreen : public MovieClip {
public:
    // The cast succeeds only if the child was already built as a GameButton, not as a plain clip,
    // when this constructor runs.
    GameScreen() : playBtnIsGameButton(getChildByNameAs<GameButton>("playBtn") != nullptr) {}
    bool playBtnIsGameButton;
};

TEST_F(Fixture, BoundClassInsideABoundClass) {
    library.registerClass<GameButton>("button");
    library.registerClass<GameScreen>("screen");
    auto screen = library.createAs<GameScreen>("screen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->playBtnIsGameButton);
    // The button is made as part of making the screen, so this shows that the inner object got its
    // own children and not the screen's.
    EXPECT_EQ(screen->getChildByNameAs<GameButton>("playBtn")->seenChildren,
              (std::vector<std::string>{"bg", "caption"}));
    EXPECT_EQ(screen->totalFrames(), 1);
}

TEST_F(Fixture, UnboundClassGoesBackToPlainClips) {
    library.registerClass<GameButton>("button");
    library.classes().unbind("button");
    auto button = library.create("button");
    EXPECT_TRUE(is<MovieClip>(button));
    // A GameButton is a MovieClip as well, so the check above would pass with the binding still in
    // place; this one tells the two apart.
    EXPECT_FALSE(is<GameButton>(button));
}

TEST_F(Fixture, TextFieldTakesEveryTextSetting) {
    auto title = library.createAs<TextField>("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "HELLO");
    EXPECT_EQ(title->format().font, "DejaVu Sans");
    EXPECT_EQ(title->format().size, 30);
    EXPECT_EQ(title->format().color, 0x102030u);
    EXPECT_TRUE(title->format().bold);
    EXPECT_EQ(title->format().align, TextAlign::Center);
    EXPECT_EQ(title->boxWidth(), 300);
    EXPECT_EQ(title->boxHeight(), 40);
    EXPECT_TRUE(title->multiline());
    EXPECT_TRUE(title->wordWrap());
}

TEST_F(Fixture, BitmapDecodesOnceAndIsShared) {
    auto a = library.createAs<Bitmap>("dot");
    auto b = library.createAs<Bitmap>("dot");
    ASSERT_TRUE(a && a->bitmapData());
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
    EXPECT_EQ(a->bitmapData()->width(), 3);
    EXPECT_EQ(a->bitmapData()->height(), 2);
    EXPECT_EQ(a->bitmapData()->getPixel32(0, 1), 0xffff0000u);
    // Pixels read as ARGB with the colour not scaled by alpha: 0x800000ff splits into alpha 0x80
    // by the shift and pure blue 0x0000ff by the mask.
    uint32_t translucent = a->bitmapData()->getPixel32(2, 0);
    EXPECT_EQ(translucent >> 24, 0x80u);
    EXPECT_EQ(translucent & 0xffffff, 0x0000ffu);
    EXPECT_TRUE(a->smoothing());
}

TEST_F(Fixture, UndecodableBitmapIsLoggedAndStaysEmpty) {
    // The same fixture loads without errors, so the bad picture is found only when an object is
    // created from it; the caller gets a Bitmap without data, not null.
    auto broken = library.createAs<Bitmap>("brokenPicture");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->bitmapData());
    EXPECT_TRUE(log.contains("ERROR: art: symbols/parts.json: symbol 'brokenPicture': field 'file': cannot decode"));
}

TEST_F(Fixture, ShapeReplaysItsDrawing) {
    auto box = library.createAs<Shape>("box");
    ASSERT_TRUE(box);
    const auto& cmds = box->graphics().commands();
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), GraphicsCommand{FillSolid{0xcc3333, 1}}), cmds.end());
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), GraphicsCommand{DrawRect{0, 0, 40, 20}}), cmds.end());
}

TEST_F(Fixture, ObjectsOutliveTheLibrary) {
    DisplayObjectPtr curtain;
    {
        // A library of its own, since the fixture's member lives until the test ends and would
        // hide a dependence on it.
        ArtLibrary shortLived = ArtLibrary::load(kFixture);
        curtain = shortLived.create("curtain");
    }
    auto clip = std::dynamic_pointer_cast<MovieClip>(curtain);
    ASSERT_TRUE(clip);
    clip->gotoAndStop(3);  // its children can no longer be made; nothing breaks
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST(GameAssets, LoadWithoutErrors) {
    LogCapture log;
    ArtLibrary library = ArtLibrary::load(LIRABELLE_ASSET_DIR);
    for (const auto& e : library.errors()) ADD_FAILURE() << e.text();
    EXPECT_EQ(library.frameRate(), 30);
    const auto& fonts = library.model().fonts;
    // Two font entries share this family name, so the family alone does not single out an entry.
    EXPECT_EQ(std::count_if(fonts.begin(), fonts.end(), [](const FontEntry& f) { return f.family == "DejaVu Sans"; }),
              2);
}

}  // namespace
}  // namespace rt::art
