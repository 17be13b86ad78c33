#pragma once
// A date and time as six unsigned fields, the month counted from 0, as the
// date service sends them and the reward-date stores keep them. Calendar work
// goes through the runtime's local calendar in 64-bit arithmetic, so far years
// and long waits neither overflow nor wrap.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/services/calendar.h"
#include "runtime/services/value.h"

namespace dorv::will {

class DateObject {
public:
    uint32_t day = 0;
    uint32_t hour = 0;
    uint32_t month = 0;
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    uint32_t year = 0;

    // Whole numbers cut toward zero; negatives wrap modulo 2^32; not-a-number gives 0.
    static uint32_t toField(double value);
    // Numbers as above, texts read as decimal numbers around white space, anything else 0.
    static uint32_t toField(const rt::Value& value);

    void setDate(double hour, double minutes, double seconds, double day, double month, double year);
    // The first six pieces between delimiters: hour, minutes, seconds, day, month, year; a missing one gives 0.
    void getDateFromString(std::string_view text, std::string_view delim = "/");
    void fromDate(const rt::LocalDateTime& date);
    // Out-of-range fields roll over by the calendar; nothing when the instant is beyond its range.
    std::optional<rt::LocalDateTime> toDate() const;

    // Field by field from the year down, without calendar normalisation.
    bool isNewerThan(const DateObject& other) const;
    bool isEqual(const DateObject& other) const;
    bool isOlderThan(const DateObject& other) const;
    // [seconds, minutes, hours, days] of this minus other, each with the sign of the whole.
    std::array<int64_t, 4> getDifference(const DateObject& other) const;

    void addSeconds(uint32_t n);
    void addDay(uint32_t n);

    std::string toString() const;
    // [hour, minutes, seconds, day, month, year].
    rt::Value::List toArray() const;
    void fromArray(const rt::Value::List& list);
    // The stored form: a record of the six fields under their names.
    rt::Value toRecord() const;
    // Copies the six fields by name; with no record (absent or null) takes the base date.
    void fromObject(const rt::Value& record);

    bool operator==(const DateObject&) const = default;

private:
    rt::CalendarFields calendarFields() const;
    // Rebuilds the date through the calendar; out of range it stays as it was.
    void normalise(const rt::CalendarFields& fields);
};

}  // namespace dorv::will
