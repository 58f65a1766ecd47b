#include "features/minigames/wex_catchfishhandle.h"

Wex_CatchFishHandle* WexCatchFish = nullptr;

void Wex_CatchFishHandle::Step() { ++Frames; }

void Wex_CatchFishHandle::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void Wex_CatchFishHandle::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}

void Wex_CatchFishHandle::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 0;
}
