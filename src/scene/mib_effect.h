// One effect of a map event script, and at the same time one queued scene
// action of the scene controller (which makes and frees it; the producers
// fill it).
#pragma once
#include <cstdint>

class TMib_Effect {
 public:
  uint8_t Kind = 0;     // effect kind 0..36
  int32_t Code = 0;     // service code, text id, event id ... by kind
  int32_t Code2 = 0;    // second number of some kinds
  int32_t TargetMap = 0, TargetCol = 0, TargetRow = 0;  // kind 3: the scene change's target
  uint8_t TargetDir = 0;
  int32_t Index = 0;    // the effect's own number in the map's effect table
};
