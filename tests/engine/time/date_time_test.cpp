/*
 * Checks a tick-based date and its time span against known calendar values, in both directions:
 * components to ticks and ticks back to components. Further tests cover range errors, the packed
 * 64-bit word that carries ticks and kind together, the rounding of additions, and conversion to
 * and from the system clock. A tick is 100 nanoseconds, so 10,000 of them make a millisecond.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

TEST(DateTime, CalendarComponentsFromTicks) {
    struct Case {
        // The day of the year counts from 1, the day of the week from 0 for Sunday: 1970-01-01, a
        // Thursday, is 4.
        int y, mo, d, h, mi, s, ms;
        int64_t ticks;
        int dayOfYear, dayOfWeek;
    };
    // The rows include leap days and both ends of the range. The last one stops at millisecond
    // 999, which leaves 9,999 ticks up to the maximum.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, 1, 4},
        {1990, 11, 23, 0, 0, 0, 0, 627949152000000000, 327, 5},
        {2016, 1, 1, 0, 0, 0, 0, 635872032000000000, 1, 5},
        {2020, 2, 29, 23, 59, 59, 999, 637186175999990000, 60, 6},
        {2000, 12, 31, 12, 0, 0, 0, 631138608000000000, 366, 0},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9999, 365, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.ticks(), c.ticks);
        const DateTime back(c.ticks);
        EXPECT_EQ(back.year(), c.y);
        EXPECT_EQ(back.month(), c.mo);
        EXPECT_EQ(back.day(), c.d);
        EXPECT_EQ(back.hour(), c.h);
        EXPECT_EQ(back.minute(), c.mi);
        EXPECT_EQ(back.second(), c.s);
        EXPECT_EQ(back.millisecond(), c.ms);
        EXPECT_EQ(back.dayOfYear(), c.dayOfYear);
        EXPECT_EQ(back.dayOfWeek(), c.dayOfWeek);
    }
}

TEST(DateTime, RejectsInvalidDatesAndRanges) {
    EXPECT_THROW(DateTime(2019, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2016, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks).addTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().addHours(-1), std::out_of_range);
    // A double this large does not fit a 64-bit integer, and converting it would be undefined, so
    // the range error has to come before any conversion.
    EXPECT_THROW(DateTime().addDays(1e300), std::out_of_range);
}

TEST(DateTime, BinaryWordKeepsTicksAndKind) {
    const DateTime utc(2016, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    // The kind takes the top two bits and the ticks the lower 62: Utc adds 1 shifted left by 62 to
    // 635872032000000000.
    EXPECT_EQ(utc.toBinaryWord(), 5247558050427387904ull);  // as the platform writes it
    for (DateTimeKind k : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        DateTime back;
        ASSERT_TRUE(DateTime::fromBinaryWord(utc.withKind(k).toBinaryWord(), back));
        EXPECT_EQ(back.ticks(), utc.ticks());
        EXPECT_EQ(back.kind(), k);
    }
    DateTime back;
    // Kind 3 is a local time in the repeated hour of a clock change.
    ASSERT_TRUE(DateTime::fromBinaryWord(utc.ticks() | (3ull << 62), back));
    EXPECT_EQ(back.kind(), DateTimeKind::Local);
    // One tick past the maximum still fits the 62 bits, yet it is refused with false, not with an
    // exception.
    EXPECT_FALSE(DateTime::fromBinaryWord(static_cast<uint64_t>(DateTime::MaxTicks + 1), back));
}

TEST(DateTime, AdditionsRoundToMillisecondsAndKeepTheKind) {
    const DateTime t(2016, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(t.addHours(9).hour(), 9);
    EXPECT_EQ(t.addHours(9).kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.addHours(-1).year(), 2015);
    // The amount is rounded to the nearest whole millisecond before it becomes ticks: 1.4 gives 1,
    // 1.6 gives 2, and -1.6 gives -2.
    EXPECT_EQ(t.addMilliseconds(1.4).ticks() - t.ticks(), 10'000);
    EXPECT_EQ(t.addMilliseconds(1.6).ticks() - t.ticks(), 20'000);
    EXPECT_EQ(t.addMilliseconds(-1.6).ticks() - t.ticks(), -20'000);
    EXPECT_EQ(t.addSeconds(0.5).millisecond(), 500);
    // 2016 is a leap year, so 366 days lead exactly to 1 January 2017.
    EXPECT_EQ(t.addDays(366).dayOfYear(), 1);
    EXPECT_EQ((t.addMinutes(90) - t).totalHours(), 1.5);
}

TEST(TimeSpan, TotalsAndComponents) {
    const TimeSpan s = TimeSpan::fromDays(7);
    EXPECT_EQ(s.ticks(), 6048000000000);
    EXPECT_EQ(s.totalHours(), 168.0);
    const TimeSpan x = TimeSpan(TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute +
                                4 * TimeSpan::TicksPerSecond + 5 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(x.days(), 1);
    EXPECT_EQ(x.hours(), 2);
    EXPECT_EQ(x.minutes(), 3);
    EXPECT_EQ(x.seconds(), 4);
    EXPECT_EQ(x.milliseconds(), 5);
    // Components of a negative span are cut towards zero and keep the sign: -2, not the 21 that
    // rounding down to whole days would leave.
    EXPECT_EQ((-x).hours(), -2);
    EXPECT_DOUBLE_EQ(TimeSpan::fromSeconds(1.5).totalMilliseconds(), 1500.0);
}

TEST(DateTime, ConvertsSystemClockTimePoints) {
    const auto tp = std::chrono::system_clock::time_point(std::chrono::seconds(1'451'606'400));  // 2016-01-01 UTC
    const DateTime t = DateTime::fromTimePoint(tp);
    EXPECT_EQ(t, DateTime(2016, 1, 1));
    EXPECT_EQ(t.kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.toTimePoint(), tp);
    // The fraction has seven digits, one per tick: 250 ms is 2,500,000 ticks.
    EXPECT_EQ(DateTime(2016, 1, 1, 9, 30, 5, 250, DateTimeKind::Utc).toString(), "2016-01-01 09:30:05.2500000 UTC");
}

}  // namespace
