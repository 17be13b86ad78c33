#pragma once
// The emitter of a burst: two particles per time unit from one movable point,
// flying out in every direction, falling, turned to their heading, growing and
// fading in and out over a life of 15 to 35 units. The bursts differ only in
// their sprites.
#include <memory>
#include <string>
#include <vector>

#include "runtime/particles/emitter.h"

namespace com::particleEffect {

class BurstEmitter : public rt::particles::Emitter {
public:
    struct Sprite {
        std::string linkageName;
        double weight;
    };

    // The emission point, in the coordinates of the clip that holds the sprites.
    std::shared_ptr<rt::particles::PointZone> point = std::make_shared<rt::particles::PointZone>();

protected:
    BurstEmitter(std::shared_ptr<rt::particles::StepClock> clock, const std::vector<Sprite>& sprites);
};

}  // namespace com::particleEffect
