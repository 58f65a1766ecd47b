#include "features/minigames/wex_firetoadhandle.h"

Wex_FireToadHandle* WexFireToad = nullptr;

void Wex_FireToadHandle::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void Wex_FireToadHandle::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}

void Wex_FireToadHandle::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 0;
}

void Wex_FireToadHandle::MouseMove(uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Shift = shift;
}

void Wex_FireToadHandle::KeyDown(uint16_t key, uint32_t shift) {
  Key = key;
  Shift = shift;
  KeyHeld = 1;
}

void Wex_FireToadHandle::KeyUp(uint16_t key, uint32_t shift) {
  Key = key;
  Shift = shift;
  KeyHeld = 0;
}
