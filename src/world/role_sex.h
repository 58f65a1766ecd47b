// The own role's sex byte (attribute code 64, byte 145 of the role record)
// as the server sends it: 1 male, 2 female. An item's required sex is
// compared with it as it is (0: any sex). Every reader of the byte asks here.
#pragma once
#include <cstdint>

#include "world/qm_role.h"

constexpr uint8_t kRoleMale = 1;
constexpr uint8_t kRoleFemale = 2;

inline bool RoleIsMale(const Tqm_Role& role) { return role.FSex == kRoleMale; }
inline bool RoleIsFemale(const Tqm_Role& role) { return role.FSex == kRoleFemale; }
