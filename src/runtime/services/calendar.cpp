#include "runtime/services/calendar.h"

#include <time.h>

#include "runtime/core/clock.h"

namespace rt {
namespace {

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Days from 1970-01-01 to the first of month m (1..12) of year y, proleptic
// Gregorian (the civil-from-days algorithm run backwards).
int64_t daysFromCivil(int64_t y, int64_t m) {
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// UTC offset of the local zone at a UTC instant, in seconds.
int64_t offsetAt(int64_t utcSeconds) {
    time_t t = time_t(utcSeconds);
    tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

bool checkedMulAdd(int64_t& total, int64_t value, int64_t unit) {
    int64_t scaled;
    return !__builtin_mul_overflow(value, unit, &scaled) && !__builtin_add_overflow(total, scaled, &total);
}

// Far beyond the Date range whatever the zone: refused before any offset lookup.
constexpr int64_t maxWallMs = maxCalendarEpochMs + int64_t{2} * 86'400'000;
// Years this far out are past the range for any day or month count that fits.
constexpr int64_t maxYear = 1'000'000'000;

}  // namespace

std::optional<LocalDateTime> LocalDateTime::fromFields(const CalendarFields& f) {
    tzset();
    if (f.year > maxYear || f.year < -maxYear) return std::nullopt;
    const int64_t year = f.year + floorDiv(f.month, 12);
    const int64_t month = floorMod(f.month, 12) + 1;
    int64_t wallMs = 0;
    if (!checkedMulAdd(wallMs, daysFromCivil(year, month), 86'400'000) ||
        !checkedMulAdd(wallMs, f.day - 1, 86'400'000) || !checkedMulAdd(wallMs, f.hours, 3'600'000) ||
        !checkedMulAdd(wallMs, f.minutes, 60'000) || !checkedMulAdd(wallMs, f.seconds, 1000) ||
        !checkedMulAdd(wallMs, f.milliseconds, 1))
        return std::nullopt;
    if (wallMs > maxWallMs || wallMs < -maxWallMs) return std::nullopt;

    // The offsets in force a day either side; at most one change lies between.
    const int64_t wallSeconds = floorDiv(wallMs, 1000);
    const int64_t before = offsetAt(wallSeconds - 86400);
    const int64_t after = offsetAt(wallSeconds + 86400);
    auto fits = [&](int64_t offset) { return offsetAt(wallSeconds - offset) == offset; };
    int64_t offset = before;
    if (before != after) {
        const bool fitsBefore = fits(before), fitsAfter = fits(after);
        if (fitsBefore && fitsAfter)
            offset = before > after ? before : after;  // the larger offset is the earlier instant
        else if (fitsAfter) offset = after;
    }
    const int64_t epochMs = wallMs - offset * 1000;
    if (epochMs > maxCalendarEpochMs || epochMs < -maxCalendarEpochMs) return std::nullopt;
    return LocalDateTime(epochMs);
}

std::optional<LocalDateTime> LocalDateTime::fromEpochMs(int64_t epochMs) {
    if (epochMs > maxCalendarEpochMs || epochMs < -maxCalendarEpochMs) return std::nullopt;
    return LocalDateTime(epochMs);
}

LocalDateTime LocalDateTime::now() {
    auto ms = clock().epochMs();
    return LocalDateTime(ms > maxCalendarEpochMs ? maxCalendarEpochMs : ms);
}

CalendarFields LocalDateTime::fields() const {
    tzset();
    time_t t = time_t(floorDiv(epochMs_, 1000));
    tm local{};
    localtime_r(&t, &local);
    return {int64_t(local.tm_year) + 1900, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            floorMod(epochMs_, 1000)};
}

}  // namespace rt
