// The animated pet of the pet windows (the pet window, the pet trade, the
// pet care list, the pet shop): the pet's picture standing, stepping through
// its eight frames at a pace set by its health and mood.
#pragma once
#include <cstdint>

// The frame delay: 400 ms while sick, else by the emotion (2 happy 100,
// 3 angry 50, 4 sad 300, others 150).
uint16_t PetAnimationDelay(uint8_t sick, uint8_t emotion);

// After more than delay ms since stepTime the next frame (0..7) and
// stepTime now; then the picture standing, facing direction, at the screen
// point (x, y).
void DrawPetInWindow(int32_t picture, int32_t x, int32_t y, uint8_t direction, uint32_t delay, uint8_t& frame,
                     uint32_t& stepTime);
