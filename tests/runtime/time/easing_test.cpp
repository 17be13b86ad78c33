/*
 * Checks the easing curves, plain functions from progress to eased value. The families share one
 * table, so the same rules for end points, symmetry and range run over each of them. The last test
 * pins single values, since a wrong curve with the right shape would pass the general rules.
 */
#include "runtime/time/easing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

struct Family {
    std::string name;
    double (*in)(double);
    double (*out)(double);
    double (*inOut)(double);
    // True when the in curve goes below 0 or above 1 on its way.
    bool overshoots;
};

const std::vector<Family> kFamilies = {
    {"quad", ease::quadIn, ease::quadOut, ease::quadInOut, false},
    {"cubic", ease::cubicIn, ease::cubicOut, ease::cubicInOut, false},
    {"quart", ease::quartIn, ease::quartOut, ease::quartInOut, false},
    {"quint", ease::quintIn, ease::quintOut, ease::quintInOut, false},
    {"sine", ease::sineIn, ease::sineOut, ease::sineInOut, false},
    {"expo", ease::expoIn, ease::expoOut, ease::expoInOut, false},
    {"circ", ease::circIn, ease::circOut, ease::circInOut, false},
    {"back", ease::backIn, ease::backOut, ease::backInOut, true},
    {"elastic", ease::elasticIn, ease::elasticOut, ease::elasticInOut, true},
    {"bounce", ease::bounceIn, ease::bounceOut, ease::bounceInOut, false},
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const auto& f : kFamilies) {
        // The list takes its element type from the first entry, so just that one names std::pair.
        for (auto [curve, kind] : {std::pair{f.in, "in"}, {f.out, "out"}, {f.inOut, "inOut"}}) {
            EXPECT_NEAR(curve(0.0), 0.0, 1e-9) << f.name << " " << kind;
            EXPECT_NEAR(curve(1.0), 1.0, 1e-9) << f.name << " " << kind;
        }
    }
    // linear has no in and out forms, so it stays out of the table and is compared exactly.
    EXPECT_EQ(ease::linear(0.25), 0.25);
}

TEST(Easing, OutMirrorsInAndInOutIsSymmetric) {
    for (const auto& f : kFamilies) {
        EXPECT_NEAR(f.inOut(0.5), 0.5, 1e-9) << f.name;
        // Samples run from 0.05 to about 0.95, leaving out the ends and the middle, which are
        // checked separately.
        for (double t = 0.05; t < 1.0; t += 0.1) {
            // For quad at 0.05, out is 1 - 0.95 * 0.95 = 0.0975.
            EXPECT_NEAR(f.out(t), 1.0 - f.in(1.0 - t), 1e-9) << f.name << " at " << t;
            EXPECT_NEAR(f.inOut(t), 1.0 - f.inOut(1.0 - t), 1e-9) << f.name << " at " << t;
        }
    }
}

TEST(Easing, OnlyBackAndElasticLeaveTheUnitRange) {
    for (const auto& f : kFamilies) {
        bool outside = false;
        for (double t = 0.0; t <= 1.0; t += 0.01) {
            // Sampling the in curve is enough: out is its mirror, so it leaves the range when in
            // does.
            const double v = f.in(t);
            // The small margin keeps rounding at the ends from counting as overshoot.
            outside = outside || v < -1e-9 || v > 1.0 + 1e-9;
        }
        // Equality works both ways: a family marked as overshooting must really leave the range.
        EXPECT_EQ(outside, f.overshoots) << f.name;
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        const char* name;
        double (*curve)(double);
        double t;
        double expected;
    };
    // The values follow from the formulas: cubicOut at 0.5 is 1 - 0.125, and cubicInOut at 0.25 is
    // half of cubicIn at 0.5, or 0.0625. quintIn and expoIn both give 2 to the power -5 at 0.5.
    const std::vector<Case> cases = {
        {"quadIn", ease::quadIn, 0.5, 0.25},
        {"quadOut", ease::quadOut, 0.5, 0.75},
        {"cubicOut", ease::cubicOut, 0.5, 0.875},
        {"quintIn", ease::quintIn, 0.5, 0.03125},
        {"sineOut", ease::sineOut, 0.5, 0.7071067811865476},
        {"expoIn", ease::expoIn, 0.5, 0.03125},
        {"bounceOut", ease::bounceOut, 0.5, 0.765625},
        {"cubicInOut", ease::cubicInOut, 0.25, 0.0625},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-12) << c.name;
}

}  // namespace
}  // namespace rt
