// The characters in view, with the own character.
#pragma once
#include "world/qm_man.h"

class Tqm_ManManager {
 public:
  // The character the player steers; nil outside the game.
  Tqm_Man* OwnMan = nullptr;
};

// The one characters manager (nil outside the game stage).
extern Tqm_ManManager* qm_ManManager;
// The own character, or nil.
Tqm_Man* OwnMan();
