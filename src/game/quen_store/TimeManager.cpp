/*
 * Keeps the daily wait as two dates, the current one and the target. A caller sets both, asks
 * whether time is left, and starts a countdown in which a one-second timer moves the current date
 * on until it passes the target.
 */
#include "quen_store/TimeManager.h"

namespace quen_store {
namespace {

std::string twoDigits(int64_t value) {
    std::string text = std::to_string(value);
    return value < 10 ? "0" + text : text;
}

}  // namespace

TimeManager::~TimeManager() { endTrackTime(); }

dorv::will::DateObject TimeManager::dateFromResult(std::string_view reply) {
    dorv::will::DateObject date;
    date.getDateFromString(reply);
    return date;
}

bool TimeManager::hasTime() const { return target_date.isNewerThan(current_date); }

void TimeManager::startTrackTime(const std::function<void()>& tick, const std::function<void()>& end) {
    endTrackTime();
    timetrack = std::make_shared<dorv::will::TimerObject>(
        1000, 0, dorv::will::TimerObject::Options{.onIntervalDone = [this, tick, end](const dorv::will::Arguments&) {
            current_date.addSeconds(1);
            // Strictly past, so a target two seconds ahead gives ticks with 2, 1 and 0 seconds
            // left and ends on the third interval.
            if (current_date.isNewerThan(target_date)) {
                endTrackTime();
                if (end) end();
            } else if (tick) {
                tick();
            }
        }});
    timetrack->enlist();
    if (tick) tick();
}

void TimeManager::endTrackTime() {
    if (!timetrack) return;
    auto timer = std::move(timetrack);
    timer->destroy();
}

std::string TimeManager::timeToWait_hms() const {
    const auto [seconds, minutes, hours, days] = target_date.getDifference(current_date);
    // A wait of 1 day, 2 hours, 3 minutes and 4 seconds reads 26:03:04.
    return twoDigits(hours + days * 24) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

}  // namespace quen_store
