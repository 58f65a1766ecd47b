// One slot of a building layout: a piece of furniture of a house's floor or
// a building of a headquarters zone, as the layout stores keep it and the
// headquarters battles read it.
#pragma once
#include <cstddef>
#include <cstdint>

// The buildings a headquarters zone's layout holds.
constexpr size_t kHqLayoutSlots = 1500;

// One piece of furniture of a floor (or one building of a headquarters
// zone). Its footprint covers the cells a - width + 1 .. a and
// b - height + 1 .. b.
struct LayoutEntryRd {
  uint16_t Kind = 0;  // 0: an empty slot
  uint16_t A = 0, B = 0;  // its anchor cell, the footprint's corner of largest a and b
  uint8_t Blocks = 0;     // the piece blocks walking (every kind but the rugs)
  uint8_t State = 0;      // 0 normal; 1 or 2 drawn with the marked picture
  uint32_t Width = 1, Height = 1;
  uint16_t Code = 0;      // a headquarters building's code
  uint32_t Extent = 0;    // a headquarters building's extent for the view test

  // The footprint holds the cell.
  bool Covers(int32_t a, int32_t b) const {
    return a > A - static_cast<int32_t>(Width) && a <= A && b > B - static_cast<int32_t>(Height) && b <= B;
  }
};
