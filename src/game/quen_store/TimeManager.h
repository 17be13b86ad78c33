#pragma once
// The once-a-day wait: the current date as the date service reported it,
// the date at which the next reward is due, a one-second countdown on the
// framework's frame clock, and the wait as hours:minutes:seconds.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dorv/will/DateObject.h"
#include "dorv/will/TimerObject.h"

namespace quen_store {

class TimeManager {
public:
    TimeManager() = default;
    ~TimeManager();
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;

    // The date service's reply: hour/minutes/seconds/day/month/year.
    static dorv::will::DateObject dateFromResult(std::string_view reply);
    void setDate(const dorv::will::DateObject& date) { current_date = date; }
    // The wait is not over: the target is newer than the current date.
    bool hasTime() const;
    // Ticks once at once, then moves the current date on a second at every
    // interval; past the target it ends and calls `end` instead of `tick`.
    // A countdown already running is ended first. The frame clock must be summoned.
    void startTrackTime(const std::function<void()>& tick, const std::function<void()>& end);
    void endTrackTime();
    // Hours uncapped (days count 24 each), minutes and seconds of two digits.
    std::string timeToWait_hms() const;

    dorv::will::DateObject current_date;
    dorv::will::DateObject target_date;
    std::shared_ptr<dorv::will::TimerObject> timetrack;
};

}  // namespace quen_store
