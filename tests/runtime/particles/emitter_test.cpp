#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "runtime/core/clock.h"
#include "runtime/core/sprite.h"
#include "runtime/particles/emitter.h"
#include "runtime/particles/scripted_uniform.h"

using namespace rt::particles;
using particles_test::scripted;

namespace {

rt::DisplayObjectPtr newSprite() { return std::make_shared<rt::Sprite>(); }

// An emitter with a container, a steady rate of one particle per unit and
// lives of 3 to 5 units.
struct Fountain {
    explicit Fountain(Uniform uniform, double unitsPerStep = 2)
        : emitter(std::make_shared<FixedStep>(unitsPerStep), std::move(uniform)) {
        // A rate of 1 over the default step of 2 units gives two births a step, the count the
        // tests below build on.
        emitter.setCounter(std::make_unique<SteadyRate>(1));
        emitter.addInitializer(std::make_shared<WeightedImages>(std::vector<WeightedImages::Choice>{{newSprite, 1}}));
        emitter.addInitializer(std::make_shared<Position>(origin));
        emitter.addInitializer(std::make_shared<Velocity>(std::make_shared<DiscZone>(rt::Point{}, 10, 5)));
        emitter.addInitializer(std::make_shared<Lifetime>(3, 5));
        emitter.addAction(std::make_shared<Age>());
        emitter.addAction(std::make_shared<LifeRamp>(LifeRamp::Property::Alpha, 4, 1));
        emitter.addAction(std::make_shared<Move>());
        emitter.setContainer(holder);
    }
    std::shared_ptr<rt::Sprite> holder = std::make_shared<rt::Sprite>();
    std::shared_ptr<PointZone> origin = std::make_shared<PointZone>(rt::Point{50, 60});
    // As the last member it is destroyed first, while Fountain still holds the container and the
    // zone.
    Emitter emitter;
};

Uniform seeded(uint64_t seed) {
    // The engine sits behind a shared pointer so that copies of the returned function draw on from
    // one sequence instead of each repeating it from the seed.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

}  // namespace

TEST(Emitter, NewbornsTakeTheirFirstStepAndTheirImagesFollow) {
    Fountain f(scripted({0.5}));
    f.emitter.step();
    ASSERT_EQ(f.emitter.particles().size(), 2u);
    ASSERT_EQ(f.holder->numChildren(), 2);
    for (const Particle& p : f.emitter.particles()) {
        EXPECT_EQ(p.age, 2);
        // The ramp rises over 4 units of age, so a newborn aged 2 stands at 2 / 4 = 0.5.
        EXPECT_EQ(p.alpha, 0.5);
        ASSERT_TRUE(p.image);
        EXPECT_EQ(p.image->parent(), f.holder.get());
        EXPECT_EQ(p.image->x(), p.x);
        EXPECT_EQ(p.image->y(), p.y);
        EXPECT_EQ(p.image->alpha(), 0.5);
        // A draw of 0.5 gives the speed 5 + 5 * sqrt(0.5), about 8.54, and one step of 2 units
        // carries the particle twice that from the origin.
        EXPECT_NEAR(std::hypot(p.x - 50, p.y - 60), 2 * (5 + 5 * std::sqrt(0.5)), 1e-9);
    }
}

TEST(Emitter, TheDeadLeaveTheContainer) {
    Fountain f(scripted({0.0}));      // every life 3 units: two steps of 2
    f.holder->addChild(newSprite());  // someone else's child stays
    f.emitter.step();
    EXPECT_EQ(f.holder->numChildren(), 3);
    f.emitter.step();  // the first two die, two are born
    EXPECT_EQ(f.emitter.particles().size(), 2u);
    EXPECT_EQ(f.holder->numChildren(), 3);
    f.emitter.setCounter(std::make_unique<SteadyRate>(0));
    f.emitter.step();
    EXPECT_TRUE(f.emitter.particles().empty());
    EXPECT_EQ(f.holder->numChildren(), 1);
}

TEST(Emitter, KillAllEmptiesTheContainerOfParticles) {
    Fountain f(seeded(1));
    // Lives last at least 3 units and the newest particles are 2 old, so some are alive whatever
    // the seed draws.
    for (int i = 0; i < 3; ++i) f.emitter.step();
    EXPECT_GT(f.holder->numChildren(), 0);
    f.emitter.killAll();
    EXPECT_TRUE(f.emitter.particles().empty());
    EXPECT_EQ(f.holder->numChildren(), 0);
}

TEST(Emitter, RandomDepthNeverLandsOnTopOfExistingChildren) {
    // Draws of 0.999 pick the highest place on offer, and even that must lie beneath the child
    // already on top.
    Fountain f(scripted({0.999}));
    f.emitter.setContainer(f.holder, ImageDepth::Random);
    f.emitter.step();  // the first into an empty container, the second under it
    auto top = f.holder->getChildAt(1);
    f.emitter.step();
    EXPECT_EQ(f.holder->getChildAt(f.holder->numChildren() - 1), top);

    Fountain bottom(scripted({0.0}));
    bottom.emitter.setContainer(bottom.holder, ImageDepth::Random);
    bottom.emitter.step();
    // Draws of 0 put a newcomer at index 0, so the last one born ends up at the very bottom.
    EXPECT_EQ(bottom.holder->getChildAt(0), bottom.emitter.particles().back().image);
}

TEST(Emitter, ASeedGivesTheSameBurstEveryTime) {
    auto run = [](uint64_t seed) {
        Fountain f(seeded(seed));
        std::vector<double> trace;
        for (int i = 0; i < 6; ++i) {
            f.emitter.step();
            for (const Particle& p : f.emitter.particles()) trace.insert(trace.end(), {p.x, p.y, p.lifetime});
        }
        return trace;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}

TEST(Emitter, ABlastBornOnStartIsShownAtOnce) {
    Fountain f(scripted({0.5}));
    f.emitter.setCounter(std::make_unique<Blast>(4));
    f.emitter.start();
    ASSERT_EQ(f.holder->numChildren(), 4);
    // No step has run yet, so the images must already stand at the origin and not wait for the
    // first update to be placed.
    EXPECT_EQ(f.holder->getChildAt(0)->x(), 50);
    EXPECT_EQ(f.holder->getChildAt(0)->y(), 60);
    f.emitter.step();
    // The blast gives nothing more after start, and a life of 4 units outlasts one step of 2.
    EXPECT_EQ(f.emitter.particles().size(), 4u);
}

TEST(Emitter, WithoutAContainerParticlesStillRun) {
    Fountain f(scripted({0.5}));
    f.emitter.setContainer({});
    f.emitter.step();
    EXPECT_EQ(f.emitter.particles().size(), 2u);
    EXPECT_EQ(f.holder->numChildren(), 0);
}

TEST(StepClocks, ClockTimeReadsTheRunsClock) {
    rt::ManualClock clock;
    ClockTime time(clock, 60);
    EXPECT_EQ(time.elapsed(), 0);
    clock.advance(500);
    // 60 units a second over 500 ms make 30. A read measures from the read before it, which is why
    // the next one gives 0.
    EXPECT_DOUBLE_EQ(time.elapsed(), 30);
    EXPECT_EQ(time.elapsed(), 0);
    clock.set(100);  // a clock set back gives no negative time
    EXPECT_EQ(time.elapsed(), 0);
}
