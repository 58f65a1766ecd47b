// The role's light-body skill: the level of the art it has chosen in the
// light-body category. The map's leap takes its reach from it; in battle a
// skill of 20 or more lets the player try to escape away from the escape
// points.
#pragma once
#include <cstddef>
#include <cstdint>

#include "world/qm_role.h"

// The category of the role's chosen arts that holds the light-body art.
inline constexpr size_t kLightBodyCategory = 7;

// The light-body art the role has chosen (0: none).
inline uint16_t LightBodyArt(const Tqm_Role& role) { return role.FSpecialSkills[kLightBodyCategory]; }

// The level of that art (0 without one).
inline uint16_t LightBodySkill(const Tqm_Role& role) {
  const uint16_t art = LightBodyArt(role);
  return art == 0 ? 0 : role.GetMartialLevel(art);
}
