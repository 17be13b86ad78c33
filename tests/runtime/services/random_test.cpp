/*
 * Checks that the generator repeats its sequence for a given seed, both as an object and through
 * the global functions, and that its numbers fill their ranges without leaving them.
 */
#include "runtime/services/random.h"

#include <gtest/gtest.h>

#include <set>

namespace rt {
namespace {

TEST(Random, SameSeedSameSequenceAfterReseed) {
    Random a(7), b(8);
    std::vector<double> first;
    first.reserve(20);
    for (int i = 0; i < 20; ++i) first.push_back(a.uniform());
    b.reseed(7);
    for (double x : first) EXPECT_EQ(b.uniform(), x);
    EXPECT_EQ(b.seed(), 7u);

    seedRandom(99);
    double x = random().uniform();
    seedRandom(99);
    EXPECT_EQ(random().uniform(), x);
}

TEST(Random, UniformStaysInHalfOpenUnitInterval) {
    Random r(1);
    double lowest = 1, highest = 0;
    // With this many draws a sound generator practically must come within 0.001 of both ends, and
    // the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 100'000; ++i) {
        double x = r.uniform();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

TEST(Random, IntegersCoverTheClosedRange) {
    Random r(3);
    std::set<int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int64_t n = r.integer(1, 22);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 22);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 22u);
    EXPECT_EQ(r.integer(5, 5), 5);
    // An upper bound below the lower one yields the lower bound.
    EXPECT_EQ(r.integer(5, 2), 5);
}

}  // namespace
}  // namespace rt
