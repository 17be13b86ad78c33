#pragma once
// The star burst: where an item has just been put on the bride.
#include "com/particleEffect/BurstPlayer.h"

namespace com::particleEffect {

class StarOn final : public BurstPlayer {
public:
    StarOn() = default;
    std::string className() const override { return "StarOn"; }

protected:
    std::shared_ptr<BurstEmitter> makeEmitter(std::shared_ptr<rt::particles::StepClock> clock) const override;
};

}  // namespace com::particleEffect
