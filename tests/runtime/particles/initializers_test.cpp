/*
 * Feeds the particle initializers and zones a scripted list of numbers in place of random ones, so
 * the lifetime, velocity, place or image that comes out can be worked out by hand. A draw moves
 * the script on by one, which makes the order of draws part of what is checked. The weighted image
 * test goes on to a factory that returns null, where the particle stays without an image and the
 * log is captured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "runtime/core/log.h"
#include "runtime/core/sprite.h"
#include "runtime/particles/initializers.h"
#include "runtime/particles/scripted_uniform.h"

using namespace rt::particles;
using particles_test::scripted;

TEST(Initializers, LifetimeSpansItsRange) {
    // The result is 15 + (35 - 15) * u, so 0.999 gives 34.98 and the upper end is approached, not
    // reached.
    Lifetime life(15, 35);
    for (auto [u, expected] : {std::pair{0.0, 15.0}, {0.5, 25.0}, {0.999, 34.98}}) {
        Particle p;
        // Starts non-zero so that the check below proves initialize resets the age.
        p.age = 4;
        life.initialize(p, scripted({u}));
        EXPECT_NEAR(p.lifetime, expected, 1e-9) << u;
        EXPECT_EQ(p.age, 0);
    }
}

TEST(Initializers, DiscSpeedLeansToTheOuterRadius) {
    // Distance inner + (outer - inner) * sqrt(u), then the direction.
    Velocity velocity(std::make_shared<DiscZone>(rt::Point{0, 0}, 15, 5));
    struct Case {
        double u, direction, speed;
    };
    // With radii 5 and 15, u = 0.25 gives 5 + 10 * 0.5 = 10, and u = 0.81 gives 5 + 10 * 0.9 = 14.
    for (Case c : {Case{0, 0, 5}, Case{0.25, 0.25, 10}, Case{0.81, 0.5, 14}}) {
        Particle p;
        velocity.initialize(p, scripted({c.u, c.direction}));
        EXPECT_NEAR(std::hypot(p.velocityX, p.velocityY), c.speed, 1e-9) << c.u;
        double angle = std::atan2(p.velocityY, p.velocityX);
        // Compared modulo a full turn, because atan2 may report direction 0.5 as pi or -pi.
        EXPECT_NEAR(std::remainder(angle - 2 * std::numbers::pi * c.direction, 2 * std::numbers::pi), 0, 1e-9) << c.u;
    }
}

TEST(Initializers, ZonesPlaceAndContain) {
    // The zones share this one sequence, so adding or moving a location call shifts the numbers
    // the later ones get.
    const auto uniform = scripted({0.25, 0.75});
    PointZone point({3, 4});
    EXPECT_EQ(point.location(uniform), (rt::Point{3, 4}));
    EXPECT_TRUE(point.contains({3, 4}));
    EXPECT_FALSE(point.contains({3, 4.5}));

    LineZone line({0, 0}, {100, 50});
    rt::Point onLine = line.location(uniform);
    EXPECT_NEAR(onLine.x, 25, 1e-9);
    EXPECT_NEAR(onLine.y, 12.5, 1e-9);
    EXPECT_TRUE(line.contains(onLine));
    EXPECT_FALSE(line.contains({25, 14}));
    EXPECT_FALSE(line.contains({-2, -1}));  // on the line beyond the segment

    // Outer radius 20, inner 5: the three points lie 15, 2 and 21 from the centre.
    DiscZone ring({10, 10}, 20, 5);
    EXPECT_TRUE(ring.contains({10, 25}));
    EXPECT_FALSE(ring.contains({10, 12}));  // in the hole
    EXPECT_FALSE(ring.contains({10, 31}));

    RectangleZone area({0, 0, 720, 1280});
    rt::Point inArea = area.location(uniform);
    EXPECT_NEAR(inArea.x, 540, 1e-9);  // the list repeats: 0.75 then 0.25
    EXPECT_NEAR(inArea.y, 320, 1e-9);
    EXPECT_TRUE(area.contains(inArea));
    // The right edge is exclusive: x = 720 is already outside.
    EXPECT_FALSE(area.contains({720, 10}));
}

TEST(Initializers, ImagesArePickedByWeight) {
    auto named = [](const char* name) {
        return [name] {
            auto s = std::make_shared<rt::Sprite>();
            s->setName(name);
            return rt::DisplayObjectPtr(s);
        };
    };
    // The weights add up to 4, so "a" owns u below 0.75, "b" the rest, and the zero weight leaves
    // no interval to hit.
    WeightedImages images({{named("a"), 3}, {named("never"), 0}, {named("b"), 1}});
    for (auto [u, expected] : {std::pair{0.0, "a"}, {0.74, "a"}, {0.75, "b"}, {0.99, "b"}}) {
        Particle p;
        images.initialize(p, scripted({u}));
        ASSERT_TRUE(p.image);
        EXPECT_EQ(p.image->name(), expected) << u;
    }
}

TEST(Initializers, AFactoryThatMakesNothingIsReportedOnce) {
    rt::LogCapture log;
    WeightedImages images({{[] { return rt::DisplayObjectPtr(); }, 1}});
    Particle first, second;
    images.initialize(first, scripted({0.5}));
    images.initialize(second, scripted({0.5}));
    EXPECT_FALSE(first.image);
    EXPECT_FALSE(second.image);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("ERROR: particles"));
}
