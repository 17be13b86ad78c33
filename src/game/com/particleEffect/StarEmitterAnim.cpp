/*
 * Feeds the shared burst recipe three bubble sprites of equal weight, so none is favoured.
 */
#include "com/particleEffect/StarEmitterAnim.h"

namespace com::particleEffect {

StarEmitterAnim::StarEmitterAnim(std::shared_ptr<rt::particles::StepClock> clock)
    : BurstEmitter(std::move(clock), {{"bubbleParticle1", 1}, {"bubbleParticle2", 1}, {"bubbleParticle3", 1}}) {}

}  // namespace com::particleEffect
