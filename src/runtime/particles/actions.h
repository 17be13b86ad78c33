#pragma once
// What happens to every particle at each step. An emitter applies its actions
// in the order they were added; once an action kills a particle, the later
// ones skip it and the emitter removes it at the end of the step.
#include <memory>

#include "runtime/particles/particle.h"
#include "runtime/particles/zones.h"
#include "runtime/time/easing.h"

namespace rt::particles {

class Action {
public:
    virtual ~Action() = default;
    virtual void update(Particle& particle, double time) = 0;
};

// Ages the particle by the step's time (never past its lifetime); dead once its life is spent.
class Age final : public Action {
public:
    void update(Particle& particle, double time) override;
};

// Adds acceleration x time to the velocity (gravity: a positive y pulls down the screen).
class Accelerate final : public Action {
public:
    Accelerate(double x, double y) : x_(x), y_(y) {}
    void update(Particle& particle, double time) override;

private:
    double x_;
    double y_;
};

// Adds velocity x time to the position.
class Move final : public Action {
public:
    void update(Particle& particle, double time) override;
};

// Turns the particle to its direction of travel, plus an offset in degrees.
class RotateToDirection final : public Action {
public:
    explicit RotateToDirection(double offsetDegrees = 0) : offset_(offsetDegrees) {}
    void update(Particle& particle, double time) override;

private:
    double offset_;
};

// Grows a property from 0 to 1 over the first `rampIn` units of age and shrinks
// it back to 0 over the last `rampOut` units of life, eased; 1 in between.
class LifeRamp final : public Action {
public:
    enum class Property { Scale, Alpha };
    LifeRamp(Property property, double rampIn, double rampOut, Ease ease = ease::linear);
    void update(Particle& particle, double time) override;

private:
    Property property_;
    double rampIn_;
    double rampOut_;
    Ease ease_;
};

// Kills particles inside the zone, or outside it when the zone is the safe area.
class DeathZone final : public Action {
public:
    enum class Kills { Inside, Outside };
    DeathZone(std::shared_ptr<const Zone> zone, Kills kills = Kills::Inside) : zone_(std::move(zone)), kills_(kills) {}
    void update(Particle& particle, double time) override;

private:
    std::shared_ptr<const Zone> zone_;
    Kills kills_;
};

}  // namespace rt::particles
