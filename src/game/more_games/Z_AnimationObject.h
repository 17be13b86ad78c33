#pragma once
// One animation of the package's runner: named numeric properties of an
// object move from their values at enlist toward targets over a time in ms,
// after an optional delay, with an ease, a per-frame callback, an end callback
// and follow-up animations (links).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "more_games/Z_Easing.h"
#include "runtime/core/property_target.h"

namespace more_games {

class Z_Animator;
class Z_AnimationObject;
using Z_AnimationPtr = std::shared_ptr<Z_AnimationObject>;

// Property name and target value, in the order given.
using Z_Targets = std::vector<std::pair<std::string, double>>;
// Extra settings by the name of any public member, each holding a value of that
// member's type; endFunction may also be a std::function<void()>, and link one
// Z_AnimationPtr.
using Z_Extras = std::vector<std::pair<std::string, std::any>>;

class Z_AnimationObject : public std::enable_shared_from_this<Z_AnimationObject> {
public:
    // Throws std::invalid_argument for an extra setting that names no member or
    // carries the wrong kind of value.
    Z_AnimationObject(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs, Z_Targets targets,
                      const Z_Extras& extras = {});

    void pause();
    void resume();
    // Stops where it stands; optionally runs the end callback and starts the links.
    void kill(bool doEndFunction = false, bool doLink = false);
    // Runs again from the start values, its clock restarting at the next frame.
    void reset();
    // Sets every property exactly to its target.
    void lastCompute();
    // Kept for the framework's interface; the package's copy checks nothing.
    void test() {}

    std::shared_ptr<rt::PropertyTarget> object;
    std::string id;
    Z_Targets targetProperties;
    Z_Targets initialProperties;
    std::vector<double> ratioData;  // per target, in order
    int64_t animationTime = 0;
    int64_t timeStarted = 0;
    bool hasStarted = false;
    Z_Animator* animator = nullptr;
    double ratioGrow = 0.001;
    int ratioSize = 1000;
    std::function<void(const std::vector<std::any>&)> endFunction;
    std::vector<std::any> endParameters;
    Z_EaseFunction ease = &Z_Easing::normal;
    std::function<void()> onFrame;
    int64_t delay = 0;
    int64_t startingDelay = 0;
    std::vector<Z_AnimationPtr> link;
    bool active = false;
    int64_t lastTime = 0;
    bool isPaused = false;
    int64_t mininumDt = 20;
    int64_t timePaused = 0;

private:
    friend class Z_Animator;
    // The runner's side.
    void start(int64_t now);
    void step(int64_t now);
    void checkDelay(int64_t now);
    void end();
    void runEndFunction();
};

}  // namespace more_games
