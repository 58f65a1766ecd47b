#include "features/minigames/drel_paper.h"

TDrel_Paper* DrelPaper = nullptr;

TDrel_Paper::TDrel_Paper(int32_t level) : Level(level) {}

void TDrel_Paper::Step() { ++Frames; }

void TDrel_Paper::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}
