#include "features/minigames/wex_catchmanhandle.h"

Wex_CatchManHandle* WexCatchMan = nullptr;

Wex_CatchManHandle::Wex_CatchManHandle(int32_t variant) : Variant(variant) {}

void Wex_CatchManHandle::Step() { ++Frames; }

void Wex_CatchManHandle::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void Wex_CatchManHandle::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}

void Wex_CatchManHandle::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 0;
}

void Wex_CatchManHandle::KeyDown(uint16_t key) {
  Key = key;
  KeyHeld = 1;
}
