/*
 * Owns the single runner and steps its running animations on every frame. enlist starts an
 * animation and lists it in animationList_; updateTicker keeps the frame listener on only while
 * that list has entries, so it must follow each change to the list. Pausing moves an animation to
 * pauseList_, and resume shifts its clocks by the time it stood still.
 */
#include "more_games/Z_Animator.h"

#include <algorithm>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"

namespace more_games {
namespace {

std::unique_ptr<Z_Animator>& instance() {
    static std::unique_ptr<Z_Animator> runner;
    return runner;
}

template <class List>
bool holds(const List& list, const Z_AnimationObject* animation) {
    return std::any_of(list.begin(), list.end(), [&](const auto& a) { return a.get() == animation; });
}

template <class List>
void drop(List& list, const Z_AnimationObject* animation) {
    std::erase_if(list, [&](const auto& a) { return a.get() == animation; });
}

}  // namespace

Z_Animator::Z_Animator() : ticker_(std::make_shared<rt::EventDispatcher>()) {}

Z_Animator::~Z_Animator() {
    // The listener captures this, so it must not outlive the runner.
    if (frameListener_) ticker_->removeEventListener(frameListener_);
}

void Z_Animator::summon() {
    // The constructor is private, which make_unique could not reach.
    if (!instance()) instance().reset(new Z_Animator());
}

Z_Animator& Z_Animator::main() {
    summon();
    return *instance();
}

void Z_Animator::setMain(const Z_Animator& other) {
    rt::trace("I'm the one that cannot be set![object Z_Animator@" +
              std::to_string(reinterpret_cast<uintptr_t>(&other)) + "] spoke.");
}

void Z_Animator::release() { instance().reset(); }

Z_AnimationPtr Z_Animator::create(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs, Z_Targets targets,
                                  const Z_Extras& extras) {
    return std::make_shared<Z_AnimationObject>(std::move(object), timeMs, std::move(targets), extras);
}

Z_AnimationPtr Z_Animator::add(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs, Z_Targets targets,
                               const Z_Extras& extras) {
    return enlist(create(std::move(object), timeMs, std::move(targets), extras));
}

Z_AnimationPtr Z_Animator::enlist(const Z_AnimationPtr& animation) {
    // Must be set before start, which may step a running animation to its end and then needs the
    // runner.
    animation->animator = this;
    animation->start(rt::getTimer());
    // A restarted animation is already listed; a second entry would step it twice a frame.
    if (!holds(animationList_, animation.get())) animationList_.push_back(animation);
    updateTicker();
    return animation;
}

void Z_Animator::remove(const Z_AnimationPtr& animation) {
    // Taken off before the links start, so that an animation linked to itself is enlisted afresh
    // and stays listed.
    removeAnimation(animation);
    for (const auto& next : animation->link) {
        enlist(next);
        if (next->isPaused) {
            rt::trace("<> link is paused" + next->id);
            // The link is started and then paused at once, because resume works only on an
            // animation that is active and in pauseList_.
            pause(next);
        }
    }
}

void Z_Animator::removeAnimation(const Z_AnimationPtr& animation) {
    drop(animationList_, animation.get());
    updateTicker();
}

void Z_Animator::pause(const Z_AnimationPtr& animation) {
    animation->isPaused = true;
    animation->timePaused = rt::getTimer();
    if (!holds(pauseList_, animation.get())) pauseList_.push_back(animation);
    removeAnimation(animation);
}

void Z_Animator::resume(const Z_AnimationPtr& animation) {
    if (!holds(pauseList_, animation.get())) return;
    animation->isPaused = false;
    if (!animation->active) return;
    int64_t pausedFor = rt::getTimer() - animation->timePaused;
    // Keeps the elapsed time as it was: started at 1000, paused at 1400 and resumed at 2000, the
    // start moves to 1600 and 400 ms are still elapsed. Moving lastTime likewise keeps the pause
    // out of a delay's countdown.
    animation->timeStarted += pausedFor;
    animation->lastTime += pausedFor;
    drop(pauseList_, animation.get());
    if (!holds(animationList_, animation.get())) animationList_.push_back(animation);
    updateTicker();
}

bool Z_Animator::isRunning(const Z_AnimationObject* animation) const { return holds(animationList_, animation); }

// Does nothing when the listener already matches the list, so it can be called after any change.
void Z_Animator::updateTicker() {
    if (animationList_.empty() && frameListener_) {
        ticker_->removeEventListener(frameListener_);
        frameListener_ = 0;
    } else if (!animationList_.empty() && !frameListener_) {
        frameListener_ = ticker_->addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); });
    }
}

void Z_Animator::onFrame() {
    // Read once, so that all animations of a frame are computed for the same moment.
    const int64_t now = rt::getTimer();
    // Callbacks may add or remove animations: step a copy, skipping those taken out meanwhile.
    const std::vector<Z_AnimationPtr> running = animationList_;
    for (const auto& animation : running)
        if (holds(animationList_, animation.get())) animation->step(now);
}

}  // namespace more_games
