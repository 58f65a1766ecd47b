// The kite 45307 worn in the kite slot: the own character's leap reaches
// twice its bonus in cells, whatever the light-body skill.
#pragma once
#include <cstdint>

#include "world/qm_role.h"

namespace ZOR_RcvUnit {

// 6 when the kite slot holds the item 45307, else 0.
inline int32_t KiteBonus(const Tqm_Role& role) { return role.Equip[2].ItemId == 45307 ? 6 : 0; }

}  // namespace ZOR_RcvUnit
