// The light drawn over a joint attack: a vertical strip of square cells
// (180 x 180 of picture "383" in pic\KongFu6.mrg for kinds 0 and 2, 80 x 80
// of picture "399" in pic\KongFu7.mrg for kind 1) played additively, one cell
// every 50 ms. Kinds 0 and 1 play once (17 and 8 cells); kind 2 loops until
// the battle stops it.
#pragma once
#include <cstdint>

#include "base/qm_wextime.h"
#include "graphics/mem8bit.h"

class Tqm_MemSur;

class TZOR_CooperateLight {
 public:
  TZOR_CooperateLight() = default;
  // Loads the picture of the kind and starts the light; a kind other than
  // 0, 1 and 2 leaves it inactive.
  void Load(int32_t kind);
  // Draws the current cell at the position; false once a light of kind 0 or
  // 1 has shown its last cell (it is then inactive).
  bool Draw(Tqm_MemSur* dest);
  // Moves the light (the effect drawing moves it to its light point).
  void MoveTo(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }

  Tqm_Mem8bit Picture;
  WexTime Timer;
  uint8_t Frame = 0;
  TRect Source;
  bool Active = false;
  int32_t X = 0, Y = 0;
  uint8_t Kind = 0;
};

// The light of the joint attack in progress; null when none.
extern TZOR_CooperateLight* CooperateLight;
// Draws the light of the joint attack, freeing it when it has ended.
void DrawCooperateLight(Tqm_MemSur* dest);
