#pragma once
// The bubble burst: the star burst with bubble sprites; a failing step is
// logged and the frame goes on.
#include "com/particleEffect/BurstPlayer.h"

namespace com::particleEffect {

class StarAnim final : public BurstPlayer {
public:
    StarAnim() = default;
    std::string className() const override { return "StarAnim"; }

protected:
    std::shared_ptr<BurstEmitter> makeEmitter(std::shared_ptr<rt::particles::StepClock> clock) const override;
    void stepEmitter() override;
};

}  // namespace com::particleEffect
