/*
 * Dates are converted to and from a number of days since 1899-12-30, with the time of day as the
 * fraction, and both directions are checked against each other. FakeClock replaces the monotonic
 * clock, the 32-bit tick count and the local time together while it exists. The real clock is
 * compared with the system's own local time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/clock.h"

namespace {

using platform::LocalDateTime;

TEST(DateTime, KnownValues) {
  struct Case { LocalDateTime t; double value; } cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
      {{1900, 3, 1, 0, 0, 0, 0}, 61.0},  // 1900 is no leap year
      {{2000, 1, 1, 12, 0, 0, 0}, 36526.5},
      {{2000, 2, 29, 6, 0, 0, 0}, 36585.25},
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},  // before the epoch the time counts away from zero
      {{2026, 12, 13, 18, 0, 0, 0}, 46369.75},
  };
  for (const auto& c : cases) {
    // Before the epoch the fraction is added away from zero: 1899-12-29 is day -1, and 06:00 makes
    // it -1.25 instead of -0.75.
    EXPECT_DOUBLE_EQ(platform::ToDateTime(c.t), c.value) << c.value;
    const LocalDateTime back = platform::FromDateTime(c.value);
    EXPECT_EQ(back.year, c.t.year) << c.value;
    EXPECT_EQ(back.month, c.t.month) << c.value;
    EXPECT_EQ(back.day, c.t.day) << c.value;
    EXPECT_EQ(back.hour, c.t.hour) << c.value;
    EXPECT_EQ(back.minute, 0);
  }
}

TEST(DateTime, MillisecondsAndDayOfWeekSurviveARoundTrip) {
  // The last millisecond of a day shows rounding errors best: one step too far would carry into
  // the next day.
  const LocalDateTime t{2026, 1, 1, 23, 59, 59, 999, 4};
  const LocalDateTime back = platform::FromDateTime(platform::ToDateTime(t));
  EXPECT_EQ(back.hour, 23);
  EXPECT_EQ(back.minute, 59);
  EXPECT_EQ(back.second, 59);
  EXPECT_EQ(back.millisecond, 999);
  EXPECT_EQ(back.dayOfWeek, 4);  // Thursday
  EXPECT_EQ(platform::FromDateTime(0).dayOfWeek, 6);  // 1899-12-30 was a Saturday
  EXPECT_EQ(platform::FromDateTime(-1).dayOfWeek, 5);
}

TEST(DateTime, OutsideValuesNeverBreakTheConversion) {
  for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
    const LocalDateTime t = platform::FromDateTime(v);
    // NaN has no place in the calendar, so only the range of the year is checked for it.
    EXPECT_GE(t.year, 1);
    EXPECT_LE(t.year, 9999);
  }
  EXPECT_EQ(platform::FromDateTime(1e300).year, 9999);
  EXPECT_EQ(platform::FromDateTime(-1e300).year, 1);
}

TEST(FakeClock, DrivesMonotonicTickAndWallClock) {
  platform::FakeClock clock(0xFFFFFFF0ull, {2026, 3, 1, 23, 59, 59, 500, 0});
  EXPECT_EQ(platform::MonotonicMs(), 0xFFFFFFF0ull);
  EXPECT_EQ(platform::TickCount(), 0xFFFFFFF0u);
  clock.Advance(0x20);
  EXPECT_EQ(platform::MonotonicMs(), 0x100000010ull);
  EXPECT_EQ(platform::TickCount(), 0x10u);  // wraps like a 32-bit tick count
  // Unsigned subtraction still gives the time passed across the wrap: 0x10 - 0xFFFFFFF0 is 0x20 in
  // 32 bits.
  EXPECT_EQ(static_cast<uint32_t>(platform::TickCount() - 0xFFFFFFF0u), 0x20u);
  // Brings the total to 500 ms, from 23:59:59.500 exactly to midnight.
  clock.Advance(500 - 0x20);
  const LocalDateTime now = platform::LocalNow();
  EXPECT_EQ(now.month, 3);
  EXPECT_EQ(now.day, 2);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.second, 0);
  EXPECT_EQ(now.millisecond, 0);
  EXPECT_DOUBLE_EQ(platform::NowAsDateTime(), platform::ToDateTime({2026, 3, 2, 0, 0, 0, 0}));
}

TEST(LocalClock, MatchesTheSystemsLocalTimeOfTheSameSecondAcrossAChangeOfSecond) {
  // Readings taken while the system clock stays in one second show that
  // second's local time; the readings go on into the next second.
  const auto second = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
  };
  const auto start = second();
  for (;;) {
    const auto before = second();
    const LocalDateTime t = platform::LocalNow();
    const auto after = second();
    // If the second changed around the reading, it is unclear which one it belongs to, so it is
    // thrown away.
    if (before != after) continue;
    const std::time_t secs = static_cast<std::time_t>(before);
    std::tm tm{};
    localtime_r(&secs, &tm);
    ASSERT_EQ(t.second, tm.tm_sec);
    ASSERT_EQ(t.minute, tm.tm_min);
    ASSERT_EQ(t.hour, tm.tm_hour);
    ASSERT_EQ(t.day, tm.tm_mday);
    ASSERT_EQ(t.month, tm.tm_mon + 1);
    ASSERT_EQ(t.year, tm.tm_year + 1900);
    ASSERT_EQ(t.dayOfWeek, tm.tm_wday);
    ASSERT_GE(t.millisecond, 0);
    ASSERT_LT(t.millisecond, 1000);
    // Ends only after a reading from a later second has matched as well, so a local time that is
    // kept and not renewed would be noticed.
    if (before > start) break;
    platform::SleepMs(1);
  }
}

TEST(FakeClock, RealClockReturnsWhenItEnds) {
  { platform::FakeClock clock(5); }
  // The fake clock is gone by now, so these readings come from the real one.
  const uint64_t a = platform::MonotonicMs();
  const uint64_t b = platform::MonotonicMs();
  EXPECT_GE(b, a);
  EXPECT_GT(platform::LocalNow().year, 2000);
}

}  // namespace
