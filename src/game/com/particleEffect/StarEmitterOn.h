#pragma once
// The star burst's emitter.
#include "com/particleEffect/BurstEmitter.h"

namespace com::particleEffect {

class StarEmitterOn final : public BurstEmitter {
public:
    explicit StarEmitterOn(std::shared_ptr<rt::particles::StepClock> clock);
};

}  // namespace com::particleEffect
