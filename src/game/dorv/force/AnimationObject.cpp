/*
 * Moves numeric properties of one object from their start values to targets, driven by an Animator
 * that calls begin at enlist and step on later frames. begin reads the start values, checkDelay
 * uses up the delay and sets timeStarted, and step then writes eased values until the duration has
 * passed and end hands over to links and callback. hasStarted separates waiting from moving.
 */
#include "dorv/force/AnimationObject.h"

#include <cmath>

#include "dorv/force/Animator.h"
#include "runtime/core/clock.h"
#include "runtime/core/display_object.h"
#include "runtime/core/stage.h"

namespace dorv::force {

AnimationObject::AnimationObject(std::shared_ptr<rt::PropertyTarget> animated, int64_t timeMs, Properties targets,
                                 Extra extra)
    : object(std::move(animated)),
      id(std::move(extra.id)),
      targetProperties(std::move(targets)),
      animationTime(timeMs),
      ratioSize(std::trunc(1 / ratioGrow)),
      endFunction(std::move(extra.endFunction)),
      endParameters(std::move(extra.endParameters)),
      ease(extra.ease ? extra.ease : &Easing::normal),
      onFrame(std::move(extra.onFrame)),
      delay(extra.delay),
      startingDelay(extra.delay),
      link(std::move(extra.link)) {
    // At 60 frames per second this gives 16 ms; an object not yet on a stage keeps the default of
    // 20.
    if (auto* shown = dynamic_cast<rt::DisplayObject*>(object.get()); shown && shown->stage())
        mininumDt = int64_t(1000 / shown->stage()->frameRate());
}

// The flag is set even without a runner, so a linked animation can be paused before it is
// enlisted.
void AnimationObject::pause() {
    isPaused = true;
    if (animator) animator->pause(*this);
}

void AnimationObject::resume() {
    isPaused = false;
    if (animator) animator->resume(*this);
}

void AnimationObject::kill(bool doEndFunction, bool doLink) {
    hasStarted = false;
    if (!animator) return;
    // The end callback below still reads members of this object.
    auto self = shared_from_this();  // leaving the runner may drop the last reference
    active = false;
    if (doLink) animator->remove(*this);
    else animator->removeAnimation(*this);
    if (doEndFunction && endFunction) endFunction(endParameters);
}

// The next step only sets timeStarted, without a delay; initialProperties stay as they were.
void AnimationObject::reset() {
    hasStarted = false;
    delay = 0;
}

void AnimationObject::lastCompute() {
    for (const auto& [name, target] : targetProperties) object->setNumber(name, target);
}

void AnimationObject::begin(int64_t now) {
    lastTime = now;
    // A restart while moving first writes the current position, so the start values read below are
    // up to date.
    if (hasStarted) step(now);
    delay = startingDelay;
    active = true;
    hasStarted = false;
    checkDelay(now);
    initialProperties.clear();
    ratioData.clear();
    for (const auto& [name, target] : targetProperties) {
        const double start = object->getNumber(name).value_or(0);
        initialProperties[name] = start;
        // From 100 to 300 this stores 0.2, which times ratioSize (1000) is the full change of 200.
        ratioData[name] = ratioGrow * (target - start);
    }
}

void AnimationObject::checkDelay(int64_t now) {
    if (delay > 0) {
        // With 50 ms left and 70 ms gone, delay becomes -20 and timeStarted lies 20 ms before now.
        delay -= now - lastTime;
        lastTime = now;
        if (delay > 0) return;
    }
    timeStarted = now + delay;  // the overshoot of the delay is taken back
    hasStarted = true;
}

void AnimationObject::step(int64_t now) {
    if (!hasStarted) {
        checkDelay(now);
        return;
    }
    if (onFrame) onFrame();
    // The first moving step counts as at least one frame, so a duration shorter than mininumDt
    // ends at once.
    const int64_t dt = std::max(now - timeStarted, mininumDt);
    if (dt > animationTime) {
        end();
        return;
    }
    for (const auto& [name, start] : initialProperties)
        object->setNumber(name, ease(start, dt, animationTime, ratioData[name], ratioSize));
}

void AnimationObject::end() {
    auto self = shared_from_this();
    hasStarted = false;
    active = false;
    // Targets are written before the runner starts the links, which may read their start values
    // from the same object.
    lastCompute();
    if (animator) animator->remove(*this);
    if (endFunction) endFunction(endParameters);
}

}  // namespace dorv::force
