/*
 * Checks how a list of interstitial sources is built from four records, each holding a priority, a
 * cap and a name, and how number texts become 32-bit integers. The sequence tests go through
 * build(), which hands the records, the mode and a log function to ads::buildInterstitialSequence
 * and returns the names in show order. Random mode draws from the shared source that
 * rt::seedRandom sets, so a test that needs a repeatable order has to seed right before each
 * build.
 */
#include "ads/InterstitialSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ads/AdDocument.h"
#include "runtime/services/random.h"

namespace {

using ads::AdSourceRecord;
using Names = std::vector<std::string>;

// The records in the order the ad layer fills them: adMob, adColony, adBuddiz, custom.
std::vector<AdSourceRecord> records(int adMob, int adColony, int adBuddiz, int custom, int adMobCap, int adColonyCap,
                                    int adBuddizCap, int customCap) {
    return {{adMob, adMobCap, "adMob"},
            {adColony, adColonyCap, "adColony"},
            {adBuddiz, adBuddizCap, "adBuddiz"},
            {custom, customCap, "custom"}};
}

// The log pointer is tested at each line, so a caller that passes none still gives the builder a
// function it can call.
Names build(const std::vector<AdSourceRecord>& r, const std::string& mode, Names* log = nullptr) {
    return ads::buildInterstitialSequence(r, mode, [log](const std::string& line) {
        if (log) log->push_back(line);
    });
}

struct SequenceCase {
    std::string mode;
    std::vector<AdSourceRecord> records;
    Names expected;
};

class Sequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, FollowsItsMode) { EXPECT_EQ(build(GetParam().records, GetParam().mode), GetParam().expected); }

// adMob 1, custom 2, adColony 0, adBuddiz 3; caps 3, 2, 5 and 0.
const auto kTable = records(1, 0, 3, 2, 3, 5, 0, 2);

// A source needs a priority other than 0 and a cap above 0 to appear: in kTable adColony (priority
// 0, cap 5) and adBuddiz (priority 3, cap 0) both drop out. Priority mode spends one source's
// whole cap before the next, while alternative mode takes one entry of each per round and passes
// over a source whose cap is spent. Mode names are case-sensitive, and an unknown or empty one
// gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Modes, Sequence,
    ::testing::Values(SequenceCase{"priority", kTable, {"adMob", "adMob", "adMob", "custom", "custom"}},
                      SequenceCase{"alternative", kTable, {"adMob", "custom", "adMob", "custom", "adMob"}},
                      // Priorities compare as text: 10 before 2, and a negative one before all.
                      SequenceCase{"priority", records(2, 10, 0, 0, 1, 1, 1, 1), {"adColony", "adMob"}},
                      SequenceCase{"priority", records(3, 0, -1, 0, 1, 1, 1, 1), {"adBuddiz", "adMob"}},
                      // Equal priorities keep the fill order.
                      SequenceCase{
                          "alternative", records(1, 1, 0, 1, 2, 1, 1, 1), {"adMob", "adColony", "custom", "adMob"}},
                      SequenceCase{"priority", records(0, 0, 0, 0, 3, 3, 3, 3), {}},
                      SequenceCase{"alternative", records(1, 2, 3, 4, 0, 0, -2, 0), {}},
                      SequenceCase{"random", records(1, 2, 3, 4, 0, 0, 0, 0), {}}, SequenceCase{"Priority", kTable, {}},
                      SequenceCase{"", kTable, {}}));

TEST(SequenceRandom, IsAUniformShuffleOfTheAlternativeListFromTheSeededSource) {
    const auto table = records(1, 2, 3, 4, 2, 1, 1, 1);
    Names alternative = build(table, "alternative");
    Names sorted = alternative;
    std::sort(sorted.begin(), sorted.end());
    std::set<Names> orders;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        rt::seedRandom(seed);
        Names shuffled = build(table, "random");
        // Sorted copies compare the entries without their order, so a lost or doubled name shows
        // up whatever the shuffle did.
        Names same = shuffled;
        std::sort(same.begin(), same.end());
        ASSERT_EQ(same, sorted) << "the same entries";
        orders.insert(shuffled);
        // The first build has already drawn from the source, so the same seed must be set again
        // before the second one.
        rt::seedRandom(seed);
        ASSERT_EQ(build(table, "random"), shuffled) << "the seed fixes the order";
    }
    // Five entries, two alike: 60 orders; a fair shuffle reaches nearly all of them in 400 draws.
    EXPECT_GE(orders.size(), 55u);
}

TEST(SequenceRandom, LogsEveryEntryInItsFinalOrder) {
    rt::seedRandom(7);
    Names log;
    Names sequence = build(records(1, 0, 0, 2, 1, 0, 0, 2), "random", &log);
    Names finals;
    // The prefix is 30 characters long, its last space included, so substr(30) leaves the bare
    // source name.
    for (const std::string& line : log)
        if (line.rfind("interstitialArrayFinal random ", 0) == 0) finals.push_back(line.substr(30));
    EXPECT_EQ(finals, sequence);
    EXPECT_NE(std::find(log.begin(), log.end(), "generateInterstitialArray random"), log.end());
}

TEST(SequenceCap, AHugeCapFromADownloadedFileStaysBounded) {
    Names log;
    // The cap is the largest 32-bit integer; without the bound the list would try to hold that
    // many strings.
    Names sequence = build(records(1, 0, 0, 0, 2147483647, 0, 0, 0), "priority", &log);
    EXPECT_EQ(sequence.size(), size_t(ads::kMaxSourceCap));
}

struct IntegerCase {
    std::string text;
    int32_t value;
};

class IntegerValue : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerValue, CutsTowardZeroTo32Bits) { EXPECT_EQ(ads::integerValue(GetParam().text), GetParam().value); }

// Large values keep their low 32 bits: 4294967297 is 2^32 + 1 and gives 1, and 2147483648 sets
// just the sign bit. The last case shows the rounding of a double: 99999999999999999999 becomes
// 1e20, whose low 32 bits are 1661992960, where exact integer arithmetic would end in 959. Text
// with a stray character anywhere gives 0, not the number before it.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerValue,
                         ::testing::Values(IntegerCase{"3", 3}, IntegerCase{" 12 ", 12}, IntegerCase{"2.9", 2},
                                           IntegerCase{"-2.9", -2}, IntegerCase{"", 0}, IntegerCase{"abc", 0},
                                           IntegerCase{"3x", 0}, IntegerCase{"4294967297", 1},
                                           IntegerCase{"2147483648", -2147483648}, IntegerCase{"1e400", 0},
                                           // Decimal digits only: C's number forms are not numbers here.
                                           IntegerCase{"0x10", 0}, IntegerCase{"1e2", 0}, IntegerCase{"inf", 0},
                                           IntegerCase{"nan", 0}, IntegerCase{"+7", 7}, IntegerCase{"-", 0},
                                           IntegerCase{".", 0}, IntegerCase{"5.", 5}, IntegerCase{"-.5", 0},
                                           IntegerCase{"1 2", 0}, IntegerCase{"--1", 0},
                                           IntegerCase{"99999999999999999999", 1661992960}));

}  // namespace
