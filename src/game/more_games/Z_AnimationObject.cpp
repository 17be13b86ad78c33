/*
 * Holds the state and arithmetic of one animation, while the runner supplies the clock. The
 * constructor applies named extras through a table of setters and then derives the settings that
 * were not given. start records the initial values and the delay, and step, called with the
 * current time, counts the delay down and then writes eased values. An animation leaves through
 * end, which sets exact targets, or through kill, which leaves the values where they are. Both
 * need the object to be owned by a shared_ptr.
 */
#include "more_games/Z_AnimationObject.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "more_games/Z_Animator.h"
#include "runtime/core/clock.h"
#include "runtime/core/display_object.h"
#include "runtime/core/stage.h"

namespace more_games {
namespace {

// The type must match exactly, as any_cast does not convert. A delay given as plain 500 holds an
// int and throws; int64_t{500} is accepted.
template <class T>
T extraAs(const std::string& name, const std::any& value) {
    if (const T* typed = std::any_cast<T>(&value)) return *typed;
    throw std::invalid_argument("Z_AnimationObject: the extra setting " + name + " has the wrong kind of value");
}

using Setter = void (*)(Z_AnimationObject&, const std::string&, const std::any&);

// The member pointer is a template argument, so each table row gets a plain function that knows
// its field's type.
template <auto Member>
void assign(Z_AnimationObject& animation, const std::string& name, const std::any& value) {
    using Field = std::remove_reference_t<decltype(animation.*Member)>;
    animation.*Member = extraAs<Field>(name, value);
}

// A callback without parameters is wrapped so that endParameters are ignored; any other value must
// have the member's full type.
void assignEndFunction(Z_AnimationObject& animation, const std::string& name, const std::any& value) {
    if (auto* plain = std::any_cast<std::function<void()>>(&value))
        animation.endFunction = [fn = *plain](const std::vector<std::any>&) { fn(); };
    else assign<&Z_AnimationObject::endFunction>(animation, name, value);
}

void assignLink(Z_AnimationObject& animation, const std::string& name, const std::any& value) {
    if (auto* one = std::any_cast<Z_AnimationPtr>(&value)) animation.link = {*one};
    else assign<&Z_AnimationObject::link>(animation, name, value);
}

// Every public member, by name.
const std::map<std::string, Setter, std::less<>>& setters() {
    using A = Z_AnimationObject;
    // A new public member needs a row here, or the constructor rejects its name.
    static const std::map<std::string, Setter, std::less<>> table{
        {"object", &assign<&A::object>},
        {"id", &assign<&A::id>},
        {"targetProperties", &assign<&A::targetProperties>},
        {"initialProperties", &assign<&A::initialProperties>},
        {"ratioData", &assign<&A::ratioData>},
        {"animationTime", &assign<&A::animationTime>},
        {"timeStarted", &assign<&A::timeStarted>},
        {"hasStarted", &assign<&A::hasStarted>},
        {"animator", &assign<&A::animator>},
        {"ratioGrow", &assign<&A::ratioGrow>},
        {"ratioSize", &assign<&A::ratioSize>},
        {"endFunction", &assignEndFunction},
        {"endParameters", &assign<&A::endParameters>},
        {"ease", &assign<&A::ease>},
        {"onFrame", &assign<&A::onFrame>},
        {"delay", &assign<&A::delay>},
        {"startingDelay", &assign<&A::startingDelay>},
        {"link", &assignLink},
        {"active", &assign<&A::active>},
        {"lastTime", &assign<&A::lastTime>},
        {"isPaused", &assign<&A::isPaused>},
        {"mininumDt", &assign<&A::mininumDt>},
        {"timePaused", &assign<&A::timePaused>},
    };
    return table;
}

bool names(const Z_Extras& extras, std::string_view member) {
    return std::any_of(extras.begin(), extras.end(), [member](const auto& extra) { return extra.first == member; });
}

}  // namespace

Z_AnimationObject::Z_AnimationObject(std::shared_ptr<rt::PropertyTarget> animated, int64_t timeMs, Z_Targets targets,
                                     const Z_Extras& extras)
    : object(std::move(animated)), targetProperties(std::move(targets)), animationTime(timeMs) {
    for (const auto& [name, value] : extras) {
        auto setter = setters().find(name);
        if (setter == setters().end()) throw std::invalid_argument("Z_AnimationObject has no member " + name);
        setter->second(*this, name, value);
    }
    // Members worked out from others, unless set themselves.
    if (!names(extras, "startingDelay")) startingDelay = delay;
    // The whole part of the inverse: ratioGrow 0.25 gives 4, and 0.3 gives 3.
    if (!names(extras, "ratioSize")) ratioSize = int(std::trunc(1 / ratioGrow));
    // An object already on a stage takes the length of one frame, cut to whole milliseconds: 16 at
    // 60 frames per second. Others keep the default of 20.
    if (auto* display = dynamic_cast<rt::DisplayObject*>(object.get());
        display && display->stage() && !names(extras, "mininumDt"))
        mininumDt = int64_t(1000 / display->stage()->frameRate());
}

void Z_AnimationObject::pause() {
    isPaused = true;
    if (animator) animator->pause(shared_from_this());
}

void Z_AnimationObject::resume() {
    isPaused = false;
    if (animator) animator->resume(shared_from_this());
}

void Z_AnimationObject::kill(bool doEndFunction, bool doLink) {
    hasStarted = false;
    if (!animator) return;
    active = false;
    // Holds the animation while the runner drops it, as the runner's reference may be the last.
    // With doLink, the links start before the end callback runs.
    auto self = shared_from_this();
    if (doLink) animator->remove(self);
    else animator->removeAnimation(self);
    if (doEndFunction) runEndFunction();
}

// Start values and ratios from the last start are kept; the next step only sets a new timeStarted.
void Z_AnimationObject::reset() { hasStarted = false; }

void Z_AnimationObject::lastCompute() {
    for (const auto& [name, target] : targetProperties) object->setNumber(name, target);
}

void Z_AnimationObject::start(int64_t now) {
    lastTime = now;
    // A restart while running first brings the properties up to now, so the new run begins from
    // where they really are.
    if (hasStarted) step(now);
    // The countdown uses delay up, so each start restores it from startingDelay.
    delay = startingDelay;
    active = true;
    hasStarted = false;
    checkDelay(now);
    initialProperties.clear();
    ratioData.clear();
    for (const auto& [name, target] : targetProperties) {
        // Values are read at once, even if a delay is still to pass, and a property the object
        // lacks counts as 0. Moving from 10 to 60 with ratioGrow 0.001 stores a ratio of 0.05.
        double from = object->getNumber(name).value_or(0);
        initialProperties.emplace_back(name, from);
        ratioData.push_back(ratioGrow * (target - from));
    }
}

void Z_AnimationObject::checkDelay(int64_t now) {
    if (delay > 0) {
        delay -= now - lastTime;
        lastTime = now;
        if (delay > 0) return;
    }
    // Here delay is zero or negative, and the overshoot moves the start back to the exact moment.
    // A delay of 100 set at 1000 is 70 at 1030 and -10 at 1110, so timeStarted is 1100.
    timeStarted = now + delay;
    hasStarted = true;
}

void Z_AnimationObject::step(int64_t now) {
    if (!hasStarted) {
        // A reset animation restarts its clock here; a waiting one counts its delay down.
        if (active && delay <= 0) {
            timeStarted = now;
            hasStarted = true;
        } else {
            checkDelay(now);
        }
        return;
    }
    // Runs before this frame's values are written, so the callback sees those of the previous
    // frame.
    if (onFrame) onFrame();
    // At least mininumDt counts as elapsed, so the first frame already moves the object.
    int64_t dt = std::max(now - timeStarted, mininumDt);
    // A dt equal to animationTime is still eased; only a later frame ends the run.
    if (dt > animationTime) {
        end();
        return;
    }
    for (size_t i = 0; i < targetProperties.size() && i < initialProperties.size(); ++i)
        object->setNumber(targetProperties[i].first,
                          ease(initialProperties[i].second, dt, animationTime, ratioData[i], ratioSize));
}

void Z_AnimationObject::end() {
    // Both flags are cleared before anything else runs, so a link or end callback that starts this
    // animation again gets a fresh run instead of another step of the finished one. The links
    // start before the callback.
    hasStarted = false;
    active = false;
    lastCompute();
    auto self = shared_from_this();
    if (animator) animator->remove(self);
    runEndFunction();
}

void Z_AnimationObject::runEndFunction() {
    if (endFunction) endFunction(endParameters);
}

}  // namespace more_games
