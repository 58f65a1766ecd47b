// The rules other subsystems ask before an item, a skill book or a special
// martial skill is used (the time a skill's effect takes on the battle
// screen is battle/skill_effect_time.h). Each function answers from what it is given (the own role, the
// stage values, the running battle); none keeps state. A refusal is a text,
// the empty text meaning allowed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/wex_kfdata.h"

class Tqm_Role;
struct RoleEquipRec;
class TQo_Fight;

namespace ZOR_RcvUnit {

// The stage values the rules read: the discount of a jade effect (not 0
// while one is on), the counter of the game-clock message (0x33) and the
// control panel's skill-slot limit.
struct RuleState {
  uint8_t Discount = 0;
  uint32_t ClockCounter = 0;
  uint16_t SkillSlotLimit = 16;
};

// Some entry of the role's martial skill list holds the skill at level n or more.
bool HasMartialAtLeast(const Tqm_Role& role, uint16_t skill, uint16_t n);

// The special items 58652..58661 and 58998.
std::string SpecialItemRefusal(const Tqm_Role& role, uint16_t item, bool inBattle);
// A martial-skill book teaching the skill.
std::string SkillBookRefusal(const Tqm_Role& role, const RuleState& state, uint16_t skill);
// All 50 places of the martial skill list are used.
std::string SkillSlotsRefusal(const Tqm_Role& role);

// The minimum level, base cost, cost step, base aura and aura step of the
// special martial skills 5500..5532 (groups A..D); other skills: level 600
// and zeros.
struct SpecialSkillParamsRec {
  int32_t MinLevel = 600, Cost = 0, CostStep = 0, Aura = 0, AuraStep = 0;
  char Group = 0;  // 'A'..'D', 0 for another skill
};
SpecialSkillParamsRec SpecialSkillParams(uint16_t skill);
// Before a special martial skill is used; empty outside battle (fight null).
std::string SpecialSkillRefusal(const Tqm_Role& role, const RuleState& state, const TQo_Fight* fight,
                                uint16_t skill, int32_t level);

// The weight of a player-made skill: 12 for each of its four weighed bytes
// above 80, else 6; 0 when it is not among the first count entries (never
// past the end of the list).
int32_t MadeSkillWeight(int32_t id, const std::vector<gamedata::MadeSkillRec>& list, int32_t count);

// Code 190 sub-code 18: in a battle the mark 1 of every present first-side
// fighter becomes 2; tournament, school-contest and sparring battles refuse
// it with a line and change nothing.
void AdvanceFighterMarks(TQo_Fight* fight);
// Sub-codes 22 and 23: the gun (the old one named) or the kite (the one
// worn) broke. The old one is taken off and removed; the new one takes the
// slot, or a new id 0 leaves the slot empty with its line.
void ReplaceGun(const RoleEquipRec& old, const RoleEquipRec& now);
void ReplaceKite(const RoleEquipRec& now);

}  // namespace ZOR_RcvUnit
