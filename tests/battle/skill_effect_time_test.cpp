// The time a skill's effect takes and the slow factors of the skill levels.
#include <gtest/gtest.h>

#include "battle/skill_effect_time.h"

namespace skilleffecttime_test {

using namespace ZOR_RcvUnit;

TEST(SkillEffectTime, EffectTimesAndSlowFactors) {
  struct Case {
    const char* name;
    int32_t code, factor, rate;
    // The worked sum below takes these in order: 5 in (5 - 1), 8 in |8 - 20|, 1 as the last
    // multiplier.
    EffectNumbers n;
    // Weight 24 gives 50 x 24 = 1200 but weight 30 only 20 x 30 = 600, as the extra 30 per unit
    // ends at 25.
    int32_t weight, time;
  };
  const Case cases[] = {
      // frame = 1000 div 50 = 20: (5 - 1) x (|8 - 20| x 10 div 10 + 20) + (20 + 30) x 1
      {"numbers", 123456, 10, 49, {5, 8, 1}, 0, 4 * 32 + 50},
      {"no numbers", 123456, 10, 49, {}, 0, 300},
      {"fixed id", 112400, 10, 49, {5, 8, 1}, 0, 300},
      {"fixed range", 397700, 10, 49, {5, 8, 1}, 0, 300},
      {"made skill", 1234567, 10, 49, {}, 24, (30 + 20) * 24},
      {"made skill of weight 25 or more", 1234567, 10, 49, {}, 30, 20 * 30},
      {"capped", 123456, 1000, 0, {100, 0, 0}, 0, 65500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SkillEffectTime(c.code, c.factor, c.rate, c.n, c.weight), c.time);
  }
  // Values sit on both sides of a band's edge, such as 299 and 300; outside 0 to 600 the factor is
  // 10 again.
  struct Slow {
    int32_t v, factor;
  } slows[] = {{-1, 10}, {0, 10}, {19, 10}, {20, 9}, {59, 8}, {60, 6}, {99, 4}, {100, 2}, {299, 2}, {300, 0}, {600, 0}, {601, 10}};
  for (const Slow& s : slows) EXPECT_EQ(SlowFactor(s.v), s.factor) << s.v;
  EXPECT_TRUE(IsFullSpeedSkill(105000));
  EXPECT_TRUE(IsFullSpeedSkill(553299));
  // One past the last full-speed code tested above, so the range's upper edge is pinned exactly.
  EXPECT_FALSE(IsFullSpeedSkill(553300));
  EXPECT_FALSE(IsFullSpeedSkill(105100));
}

}  // namespace skilleffecttime_test
