/*
 * Checks the duration texts and two timers against a fake clock. WexTime runs on the elapsed
 * millisecond count and can be started again once its interval has passed, while WexTime_New
 * measures by the wall clock and keeps answering until it is started anew. Time moves only when a
 * test advances the clock, so the limits are hit to the millisecond.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/qm_duration.h"
#include "base/qm_wextime.h"
#include "platform/clock.h"

namespace {

// Units that are zero are left out, and zero or negative times give an empty text. From one hour
// on the short text keeps only days and hours: 90061500 ms is 1天1时, while 61500 ms keeps minutes,
// seconds and milliseconds.
TEST(DurationTexts, Table) {
  const struct {
    int64_t ms;
    bool withMs;
    std::string full, shortText;
  } cases[] = {
      {90061500, true, "1天1时1分1秒500毫秒", "1天1时"},
      {90061500, false, "1天1时1分1秒", "1天1时"},
      {59999, false, "59秒", "59秒"},
      {59999, true, "59秒999毫秒", "59秒999毫秒"},
      {0, true, "", ""},
      {61500, true, "1分1秒500毫秒", "1分1秒500毫秒"},
      {3600000, true, "1时", "1时"},
      {3660000, false, "1时1分", "1时"},
      {86400000, true, "1天", "1天"},
      {172800000LL + 5000, true, "2天5秒", "2天"},
      {999, true, "999毫秒", "999毫秒"},
      {999, false, "", ""},
      {-5000, true, "", ""},
      {10LL * 86400000 * 1000, false, "10000天", "10000天"},  // beyond 32 bits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DurationText(c.ms, c.withMs), c.full) << c.ms;
    EXPECT_EQ(ShortDurationText(c.ms, c.withMs), c.shortText) << c.ms;
  }
}

// Seconds that don't fill a minute are dropped, so 59 gives nothing and 172859, two days and 59
// seconds, gives 2天.
TEST(DurationTexts, SecondsToText) {
  const struct {
    int32_t seconds;
    std::string text;
  } cases[] = {
      {3660, "1小时1分"}, {59, ""}, {0, ""}, {86400, "1天"}, {90061, "1天1小时1分"}, {-100, ""}, {172859, "2天"},
  };
  for (const auto& c : cases) EXPECT_EQ(SecondsToText(c.seconds), c.text) << c.seconds;
}

TEST(WexTime, ArmsOnceAndFiresAfterInterval) {
  platform::FakeClock clock(1000);
  WexTime t;
  clock.Advance(500);
  t.Start();  // armed at elapsed 500
  clock.Advance(80);
  t.Start();  // no effect while armed
  EXPECT_FALSE(t.Passed(100));
  clock.Advance(20);
  // The timer is still armed from 500, so this call changes nothing. Had it armed again at 600,
  // the check below would fail.
  t.Start();
  EXPECT_TRUE(t.Passed(100));
  // A successful Passed sets the timer idle, and only then does the next Start take effect.
  EXPECT_TRUE(t.Idle);
  clock.Advance(50);
  t.Start();  // re-armed at elapsed 650
  EXPECT_FALSE(t.Passed(100));
  clock.Advance(100);
  EXPECT_TRUE(t.Passed(100));
}

TEST(WexTime, NeverStartedCountsFromCreation) {
  platform::FakeClock clock(0);
  WexTime t;
  clock.Advance(99);
  EXPECT_FALSE(t.Passed(100));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(100));
}

TEST(WexTime, SurvivesWrapAndWallClockChanges) {
  // Created just before the 32-bit elapsed count wraps (49.7 days later).
  platform::FakeClock clock(5);
  WexTime t;
  clock.Advance(0xFFFFFFFFull - 50);
  t.Start();
  EXPECT_EQ(t.Mark, 0xFFFFFFFFu - 50);
  clock.Advance(120);  // elapsed wrapped to 69
  // The present count, 69, is below the mark. The unsigned difference still wraps to 120, which is
  // why Passed(100) holds.
  EXPECT_LT(t.ElapsedMs(), t.Mark);
  EXPECT_NO_THROW(EXPECT_TRUE(t.Passed(100)));
  // The wall clock going back does not touch the timer.
  clock.SetWall({2020, 1, 1, 0, 0, 0, 0, 3});
  t.Start();
  clock.Advance(10);
  EXPECT_FALSE(t.Passed(100));
}

// Day 0 is 30 December 1899, so the first case is one day plus 1:02:03.004, or 3723004 ms.
TEST(NowMs64, CountsFromDelphiEpoch) {
  platform::FakeClock clock(0, {1899, 12, 31, 1, 2, 3, 4, 0});
  EXPECT_EQ(NowMs64(), 86400000LL + 3723004);
  clock.SetWall({2026, 1, 1, 0, 0, 0, 0, 4});
  EXPECT_EQ(NowMs64(), 46023LL * 86400000);
}

TEST(WexTimeNew, OneShot) {
  platform::FakeClock clock(0, {2026, 3, 1, 10, 0, 0, 0, 0});
  WexTime_New t;
  t.Reset();
  EXPECT_TRUE(t.Passed(1000));  // never started: counts from the epoch
  t.Start();
  clock.Advance(999);
  EXPECT_FALSE(t.Passed(1000));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(1000));
  EXPECT_TRUE(t.Passed(1000));  // does not re-arm
  EXPECT_EQ(t.Elapsed(), 1000);
  // Wall clock set back: a negative elapsed time is never enough.
  clock.SetWall({2026, 3, 1, 9, 0, 0, 0, 0});
  // The clock now reads one hour before the start, so the elapsed time is -3600000 ms, less than
  // even an interval of 0.
  EXPECT_FALSE(t.Passed(0));
}

}  // namespace
