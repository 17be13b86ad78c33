#pragma once
// One particle of an emitter: its motion, its looks and its life, with the
// display object that shows it.
#include <algorithm>
#include <functional>
#include <limits>

#include "runtime/core/display_object.h"

namespace rt::particles {

// Uniform numbers in [0, 1): every random choice of the engine comes from one
// of these, so that a seeded source gives the same burst every time.
using Uniform = std::function<double()>;

struct Particle {
    double x = 0;
    double y = 0;
    double velocityX = 0;  // units per time unit
    double velocityY = 0;
    double rotation = 0;  // degrees
    double scale = 1;
    double alpha = 1;
    double lifetime = std::numeric_limits<double>::infinity();  // time units from birth to death
    double age = 0;
    bool dead = false;
    DisplayObjectPtr image;  // null when the factory made none; the particle still moves

    double life() const { return std::max(0.0, lifetime - age); }
};

}  // namespace rt::particles
