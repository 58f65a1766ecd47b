/*
 * Looks up an equipped art; kind 1 reads array element 0.
 */
#include "world/role_arts.h"

#include "world/qm_role.h"

uint16_t EquippedArt(const Tqm_Role& role, int32_t kind) {
  if (kind < 1 || kind > Tqm_Role::kSpecialSkillCount) return 0;
  return role.FSpecialSkills[static_cast<size_t>(kind - 1)];
}
