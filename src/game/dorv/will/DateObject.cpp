/*
 * Turns numbers, texts, lists and records into six unsigned fields and back, and does date
 * arithmetic by a round trip through the runtime's calendar. The adders widen the fields, add to
 * one and let normalise write the rebuilt date back with fromDate. Comparisons read the raw fields
 * instead, so day 32 of month 0 and day 1 of month 1 count as different although the calendar
 * makes them one day.
 */
#include "dorv/will/DateObject.h"

#include <charconv>
#include <cmath>

#include "runtime/core/log.h"
#include "runtime/core/white_space.h"

namespace dorv::will {
namespace {

constexpr double kTwoTo32 = 4294967296.0;

// An empty text gives 0. A text with anything left over, such as 12a, gives not-a-number, which
// toField turns into 0 too. The leading plus comes off by hand because from_chars does not accept
// one.
double parseDecimal(std::string_view text) {
    text = rt::trimmedSpace(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return 0;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return NAN;
    return value;
}

}  // namespace

uint32_t DateObject::toField(double value) {
    if (!std::isfinite(value)) return 0;
    // Converting a double outside uint32_t's range is undefined, so the value is brought into it
    // first. fmod keeps the sign, hence the added 2^32: -1 becomes 4294967295, while -0.5 is cut
    // to zero and stays 0.
    double wrapped = std::fmod(std::trunc(value), kTwoTo32);
    if (wrapped < 0) wrapped += kTwoTo32;
    return uint32_t(wrapped);
}

uint32_t DateObject::toField(const rt::Value& value) {
    if (auto number = value.numeric()) return toField(*number);
    if (const std::string* text = value.asText()) return toField(parseDecimal(*text));
    return 0;
}

void DateObject::setDate(double h, double mi, double s, double d, double mo, double y) {
    hour = toField(h);
    minutes = toField(mi);
    seconds = toField(s);
    day = toField(d);
    month = toField(mo);
    year = toField(y);
}

void DateObject::getDateFromString(std::string_view text, std::string_view delim) {
    rt::Value::List parts;
    size_t start = 0;
    // With an empty delimiter the whole text counts as the hour. Text after the sixth piece's
    // delimiter is dropped, and an empty piece, as in 12//5, gives 0.
    while (parts.size() < 6) {
        const size_t at = delim.empty() ? std::string_view::npos : text.find(delim, start);
        parts.emplace_back(std::string(text.substr(start, at == std::string_view::npos ? text.npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + delim.size();
    }
    fromArray(parts);
}

void DateObject::fromDate(const rt::LocalDateTime& date) {
    const rt::CalendarFields f = date.fields();
    setDate(double(f.hours), double(f.minutes), double(f.seconds), double(f.day), double(f.month), double(f.year));
}

rt::CalendarFields DateObject::calendarFields() const {
    return {.year = year, .month = month, .day = day, .hours = hour, .minutes = minutes, .seconds = seconds};
}

std::optional<rt::LocalDateTime> DateObject::toDate() const { return rt::LocalDateTime::fromFields(calendarFields()); }

bool DateObject::isNewerThan(const DateObject& other) const {
    const std::array<uint32_t, 6> mine{year, month, day, hour, minutes, seconds};
    const std::array<uint32_t, 6> theirs{other.year, other.month, other.day, other.hour, other.minutes, other.seconds};
    return mine > theirs;
}

bool DateObject::isEqual(const DateObject& other) const { return *this == other; }

bool DateObject::isOlderThan(const DateObject& other) const { return !isNewerThan(other) && !isEqual(other); }

std::array<int64_t, 4> DateObject::getDifference(const DateObject& other) const {
    auto mine = toDate();
    auto theirs = other.toDate();
    if (!mine || !theirs) {
        // Equal dates give zeros as well, so only the trace tells a failure apart. When both dates
        // fail it names this one.
        rt::trace("ERROR: date out of the calendar's range: " + (mine ? other : *this).toString());
        return {0, 0, 0, 0};
    }
    // Parts of a second are dropped, and division truncates toward zero, so each part keeps the
    // sign: 90061 s gives 1 s, 1 min, 1 h and 1 day, and -61 s gives -1 s and -1 min.
    int64_t value = mine->millisecondsSince(*theirs) / 1000;
    const int64_t s = value % 60;
    value /= 60;
    const int64_t mi = value % 60;
    value /= 60;
    const int64_t h = value % 24;
    return {s, mi, h, value / 24};
}

void DateObject::normalise(const rt::CalendarFields& fields) {
    auto date = rt::LocalDateTime::fromFields(fields);
    if (!date) {
        // The sum exists only in the passed fields, so this prints the date as it was before the
        // addition.
        rt::trace("ERROR: date out of the calendar's range: " + toString());
        return;
    }
    fromDate(*date);
}

void DateObject::addSeconds(uint32_t n) {
    rt::CalendarFields fields = calendarFields();
    fields.seconds += n;
    normalise(fields);
}

void DateObject::addDay(uint32_t n) {
    rt::CalendarFields fields = calendarFields();
    fields.day += n;
    normalise(fields);
}

std::string DateObject::toString() const {
    return "[Date day=" + std::to_string(day) + " hour=" + std::to_string(hour) + " month=" + std::to_string(month) +
           " minutes=" + std::to_string(minutes) + " seconds=" + std::to_string(seconds) +
           " year=" + std::to_string(year) + "]";
}

rt::Value::List DateObject::toArray() const { return {hour, minutes, seconds, day, month, year}; }

void DateObject::fromArray(const rt::Value::List& list) {
    auto part = [&](size_t i) { return i < list.size() ? toField(list[i]) : 0u; };
    hour = part(0);
    minutes = part(1);
    seconds = part(2);
    day = part(3);
    month = part(4);
    year = part(5);
}

rt::Value DateObject::toRecord() const {
    return rt::Value::Map{{"day", day},         {"hour", hour},       {"month", month},
                          {"minutes", minutes}, {"seconds", seconds}, {"year", year}};
}

void DateObject::fromObject(const rt::Value& record) {
    if (record.isEmpty()) {
        rt::trace("No date found. Adding base date");
        setDate(0, 0, 0, 1, 1, 1900);
        return;
    }
    hour = toField(record["hour"]);
    minutes = toField(record["minutes"]);
    seconds = toField(record["seconds"]);
    day = toField(record["day"]);
    month = toField(record["month"]);
    year = toField(record["year"]);
}

}  // namespace dorv::will
