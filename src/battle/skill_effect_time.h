// The time a skill's effect takes on the battle screen: the skill's moves
// (gamedata/skill_motion.h) paced by a slow factor, from the frame time of
// the frame timer's rate. Each function answers from what it is given.
#pragma once
#include <cstdint>

class Tqm_Role;

namespace ZOR_RcvUnit {

// The three small numbers of a six-digit skill-effect code.
struct EffectNumbers {
  int32_t P = 0, Q = 0, R = 0;
};
// The time (ms, at most 65500) a skill's effect takes: frameRate is the frame
// timer's rate, numbers those of the code (ids up to 10000), madeWeight the
// weight of a player-made skill (ids above 10000).
int32_t SkillEffectTime(int32_t code, int32_t factor, int32_t frameRate, EffectNumbers numbers,
                        int32_t madeWeight);
// The slow factor of a skill level: 10 (slowest) .. 0 (full pace).
int32_t SlowFactor(int32_t value);
// The role's martial skill list holds skill 3004.
bool HasSkill3004(const Tqm_Role& role);
// The skills that always act at full pace (slow factor 0).
bool IsFullSpeedSkill(int32_t code);

}  // namespace ZOR_RcvUnit
