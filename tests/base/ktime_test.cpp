#include "base/qm_ktime.h"

#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "support/global_guard.h"

namespace {

TEST(KTimeTest, AnIntervalOpensOnlyWhenIdleAndFiresOnceAcrossTheClocksWrap) {
  test_support::ScopedGlobal now(qm_NowTime, 0xFFFFFF00u);
  KTime k;
  k.Start();
  qm_NowTime = 0xFFFFFF00u + 300;
  k.Start();  // running: the interval keeps its opening
  EXPECT_FALSE(k.Passed(500));
  qm_NowTime = 0x100;  // 512 ms after the opening, past the wrap
  EXPECT_TRUE(k.Passed(500));
  EXPECT_TRUE(k.Idle);
  k.Start();
  EXPECT_FALSE(k.Passed(500));
}

TEST(KTimeTest, AClockSetBackCountsAsNoTimePassed) {
  test_support::ScopedGlobal now(qm_NowTime, 50000u);
  KTime k;
  qm_NowTime = 50200;
  k.Start();
  qm_NowTime = 40000;  // earlier than the creation and the opening
  EXPECT_EQ(k.ElapsedMs(), 0u);
  EXPECT_FALSE(k.Passed(100));
  EXPECT_FALSE(k.Idle);
  qm_NowTime = 50250;  // 50 ms after the opening
  EXPECT_FALSE(k.Passed(100));
  qm_NowTime = 50300;
  EXPECT_TRUE(k.Passed(100));
}

TEST(KTimeTest, AnEffectRunsForItsSecondsAndNotWhenOffOrEmpty) {
  test_support::ScopedGlobal now(qm_NowTime, 10000u);
  KTime k;
  EXPECT_FALSE(k.EffectRunning());
  k.StartEffect(2);
  qm_NowTime = 11999;
  EXPECT_TRUE(k.EffectRunning());
  qm_NowTime = 12000;
  EXPECT_FALSE(k.EffectRunning());
  k.StartEffect(0);
  EXPECT_FALSE(k.EffectRunning());
}

}  // namespace
