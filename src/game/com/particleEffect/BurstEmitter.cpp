/*
 * Sets up, in the constructor, what bursts have in common: the birth rate, how a particle starts
 * and what acts on it during its life. A derived emitter supplies the weighted sprites, and the
 * point is moved from outside while the emitter runs.
 */
#include "com/particleEffect/BurstEmitter.h"

#include "com/particleEffect/ParticleArt.h"
#include "runtime/services/random.h"

namespace com::particleEffect {

namespace rp = rt::particles;

namespace {

std::shared_ptr<rp::WeightedImages> images(const std::vector<BurstEmitter::Sprite>& sprites) {
    std::vector<rp::WeightedImages::Choice> choices;
    choices.reserve(sprites.size());
    for (const auto& sprite : sprites) {
        // The name is copied into the factory because the sprite list is only borrowed and may be
        // gone when a particle is made.
        choices.push_back({[name = sprite.linkageName] { return ParticleArt::create(name); }, sprite.weight});
    }
    return std::make_shared<rp::WeightedImages>(std::move(choices));
}

}  // namespace

BurstEmitter::BurstEmitter(std::shared_ptr<rp::StepClock> clock, const std::vector<Sprite>& sprites)
    : Emitter(std::move(clock), [] { return rt::random().uniform(); }) {
    setCounter(std::make_unique<rp::SteadyRate>(1));
    addInitializer(images(sprites));
    // The zone is shared, not copied: moving the public point shifts later births.
    addInitializer(std::make_shared<rp::Position>(point));
    addInitializer(std::make_shared<rp::Velocity>(std::make_shared<rp::DiscZone>(rt::Point{}, 15, 5)));
    addInitializer(std::make_shared<rp::Lifetime>(15, 35));
    addAction(std::make_shared<rp::Age>());
    addAction(std::make_shared<rp::LifeRamp>(rp::LifeRamp::Property::Scale, 15, 30));
    addAction(std::make_shared<rp::LifeRamp>(rp::LifeRamp::Property::Alpha, 10, 10));
    addAction(std::make_shared<rp::Accelerate>(0, 0.1));
    addAction(std::make_shared<rp::Move>());
    addAction(std::make_shared<rp::RotateToDirection>(90));
}

}  // namespace com::particleEffect
