/*
 * Runs animations from one per-frame listener, keeping running and paused ones in two lists that
 * own them by shared pointer. enlist prepares an animation and run puts it in the running list;
 * the first entry switches the listener on and the last removal switches it off. The running_ and
 * paused_ flags mirror membership, so repeated calls add no second entry.
 */
#include "dorv/force/Animator.h"

#include <algorithm>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"

namespace dorv::force {
namespace {

// Matches by address and does nothing when the animation is absent; erasing may drop its last
// reference.
void erase(std::vector<std::shared_ptr<AnimationObject>>& list, const AnimationObject& animation) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == &animation; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void Animator::summon() {
    // Later calls keep the existing runner. enlistAnimation dereferences main_, so this has to run
    // first.
    if (!main_) main_ = std::make_shared<Animator>();
}

void Animator::setMain(const std::shared_ptr<Animator>&) {
    rt::trace("I'm the one that cannot be set!" + (main_ ? main_->toString() : std::string("null")) + " spoke.");
}

// Builds without starting, which suits an animation meant as a link of another.
std::shared_ptr<AnimationObject> Animator::create(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs,
                                                  AnimationObject::Properties targets, AnimationObject::Extra extra) {
    return std::make_shared<AnimationObject>(std::move(object), timeMs, std::move(targets), std::move(extra));
}

std::shared_ptr<AnimationObject> Animator::add(std::shared_ptr<rt::PropertyTarget> object, int64_t timeMs,
                                               AnimationObject::Properties targets, AnimationObject::Extra extra) {
    return enlist(create(std::move(object), timeMs, std::move(targets), std::move(extra)));
}

std::shared_ptr<AnimationObject> Animator::enlist(const std::shared_ptr<AnimationObject>& animation) {
    if (!animation || !animation->object) {
        rt::trace("ERROR: an animation without an object is not enlisted");
        return animation;
    }
    // Set before begin, because restarting a moving animation may finish it there and call remove
    // on this runner.
    animation->animator = this;
    animation->begin(rt::getTimer());
    // If begin finished the previous run, the animation has left the list and is added again here;
    // otherwise run finds it still listed.
    run(animation);
    return animation;
}

void Animator::run(const std::shared_ptr<AnimationObject>& animation) {
    if (animation->running_) return;
    animation->running_ = true;
    animationList.push_back(animation);
    if (animationList.size() == 1) addEventListener(rt::Event::ENTER_FRAME, this, &Animator::onFrame);
}

void Animator::removeAnimation(AnimationObject& animation) {
    if (!animation.running_) return;
    animation.running_ = false;
    erase(animationList, animation);
    if (animationList.empty()) removeEventListener(rt::Event::ENTER_FRAME, this, &Animator::onFrame);
}

void Animator::remove(AnimationObject& animation) {
    removeAnimation(animation);
    // The link list is read after the animation has left the running list, so the caller must hold
    // a reference, as kill and end do.
    for (const auto& next : animation.link) {
        enlist(next);
        if (next->isPaused) {
            // Enlisting first captures the start values and the clock, so a later resume has times
            // to shift.
            pause(*next);
            rt::trace("<> link is paused" + next->id);
        }
    }
}

void Animator::pause(AnimationObject& animation) {
    animation.isPaused = true;
    animation.timePaused = rt::getTimer();
    if (!animation.paused_) {
        animation.paused_ = true;
        // Joins the paused list before leaving the running one, so an owner remains throughout.
        pauseList.push_back(animation.shared_from_this());
    }
    removeAnimation(animation);
}

void Animator::resume(AnimationObject& animation) {
    if (!animation.paused_) return;
    animation.isPaused = false;
    if (!animation.active) return;
    // Paused at 5000 and resumed at 8000, both times move by 3000, so neither the elapsed time nor
    // a remaining delay counts the pause.
    const int64_t pausedFor = rt::getTimer() - animation.timePaused;
    animation.timeStarted += pausedFor;
    animation.lastTime += pausedFor;
    // Erasing from pauseList could otherwise destroy the animation before run lists it again.
    auto held = animation.shared_from_this();
    animation.paused_ = false;
    erase(pauseList, animation);
    run(held);
}

void Animator::onFrame(rt::Event&) {
    const int64_t now = rt::getTimer();
    // Animations enlisted during the pass wait for the next frame; removed ones are skipped.
    const std::vector<std::shared_ptr<AnimationObject>> pass = animationList;
    // One clock value keeps the animations of a pass in step. The flag is tested just before each
    // step because an earlier callback may have paused or killed this one.
    for (const auto& animation : pass)
        if (animation->running_) animation->step(now);
}

}  // namespace dorv::force
