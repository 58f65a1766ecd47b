// The one palette of the battle pictures (pictures_battle), for the other
// battle picture families.
#pragma once
#include <cstdint>
#include <vector>

namespace gendata {

// 256 RGB565 colours: 0 the key colour (transparent), 1 a dark outline, 2
// near black, then ramps of 16 steps from dim to bright: gold (16..31), blue
// (32..47), red (48..63), green (64..79), white (80..95), orange (96..111),
// violet (112..127), bark (128..143) and leaf (144..159).
std::vector<uint16_t> BattlePictures_Palette();

}  // namespace gendata
