#pragma once
// One animation of the framework's runner: named numeric properties of an
// object from their values at enlist to targets over a duration, with a delay,
// an ease, per-frame and end callbacks, links started at the end, and pause.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dorv/force/Easing.h"
#include "dorv/will/Callback.h"
#include "runtime/core/property_target.h"

namespace dorv::force {

class Animator;
class AnimationObject;

using AnimationProperties = std::map<std::string, double, std::less<>>;

// Any field of an animation that its creator may set at construction.
struct AnimationExtra {
    will::Callback endFunction;
    will::Arguments endParameters;
    EaseFunction ease = &Easing::normal;
    std::function<void()> onFrame;
    int64_t delay = 0;
    std::vector<std::shared_ptr<AnimationObject>> link;
    std::string id;
};

class AnimationObject : public std::enable_shared_from_this<AnimationObject> {
public:
    using Properties = AnimationProperties;
    using Extra = AnimationExtra;

    // Make it shared (std::make_shared): the runner holds running animations by their shared pointer.
    AnimationObject(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs, Properties targets, Extra extra = {});

    void pause();
    void resume();
    // Stops where it is; through the runner's `remove` (links start) with doLink,
    // then the end callback with doEndFunction.
    void kill(bool doEndFunction = false, bool doLink = false);
    // Runs again from the start values, its clock restarting at the next frame.
    void reset();
    // Every property exactly at its target.
    void lastCompute();

    std::shared_ptr<rt::PropertyTarget> object;
    std::string id;
    Properties targetProperties;
    Properties initialProperties;
    Properties ratioData;
    int64_t animationTime;
    int64_t timeStarted = 0;
    bool hasStarted = false;
    Animator* animator = nullptr;
    double ratioGrow = 0.001;
    double ratioSize;
    will::Callback endFunction;
    will::Arguments endParameters;
    EaseFunction ease;
    std::function<void()> onFrame;
    int64_t delay;
    int64_t startingDelay;  // the delay given at construction; `delay` starts from it at every enlist
    std::vector<std::shared_ptr<AnimationObject>> link;
    bool active = false;
    int64_t lastTime = 0;
    bool isPaused = false;
    int64_t mininumDt = 20;
    int64_t timePaused = 0;

private:
    friend class Animator;
    // The runner's parts of a step.
    void begin(int64_t now);
    void checkDelay(int64_t now);
    void step(int64_t now);
    void end();

    bool running_ = false;  // in the runner's running set
    bool paused_ = false;   // in the runner's paused set
};

}  // namespace dorv::force
