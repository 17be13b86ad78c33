/*
 * Builds a repeating timer from one-shot scheduler tasks, each tick booking the next before its
 * listeners run. The Timer forwards to a shared state, where a nonzero task id doubles as the
 * running flag. The scheduled callback holds that state weakly and locks it only for the tick.
 * Listeners are shared objects too, so a dispatch working on a copy of the list still notices
 * removals.
 */
#include "runtime/time/timer.h"

#include <string>
#include <vector>

#include "runtime/core/log.h"

namespace rt {
namespace {
int64_t checkedDelay(int64_t delayMs) {
    if (delayMs >= 0) return delayMs;
    trace("Timer: negative delay " + std::to_string(delayMs) + " taken as 0");
    return 0;
}
}  // namespace

// Lives on the heap, apart from the Timer, so that a tick in progress keeps it
// while a listener destroys the Timer.
struct Timer::State : std::enable_shared_from_this<State> {
    struct Listener {
        TimerListenerId id;
        bool onComplete;
        std::function<void()> fn;
        bool removed = false;
    };

    State(Scheduler& s, int64_t d, uint32_t r) : scheduler(s), delayMs(checkedDelay(d)), repeatCount(r) {}

    void schedule() {
        // A strong pointer here would let a queued task keep the state alive. weak_from_this needs
        // an owning shared_ptr, so this cannot be called from the constructor.
        task = scheduler.setTimeout(delayMs, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->fire();
        });
    }
    void unschedule() {
        scheduler.cancel(task);
        task = 0;
    }

    void fire() {
        // Cleared first, so during the last tick running() is false and a listener may call
        // start().
        task = 0;
        ++count;
        // The comparison is >= because the limit can be lowered below the count between ticks:
        // with 5 ticks done and a limit of 3, the sixth is the last.
        const bool last = repeatCount != 0 && count >= repeatCount;
        if (!last) schedule();  // from the tick's frame, before listeners may stop it
        dispatch(false);
        if (last) dispatch(true);
    }

    void dispatch(bool complete) {
        // The copy lets listeners add or remove entries without disturbing the loop, and keeps a
        // listener that removes itself alive until its call returns.
        const std::vector<std::shared_ptr<Listener>> snapshot = listeners;
        for (const auto& l : snapshot) {
            // Checked before each call, since the previous listener may have destroyed the Timer.
            if (!alive) return;
            if (!l->removed && l->onComplete == complete) l->fn();
        }
    }

    TimerListenerId add(bool complete, std::function<void()> fn) {
        const TimerListenerId id = nextListenerId++;
        listeners.push_back(std::make_shared<Listener>(Listener{id, complete, std::move(fn)}));
        return id;
    }

    Scheduler& scheduler;
    int64_t delayMs;
    uint32_t repeatCount;
    uint32_t count = 0;
    TaskId task = 0;  // the pending tick while running
    bool alive = true;
    std::vector<std::shared_ptr<Listener>> listeners;
    TimerListenerId nextListenerId = 1;
};

Timer::Timer(int64_t delayMs, uint32_t repeatCount, Scheduler& scheduler)
    : state_(std::make_shared<State>(scheduler, delayMs, repeatCount)) {}

Timer::~Timer() {
    state_->alive = false;
    state_->unschedule();
    removeAllListeners();
}

// The count is kept, so starting a finished timer without reset() gives one more tick that also
// completes: 4 against a limit of 3.
void Timer::start() {
    if (!running()) state_->schedule();
}

void Timer::stop() { state_->unschedule(); }

void Timer::reset() {
    stop();
    state_->count = 0;
}

int64_t Timer::delay() const { return state_->delayMs; }

void Timer::setDelay(int64_t delayMs) {
    state_->delayMs = checkedDelay(delayMs);
    // Within a tick that is not the last, the next one is already booked and is replaced here with
    // the new delay.
    if (running()) {
        state_->unschedule();
        state_->schedule();
    }
}

uint32_t Timer::repeatCount() const { return state_->repeatCount; }
void Timer::setRepeatCount(uint32_t count) { state_->repeatCount = count; }
uint32_t Timer::currentCount() const { return state_->count; }
bool Timer::running() const { return state_->task != 0; }

TimerListenerId Timer::addTickListener(std::function<void()> fn) { return state_->add(false, std::move(fn)); }
TimerListenerId Timer::addCompleteListener(std::function<void()> fn) { return state_->add(true, std::move(fn)); }

void Timer::removeListener(TimerListenerId id) {
    std::erase_if(state_->listeners, [id](const auto& l) {
        if (l->id != id) return false;
        // Erasing alone would not reach a dispatch in progress, which reads this flag through its
        // copy.
        l->removed = true;
        return true;
    });
}

void Timer::removeAllListeners() {
    for (auto& l : state_->listeners) l->removed = true;
    state_->listeners.clear();
}

}  // namespace rt
