// The item list's content and geometry, on a small fixture library whose
// hairs skip number 10 and whose items are drawn larger than the list shows them.
#include <gtest/gtest.h>

#include "ClassBindings.h"
#include "com/screens/ItemList.h"
#include "com/utils/Assets.h"
#include "runtime/art/art_library.h"
#include "runtime/core/movie_clip.h"

using com::screens::ItemList;

class DressupItemListTest : public ::testing::Test {
protected:
    // The library is loaded once and shared by the tests of the suite; it is a raw pointer, so
    // TearDownTestSuite has to delete it.
    static void SetUpTestSuite() {
        art_ = new rt::art::ArtLibrary(rt::art::ArtLibrary::load(LIRABELLE_TEST_DATA "/art/dressup"));
    }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }
    void SetUp() override {
        // Load errors stop a test here, before classes are bound to incomplete art.
        ASSERT_TRUE(art_->errors().empty());
        bindGameClasses(*art_);
        com::utils::Assets::use(art_);
    }
    // Assets is given the library by pointer, so it is reset after each test and holds no dangling
    // pointer once the suite deletes the art.
    void TearDown() override { com::utils::Assets::use(nullptr); }

    // An item's y is its centre, so its edges lie half a height away on either side.
    static double top(const rt::DisplayObjectPtr& o) { return o->y() - o->height() / 2; }
    static double bottom(const rt::DisplayObjectPtr& o) { return o->y() + o->height() / 2; }

    rt::MovieClip list;

private:
    static inline rt::art::ArtLibrary* art_ = nullptr;
};

TEST_F(DressupItemListTest, LayoutTakesTheSpecialWidthsAndTheCategoriesWithoutClearButton) {
    struct Case {
        const char* button;
        double width, spacing;
        bool clear;
    };
    for (const Case& c : {Case{"hair", 100, 20, false}, Case{"dress", 100, 20, false}, Case{"eyes", 100, 40, false},
                          Case{"eyebrows", 100, 30, false}, Case{"earrings", 100, 40, true}, Case{"lips", 90, 45, true},
                          Case{"gloves", 60, 30, true}, Case{"veil", 100, 20, true}}) {
        const ItemList::Layout layout = ItemList::layoutFor(c.button);
        EXPECT_EQ(layout.itemWidth, c.width) << c.button;
        EXPECT_EQ(layout.spacing, c.spacing) << c.button;
        EXPECT_EQ(layout.clearButton, c.clear) << c.button;
    }
}

TEST_F(DressupItemListTest, HairStopsAtTheFirstMissingNumberAndStartsAtTheTopWithoutClearButton) {
    const ItemList::Entries entries = ItemList::build(list, "hair", "");
    EXPECT_EQ(entries.clearButton, nullptr);
    ASSERT_EQ(entries.items.size(), 9u);
    for (size_t i = 0; i < entries.items.size(); ++i)
        EXPECT_EQ(entries.items[i]->name(), "hair" + std::to_string(i + 1));
    // The gap at number 10 ends the list, so a later hair must not slip in behind it.
    EXPECT_EQ(list.getChildByName("hair11"), nullptr);

    const auto& first = entries.items.front();
    EXPECT_DOUBLE_EQ(first->width(), 100);
    EXPECT_DOUBLE_EQ(first->height(), 150);  // scaled uniformly with the width
    EXPECT_DOUBLE_EQ(first->x(), 0);
    // With a height of 150 the centre is at 75, which puts the top edge at 0, the top of the list.
    EXPECT_DOUBLE_EQ(first->y(), first->height() / 2);
    // Gaps are measured edge to edge, not centre to centre: hair1 ends at 150, so hair2 starts at
    // 170.
    for (size_t i = 1; i < entries.items.size(); ++i)
        EXPECT_DOUBLE_EQ(top(entries.items[i]) - bottom(entries.items[i - 1]), 20) << i;
    // The fitted scale is also kept on the item in iscaleX, and the two must agree.
    EXPECT_EQ(first->fieldAs<double>("iscaleX"), first->scaleX());
}

TEST_F(DressupItemListTest, EarringsStartWithTheClearButtonAndTheFirstItemEightyBelowIt) {
    const ItemList::Entries entries = ItemList::build(list, "earrings", "");
    ASSERT_NE(entries.clearButton, nullptr);
    ASSERT_EQ(entries.items.size(), 2u);
    EXPECT_DOUBLE_EQ(top(entries.clearButton), 0);
    // The gap under the clear button is 80, twice the 40 that layoutFor gives as spacing between
    // earrings.
    EXPECT_DOUBLE_EQ(top(entries.items[0]) - bottom(entries.clearButton), 80);
    EXPECT_DOUBLE_EQ(top(entries.items[1]) - bottom(entries.items[0]), 40);
}

TEST_F(DressupItemListTest, RebuildReplacesTheContentAndStretchesTheFillOverIt) {
    ItemList::build(list, "hair", "");
    // The same list is built again without being emptied first, so build itself has to remove the
    // hair entries.
    const ItemList::Entries entries = ItemList::build(list, "earrings", "");
    // The fill, the clear button and two earrings: nothing of the hair list is left.
    ASSERT_EQ(list.numChildren(), 4);
    // The fill is child 0 and so lies behind the entries.
    auto fill = list.getChildAt(0);
    EXPECT_EQ(list.getChildByName("hair1"), nullptr);
    // Width comes from the union of the last item and the clear button, as either may be the wider
    // one; height runs from 0 to the last item's lower edge.
    const rt::Rectangle content = entries.items.back()->getBounds(&list).united(entries.clearButton->getBounds(&list));
    EXPECT_NEAR(fill->width(), content.width, 1e-9);
    EXPECT_NEAR(fill->height(), bottom(entries.items.back()), 1e-9);
}

TEST_F(DressupItemListTest, ACategoryWithoutItemsGetsOnlyItsClearButton) {
    const ItemList::Entries entries = ItemList::build(list, "veil", "");
    EXPECT_NE(entries.clearButton, nullptr);
    EXPECT_TRUE(entries.items.empty());
}
