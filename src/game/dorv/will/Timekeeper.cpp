/*
 * Drives a list of timers from one frame listener, passing them the milliseconds since the
 * previous frame. The listener is there only while timers are enlisted: enlist adds it with the
 * first and kill removes it with the last. summon must come before enlist, which otherwise traces
 * an error and drops the timer.
 */
#include "dorv/will/Timekeeper.h"

#include <algorithm>

#include "runtime/core/clock.h"
#include "runtime/core/log.h"

namespace dorv::will {
void Timekeeper::summon() {
    if (!main) main = std::make_shared<Timekeeper>();
}

void Timekeeper::enlist(std::shared_ptr<TimerObject> timer) {
    if (!main) {
        rt::trace("ERROR: Timekeeper not summoned; timer not enlisted");
        return;
    }
    // A second entry would tick the same timer twice a frame.
    if (!timer || timer->enlisted_) return;
    timer->enlisted_ = true;
    timers.push_back(std::move(timer));
    if (alive) return;
    alive = true;
    // Restarts the measure, so the idle time before the first timer is not charged to it.
    lastTime = rt::getTimer();
    main->addEventListener(rt::Event::ENTER_FRAME, main.get(), &Timekeeper::onFrame);
}

void Timekeeper::kill(const TimerObject& timer) {
    auto it = std::find_if(timers.begin(), timers.end(), [&](const auto& t) { return t.get() == &timer; });
    if (it == timers.end()) return;
    (*it)->enlisted_ = false;
    timers.erase(it);
    if (!timers.empty() || !alive) return;
    alive = false;
    if (main) main->removeEventListener(rt::Event::ENTER_FRAME, main.get(), &Timekeeper::onFrame);
}

void Timekeeper::add(double duration, uint32_t count, TimerObject::Options options) {
    enlist(std::make_shared<TimerObject>(duration, count, std::move(options)));
}

void Timekeeper::onFrame(rt::Event&) {
    const int64_t now = rt::getTimer();
    const double elapsed = double(now - lastTime);
    // Timers enlisted during the pass wait for the next frame; killed ones are skipped.
    const std::vector<std::shared_ptr<TimerObject>> pass = timers;
    // The copy shares ownership, so a timer killed during its own tick lives until the pass ends.
    for (const auto& timer : pass)
        if (timer->enlisted_) timer->tick(elapsed);
    lastTime = now;
}

}  // namespace dorv::will
