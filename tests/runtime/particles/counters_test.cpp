/*
 * Runs counters through a start and a list of time steps and compares the whole births of each
 * step with the expected list. start comes first because it returns the births due at once and
 * begins the count anew.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/particles/counters.h"

using namespace rt::particles;

namespace {

struct CounterCase {
    const char* name;
    std::shared_ptr<Counter> counter;
    int atStart;
    std::vector<double> steps;
    std::vector<int> births;
};

}  // namespace

TEST(Counters, BirthsPerStep) {
    const std::vector<CounterCase> cases = {
        {"blast gives all at start", std::make_shared<Blast>(7), 7, {2, 2}, {0, 0}},
        {"steady rate of one at two units", std::make_shared<SteadyRate>(1), 0, {2, 2, 2}, {2, 2, 2}},
        {"fractions carry over", std::make_shared<SteadyRate>(0.4), 0, {1, 1, 1, 1, 1}, {0, 0, 1, 0, 1}},
        {"no births for negative time", std::make_shared<SteadyRate>(1), 0, {-3, 1}, {0, 1}},
        {"time limit ends mid-step", std::make_shared<TimeLimited>(1, 5), 0, {2, 2, 2, 2}, {2, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.counter->start(), c.atStart);
        std::vector<int> births;
        // At a rate of 0.4 the amount owed runs 0.4, 0.8, 1.2, then 0.6 and 1.0 once the whole one
        // is taken, so births fall on the third and fifth steps.
        for (double t : c.steps) births.push_back(c.counter->update(t));
        EXPECT_EQ(births, c.births);
    }
}

TEST(Counters, StartRestartsTheCount) {
    TimeLimited limited(1, 3);
    limited.start();
    EXPECT_EQ(limited.update(10), 3);
    EXPECT_EQ(limited.update(10), 0);
    limited.start();
    EXPECT_EQ(limited.update(2), 2);

    SteadyRate steady(0.5);
    steady.start();
    EXPECT_EQ(steady.update(1), 0);  // half a particle owed
    // Without the reset, 0.5 + 0.5 would make a birth on the next update.
    steady.start();
    EXPECT_EQ(steady.update(1), 0);  // dropped by the restart
}
