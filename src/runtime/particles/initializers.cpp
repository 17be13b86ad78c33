/*
 * Gives a newborn particle its lifetime, position, velocity and image, with random draws from the
 * source passed in.
 */
#include "runtime/particles/initializers.h"

#include "runtime/core/log.h"

namespace rt::particles {

void Lifetime::initialize(Particle& particle, const Uniform& uniform) {
    particle.lifetime = shortest_ + (longest_ - shortest_) * uniform();
    particle.age = 0;
}

void Position::initialize(Particle& particle, const Uniform& uniform) {
    Point at = zone_->location(uniform);
    particle.x = at.x;
    particle.y = at.y;
}

void Velocity::initialize(Particle& particle, const Uniform& uniform) {
    Point v = zone_->location(uniform);
    particle.velocityX = v.x;
    particle.velocityY = v.y;
}

WeightedImages::WeightedImages(std::vector<Choice> choices) : choices_(std::move(choices)) {
    // Negative weights count as zero, matching the skip in initialize().
    for (const Choice& c : choices_) totalWeight_ += std::max(0.0, c.weight);
}

void WeightedImages::initialize(Particle& particle, const Uniform& uniform) {
    if (totalWeight_ <= 0) return;
    // With weights 1 and 3, a draw of 0.5 gives 2; taking off 1 leaves 1, taking off 3 goes below
    // zero, so the second is chosen. Should rounding leave pick at zero or above, the last choice
    // with positive weight stands.
    double pick = uniform() * totalWeight_;
    const Choice* chosen = nullptr;
    for (const Choice& c : choices_) {
        if (c.weight <= 0) continue;
        chosen = &c;
        pick -= c.weight;
        if (pick < 0) break;
    }
    particle.image = chosen->make ? chosen->make() : nullptr;
    if (!particle.image && !reportedMissing_) {
        reportedMissing_ = true;
        trace("ERROR: particles: an image factory made no display object; its particles are not drawn");
    }
}

}  // namespace rt::particles
