#include "features/minigames/enemyfight.h"

TEnemyFight* EnemyFight = nullptr;

void TEnemyFight::Step() { ++Frames; }

void TEnemyFight::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}
