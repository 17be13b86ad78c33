/*
 * Runs one check over two tables of names, comparing the letters and the number that publicMethods
 * splits from each.
 */
#include <gtest/gtest.h>

#include <string>

#include "com/utils/publicMethods.h"

using com::utils::publicMethods;

namespace {

struct Split {
    const char* name;
    const char* letters;
    int number;
};

// A name that does not end in a digit loses its last character and gives 0, so bag becomes ba.
// Eleven nines do not fit an int and also give 0, but the letters are still found.
class NameSplitter : public ::testing::TestWithParam<Split> {};

}  // namespace

TEST_P(NameSplitter, GivesTheLettersAndTheNumber) {
    const Split& row = GetParam();
    // The name is added to the message so that a failure shows which row it came from.
    EXPECT_EQ(publicMethods::getName(row.name), row.letters) << row.name;
    EXPECT_EQ(publicMethods::getNumber(row.name), row.number) << row.name;
}

INSTANTIATE_TEST_SUITE_P(GameNames, NameSplitter,
                         ::testing::Values(Split{"dress12", "dress", 12}, Split{"dress10", "dress", 10},
                                           Split{"stickers20", "stickers", 20}, Split{"hair3", "hair", 3},
                                           Split{"veil4", "veil", 4}, Split{"eyesA1", "eyesA", 1},
                                           Split{"gloves99", "gloves", 99}));

// Outside the letters-then-number form the rule still answers without failing.
INSTANTIATE_TEST_SUITE_P(OtherNames, NameSplitter,
                         ::testing::Values(Split{"", "", 0}, Split{"bag", "ba", 0}, Split{"a0b", "a0", 0},
                                           Split{"x99999999999", "x", 0}));
