// The effect time of a skill and its slow factor.
#include "battle/skill_effect_time.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "world/qm_role.h"

namespace ZOR_RcvUnit {

int32_t SkillEffectTime(int32_t code, int32_t factor, int32_t frameRate, EffectNumbers numbers,
                        int32_t madeWeight) {
  const int32_t id = code / 100;
  // The rate is widened before 1 is added, and a rate of 0 gives 1000 ms instead of a division by
  // zero; 60 gives 1000 / 61 = 16.
  const int64_t frame = 1000 / (int64_t{frameRate} + 1);
  int64_t time;
  if (id <= 10000) {
    const int64_t p = numbers.P, q = numbers.Q, r = numbers.R;
    // With P 3, Q 5, R 1, factor 10 and frame 16 this is 2 * (15 + 16) + (16 + 30) * 1 = 108. The
    // 64-bit operands keep large products from wrapping before the cap.
    time = (p != 0 || q != 0) ? (p - r) * (std::llabs(q - 20) * factor / 10 + frame) + (frame + 3 * factor) * r
                              : 300;
    static constexpr int32_t kFixed[] = {1124, 2209, 2403, 2509, 2613, 3009, 3306, 3833, 3926, 3930, 3941,
                                         3957, 3969, 4013, 4014, 4015, 8014};
    // These ids take 300 whatever their numbers gave, so the test has to follow the formula.
    if ((id >= 3974 && id <= 3981) || std::find(std::begin(kFixed), std::end(kFixed), id) != std::end(kFixed))
      time = 300;
  } else {
    // From weight 25 on the slow part drops out: with factor 10 and frame 16, weight 24 takes 46 *
    // 24 = 1104, weight 25 only 16 * 25 = 400.
    const int64_t slow = madeWeight >= 25 ? 0 : 3 * int64_t{factor};
    time = (slow + frame) * madeWeight;
  }
  return static_cast<int32_t>(std::min<int64_t>(time, 65500));
}

// A value below 0 or above 600 gets the factor of the lowest band.
int32_t SlowFactor(int32_t v) {
  if (v >= 0 && v <= 19) return 10;
  if (v >= 20 && v <= 39) return 9;
  if (v >= 40 && v <= 59) return 8;
  if (v >= 60 && v <= 79) return 6;
  if (v >= 80 && v <= 99) return 4;
  if (v >= 100 && v <= 299) return 2;
  if (v >= 300 && v <= 600) return 0;
  return 10;
}

bool HasSkill3004(const Tqm_Role& role) {
  for (const RoleSkillRec& s : role.FSkills)
    if (s.SkillId == 3004) return true;
  return false;
}

// Takes the whole code, not the id: 105003 is looked up as 1050.
bool IsFullSpeedSkill(int32_t code) {
  static constexpr int32_t kIds[] = {1050, 1054, 1125, 1129, 1214, 1217, 1218, 1335, 1422, 1423, 1424, 1523,
                                     1526, 1527, 1914, 1915, 2130, 2225, 2311, 2314, 2315, 2514, 2517, 2518,
                                     2623, 2626, 2627, 2628, 2727, 3207, 3210, 3313, 3314, 3613, 3616};
  const int32_t id = code / 100;
  return (id >= 5500 && id <= 5532) || std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

}  // namespace ZOR_RcvUnit
