#pragma once
// The framework's one animation runner: every running animation steps on one
// listener of the runtime's per-frame event, which is on only while something runs.
#include <memory>
#include <string>
#include <vector>

#include "dorv/force/AnimationObject.h"
#include "runtime/core/event_dispatcher.h"

namespace dorv::force {

class Animator : public rt::EventDispatcher {
public:
    static void summon();
    static const std::shared_ptr<Animator>& main() { return main_; }
    // Refused with a trace: there is one runner.
    static void setMain(const std::shared_ptr<Animator>& other);
    static std::shared_ptr<AnimationObject> enlistAnimation(const std::shared_ptr<AnimationObject>& animation) {
        return main_->enlist(animation);
    }

    std::shared_ptr<AnimationObject> add(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs,
                                         AnimationObject::Properties targets, AnimationObject::Extra extra = {});
    std::shared_ptr<AnimationObject> create(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs,
                                            AnimationObject::Properties targets, AnimationObject::Extra extra = {});
    // Starts it afresh from the object's values now; one already running steps once more first.
    std::shared_ptr<AnimationObject> enlist(const std::shared_ptr<AnimationObject>& animation);
    // Off the running set, then its links start.
    void remove(AnimationObject& animation);
    // Off the running set, no links.
    void removeAnimation(AnimationObject& animation);
    void pause(AnimationObject& animation);
    void resume(AnimationObject& animation);
    size_t getAnimationsNumber() const { return animationList.size(); }

    std::string toString() const { return "[object Animator]"; }

private:
    void onFrame(rt::Event&);
    void run(const std::shared_ptr<AnimationObject>& animation);

    static inline std::shared_ptr<Animator> main_;
    std::vector<std::shared_ptr<AnimationObject>> animationList;
    std::vector<std::shared_ptr<AnimationObject>> pauseList;
};

}  // namespace dorv::force
