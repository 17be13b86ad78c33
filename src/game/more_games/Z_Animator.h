#pragma once
// The package's own animation runner: one per run, independent of the
// framework's, with one per-frame listener that is on only while an
// animation runs. Works for objects off the stage too.
#include <cstdint>
#include <memory>
#include <vector>

#include "more_games/Z_AnimationObject.h"
#include "runtime/core/event_dispatcher.h"

namespace more_games {

class Z_Animator {
public:
    static void summon();
    // The runner (summoned on first use).
    static Z_Animator& main();
    // The runner cannot be replaced; a try is only logged.
    static void setMain(const Z_Animator& other);
    static Z_AnimationPtr enlistStatic(const Z_AnimationPtr& animation) { return main().enlist(animation); }
    // Drops the runner and every animation (tests, shutdown).
    static void release();

    Z_AnimationPtr add(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs, Z_Targets targets,
                       const Z_Extras& extras = {});
    Z_AnimationPtr create(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs, Z_Targets targets,
                          const Z_Extras& extras = {});
    // Starts (or, when running, restarts) the animation.
    Z_AnimationPtr enlist(const Z_AnimationPtr& animation);
    // Off the running set, then its links start.
    void remove(const Z_AnimationPtr& animation);
    // Off the running set, links not started.
    void removeAnimation(const Z_AnimationPtr& animation);
    void pause(const Z_AnimationPtr& animation);
    void resume(const Z_AnimationPtr& animation);
    int getAnimationsNumber() const { return int(animationList_.size()); }
    bool isRunning(const Z_AnimationObject* animation) const;

    ~Z_Animator();

private:
    Z_Animator();
    void onFrame();
    void updateTicker();

    std::vector<Z_AnimationPtr> animationList_;
    std::vector<Z_AnimationPtr> pauseList_;
    std::shared_ptr<rt::EventDispatcher> ticker_;
    rt::ListenerId frameListener_ = 0;
};

}  // namespace more_games
