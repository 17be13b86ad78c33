/*
 * Counts a timer's interval down by what each tick passes in, and calls back once the rest falls
 * below zero. Enlisting and destroying both go through Timekeeper, and a shared pointer must
 * already own the timer, since enlist and the final tick call shared_from_this.
 */
#include "dorv/will/TimerObject.h"

#include "dorv/will/Timekeeper.h"
#include "runtime/core/log.h"

namespace dorv::will {

TimerObject::TimerObject(double interval_delay, uint32_t intervals_number, Options options)
    : initial_delay(interval_delay),
      onComplete(std::move(options.onComplete)),
      completeArguments(std::move(options.completeArguments)),
      onIntervalDone(std::move(options.onIntervalDone)),
      intervalArguments(std::move(options.intervalArguments)),
      onFrame(std::move(options.onFrame)),
      frame(options.frame),
      _intervals(intervals_number),
      _timeleft(interval_delay) {}

void TimerObject::tick(double elapsed) {
    _timeleft -= frame ? 1 : elapsed;
    if (onFrame) onFrame();
    // A rest of exactly 0 still waits: in frame mode a delay of 2 goes 1, 0, -1 and ends on the
    // third tick.
    if (_timeleft >= 0) return;
    if (_intervals == 1) {
        auto self = shared_from_this();  // the callback may drop the last other reference
        if (onComplete) onComplete(completeArguments);
        destroy();
        return;
    }
    if (onIntervalDone) onIntervalDone(intervalArguments);
    // A count of 3 drops to 2, then 1, whose end completes the timer; 0 is left alone and so
    // repeats.
    if (_intervals >= 2) --_intervals;
    _timeleft = initial_delay;
}

void TimerObject::destroy() { Timekeeper::kill(*this); }

void TimerObject::enlist() { Timekeeper::enlist(shared_from_this()); }

void TimerObject::setTimeleft(double) { rt::trace("Not in your power to temper with! timeleft@" + toString()); }

void TimerObject::setIntervals(uint32_t) { rt::trace("Not in your power to temper with! intervals@" + toString()); }

}  // namespace dorv::will
