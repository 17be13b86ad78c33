/*
 * Checks the conversion between local calendar fields and epoch milliseconds under a zone that
 * each test fixes through the TZ variable. Tests build fields with a zero-based month, pass them
 * through LocalDateTime and compare the fields, epoch value or difference that comes back. TZ and
 * the clock in force are process-wide, so whatever a test changes has to be put back before the
 * next one.
 */
#include "runtime/services/calendar.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "runtime/core/clock.h"

namespace rt {
namespace {

// Runs each test in a fixed zone given as a POSIX rule, so no zone database is needed.
class LocalCalendar : public ::testing::Test {
protected:
    // setenv only changes the environment; tzset makes the C library read the rule again.
    void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    void SetUp() override {
        const char* old = getenv("TZ");
        // Copied into a string because the next setenv may overwrite what getenv points to. An
        // empty optional means TZ was not set, which is not the same as set to nothing.
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        // POSIX counts offsets westward, so -1 is one hour east of UTC. Summer time runs from the
        // last Sunday of March at 02:00 to the last Sunday of October at 03:00.
        useZone("CET-1CEST,M3.5.0,M10.5.0/3");  // central Europe
    }
    void TearDown() override {
        saved_ ? setenv("TZ", saved_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    static CalendarFields at(int64_t y, int64_t mo, int64_t d, int64_t h = 0, int64_t mi = 0, int64_t s = 0) {
        return {y, mo, d, h, mi, s, 0};
    }
    // Dereferences without a check, so the fields must be within the accepted range.
    static CalendarFields normalised(const CalendarFields& f) { return LocalDateTime::fromFields(f)->fields(); }

private:
    std::optional<std::string> saved_;
};

TEST_F(LocalCalendar, OutOfRangeFieldsRollOver) {
    struct Case {
        CalendarFields given, expected;
    };
    const Case cases[] = {
        {at(2014, 12, 1), at(2015, 0, 1)},              // month 12: January next year
        {at(2015, 2, 0), at(2015, 1, 28)},              // day 0: last of the month before
        {at(2016, 2, 0), at(2016, 1, 29)},              // ... in a leap year
        {at(2015, 1, 28, 23, 59, 60), at(2015, 2, 1)},  // seconds 60
        {at(2013, 11, 32), at(2014, 0, 1)},             // day 32 of December
        {at(2015, -1, 1), at(2014, 11, 1)},             // month -1
        {at(2015, 0, 1, -1), at(2014, 11, 31, 23)},     // hour -1
        {at(2000, 5, 4), at(2000, 5, 4)},               // 4 June 2000 stays
        {at(2000, 0, 100'000), at(2273, 9, 15)},        // a long day count
        {at(1900, 1, 1), at(1900, 1, 1)},
    };
    for (const auto& c : cases) {
        auto got = LocalDateTime::fromFields(c.given);
        ASSERT_TRUE(got) << c.given.year << "-" << c.given.month << "-" << c.given.day;
        EXPECT_EQ(got->fields(), c.expected) << c.given.year << "-" << c.given.month << "-" << c.given.day;
    }
}

TEST_F(LocalCalendar, DifferencesAreRealElapsedTime) {
    auto ms = [](CalendarFields a, CalendarFields b) {
        return LocalDateTime::fromFields(a)->millisecondsSince(*LocalDateTime::fromFields(b));
    };
    EXPECT_EQ(ms(at(2015, 5, 1, 10), at(2015, 5, 1, 8, 29, 30)), 5'430'000);
    EXPECT_EQ(ms(at(2015, 5, 1, 8, 29, 30), at(2015, 5, 1, 10)), -5'430'000);
    // Across the spring-forward night only 23 hours pass between two midnights.
    EXPECT_EQ(ms(at(2015, 2, 30), at(2015, 2, 29)), 23 * 3'600'000);
    // On 25 October 2015 the hour from 02:00 to 03:00 passes twice.
    EXPECT_EQ(ms(at(2015, 9, 26), at(2015, 9, 25)), 25 * 3'600'000);
    // A thousand years apart does not wrap.
    EXPECT_EQ(ms(at(3015, 0, 1), at(2015, 0, 1)), int64_t(365'242) * 86'400'000);
}

TEST_F(LocalCalendar, GapAndAmbiguousLocalTimes) {
    // 02:30 does not exist on 29 March: the clock jumps from 02:00 to 03:00, and the time moves on
    // by that hour.
    EXPECT_EQ(normalised(at(2015, 2, 29, 2, 30)), at(2015, 2, 29, 3, 30));
    auto first = LocalDateTime::fromFields(at(2015, 9, 25, 2, 30));
    EXPECT_EQ(first->epochMs(), (int64_t(1445733000)) * 1000);  // 00:30 UTC, the earlier of the two
}

TEST_F(LocalCalendar, ZoneComesFromTz) {
    useZone("UTC0");
    EXPECT_EQ(LocalDateTime::fromFields(at(1970, 0, 1))->epochMs(), 0);
    useZone("EST5");
    // Midnight five hours west of Greenwich is 05:00 UTC.
    EXPECT_EQ(LocalDateTime::fromFields(at(1970, 0, 1))->epochMs(), 5 * 3'600'000);
    EXPECT_EQ(LocalDateTime::fromEpochMs(0)->fields(), at(1969, 11, 31, 19));
}

TEST_F(LocalCalendar, FarDatesAreRefusedNotWrapped) {
    EXPECT_TRUE(LocalDateTime::fromFields(at(275'000, 0, 1)));
    EXPECT_TRUE(LocalDateTime::fromFields(at(-271'000, 0, 1)));
    // 4,294,967,295 is 2^32 - 1, which would turn into -1 if cut to 32 bits; the INT64 values
    // would overflow once scaled to milliseconds.
    const CalendarFields refused[] = {
        at(276'000, 0, 1),
        at(4'294'967'295LL, 0, 1),
        at(2000, 0, 4'294'967'295LL),
        at(2000, 4'294'967'295LL * 1000, 1),
        at(2000, 0, 1, INT64_MAX),
        at(INT64_MIN, 0, 1),
        at(2000, 0, INT64_MAX / 2),
    };
    for (const auto& f : refused) EXPECT_FALSE(LocalDateTime::fromFields(f)) << f.year;
    // The limit itself is accepted, one millisecond more is not.
    EXPECT_FALSE(LocalDateTime::fromEpochMs(maxCalendarEpochMs + 1));
    EXPECT_TRUE(LocalDateTime::fromEpochMs(-maxCalendarEpochMs));
}

TEST_F(LocalCalendar, NowReadsTheClockInForce) {
    auto manual = std::make_shared<ManualClock>(1'418'774'400'000);  // 2014-12-17 00:00 UTC
    setClock(manual);
    manual->advance(90'000);
    // 00:00 UTC plus 90 s is 00:01:30, and winter time adds one hour.
    EXPECT_EQ(LocalDateTime::now().fields(), at(2014, 11, 17, 1, 1, 30));
    // TearDown restores only TZ, so the clock is put back here.
    setClock(std::make_shared<SystemClock>());
}

}  // namespace
}  // namespace rt
