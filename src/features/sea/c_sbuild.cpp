/*
 * Turns a gate's state into blocked or free cells of the map view's sea bitmap. SetWaterGateState
 * finds the gate's block, asks the run table about each of its 132 cells and writes the answer
 * through SetSeaCellBlocked. Cells outside the mask are cleared just as those inside are set, so a
 * new state fully replaces the one before it.
 */
#include "features/sea/c_sbuild.h"

#include "scene/mib_draw.h"

namespace {

struct GateRun {
  int8_t From, To;  // -1: none
};
// Per state 0..2 and row 0..10, up to two runs of columns.
constexpr GateRun kGateMasks[3][11][2] = {
    {{{-1, -1}, {-1, -1}}, {{1, 1}, {-1, -1}}, {{0, 2}, {-1, -1}}, {{0, 2}, {-1, -1}}, {{0, 2}, {-1, -1}},
     {{1, 2}, {-1, -1}}, {{-1, -1}, {-1, -1}}, {{9, 11}, {-1, -1}}, {{9, 11}, {-1, -1}}, {{9, 11}, {-1, -1}},
     {{-1, -1}, {-1, -1}}},
    {{{0, 1}, {-1, -1}}, {{0, 3}, {-1, -1}}, {{0, 3}, {-1, -1}}, {{0, 4}, {-1, -1}}, {{0, 6}, {-1, -1}},
     {{2, 10}, {-1, -1}}, {{4, 11}, {-1, -1}}, {{6, 11}, {-1, -1}}, {{7, 11}, {-1, -1}}, {{9, 11}, {-1, -1}},
     {{-1, -1}, {-1, -1}}},
    {{{0, 2}, {-1, -1}}, {{0, 4}, {-1, -1}}, {{0, 4}, {-1, -1}}, {{0, 4}, {-1, -1}}, {{0, 4}, {10, 11}},
     {{1, 3}, {10, 11}}, {{10, 11}, {-1, -1}}, {{9, 11}, {-1, -1}}, {{9, 11}, {-1, -1}}, {{9, 11}, {-1, -1}},
     {{-1, -1}, {-1, -1}}},
};

}  // namespace

namespace C_SBuild {

void SetSeaCellBlocked(int32_t x, int32_t y, bool on) {
  TMib_Draw* map = MibDraw;
  if (!map || x < 0 || y < 0 || x >= 3 * map->MapWidth || y >= 3 * map->MapHeight) return;
  // The index is built from the bitmap's own size, so the map test above is not enough: a y past
  // kSeaRows would land in the next byte column.
  if (x / 8 >= TMib_Draw::kSeaColumnBytes || y >= TMib_Draw::kSeaRows) return;
  // Bytes run down the rows first, and one byte holds eight cells side by side. Cell (105, 109) is
  // bit 1 of byte 13 * kSeaRows + 109.
  uint8_t& b = map->SeaBits[static_cast<size_t>(x / 8) * TMib_Draw::kSeaRows + static_cast<size_t>(y)];
  const auto bit = static_cast<uint8_t>(1 << (x % 8));
  b = on ? static_cast<uint8_t>(b | bit) : static_cast<uint8_t>(b & ~bit);
}

void GateBlockOrigin(int32_t ax, int32_t ay, int32_t& column, int32_t& row) {
  const bool gate1 = ax == 5344 && ay == 5584;
  column = gate1 ? 105 : 94;
  row = gate1 ? 109 : 117;
}

bool GateMaskCell(uint8_t state, int32_t r, int32_t c) {
  // A state above 2 has no mask and gives false for all cells, so SetWaterGateState then frees the
  // whole block.
  if (state > 2 || r < 0 || r > 10) return false;
  for (const GateRun& run : kGateMasks[state][r])
    if (run.From >= 0 && c >= run.From && c <= run.To) return true;
  return false;
}

void SetWaterGateState(uint8_t state, int32_t ax, int32_t ay) {
  int32_t column = 0, row = 0;
  GateBlockOrigin(ax, ay, column, row);
  for (int32_t r = 0; r < 11; ++r)
    for (int32_t c = 0; c < 12; ++c) SetSeaCellBlocked(column + c, row + r, GateMaskCell(state, r, c));
}

}  // namespace C_SBuild
