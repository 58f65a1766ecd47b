// The life and basic-art levels that tools and items test, read from the
// skill lists the server fills: fishing and farming (work skills 9 and 8),
// the basic poison, medicine and hidden-weapon arts (basic skills 8, 9 and
// 14; the battle takes them as the role's proficiencies), the ordinary life
// skills and the third-tier life skills (0 = not learnt).
#pragma once
#include <cstddef>
#include <cstdint>

#include "world/qm_role.h"

inline uint8_t FishingLevel(const Tqm_Role& role) { return role.FWorkSkills[9].Level; }
inline uint8_t FarmingLevel(const Tqm_Role& role) { return role.FWorkSkills[8].Level; }
// The ordinary life skill of entry i (life skill i + 1).
inline uint8_t WorkSkillLevel(const Tqm_Role& role, size_t i) {
  return i < role.FWorkSkills.size() ? role.FWorkSkills[i].Level : 0;
}
inline uint16_t BasicPoisonLevel(const Tqm_Role& role) { return role.FSecondSkills[8].Level; }
inline uint16_t BasicMedicineLevel(const Tqm_Role& role) { return role.FSecondSkills[9].Level; }
inline uint16_t BasicHiddenWeaponLevel(const Tqm_Role& role) { return role.FSecondSkills[14].Level; }
inline uint8_t ThirdTierLevel(const Tqm_Role& role, size_t i) {
  return i < role.FWorkSkills2.size() ? role.FWorkSkills2[i].Level : 0;
}
