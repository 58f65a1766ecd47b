// What the battle screen takes from the martial-skill panel and the skills'
// moving picture, without knowing the skills feature: hooks the skills
// module sets (features/skills/skills_module.cpp) when the program starts;
// unset, the panel lists no skill and no moving picture plays. Function
// pointers, so that the table holds them from before any initialiser runs.
#pragma once
#include <cstddef>
#include <cstdint>

class Tqm_MemSur;

struct TBattleSkillHooks {
  // The martial-skill panel's number of rows of a category and the skill of
  // one row (0 for none).
  size_t (*PanelSkillCount)(int category);
  uint16_t (*PanelSkill)(int category, size_t slot);
  // The moving picture of a battle field: started at the view's origin,
  // stopped, drawn at the view's origin.
  void (*StartMovingPic)(int32_t x, int32_t y);
  void (*StopMovingPic)();
  void (*DrawMovingPic)(int32_t viewX, int32_t viewY, Tqm_MemSur& screen);
};
extern TBattleSkillHooks BattleSkillHooks;

// The martial-skill panel's category of the school techniques.
constexpr int kPanelUniqueCategory = 16;

// The hooks' answers, 0 or nothing while unset.
size_t PanelSkillCount(int category);
uint16_t PanelSkill(int category, size_t slot);
