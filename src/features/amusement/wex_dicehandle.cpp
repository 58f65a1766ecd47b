/*
 * Records frames and pointer input for two dice tables, each with its own copy of the same fields.
 * Drawing counts the frame and leaves the surface untouched. Moves change the position alone,
 * while presses and releases also switch ButtonHeld.
 */
#include "features/amusement/wex_dicehandle.h"

Wex_DiceHandle* WexDiceHandle = nullptr;
Wex_MultiDiceHandle* WexMultiDiceHandle = nullptr;

void Wex_DiceHandle::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void Wex_DiceHandle::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift;
  PointerX = x;
  PointerY = y;
  // One flag serves both buttons: a press of either sets it and a release of either clears it.
  ButtonHeld = 1;
}

void Wex_DiceHandle::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift;
  PointerX = x;
  PointerY = y;
  ButtonHeld = 0;
}

void Wex_DiceHandle::MouseMove(uint32_t shift, int32_t x, int32_t y) {
  (void)shift;
  PointerX = x;
  PointerY = y;
}

void Wex_MultiDiceHandle::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void Wex_MultiDiceHandle::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift;
  PointerX = x;
  PointerY = y;
  ButtonHeld = 1;
}

void Wex_MultiDiceHandle::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift;
  PointerX = x;
  PointerY = y;
  ButtonHeld = 0;
}

void Wex_MultiDiceHandle::MouseMove(uint32_t shift, int32_t x, int32_t y) {
  (void)shift;
  PointerX = x;
  PointerY = y;
}
