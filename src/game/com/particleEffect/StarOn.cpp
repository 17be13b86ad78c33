/*
 * Supplies the burst player with its emitter; stepping, aiming and winding down are inherited
 * unchanged.
 */
#include "com/particleEffect/StarOn.h"

#include "com/particleEffect/StarEmitterOn.h"

namespace com::particleEffect {

std::shared_ptr<BurstEmitter> StarOn::makeEmitter(std::shared_ptr<rt::particles::StepClock> clock) const {
    return std::make_shared<StarEmitterOn>(std::move(clock));
}

}  // namespace com::particleEffect
