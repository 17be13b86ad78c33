#pragma once
// The bubble burst's emitter.
#include "com/particleEffect/BurstEmitter.h"

namespace com::particleEffect {

class StarEmitterAnim final : public BurstEmitter {
public:
    explicit StarEmitterAnim(std::shared_ptr<rt::particles::StepClock> clock);
};

}  // namespace com::particleEffect
