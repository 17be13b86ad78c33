#pragma once
// Plays a burst: on arrival on the stage it makes its emitter, whose sprites
// become its children; StartEmit steps the emitter by 2 units every frame at a
// point, StopEmit winds it down: from the 10th frame after it, new particles
// are born far out of sight, and at the 30th both loops end and those left
// over are removed.
#include <memory>

#include "com/particleEffect/BurstEmitter.h"
#include "runtime/core/movie_clip.h"

namespace com::particleEffect {

class BurstPlayer : public rt::MovieClip {
public:
    std::shared_ptr<BurstEmitter> emitter;
    int _emitting_time = 0;
    int myX = 0;
    int myY = 0;

    // In the player's coordinates; the player must be on the stage (it has an emitter).
    void StartEmit(int Xpos, int Ypos);
    void StopEmit();

protected:
    BurstPlayer();
    virtual std::shared_ptr<BurstEmitter> makeEmitter(std::shared_ptr<rt::particles::StepClock> clock) const = 0;
    // One step of the emitter; the bubble burst guards it.
    virtual void stepEmitter();

private:
    void onAddedToStage(rt::Event& event);
    void onStepFrame(rt::Event& event);
    void onStopFrame(rt::Event& event);
    void aimAtStoredPosition();
};

}  // namespace com::particleEffect
