#pragma once
// The local calendar: a date-time in the local time zone (TZ), made from
// fields that roll over as calendar dates do (month 12 is
// January of the next year, day 0 the last day of the month before, seconds
// 60 the next minute, negative fields count back). All arithmetic is 64-bit;
// instants beyond +-8.64e15 ms from the epoch (100 million days) are
// refused rather than wrapped.
#include <cstdint>
#include <optional>

namespace rt {

struct CalendarFields {
    int64_t year = 1970;
    int64_t month = 0;  // 0 = January
    int64_t day = 1;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t milliseconds = 0;
    bool operator==(const CalendarFields&) const = default;
};

inline constexpr int64_t maxCalendarEpochMs = 8'640'000'000'000'000;

class LocalDateTime {
public:
    // Nothing when the fields name an instant out of range. A local time in a
    // daylight-saving gap is read with the offset before the change (02:30 on
    // the spring-forward night becomes 03:30); an ambiguous one takes the
    // earlier instant.
    static std::optional<LocalDateTime> fromFields(const CalendarFields& fields);
    static std::optional<LocalDateTime> fromEpochMs(int64_t epochMs);
    // The clock in force's "now".
    static LocalDateTime now();

    int64_t epochMs() const { return epochMs_; }
    // Normalised local fields.
    CalendarFields fields() const;

    // Milliseconds from `earlier` to this (negative when this is earlier).
    int64_t millisecondsSince(const LocalDateTime& earlier) const { return epochMs_ - earlier.epochMs_; }

private:
    explicit LocalDateTime(int64_t epochMs) : epochMs_(epochMs) {}
    int64_t epochMs_;
};

}  // namespace rt
