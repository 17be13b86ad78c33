#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <tuple>

#include "runtime/particles/actions.h"

using namespace rt::particles;

namespace {

Particle aged(double lifetime, double age) {
    Particle p;
    p.lifetime = lifetime;
    p.age = age;
    return p;
}

}  // namespace

TEST(Actions, AgeSpendsLifeAndKillsAtZero) {
    Age age;
    Particle p = aged(5, 0);
    age.update(p, 2);
    EXPECT_EQ(p.life(), 3);
    EXPECT_FALSE(p.dead);
    age.update(p, 2);
    EXPECT_FALSE(p.dead);
    age.update(p, 2);  // 1 left: spent, never below 0
    EXPECT_EQ(p.life(), 0);
    EXPECT_EQ(p.age, 5);
    EXPECT_TRUE(p.dead);

    // Spending the life exactly is enough to die: 4 - 2 - 2 = 0 kills on that very step, with no
    // overshoot needed.
    Particle exact = aged(4, 0);
    age.update(exact, 2);
    age.update(exact, 2);
    EXPECT_TRUE(exact.dead);

    Particle endless;  // no lifetime given: lives on
    age.update(endless, 1000);
    EXPECT_FALSE(endless.dead);
}

TEST(Actions, LifeRampRisesHoldsAndFalls) {
    // Scale in over 15 units of age, out over the last 30 of life; alpha 10 and 10.
    LifeRamp scale(LifeRamp::Property::Scale, 15, 30);
    LifeRamp alpha(LifeRamp::Property::Alpha, 10, 10);
    struct Case {
        double lifetime, age, scale, alpha;
    };
    const Case cases[] = {
        {35, 2, 2.0 / 15, 0.2},    // newborn: both rising
        {35, 16, 19.0 / 30, 1},    // alpha full, scale already falling (life 19 < 30)
        {50, 16, 1, 1},            // between the ramps
        {20, 14, 14.0 / 15, 0.6},  // rising scale wins over falling life
        {30, 25, 5.0 / 30, 0.5},
    };
    for (const Case& c : cases) {
        Particle p = aged(c.lifetime, c.age);
        scale.update(p, 2);
        alpha.update(p, 2);
        EXPECT_NEAR(p.scale, c.scale, 1e-12) << c.lifetime << "/" << c.age;
        EXPECT_NEAR(p.alpha, c.alpha, 1e-12) << c.lifetime << "/" << c.age;
    }

    LifeRamp eased(LifeRamp::Property::Alpha, 10, 10, rt::ease::quadIn);
    Particle p = aged(100, 5);
    eased.update(p, 1);
    EXPECT_NEAR(p.alpha, 0.25, 1e-12);
}

TEST(Actions, GravityThenMoveThenTurnToTheHeading) {
    Particle p;
    p.x = 100;
    p.y = 200;
    p.velocityX = 3;
    p.velocityY = -4;
    Accelerate gravity(0, 0.1);
    Move move;
    RotateToDirection orient(90);
    // Velocity goes from -4 to -4 + 0.1 * 2 = -3.8, and then y to 200 - 3.8 * 2 = 192.4. Moving
    // first would give 192.
    gravity.update(p, 2);
    move.update(p, 2);
    orient.update(p, 2);
    EXPECT_NEAR(p.velocityY, -3.8, 1e-12);
    EXPECT_NEAR(p.x, 106, 1e-12);
    EXPECT_NEAR(p.y, 192.4, 1e-12);  // the new velocity moves it
    EXPECT_NEAR(p.rotation, std::atan2(-3.8, 3) * 180 / std::numbers::pi + 90, 1e-9);

    Particle falling;
    falling.velocityY = 1;
    // Velocity (0, 1) points along positive y, which atan2 puts at 90 degrees; the offset of 0
    // adds nothing.
    RotateToDirection(0).update(falling, 1);
    EXPECT_NEAR(falling.rotation, 90, 1e-12);
}

TEST(Actions, DeathZoneKillsInsideOrOutside) {
    auto screen = std::make_shared<RectangleZone>(rt::Rectangle{0, 0, 720, 1280});
    // One rectangle under two opposite rules, so a point must kill exactly one of the two
    // particles.
    DeathZone offScreen(screen, DeathZone::Kills::Outside);
    DeathZone onScreen(screen, DeathZone::Kills::Inside);
    for (auto [x, y, inside] : {std::tuple{10.0, 10.0, true}, {-1.0, 10.0, false}, {2000.0, 2000.0, false}}) {
        Particle a, b;
        a.x = b.x = x;
        a.y = b.y = y;
        offScreen.update(a, 1);
        onScreen.update(b, 1);
        EXPECT_EQ(a.dead, !inside) << x << "," << y;
        EXPECT_EQ(b.dead, inside) << x << "," << y;
    }
}
