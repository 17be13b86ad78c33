// Checks over the shipped bride art: the clip's bounds, every category's items
// and parts, the patterns and the paint layers the game code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ShippedArt.h"
#include "com/data/Repository.h"
#include "com/utils/BrideAssembly.h"
#include "com/utils/publicMethods.h"
#include "runtime/art/art_library.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/core/movie_clip.h"
#include "runtime/render/bitmap_draw.h"

using com::data::Repository;
using com::utils::BrideAssembly;

namespace {

// Lower bounds rather than exact counts, so new items or patterns need no change here.
constexpr int kMinItems = 10;
constexpr int kMinPatterns = 6;

// Symbols name1, name2 ... up to the first missing one.
int countSymbols(const std::string& category) {
    // The first gap ends the count: with hair1, hair2 and hair4 the result is 2, and hair4 is not
    // looked at. A category without symbols gives 0.
    int n = 0;
    while (shippedArt().hasSymbol(category + std::to_string(n + 1))) ++n;
    return n;
}

// Draws a symbol to fit width x height with its top-left corner at 0,0, so pictures can be
// compared whatever the symbol's own size and offset. The smaller ratio keeps the proportions: a
// 200 x 80 symbol in a 100 x 80 picture gets scale 0.5. A symbol that cannot be created gives an
// empty vector.
std::vector<uint8_t> pictureOf(const std::string& symbol, int width, int height) {
    auto object = shippedArt().create(symbol);
    if (!object) return {};
    rt::Rectangle b = object->localBounds();
    double scale = std::min(width / b.width, height / b.height);
    rt::BitmapData picture(width, height);
    // The offset is multiplied by the scale because it is added after scaling: the corner lands at
    // b.x * scale - b.x * scale = 0.
    rt::drawInto(picture, *object, rt::Matrix{scale, 0, 0, scale, -b.x * scale, -b.y * scale});
    return picture.getBytesArgb();
}

}  // namespace

TEST(BrideArt, LoadsWithoutErrorsAndSpansTheSnapshotBox) {
    // Only errors from files under symbols/bride fail this test; errors elsewhere in the library
    // are passed over.
    for (const auto& error : shippedArt().errors())
        EXPECT_FALSE(error.file.starts_with("symbols/bride")) << error.text();
    auto bride = shippedArt().createAs<rt::MovieClip>("brideClip");
    ASSERT_TRUE(bride);
    // Position counts as well as size: the origin has to sit in the middle of the 4000 x 2200 box.
    EXPECT_EQ(bride->localBounds(), (rt::Rectangle{-2000, -1100, 4000, 2200}));
}

TEST(BrideArt, EveryCategoryOfEveryBrideHasItsItemsAndParts) {
    auto bride = shippedArt().createAs<rt::MovieClip>("brideClip");
    ASSERT_TRUE(bride);
    for (int b = 1; b <= 3; ++b) {
        for (const auto& category : BrideAssembly::categoriesOf(b)) {
            SCOPED_TRACE(category);
            const int count = countSymbols(category);
            // Painted categories have patterns and a paint layer in place of numbered parts, so
            // the search for parts below would fail for them.
            if (BrideAssembly::checkIfCategoryColoring(category)) {
                EXPECT_GE(count, kMinPatterns);
                continue;
            }
            EXPECT_GE(count, kMinItems);
            for (int n = 1; n <= count; ++n) {
                const std::string name = category + std::to_string(n);
                auto part = bride->getChildByName(name);
                // An item needs a library symbol, counted above, and also a movie clip of the same
                // name on the bride; the symbol alone leaves nothing to show on her.
                ASSERT_TRUE(part && part->asMovieClip()) << name;
                // The assembly hides every clip child and the burst starts at the part's origin:
                // decoration is plain drawing, centred on the origin.
                for (const auto& inner : *part->childList()) EXPECT_FALSE(inner->asMovieClip()) << name;
                rt::Rectangle b2 = part->localBounds();
                // The middle of the bounds may be off by 1 unit: a part from -60 to 61 has its
                // middle at 0.5 and passes.
                EXPECT_NEAR(b2.x + b2.width / 2, 0, 1) << name;
                EXPECT_NEAR(b2.y + b2.height / 2, 0, 1) << name;
            }
        }
    }
}

// Clearing a category hides every child whose name splits to it, so nothing
// else on the clip may carry a category's name.
TEST(BrideArt, OnlyItemPartsAreNamedAfterACategory) {
    using com::utils::publicMethods;
    // A set, since the common categories are listed again for each bride.
    std::set<std::string> categories;
    for (int b = 1; b <= 3; ++b) {
        for (const auto& category : BrideAssembly::categoriesOf(b)) categories.insert(category);
    }
    auto bride = shippedArt().createAs<rt::MovieClip>("brideClip");
    ASSERT_TRUE(bride);
    for (const auto& child : bride->children()) {
        const std::string name = child->name();
        const std::string category = publicMethods::getName(name);
        if (!categories.contains(category)) continue;
        // Painted categories may not have a namesake on the clip at all. Their layers pass because
        // the Holder suffix keeps the name from splitting to the category.
        EXPECT_FALSE(BrideAssembly::checkIfCategoryColoring(category)) << name;
        // Putting the two halves together again catches names that the split does not reproduce,
        // such as a number with a leading zero.
        EXPECT_EQ(name, category + std::to_string(publicMethods::getNumber(name))) << name;
    }
}

TEST(BrideArt, ItemsOfACategoryLookDifferent) {
    // Each category is kept once, in list order; otherwise the common ones would be drawn again
    // for every bride.
    std::vector<std::string> categories;
    for (int b = 1; b <= 3; ++b) {
        for (const auto& category : BrideAssembly::categoriesOf(b)) {
            if (std::find(categories.begin(), categories.end(), category) == categories.end())
                categories.push_back(category);
        }
    }
    for (const auto& category : categories) {
        // Pixels as strings: GCC misreads the bound of a set of byte vectors' memcmp.
        std::set<std::string> seen;
        const int count = countSymbols(category);
        for (int n = 1; n <= count; ++n) {
            // Items that differ only in scale or offset count as equal here, because pictureOf
            // removes both.
            const std::vector<uint8_t> pixels = pictureOf(category + std::to_string(n), 100, 80);
            EXPECT_TRUE(seen.emplace(pixels.begin(), pixels.end()).second)
                << category << n << " looks like an earlier item";
        }
    }
}

TEST(BrideArt, PatternsAreOpaqueCentredSwatchesCoveringTheLargestLayer) {
    auto bride = shippedArt().createAs<rt::MovieClip>("brideClip");
    ASSERT_TRUE(bride);
    // Gathered over all the paint layers first and compared with the fixed pattern size at the
    // end, so that each pattern is large enough for any layer.
    double widest = 0, tallest = 0;
    for (const auto& category : Repository::COLORING_ELEMENTS) {
        SCOPED_TRACE(category);
        auto layer = bride->getChildByNameAs<rt::Sprite>(category + "Holder");
        ASSERT_TRUE(layer);
        // With scale 1 and no rotation, layer units equal bride units, so the local extent can be
        // compared directly with the 200 x 100 pattern.
        EXPECT_EQ(layer->scaleX(), 1);
        EXPECT_EQ(layer->scaleY(), 1);
        EXPECT_EQ(layer->rotation(), 0);
        rt::Rectangle extent = layer->localBounds();
        EXPECT_EQ(extent.x, 0);
        EXPECT_EQ(extent.y, 0);
        EXPECT_GT(extent.width, 0);
        EXPECT_GT(extent.height, 0);
        widest = std::max(widest, extent.width);
        tallest = std::max(tallest, extent.height);
    }
    for (const auto& category : Repository::COLORING_ELEMENTS) {
        for (int n = 1; n <= countSymbols(category); ++n) {
            const std::string name = category + std::to_string(n);
            auto pattern = shippedArt().create(name);
            ASSERT_TRUE(pattern) << name;
            EXPECT_EQ(pattern->localBounds(), (rt::Rectangle{-100, -50, 200, 100})) << name;
            rt::BitmapData picture(200, 100);
            // The pattern spans -100..100 by -50..50, so this shift puts it at exactly 0..200 by
            // 0..100, the whole picture.
            rt::drawInto(picture, *pattern, rt::Matrix::translation(100, 50));
            // Counts pixels whose alpha, the top byte, is not 0xFF; a single one fails the
            // pattern.
            int clear = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 200; ++x) clear += (picture.getPixel32(x, y) >> 24) != 0xFF;
            EXPECT_EQ(clear, 0) << name;
        }
    }
    EXPECT_LE(widest, 200);
    EXPECT_LE(tallest, 100);
}
