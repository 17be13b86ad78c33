#include "com/particleEffect/BurstPlayer.h"

#include "runtime/core/log.h"

namespace com::particleEffect {

namespace {
// Engine time per frame.
constexpr double kUnitsPerFrame = 2;
// Stop-loop frames: births move out of sight from the first, both loops end at the second.
constexpr int kHideFrom = 10;
constexpr int kEndAt = 30;
// Far outside the canvas on both axes: what is born there is never drawn on it.
constexpr double kOutOfSight = 2000;
}  // namespace

BurstPlayer::BurstPlayer() { addEventListener(rt::Event::ADDED_TO_STAGE, this, &BurstPlayer::onAddedToStage); }

void BurstPlayer::onAddedToStage(rt::Event&) {
    if (emitter) return;
    emitter = makeEmitter(std::make_shared<rt::particles::FixedStep>(kUnitsPerFrame));
    emitter->setContainer(sharedAs<rt::DisplayObjectContainer>(), rt::particles::ImageDepth::Random);
}

void BurstPlayer::StartEmit(int Xpos, int Ypos) {
    if (!emitter) {
        rt::trace("ERROR: " + className() + ".StartEmit before the player reached the stage; no burst");
        return;
    }
    myX = Xpos;
    myY = Ypos;
    aimAtStoredPosition();
    addEventListener(rt::Event::ENTER_FRAME, this, &BurstPlayer::onStepFrame);
    _emitting_time = 0;
}

void BurstPlayer::StopEmit() { addEventListener(rt::Event::ENTER_FRAME, this, &BurstPlayer::onStopFrame); }

void BurstPlayer::stepEmitter() { emitter->step(); }

void BurstPlayer::onStepFrame(rt::Event&) {
    stepEmitter();
    aimAtStoredPosition();
}

void BurstPlayer::onStopFrame(rt::Event&) {
    ++_emitting_time;
    if (_emitting_time >= kEndAt) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &BurstPlayer::onStepFrame);
        removeEventListener(rt::Event::ENTER_FRAME, this, &BurstPlayer::onStopFrame);
        // Every particle still alive was born out of sight; keep none of them.
        emitter->killAll();
    } else if (_emitting_time >= kHideFrom) {
        emitter->point->point = {kOutOfSight, kOutOfSight};
    }
}

void BurstPlayer::aimAtStoredPosition() { emitter->point->point = {double(myX), double(myY)}; }

}  // namespace com::particleEffect
