#pragma once

// The own role's received values: its record, its attributes, an item's
// value, the martial-skill list, its timed effects and the inn rest, the
// leisure family's (code 184) changes of the role and of the characters on
// the map, and the results of code 190 about the own character (the couple
// pose, the person search, the lifelong school).
// Depends on: items, minigames, pets, sea, skills, trade

#include "base/module_slot.h"

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order. Its received codes keep their values
// in the role (world/qm_role.h) and the characters on the map.
class RoleModule : public ModuleSlot<RoleModule> {
 public:
  RoleModule();
  ~RoleModule();
};
