/*
 * Forwards skill-panel lookups through one shared hook table, testing the pointer at each call.
 */
#include "battle/battle_skill_hooks.h"

TBattleSkillHooks BattleSkillHooks{};

size_t PanelSkillCount(int category) {
  return BattleSkillHooks.PanelSkillCount ? BattleSkillHooks.PanelSkillCount(category) : 0;
}

uint16_t PanelSkill(int category, size_t slot) {
  // Callers cannot tell this 0 from an empty row's.
  return BattleSkillHooks.PanelSkill ? BattleSkillHooks.PanelSkill(category, slot) : 0;
}
