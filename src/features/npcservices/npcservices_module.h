#pragma once

#include "base/module_slot.h"

// The NPC services: what an NPC does for the player after its talk.
// Depends on: bank, building, competitions, escort, items, lists, lottery, minigames, npctalk, org, pets, sea, skills,
// trade

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class NpcServicesModule : public ModuleSlot<NpcServicesModule> {
 public:
  NpcServicesModule();
  ~NpcServicesModule();

 private:
};
