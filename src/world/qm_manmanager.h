// The characters on the current map and the one that the player steers.
// One instance, created when the world is built and kept in ManManager.
#pragma once
#include "world/qm_man.h"

class Tqm_ManManager {
 public:
  // The own character; null between a map change's clearing and the own
  // character's re-creation, and outside the game.
  Tqm_Man* OwnMan = nullptr;
  // Set by the leap key: the next ground click leaps instead of walking.
  uint8_t LeapFlag = 0;
};

// The characters' manager; null until the world is built.
extern Tqm_ManManager* ManManager;
