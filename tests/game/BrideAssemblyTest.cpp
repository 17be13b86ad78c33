/*
 * Runs BrideAssembly::assemble on the shipped bride clip and on an empty one, and checks which
 * parts end up visible. Its input comes through static state: Repository::persSelected picks the
 * bride, and her record says what she wears or has painted. The call returns the bride's letter
 * and leaves her category list in Repository. Since that state is global, the fixture resets it
 * around each test, and a test has to set selection and record before it calls assemble.
 */
#include "ShippedArt.h"
#include "com/utils/BrideAssembly.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "com/data/Repository.h"
#include "runtime/art/art_library.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/core/log.h"
#include "runtime/core/movie_clip.h"
#include "runtime/render/bitmap_draw.h"

using com::data::BrideRecord;
using com::data::PaintRecord;
using com::data::RecordValue;
using com::data::Repository;
using com::utils::BrideAssembly;

namespace {

using Names = std::set<std::string>;

// The shipped art, loaded once for the whole program.

class Assembly : public ::testing::Test {
protected:
    // Resetting on both sides guards against state left by other suites in the same process and
    // keeps this suite's records from reaching them.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Repository::PERS1.clear();
        Repository::PERS2.clear();
        Repository::PERS3.clear();
        // Tests that set no selection therefore work on bride 2, letter B.
        Repository::persSelected = 2;
        Repository::TOTAL_ELEMENTS_ARRAY.clear();
    }

    // A bride clip with every part showing, so that the assembly has to hide what it does not show.
    static std::shared_ptr<rt::MovieClip> brideWithEverythingShown() {
        auto bride = shippedArt().createAs<rt::MovieClip>("brideClip");
        // A clip that failed to load is handed on as null, so callers assert on the result first.
        if (bride) {
            for (const auto& child : bride->children()) child->setVisible(true);
        }
        return bride;
    }

    // Plain drawings are left out because they are not movie clips. The paint layers are included,
    // under names ending in Holder.
    static Names visibleClips(const rt::MovieClip& bride) {
        Names names;
        for (const auto& child : bride.children()) {
            if (child->asMovieClip() && child->visible()) names.insert(child->name());
        }
        return names;
    }

    // The parts expected whatever the record says. The letter comes before the suffix: for "A" the
    // eyebrows part is eyebrowsADefault.
    static Names defaults(const std::string& letter) {
        return {"body" + letter, "deget" + letter, "hands" + letter, "eyebrows" + letter + "Default",
                "eyelashes" + letter + "Default"};
    }
};

// Every category is present with the number 0, unlike an empty record, where the keys are missing;
// both have to give the bare bride.
BrideRecord allZero(int bride) {
    BrideRecord record;
    for (const auto& category : BrideAssembly::categoriesOf(bride)) record[category] = 0;
    return record;
}

// A 200 x 100 picture of one colour, as the brush's pattern pictures are.
rt::BitmapDataPtr patternPicture(uint32_t argb) { return std::make_shared<rt::BitmapData>(200, 100, false, argb); }

// One stroke of thickness 20 across the lips layer and far beyond its right edge.
PaintRecord lipStroke() {
    // The order of the four commands matters to the paint test, which takes index 1 as the bitmap
    // style and index 3 as the final LineTo. Smoothing is off here, so that a smoothed replay can
    // be told from the record.
    return {rt::LineStyle{false, 20, 0}, rt::LineBitmapStyle{patternPicture(0xFFE0245E), {}, false, false},
            rt::MoveTo{5, 20}, rt::LineTo{190, 20}};
}

}  // namespace

TEST_F(Assembly, ShowsTheBodyDefaultsAndExactlyTheWornItemsOfTheSelectedBride) {
    struct Case {
        const char* what;
        int bride;
        BrideRecord record;
        Names wornOrPainted;
    };
    // Keys of another bride are ignored: eyesB shows nothing on bride 1. A number without a part,
    // such as hair 99, hides that category but leaves veil2 alone. The flag dressedDefault is not
    // an item and adds no clip. Paint shows up as the layer, the category name plus Holder, and
    // only while the record holds a drawing; the stored copy has 0 in its place.
    const std::vector<Case> cases = {
        {"all zero", 1, allZero(1), {}},
        {"empty record", 3, {}, {}},
        {"hair 1 and eyes 5", 2, {{"hair", 1}, {"eyesB", 5}, {"dressedDefault", true}}, {"hair1", "eyesB5"}},
        {"another bride's eyes are ignored", 1, {{"eyesB", 5}, {"eyesA", 0}, {"dress", 3}}, {"dress3"}},
        {"a number the art lacks shows nothing", 3, {{"hair", 99}, {"veil", 2}}, {"veil2"}},
        {"an empty paint record is nothing", 1, {{"lipsA", PaintRecord{}}, {"blush", 0}}, {}},
        {"paint read back as 0 after a restart", 1, com::data::storedCopyOf({{"lipsA", lipStroke()}}), {}},
        {"paint", 2, {{"lipsB", lipStroke()}, {"eyeshadow", lipStroke()}}, {"lipsBHolder", "eyeshadowHolder"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Selection and record have to be in place first, because assemble receives only the clip
        // and the rest-pose mode.
        Repository::persSelected = c.bride;
        *com::data::recordOf(c.bride) = c.record;
        // A fresh clip for each row, so no visibility carries over from the row before.
        auto bride = brideWithEverythingShown();
        ASSERT_TRUE(bride);

        const std::string letter = BrideAssembly::assemble(*bride, BrideAssembly::RestPose::Keep);

        EXPECT_EQ(letter, BrideAssembly::brideLetter(c.bride));
        Names expected = defaults(letter);
        expected.insert(c.wornOrPainted.begin(), c.wornOrPainted.end());
        // The sets have to match exactly, so a clip left visible by mistake fails just as a
        // missing one does.
        EXPECT_EQ(visibleClips(*bride), expected);
        // Plain drawings (the bounds markers) keep their visibility.
        for (const auto& child : bride->children()) {
            if (!child->asMovieClip()) {
                EXPECT_TRUE(child->visible()) << child->name();
            }
        }
    }
}

TEST_F(Assembly, CategoryListIsTheBridesOwnThreeThenTheCommonOnes) {
    Repository::persSelected = 1;
    auto bride = brideWithEverythingShown();
    ASSERT_TRUE(bride);
    BrideAssembly::assemble(*bride, BrideAssembly::RestPose::Keep);
    // Order counts too: three of the bride's own and fourteen common ones, 17 in all.
    EXPECT_EQ(Repository::TOTAL_ELEMENTS_ARRAY,
              (std::vector<std::string>{"eyesA", "lipsA", "eyelashesA", "earrings", "hair", "necklace", "bouquet",
                                        "bag", "eyeshadow", "eyebrows", "blush", "overtop", "dress", "gloves", "shoes",
                                        "veil", "hairAccessory"}));

    Repository::persSelected = 3;
    // A second run has to replace the list; appending to it would give 34 entries.
    BrideAssembly::assemble(*bride, BrideAssembly::RestPose::Keep);
    // ASSERT protects the begin() + 3 below, which is undefined behaviour on a shorter list.
    ASSERT_EQ(Repository::TOTAL_ELEMENTS_ARRAY.size(), 17u);
    EXPECT_EQ(std::vector<std::string>(Repository::TOTAL_ELEMENTS_ARRAY.begin(),
                                       Repository::TOTAL_ELEMENTS_ARRAY.begin() + 3),
              (std::vector<std::string>{"eyesC", "lipsC", "eyelashesC"}));
    EXPECT_TRUE(std::equal(Repository::COMMON_ELEMENTS.begin(), Repository::COMMON_ELEMENTS.end(),
                           Repository::TOTAL_ELEMENTS_ARRAY.begin() + 3));
}

TEST_F(Assembly, PaintIsRedrawnSmoothedAndClippedToTheLayer) {
    Repository::persSelected = 1;
    const PaintRecord painted = lipStroke();
    Repository::PERS1 = {{"lipsA", painted}};
    auto bride = brideWithEverythingShown();
    ASSERT_TRUE(bride);
    auto layer = bride->getChildByNameAs<rt::Sprite>("lipsAHolder");
    ASSERT_TRUE(layer);
    // Measured before the assembly, because the replayed stroke and the scroll rectangle could
    // change what getBounds reports.
    const rt::Rectangle extent = layer->getBounds(bride.get());

    BrideAssembly::assemble(*bride, BrideAssembly::RestPose::Keep);

    EXPECT_TRUE(layer->visible());
    // The clip starts at the layer's own 0,0 and keeps the size it had before painting; without it
    // the stroke would show as far as x 190 and beyond.
    EXPECT_EQ(layer->scrollRect(), (rt::Rectangle{0, 0, extent.width, extent.height}));
    const auto& replayed = layer->graphics().commands();
    // The replay may not add or drop commands, which is why the record's indices also fit the
    // replayed list.
    ASSERT_EQ(replayed.size(), painted.size());
    const auto* style = std::get_if<rt::LineBitmapStyle>(&replayed[1]);
    ASSERT_TRUE(style);
    // The record has smoothing off, so true can only come from the replay.
    EXPECT_TRUE(style->smooth);
    // Shared pointers compare by address: the replay has to use the same picture, not a copy.
    EXPECT_EQ(style->bitmap, std::get<rt::LineBitmapStyle>(painted[1]).bitmap);
    EXPECT_EQ(replayed[3], painted[3]);

    // Draw the mouth area: bride units x -250..150, y -900..-700 into 400 x 200 pixels.
    rt::BitmapData picture(400, 200);
    rt::drawInto(picture, *bride, rt::Matrix::translation(250, 900));
    // Turns a point in layer units into a pixel: the layer's position on the bride is added, then
    // the same 250, 900 shift as in the drawing. This works only while the layer is neither scaled
    // nor rotated.
    auto at = [&](double layerX, double layerY) {
        return picture.getPixel32(int(layerX + layer->x() + 250), int(layerY + layer->y() + 900));
    };
    // The stroke is 20 thick around y 20, so this point lies on its centre line.
    EXPECT_EQ(at(40, 20), 0xFFE0245Eu);
    EXPECT_NE(at(extent.width + 30, 20), 0xFFE0245Eu);  // the stroke goes on there, the layer does not
    EXPECT_NE(at(40, extent.height + 8), 0xFFE0245Eu);
}

TEST_F(Assembly, RestPoseIsStoredOnlyWhenAsked) {
    auto bride = brideWithEverythingShown();
    ASSERT_TRUE(bride);
    bride->setX(384);
    bride->setY(664);
    bride->setScaleX(0.45);
    bride->setScaleY(0.45);

    BrideAssembly::assemble(*bride, BrideAssembly::RestPose::Keep);
    // Keep must not create the field at all, not even with an old or zero value.
    EXPECT_FALSE(bride->hasField("ix"));

    BrideAssembly::assemble(*bride, BrideAssembly::RestPose::Store);
    // An absent field gives an empty optional, which compares unequal here; the dereferences below
    // need a value.
    EXPECT_EQ(bride->fieldAs<double>("ix"), 384.0);
    EXPECT_EQ(bride->fieldAs<double>("iy"), 664.0);
    EXPECT_DOUBLE_EQ(*bride->fieldAs<double>("iscaleX"), 0.45);
    EXPECT_DOUBLE_EQ(*bride->fieldAs<double>("iscaleY"), 0.45);
}

TEST_F(Assembly, MissingRequiredPartsAndBadSelectionsAreLoggedNotFatal) {
    rt::LogCapture log;
    // A clip without children makes each part lookup fail, yet the run has to reach its end and
    // return the letter.
    rt::MovieClip bare;
    Repository::PERS2 = {{"hair", 1}, {"lipsB", lipStroke()}};
    EXPECT_EQ(BrideAssembly::assemble(bare, BrideAssembly::RestPose::Keep), "B");
    EXPECT_TRUE(log.contains("ERROR: bride assembly: the bride clip has no bodyB"));
    EXPECT_TRUE(log.contains("ERROR: bride assembly: the bride clip has no eyelashesBDefault"));
    EXPECT_TRUE(log.contains("ERROR: bride assembly: the bride clip has no paint layer lipsBHolder"));

    Repository::persSelected = 4;
    // The marker entry shows that a bad selection returns before the category list is rebuilt.
    Repository::TOTAL_ELEMENTS_ARRAY = {"kept"};
    // The empty letter is how a caller learns that no bride was assembled.
    EXPECT_EQ(BrideAssembly::assemble(bare, BrideAssembly::RestPose::Keep), "");
    EXPECT_TRUE(log.contains("ERROR: bride assembly: no bride 4"));
    EXPECT_EQ(Repository::TOTAL_ELEMENTS_ARRAY, std::vector<std::string>{"kept"});
}

TEST(ColoringCategory, MatchesThePaintedCategoriesByWholeName) {
    for (const auto& name : Repository::COLORING_ELEMENTS) EXPECT_TRUE(BrideAssembly::checkIfCategoryColoring(name));
    // Near misses: "lips" lacks the letter, "lipsD" has one that no bride uses and "blush1" adds a
    // number. A prefix match would let "blush1" through.
    for (const char* name : {"lips", "eyelashes", "lipsD", "hair", "eyesA", "", "blush1"}) {
        EXPECT_FALSE(BrideAssembly::checkIfCategoryColoring(name)) << name;
    }
}
