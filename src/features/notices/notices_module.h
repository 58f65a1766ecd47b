#pragma once

// The server's common answer (code 26): its line in the message log and
// the state a few of its results change; the small notices of code 93 and
// the guest chat line (code 199); the game master's views of a player and
// the chat ban (codes 140, 141, 172/1).
// Depends on: bank, competitions, crafting, escort, lists, npctalk, rewards,
// trade

#include "base/module_slot.h"

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order. The common answer changes the other
// features through their own operations.
class NoticesModule : public ModuleSlot<NoticesModule> {
 public:
  NoticesModule();
  ~NoticesModule();
};
