// The sample battle fields' figures, shared with the tests and the loopback
// server's demo battles.
#pragma once
#include <array>
#include <cstdint>
#include <utility>

namespace gendata {

// A battle scene: its size, its battle layer's rectangle and the start
// lines of camps 1 and 2 (per cent of the field's width).
struct BattleFieldShape {
  int32_t sceneWidth, sceneHeight;
  int32_t minX, minY, maxX, maxY;
  int32_t line1, line2;
};

// The arena of battle mode 1 (battle map 770000: scene 7700, layer 0).
inline constexpr int32_t kArenaBattleMap = 770000;
inline constexpr BattleFieldShape kArenaField{1400, 900, 100, 100, 1100, 700, 25, 75};
// The meadow of battle mode 3 (battle field 5001: ground g5001, layer 0).
inline constexpr int32_t kMeadowFieldId = 5001;
inline constexpr BattleFieldShape kMeadowField{1200, 800, 60, 80, 1000, 640, 22, 78};
inline constexpr uint16_t kMeadowWolfKind = 40001;
// The wolves' cells (row, column).
inline constexpr std::array<std::pair<uint8_t, uint8_t>, 2> kMeadowWolfCells{{{15, 22}, {17, 24}}};

}  // namespace gendata
