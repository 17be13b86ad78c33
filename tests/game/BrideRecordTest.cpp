/*
 * Checks the copy of a bride record that is made for storage, and that Repository's category
 * tables agree with each other. The copy keeps numbers and flags, turns drawings into 0 and drops
 * the picture, while the live record stays as it was.
 */
#include "com/data/BrideRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "com/data/Repository.h"

using namespace com::data;

TEST(BrideRecordCopy, PaintedCategoriesBecomeZeroAndThePictureStaysOut) {
    const PaintRecord stroke = {rt::LineStyle{false, 4, 0xCC0033}, rt::MoveTo{0, 0}, rt::LineTo{10, 5}};
    BrideRecord live = {
        {"eyesB", 5},
        {"hair", 1},
        {"dress", 3},
        {"eyebrows", 0},
        {"dressedDefault", true},
        {"bmd", std::make_shared<rt::BitmapData>(4, 4)},
    };
    for (const auto& painted : Repository::COLORING_ELEMENTS) live[painted] = stroke;

    BrideRecord copy = storedCopyOf(live);

    // at() throws on a missing key, so a painted category has to be present with 0, not merely
    // left out.
    for (const auto& painted : Repository::COLORING_ELEMENTS) EXPECT_EQ(copy.at(painted), RecordValue{0}) << painted;
    EXPECT_EQ(copy.at("eyesB"), RecordValue{5});
    EXPECT_EQ(copy.at("hair"), RecordValue{1});
    EXPECT_EQ(copy.at("dress"), RecordValue{3});
    EXPECT_EQ(copy.at("eyebrows"), RecordValue{0});
    EXPECT_EQ(copy.at("dressedDefault"), RecordValue{true});
    EXPECT_FALSE(copy.contains("bmd"));
    // The live record keeps its drawing.
    EXPECT_EQ(live.at("lipsB"), RecordValue{stroke});
}

TEST(RepositoryTables, EveryPaintedCategoryIsACategoryOfSomeBride) {
    std::vector<std::string> categories = Repository::COMMON_ELEMENTS;
    for (const auto* own : {&Repository::PERS_ARRAY1, &Repository::PERS_ARRAY2, &Repository::PERS_ARRAY3})
        categories.insert(categories.end(), own->begin(), own->end());
    // A misspelt painted name would appear in no bride's category list, so code that walks those
    // lists would pass it by.
    for (const auto& painted : Repository::COLORING_ELEMENTS)
        EXPECT_NE(std::find(categories.begin(), categories.end(), painted), categories.end()) << painted;
}
