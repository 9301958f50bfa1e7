#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A signed length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    // Whole milliseconds, rounded to the nearest one.
    static TimeSpan fromDays(double days);
    static TimeSpan fromHours(double hours);
    static TimeSpan fromMinutes(double minutes);
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMilliseconds(double milliseconds);

    constexpr int64_t ticks() const { return ticks_; }
    // Components, truncated towards zero (negative spans give negative components).
    constexpr int days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    double totalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double totalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double totalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double totalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

// Whether a date-time is local, UTC or neither; kept beside the ticks.
enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day: ticks of 100 ns since 0001-01-01 00:00:00 plus a kind.
// Comparisons look at the ticks only, as the platform's own date-time does.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Throws std::out_of_range outside MinTicks..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for an invalid date or time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The 64-bit word of the record byte form: 62 bits of ticks, the kind in the top two bits.
    // Nothing when the ticks are out of range.
    static bool fromBinaryWord(uint64_t word, DateTime& out);
    uint64_t toBinaryWord() const;

    static DateTime fromTimePoint(std::chrono::system_clock::time_point tp, DateTimeKind kind = DateTimeKind::Utc);
    std::chrono::system_clock::time_point toTimePoint() const;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const { return kind_; }
    DateTime withKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    int year() const;
    int month() const;
    int day() const;
    // 1 for 1 January.
    int dayOfYear() const;
    // 0 for Sunday.
    int dayOfWeek() const;
    int hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // The additions keep the kind; fractional values are rounded to the nearest millisecond.
    // They throw std::out_of_range when the result leaves the calendar.
    DateTime addTicks(int64_t ticks) const;
    DateTime add(TimeSpan span) const { return addTicks(span.ticks()); }
    DateTime addMilliseconds(double value) const;
    DateTime addSeconds(double value) const;
    DateTime addMinutes(double value) const;
    DateTime addHours(double value) const;
    DateTime addDays(double value) const;

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan span) const { return add(span); }
    DateTime operator-(TimeSpan span) const { return addTicks(-span.ticks()); }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // "yyyy-MM-dd HH:mm:ss.fffffff", with " UTC" or " local" after it for those kinds.
    std::string toString() const;

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
