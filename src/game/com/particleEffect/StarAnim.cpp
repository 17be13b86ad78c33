/*
 * Supplies the burst player with the bubble emitter and guards each emitter step, so that a
 * standard exception costs one step and playing continues.
 */
#include "com/particleEffect/StarAnim.h"

#include <exception>

#include "com/particleEffect/StarEmitterAnim.h"
#include "runtime/core/log.h"

namespace com::particleEffect {

std::shared_ptr<BurstEmitter> StarAnim::makeEmitter(std::shared_ptr<rt::particles::StepClock> clock) const {
    return std::make_shared<StarEmitterAnim>(std::move(clock));
}

void StarAnim::stepEmitter() {
    try {
        // An exception not derived from std::exception still passes through.
        BurstPlayer::stepEmitter();
    } catch (const std::exception&) {
        rt::trace("emmiter error");
    }
}

}  // namespace com::particleEffect
