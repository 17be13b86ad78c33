/*
 * Pins down a date made of six unsigned 32-bit fields: how text, records and numbers become
 * fields, how dates compare, and how they move through the calendar. Comparison looks at the raw
 * fields, while differences and additions go through real calendar time, so a month of 12 is legal
 * input that gets normalised only by the latter. Months count from 0 throughout. The tests build
 * dates with date() and flatten them with fields(), which share the order hour, minutes, seconds,
 * day, month, year.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dorv/will/DateObject.h"
#include "runtime/core/log.h"

using dorv::will::DateObject;

namespace {

DateObject date(double hour, double minutes, double seconds, double day, double month, double year) {
    DateObject d;
    d.setDate(hour, minutes, seconds, day, month, year);
    return d;
}

std::array<uint32_t, 6> fields(const DateObject& d) { return {d.hour, d.minutes, d.seconds, d.day, d.month, d.year}; }

struct ParseCase {
    const char* text;
    const char* delim;
    std::array<uint32_t, 6> expected;  // hour, minutes, seconds, day, month, year
};

TEST(DateObject, ReadsTheServiceReplyPartByPart) {
    // Parts are read by position: missing, empty or unreadable ones give 0, and those past the
    // sixth are dropped. Numbers lose their fraction and wrap at 32 bits, so -1 becomes
    // 4294967295, and the twenty nines, which as a double are 10^20, leave 1661992960. Exponents
    // are understood (1e3 is 1000), hexadecimal is not.
    const ParseCase cases[] = {
        {"13/05/09/21/3/2014", "/", {13, 5, 9, 21, 3, 2014}},
        {"13/05/09/21/3/2014\n", "/", {13, 5, 9, 21, 3, 2014}},
        {"1/2/3", "/", {1, 2, 3, 0, 0, 0}},
        {"1/xy/3/4/5/6", "/", {1, 0, 3, 4, 5, 6}},
        {"10:20:30:1:0:2015", ":", {10, 20, 30, 1, 0, 2015}},
        {"1/2/3/4/5/6/7/8", "/", {1, 2, 3, 4, 5, 6}},
        {" 7 / 8.9/-1//5/2000", "/", {7, 8, 4294967295u, 0, 5, 2000}},
        {"", "/", {0, 0, 0, 0, 0, 0}},
        {"99999999999999999999/1e3/nan/inf/0x10/+4", "/", {1661992960, 1000, 0, 0, 0, 4}},
    };
    for (const auto& c : cases) {
        // A fresh object per case, so no field of the previous text can pass for a parsed one.
        DateObject d;
        d.getDateFromString(c.text, c.delim);
        EXPECT_EQ(fields(d), c.expected) << '"' << c.text << '"';
    }
}

TEST(DateObject, FieldsAreCutToUnsigned32Bits) {
    EXPECT_EQ(DateObject::toField(3.9), 3u);
    // The fraction goes first, toward zero, and the wrap follows: -3.9 becomes -3, then 2^32 - 3.
    EXPECT_EQ(DateObject::toField(-3.9), 4294967293u);
    EXPECT_EQ(DateObject::toField(4294967296.0 + 5), 5u);
    EXPECT_EQ(DateObject::toField(rt::Value(" 12 ")), 12u);
    // Among wrapped values, text is parsed as a number, but a boolean, an absent value and a list
    // all give 0, even true.
    EXPECT_EQ(DateObject::toField(rt::Value(true)), 0u);
    EXPECT_EQ(DateObject::toField(rt::Value()), 0u);
    EXPECT_EQ(DateObject::toField(rt::Value(rt::Value::List{1})), 0u);
}

TEST(DateObject, TextFormAndCalendarDate) {
    DateObject d = date(0, 0, 0, 4, 5, 2000);
    // The names come in alphabetical order, not in the order setDate takes them.
    EXPECT_EQ(d.toString(), "[Date day=4 hour=0 month=5 minutes=0 seconds=0 year=2000]");
    auto calendar = d.toDate()->fields();
    EXPECT_EQ(calendar.year, 2000);
    EXPECT_EQ(calendar.month, 5);  // June
    EXPECT_EQ(calendar.day, 4);
    DateObject back;
    back.fromArray(d.toArray());
    EXPECT_EQ(back, d);
}

TEST(DateObject, ComparesFieldByFieldFromTheYearDown) {
    const DateObject a = date(10, 0, 0, 4, 5, 2000);
    EXPECT_FALSE(a.isNewerThan(a));
    EXPECT_TRUE(a.isEqual(a));
    EXPECT_FALSE(a.isOlderThan(a));
    // Month 12 of 2014 is the same calendar day as nextYear, yet it must compare as older: the
    // year decides before the month is looked at, and nothing is normalised.
    const DateObject lateMonth = date(0, 0, 0, 1, 12, 2014);
    const DateObject nextYear = date(0, 0, 0, 1, 0, 2015);
    EXPECT_FALSE(lateMonth.isNewerThan(nextYear));
    EXPECT_TRUE(lateMonth.isOlderThan(nextYear));
    EXPECT_TRUE(nextYear.isNewerThan(lateMonth));
    EXPECT_TRUE(date(0, 0, 1, 4, 5, 2000).isNewerThan(date(0, 0, 0, 4, 5, 2000)));
}

TEST(DateObject, DifferenceBothWaysAndBeyondTheOldLimit) {
    // Each part carries the sign of the whole difference. From 8:29:30 to 10:00:00 is 5430
    // seconds, split into 1 hour, 30 minutes and 30 seconds. The thousand years from 2000 hold 243
    // leap days, hence 365243.
    const struct {
        DateObject later, earlier;
        std::array<int64_t, 4> expected;  // seconds, minutes, hours, days
    } cases[] = {
        {date(10, 0, 0, 4, 5, 2000), date(8, 29, 30, 4, 5, 2000), {30, 30, 1, 0}},
        {date(8, 29, 30, 4, 5, 2000), date(10, 0, 0, 4, 5, 2000), {-30, -30, -1, 0}},
        {date(10, 0, 0, 5, 5, 2000), date(10, 0, 0, 4, 5, 2000), {0, 0, 0, 1}},
        // 30 days: more milliseconds than 32 bits hold.
        {date(0, 0, 1, 31, 0, 2020), date(0, 0, 0, 1, 0, 2020), {1, 0, 0, 30}},
        {date(0, 0, 0, 1, 0, 2020), date(0, 0, 1, 31, 0, 2020), {-1, 0, 0, -30}},
        {date(0, 0, 0, 1, 0, 3000), date(0, 0, 0, 1, 0, 2000), {0, 0, 0, 365243}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.later.getDifference(c.earlier), c.expected) << c.later.toString();
}

TEST(DateObject, MovesOnThroughTheCalendar) {
    // The flag picks addDay or addSeconds. Adding 0 days still normalises, turning month 12 of
    // 2014 into January 2015. In the carry case 4294967295 + 1 seconds make 49710 days, 6 hours,
    // 28 minutes and 16 seconds, which lands on 7 February 2136.
    const struct {
        DateObject start;
        bool days;
        uint32_t n;
        DateObject expected;
    } cases[] = {
        {date(0, 0, 0, 31, 11, 2013), true, 1, date(0, 0, 0, 1, 0, 2014)},
        {date(23, 59, 59, 28, 1, 2015), false, 1, date(0, 0, 0, 1, 2, 2015)},
        {date(23, 59, 59, 31, 11, 2014), false, 1, date(0, 0, 0, 1, 0, 2015)},
        {date(0, 0, 0, 1, 12, 2014), true, 0, date(0, 0, 0, 1, 0, 2015)},
        // Sums past 32 bits carry instead of wrapping.
        {date(0, 0, 4294967295u, 1, 0, 2000), false, 1, date(6, 28, 16, 7, 1, 2136)},
        {date(0, 0, 0, 1, 0, 2000), true, 50000000, date(0, 0, 0, 8, 4, 138895)},
    };
    for (const auto& c : cases) {
        DateObject d = c.start;
        c.days ? d.addDay(c.n) : d.addSeconds(c.n);
        EXPECT_EQ(d, c.expected) << c.start.toString() << " + " << c.n << " -> " << d.toString();
    }
}

TEST(DateObject, AFarYearBeyondTheCalendarIsLoggedAndKept) {
    rt::LogCapture log;
    DateObject far = date(0, 0, 0, 1, 0, 4000000000.0);
    far.addSeconds(1);
    EXPECT_EQ(far.year, 4000000000u);
    // The failed step must not leave a half-made sum: the seconds stay at 0 too.
    EXPECT_EQ(far.seconds, 0u);
    DateObject manyDays = date(0, 0, 0, 1, 0, 2000);
    manyDays.addDay(4294967295u);  // about 11.7 million years on: past the calendar too
    EXPECT_EQ(manyDays, date(0, 0, 0, 1, 0, 2000));
    // One date outside the calendar is enough to make all four parts zero.
    EXPECT_EQ(far.getDifference(date(0, 0, 0, 1, 0, 2000)), (std::array<int64_t, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(log.contains("ERROR: date out of the calendar's range: [Date day=1 hour=0 month=0"));
}

TEST(DateObject, FromARecordOrNothing) {
    rt::LogCapture log;
    DateObject d;
    // The record has no seconds, which read as 0; the text "6" and the fraction 7.5 go through the
    // same conversion as other fields.
    d.fromObject(rt::Value::Map{{"hour", 5}, {"minutes", "6"}, {"day", 7.5}, {"month", 1}, {"year", 2001}});
    EXPECT_EQ(fields(d), (std::array<uint32_t, 6>{5, 6, 0, 7, 1, 2001}));
    EXPECT_FALSE(log.contains("No date found. Adding base date"));

    // Absent and null both mean no date and give the base date, whose month 1 is February, with
    // one log line each.
    for (const rt::Value& nothing : {rt::Value(), rt::Value::null()}) {
        DateObject base;
        base.fromObject(nothing);
        EXPECT_EQ(fields(base), (std::array<uint32_t, 6>{0, 0, 0, 1, 1, 1900}));
    }
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "No date found. Adding base date"), 2);

    DateObject fromNumber;
    fromNumber.fromObject(rt::Value(12));
    // A value that is neither a record nor nothing leaves zeros, not the base date.
    EXPECT_EQ(fields(fromNumber), (std::array<uint32_t, 6>{0, 0, 0, 0, 0, 0}));
}

TEST(DateObject, TheStoredRecordReadsBackAsTheSameDate) {
    const DateObject d = date(1, 2, 3, 4, 5, 2006);
    const rt::Value record = d.toRecord();
    // Goes through bytes, so the record may hold only what the encoding can carry.
    const auto bytes = rt::encodeValue(record);
    auto decoded = rt::decodeValue(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    DateObject back;
    back.fromObject(*decoded);
    EXPECT_EQ(back, d);
}

}  // namespace
