// The move map made the textbook way, as a reference for the battle's own
// builder (Qo_ChipUnit::UseMoveMapBuilder): a breadth-first search from the
// origin over the cells of its square, in standard containers (a
// std::queue of cells, a std::vector of distances and one of values), each
// cell reached taking its value from its four neighbours by the move map's
// rules and the pressure of the other camps through the battle's general
// influence look-ups; the values and pressures then go into the battle's
// planes as the own build writes them. Shared by the battle tests and the
// benchmark of the automatic turn.
#pragma once
#include <algorithm>
#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

#include "battle/qo_fight.h"

namespace textbook_move_map {

// The cells within the map's reach of (row, col), in the square cut by the
// field's edges, go breadth first from the origin; a cell at distance k looks at its
// neighbours up a row, left, right and down a row, those at k - 1 holding
// their values and those at k + 1 still the unreached 99, and takes one
// when it is lower than the value held or that is 99.
inline void TextbookMoveMap(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t flag) {
  constexpr uint16_t kUnreached = 99;
  const int32_t n = flag == 1 ? f.Players[0].LightRange : f.BattleMode == 19 ? range : 13;
  if (row <= TQo_Fight::kGridLast && col <= TQo_Fight::kGridLast) f.MoveValueAt(row, col) = 1;
  const int32_t top = std::max(0, row - n), bottom = std::min<int32_t>(f.GridSize, row + n);
  const int32_t left = std::max(0, col - n), right = std::min<int32_t>(f.GridSize, col + n);
  if (top > bottom || left > right) return;
  const int32_t width = right - left + 1, height = bottom - top + 1;
  // Kept from build to build, as a careful textbook version would.
  static std::vector<int32_t> dist;
  static std::vector<uint16_t> value;
  static std::vector<char> pressed;
  static std::queue<std::pair<int32_t, int32_t>> open;
  const auto cells = static_cast<size_t>(width * height);
  dist.assign(cells, -1);
  value.assign(cells, kUnreached);
  pressed.assign(cells, 0);
  auto at = [&](int32_t r, int32_t c) { return static_cast<size_t>((r - top) * width + (c - left)); };
  auto inSquare = [&](int32_t r, int32_t c) { return r >= top && r <= bottom && c >= left && c <= right; };
  auto usable = [&](int32_t r, int32_t c) { return f.Grid(r, c).Usable != 0; };
  constexpr int32_t kAround[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  if (inSquare(row, col)) {
    dist[at(row, col)] = 0;
    open.push({row, col});
  }
  while (!open.empty()) {
    const auto [r, c] = open.front();
    open.pop();
    const int32_t k = dist[at(r, c)];
    if (k >= 1 && usable(r, c)) {
      const uint32_t total = f.CampsInfluence(r, c), own = f.CampInfluence(r, c, camp);
      const uint32_t against = total > own ? total - own : 0;
      const uint32_t cost = flag == 1 ? 1u : f.Grid(r, c).CellFlag;
      auto settle = [&](uint32_t best) {
        const uint32_t base = flag == 1 ? 1u : std::min<uint32_t>(cost + best, 65535);
        value[at(r, c)] = static_cast<uint16_t>(std::min<uint32_t>(base + against, 65535));
        pressed[at(r, c)] = 1;
      };
      if (k == 1) {
        settle(0);
      } else {
        uint16_t best = kUnreached;
        bool taken = false;
        for (const auto& d : kAround) {
          const int32_t nr = r + d[0], nc = c + d[1];
          if (!inSquare(nr, nc) || !usable(nr, nc)) continue;
          const uint16_t v = value[at(nr, nc)];
          if (v < best || best == kUnreached) best = v, taken = true;
        }
        if (taken) settle(best);
      }
      if (pressed[at(r, c)]) f.PressureAt(r, c) = CellPressure{static_cast<uint16_t>(total), static_cast<uint16_t>(against)};
    }
    if (k == n) continue;
    for (const auto& d : kAround) {
      const int32_t nr = r + d[0], nc = c + d[1];
      if (!inSquare(nr, nc) || dist[at(nr, nc)] != -1) continue;
      dist[at(nr, nc)] = k + 1;
      open.push({nr, nc});
    }
  }
  for (int32_t r = top; r <= bottom; ++r)
    for (int32_t c = left; c <= right; ++c) f.MoveValueAt(r, c) = value[at(r, c)];
}

}  // namespace textbook_move_map
