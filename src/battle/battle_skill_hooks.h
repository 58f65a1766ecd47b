// What the battle screen takes from the martial-skill panel and the skills'
// moving picture, and the items' rules for a school skill, without knowing
// those features: hooks the skills module (features/skills/skills_module.cpp)
// and the items' rules (features/items/zor_rcvunit.cpp) set when the program
// starts; unset, the panel lists no skill, no moving picture plays and no
// school skill is refused. Function
// pointers, so that the table holds them from before any initialiser runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class TQo_Fight;
class Tqm_MemSur;
class Tqm_Role;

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
  // The refusal line of a school skill the role cannot use now (its level,
  // inner force, evil aura), or empty.
  std::string (*SchoolSkillRefusal)(const Tqm_Role& role, const TQo_Fight* fight, uint16_t skill, int32_t level);
};
extern TBattleSkillHooks BattleSkillHooks;

// The martial-skill panel's category of the school techniques.
constexpr int kPanelUniqueCategory = 16;

// The hooks' answers, 0 or nothing while unset.
size_t PanelSkillCount(int category);
uint16_t PanelSkill(int category, size_t slot);
