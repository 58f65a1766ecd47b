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

// The arena of battle mode 1 (battle map 770000: scene 7700, layer 0). On
// both fields the camp-1 line stands far enough in that the own fighter is
// drawn right of the message log over the screen's left 280 pixels, and the
// wolves stand inside the screen's right edge.
inline constexpr int32_t kArenaBattleMap = 770000;
inline constexpr BattleFieldShape kArenaField{1400, 900, 100, 100, 1100, 700, 36, 64};
// The meadow of battle mode 3 (battle field 5001: ground g5001, layer 0).
inline constexpr int32_t kMeadowFieldId = 5001;
inline constexpr BattleFieldShape kMeadowField{1200, 800, 60, 80, 1000, 640, 36, 78};
// The wolf (野狼 of the NPC table): the meadow's wolves, the loopback
// server's battle wolves and the hunting wolves of the demo maps.
inline constexpr uint16_t kMeadowWolfKind = 40001;
// The wolves' cells (row, column).
inline constexpr std::array<std::pair<uint8_t, uint8_t>, 2> kMeadowWolfCells{{{16, 21}, {18, 23}}};

// The headquarters field of battle mode 5 (battle map 9601: scene 9601,
// layer 0): a flagged courtyard among the buildings of the layout below.
inline constexpr int32_t kHqBattleMap = 9601;
inline constexpr BattleFieldShape kHqField{1400, 900, 100, 100, 1100, 700, 36, 75};
// A building of the headquarters layout (zone 2, the zone of map 9601): its
// kind, its word (0: an empty slot), its state (2 destroyed), the far corner
// of its footprint and the footprint's rows and columns.
struct HqLayoutBuilding {
  uint16_t kind, word;
  uint8_t state;
  uint16_t row, col;
  int32_t footRows, footCols;
};
inline constexpr int32_t kHqZone = 2;
inline constexpr std::array<HqLayoutBuilding, 10> kHqLayout{{
    {45006, 11, 0, 22, 20, 2, 3},  // 0 the gate
    {45023, 12, 0, 14, 18, 2, 2},  // 1 a tower of reach 6
    {45025, 13, 0, 22, 30, 2, 2},  // 2 a tower of reach 8
    {46001, 14, 0, 26, 24, 1, 1},  // 3 a trap
    {46002, 15, 0, 26, 28, 1, 1},  // 4 a trap
    {0, 0, 0, 0, 0, 0, 0},         // 5 an empty slot
    {45001, 16, 2, 30, 24, 2, 2},  // 6 a wall already destroyed
    {45019, 17, 0, 32, 30, 1, 4},  // 7 a passage for its own camp
    {44005, 18, 0, 18, 22, 3, 3},  // 8 the core building
    {45002, 19, 0, 24, 17, 1, 2},  // 9 a wall its NPC record marks impassable
}};
// The building kinds with an NPC record, and the one whose record's
// passability byte is 0.
inline constexpr std::array<uint16_t, 9> kHqBuildingKinds{44005, 45001, 45002, 45006, 45019,
                                                          45023, 45025, 46001, 46002};
inline constexpr uint16_t kHqImpassableKind = 45002;

// The siege field of battle mode 8 (battle map 990000: scene 9900, layer 0)
// and the elements of its sorted layer: the picture name's number (its
// kind, number mod 1000), the position and the picture's size.
inline constexpr int32_t kSiegeBattleMap = 990000;
inline constexpr BattleFieldShape kSiegeField{1400, 900, 100, 100, 1100, 700, 36, 75};
struct SiegeElement {
  uint16_t number;
  uint16_t x, y, width, height;
};
// In the order of their feet (the sorted layer's order).
inline constexpr std::array<SiegeElement, 6> kSiegeElements{{
    {9012, 300, 100, 40, 40},  // kind 12: scenery, no area
    {9101, 560, 300, 60, 40},  // kind 101: a rectangle of its own on this map
    {9104, 400, 360, 60, 40},  // kind 104
    {9107, 700, 420, 80, 70},  // kind 107: its rows by the anchor's row
    {9201, 500, 480, 40, 50},  // kind 201: the anchor cell alone
    {9205, 640, 520, 50, 60},  // kind 205: the anchor cell alone
}};
// The NPC kinds of the areas (kinds 101..106, 107, 201 and 203/205).
inline constexpr std::array<uint16_t, 4> kSiegeAreaKinds{50021, 50022, 50023, 50024};

}  // namespace gendata
