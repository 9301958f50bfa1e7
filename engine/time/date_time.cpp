/*
 * Converts between calendar dates, 100 ns tick counts, 64-bit words and the system clock's time
 * points. Two helpers carry the calendar maths in opposite directions: the date constructor goes
 * from fields to ticks, while the date getters and the text form go back. Fractional amounts pass
 * through one rounding step, and the additions then meet in one range check before a new value is
 * built. A result outside the calendar throws, except in the word decoder, which returns false.
 */
#include "engine/time/date_time.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end of the year and cannot shift
    // the months before it. January and February belong to the previous year.
    y -= m <= 2;
    // Integer division truncates towards zero, so negative years are shifted first to round down:
    // year -1 lands in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The fraction yields the days before the month in a March-based year: April is month 1, (153
    // + 2) / 5 = 31; May is month 2, 308 / 5 = 61.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // day 0 is 0000-03-01 shifted to 0001-01-01
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of daysFromCivil: undoes the 306-day shift, splits off the 400-year era, then finds the
// year, month and day within it. Day 0 gives doe 306, mp 10 and so 1 January of year 1.
Civil civilFromDays(int64_t days) {
    int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. The last term matters only on the era's
    // final day: 146096 - 100 + 4 - 1 = 145999, which gives year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table directly, so callers must have checked that it is 1 to 12.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Rounds value * scale milliseconds to whole milliseconds, as the platform's date-time does.
int64_t roundedMillisecondTicks(double value, double scale) {
    // The cast below truncates, so adding half with the value's own sign rounds halves away from
    // zero: 1.5 ms becomes 2 and -1.5 ms becomes -2.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    // The test is negated so that NaN, which fails both comparisons, throws too. The limit also
    // keeps the cast and the multiplication within int64_t.
    if (!(millis > -kLimit && millis < kLimit)) throw std::out_of_range("date-time addition out of range");
    return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

}  // namespace

TimeSpan TimeSpan::fromDays(double days) { return TimeSpan(roundedMillisecondTicks(days, 86'400'000.0)); }
TimeSpan TimeSpan::fromHours(double hours) { return TimeSpan(roundedMillisecondTicks(hours, 3'600'000.0)); }
TimeSpan TimeSpan::fromMinutes(double minutes) { return TimeSpan(roundedMillisecondTicks(minutes, 60'000.0)); }
TimeSpan TimeSpan::fromSeconds(double seconds) { return TimeSpan(roundedMillisecondTicks(seconds, 1000.0)); }
TimeSpan TimeSpan::fromMilliseconds(double ms) { return TimeSpan(roundedMillisecondTicks(ms, 1.0)); }

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("date-time ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The order matters: the month is checked before daysInMonth uses it as an index. Hour 24 and
    // second 60 are rejected.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("invalid date or time");
    }
    ticks_ = daysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::fromBinaryWord(uint64_t word, DateTime& out) {
    const int64_t ticks = static_cast<int64_t>(word & 0x3FFF'FFFF'FFFF'FFFFull);
    // Checked before construction, so bad ticks return false instead of throwing and leave out
    // untouched.
    if (ticks > MaxTicks) return false;
    const unsigned kindBits = static_cast<unsigned>(word >> 62);
    // The fourth value marks a local time in the repeated hour of a clock change.
    const DateTimeKind kind = kindBits == 0 ? DateTimeKind::Unspecified
                              : kindBits == 1 ? DateTimeKind::Utc
                                              : DateTimeKind::Local;
    out = DateTime(ticks, kind);
    return true;
}

uint64_t DateTime::toBinaryWord() const {
    // MaxTicks is below 2^62, so the ticks never reach the two kind bits.
    return static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62);
}

DateTime DateTime::fromTimePoint(std::chrono::system_clock::time_point tp, DateTimeKind kind) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
        tp.time_since_epoch());
    // The kind is only a label here; the ticks are not shifted to another time zone.
    return DateTime(UnixEpochTicks + sinceEpoch.count(), kind);
}

std::chrono::system_clock::time_point DateTime::toTimePoint() const {
    const std::chrono::duration<int64_t, std::ratio<1, 10'000'000>> sinceEpoch(ticks_ - UnixEpochTicks);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

int DateTime::year() const { return civilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::month() const { return civilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::day() const { return civilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

int DateTime::dayOfYear() const {
    const int64_t days = ticks_ / TimeSpan::TicksPerDay;
    return static_cast<int>(days - daysFromCivil(civilFromDays(days).year, 1, 1)) + 1;
}

// 0001-01-01 was a Monday, so adding 1 to the day number makes Monday 1 and Sunday 0.
int DateTime::dayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }

DateTime DateTime::addTicks(int64_t ticks) const {
    // Comparing against the remaining room avoids forming ticks_ + ticks, which could overflow.
    if (ticks > MaxTicks - ticks_ || ticks < MinTicks - ticks_) {
        throw std::out_of_range("date-time addition out of range");
    }
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::addMilliseconds(double value) const { return addTicks(roundedMillisecondTicks(value, 1.0)); }
DateTime DateTime::addSeconds(double value) const { return addTicks(roundedMillisecondTicks(value, 1000.0)); }
DateTime DateTime::addMinutes(double value) const { return addTicks(roundedMillisecondTicks(value, 60'000.0)); }
DateTime DateTime::addHours(double value) const { return addTicks(roundedMillisecondTicks(value, 3'600'000.0)); }
DateTime DateTime::addDays(double value) const { return addTicks(roundedMillisecondTicks(value, 86'400'000.0)); }

std::string DateTime::toString() const {
    const Civil c = civilFromDays(ticks_ / TimeSpan::TicksPerDay);
    char buf[48];
    // The fraction is the tick count within the second, padded to seven digits.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%07lld", c.year, c.month, c.day, hour(), minute(),
                  second(), static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
    std::string s = buf;
    if (kind_ == DateTimeKind::Utc) s += " UTC";
    if (kind_ == DateTimeKind::Local) s += " local";
    return s;
}

}  // namespace engine
