#pragma once
// What a new particle starts with. An emitter runs its initializers in the
// order they were added, each drawing from the emitter's random source.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/particles/particle.h"
#include "runtime/particles/zones.h"

namespace rt::particles {

class Initializer {
public:
    virtual ~Initializer() = default;
    virtual void initialize(Particle& particle, const Uniform& uniform) = 0;
};

// Life uniform in [shortest, longest).
class Lifetime final : public Initializer {
public:
    Lifetime(double shortest, double longest) : shortest_(shortest), longest_(longest) {}
    void initialize(Particle& particle, const Uniform& uniform) override;

private:
    double shortest_;
    double longest_;
};

// Start position: a point of the zone. The zone is shared so that its owner may move it.
class Position final : public Initializer {
public:
    explicit Position(std::shared_ptr<const Zone> zone) : zone_(std::move(zone)) {}
    void initialize(Particle& particle, const Uniform& uniform) override;

private:
    std::shared_ptr<const Zone> zone_;
};

// Start velocity: a point of the zone, read as a vector from the origin.
class Velocity final : public Initializer {
public:
    explicit Velocity(std::shared_ptr<const Zone> zone) : zone_(std::move(zone)) {}
    void initialize(Particle& particle, const Uniform& uniform) override;

private:
    std::shared_ptr<const Zone> zone_;
};

using ImageFactory = std::function<DisplayObjectPtr()>;

// The particle's display object, made by one of the factories picked by weight.
// A factory that makes nothing leaves the particle without an image (logged once).
class WeightedImages final : public Initializer {
public:
    struct Choice {
        ImageFactory make;
        double weight = 1;
    };
    explicit WeightedImages(std::vector<Choice> choices);
    void initialize(Particle& particle, const Uniform& uniform) override;

private:
    std::vector<Choice> choices_;
    double totalWeight_ = 0;
    bool reportedMissing_ = false;
};

}  // namespace rt::particles
