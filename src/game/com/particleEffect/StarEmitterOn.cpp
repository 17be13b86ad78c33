/*
 * Feeds the shared burst recipe two sprites; weights 3 and 3 favour neither.
 */
#include "com/particleEffect/StarEmitterOn.h"

namespace com::particleEffect {

StarEmitterOn::StarEmitterOn(std::shared_ptr<rt::particles::StepClock> clock)
    : BurstEmitter(std::move(clock), {{"bat1", 3}, {"bat2", 3}}) {}

}  // namespace com::particleEffect
