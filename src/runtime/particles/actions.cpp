/*
 * Each action changes one particle in place for one step. Their order matters: Move uses whatever
 * velocity Accelerate has left by then.
 */
#include "runtime/particles/actions.h"

#include <cmath>
#include <numbers>

namespace rt::particles {

void Age::update(Particle& particle, double time) {
    particle.age = std::min(particle.age + time, particle.lifetime);
    if (particle.life() <= 0) particle.dead = true;
}

void Accelerate::update(Particle& particle, double time) {
    particle.velocityX += x_ * time;
    particle.velocityY += y_ * time;
}

void Move::update(Particle& particle, double time) {
    particle.x += particle.velocityX * time;
    particle.y += particle.velocityY * time;
}

void RotateToDirection::update(Particle& particle, double) {
    // Velocity (0, 5) gives 90 degrees plus the offset; zero velocity gives just the offset.
    particle.rotation = std::atan2(particle.velocityY, particle.velocityX) * 180 / std::numbers::pi + offset_;
}

LifeRamp::LifeRamp(Property property, double rampIn, double rampOut, Ease ease)
    : property_(property), rampIn_(rampIn), rampOut_(rampOut), ease_(std::move(ease)) {}

void LifeRamp::update(Particle& particle, double) {
    double value = 1;
    // The ramp in wins where both ramps overlap. With rampIn 2, age 0.5 gives ease_(0.25).
    if (particle.age < rampIn_) {
        value = ease_(particle.age / rampIn_);
    } else if (particle.life() < rampOut_) {
        value = ease_(particle.life() / rampOut_);
    }
    (property_ == Property::Scale ? particle.scale : particle.alpha) = value;
}

void DeathZone::update(Particle& particle, double) {
    bool inside = zone_->contains({particle.x, particle.y});
    // The two sides match when the particle is inside and Inside kills, or outside and Outside
    // kills.
    if (inside == (kills_ == Kills::Inside)) particle.dead = true;
}

}  // namespace rt::particles
