// The battle grid's value maps and path planning on a full 251 x 251 field
// with 500 fighters (250 a side, their pressure on the cells), each beside a
// textbook search over the same costs on the same data: the move value map
// around every fighter vs a binary-heap Dijkstra over the same outward
// steps; the plain attack map vs a std::queue breadth-first search and the
// full attack map vs the Dijkstra; and one automatic turn of all 250
// monsters (the move map and a path plan each; the aim: well under one
// frame) vs the Dijkstra and a descent from the destination.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <vector>

#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "ratio_table.h"

namespace {

constexpr int kSide = 251;
constexpr int kRings = 13;

// One fighter's start cell and the destination drawn for it, fixed in advance so that the own code
// and the textbook searches get the same jobs. Rows and columns go up to 250 and slots to 249, so
// a byte holds each.
struct Walk {
  uint8_t side, slot, row, col, destRow, destCol;
};

struct Field {
  std::unique_ptr<TQo_Fight> f = std::make_unique<TQo_Fight>();
  std::vector<Walk> fighters;
  Field() {
    TQo_Fight& b = *f;
    b.FieldHeight = 16 * 250;
    b.FieldWidth = 96 * 250;
    b.ComputeCellPositions();
    b.CampCount = 2;
    std::mt19937 rng(42);
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        BattleGridCell& g = b.Grid(r, c);
        // About 97 cells in 100 are usable.
        g.Usable = rng() % 100 < 97;
        const uint32_t k = rng() % 100;
        // Of the 100 values of k, 0 to 7 give a cost of 99, 8 to 15 give 2 and the rest 1. The 99
        // equals the mark for an unreached cell in TextbookSearch, so that search never enters
        // such a cell.
        g.CellFlag = k < 8 ? 99 : k < 16 ? 2 : 1;
      }
    for (int i = 0; i < 500; ++i) {
      // The first 250 fighters are players and the rest monsters, each side with slots from 0.
      // Fighter 250, for example, is monster 0.
      const uint8_t side = i < 250 ? 1 : 2, slot = static_cast<uint8_t>(i % 250);
      Human& h = side == 1 ? b.Players[slot] : b.Npcs[slot];
      int r = 0, c = 0;
      // Draws again until the cell is usable. Cells already taken are not ruled out, so fighters
      // can share one.
      do {
        r = static_cast<int>(rng() % kSide);
        c = static_cast<int>(rng() % kSide);
      } while (!b.Grid(r, c).Usable);
      h.Present = 1;
      h.Camp = side;
      h.MoveRange = 6;
      h.Row = static_cast<uint8_t>(r);
      h.Col = static_cast<uint8_t>(c);
      // Puts the fighter's pressure on the cells around it. AgainstCamp reads this later, so the
      // move costs depend on it.
      b.RaiseCellScores2(1, r, c, side, 0);
      // Each offset lies between -3 and 3 and is clamped to the field: from row 1, an offset of -3
      // gives row 0. The destination may be the start cell itself or an unusable one.
      const int dr = static_cast<int>(rng() % 7) - 3, dc = static_cast<int>(rng() % 7) - 3;
      fighters.push_back({side, slot, h.Row, h.Col, static_cast<uint8_t>(std::clamp(r + dr, 0, 250)),
                          static_cast<uint8_t>(std::clamp(c + dc, 0, 250))});
    }
  }
};

Field& TheField() {
  // Built on first use and shared by all the benchmarks, so each pair of rivals works on the same
  // field.
  static Field field;
  return field;
}

// The pressure of all camps but the fighter's own. With influences 2, 3 and 5 and own camp 1, the
// sum is 10 and the result 7. The sum is capped at 65535 at each step, and the last comparison
// keeps the unsigned subtraction from wrapping below zero.
uint32_t AgainstCamp(const TQo_Fight& f, int r, int c, uint8_t camp) {
  const NearCampInfluence& influence = f.InfluenceAt(r, c);
  uint32_t total = 0;
  for (int i = 0; i <= f.CampCount; ++i) total = std::min<uint32_t>(total + influence[static_cast<size_t>(i)], 65535);
  const uint32_t own = influence[camp];
  return total > own ? total - own : 0;
}

// A textbook search over the square of n rings around (r0, c0): a binary
// heap (or a FIFO queue for unit costs), the steps that lead one cell
// farther from the origin, each costing the entered cell's cost.
struct TextbookSearch {
  int n = 0, w = 0, r0 = 0, c0 = 0;
  std::vector<uint32_t> dist;
  // Maps a field cell to its place in the square, row by row. With n = 6, w = 13 and the origin at
  // (10, 20), cell (9, 21) is 5 * 13 + 7 = 72. There is no range check, so the caller has to stay
  // inside the square.
  uint32_t& At(int r, int c) { return dist[static_cast<size_t>((r - r0 + n) * w + (c - c0 + n))]; }
  // Fills dist with the cheapest cost of reaching each cell when every step leads away from the
  // origin. The sum of row and column distance grows by one per step and stops at the ring count,
  // so a diamond is searched and the square's corners stay at 99. The origin also keeps 99, since
  // no step leads back to it.
  template <class Cost>
  void Run(const TQo_Fight& f, int row, int col, int rings, bool unit, Cost cost) {
    n = rings, w = 2 * rings + 1, r0 = row, c0 = col;
    // Resets every cell to 99, which means unreached. Because push takes only lower values, it is
    // also the limit that path costs have to stay under.
    dist.assign(static_cast<size_t>(w * w), 99);
    const int rowLo = std::max(0, r0 - n), rowHi = std::min<int>(f.GridSize, r0 + n);
    const int colLo = std::max(0, c0 - n), colHi = std::min<int>(f.GridSize, c0 + n);
    auto ok = [&](int r, int c) {
      return r >= rowLo && r <= rowHi && c >= colLo && c <= colHi && f.Grid(r, c).Usable;
    };
    static constexpr int kD[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    using Item = std::pair<uint32_t, int>;
    // std::greater turns the default largest-first queue into one that gives the smallest distance
    // first.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
    std::queue<int> fifo;
    auto push = [&](int r, int c, uint32_t d) {
      // Equal distances are dropped as well, so a cell is queued again only when a cheaper way to
      // it is found.
      if (d >= At(r, c)) return;
      At(r, c) = d;
      const int key = (r - r0 + n) * w + (c - c0 + n);
      if (unit) fifo.push(key);
      else heap.push({d, key});
    };
    // The search starts from the four neighbours, each at its own entry cost, because standing on
    // the origin costs nothing.
    for (const auto& d : kD)
      if (ok(r0 + d[0], c0 + d[1])) push(r0 + d[0], c0 + d[1], cost(r0 + d[0], c0 + d[1]));
    while (unit ? !fifo.empty() : !heap.empty()) {
      int key = 0;
      if (unit) {
        key = fifo.front();
        fifo.pop();
      } else {
        const auto [du, k] = heap.top();
        heap.pop();
        key = k;
        // The heap cannot lower an entry in place, so a cell improved from 5 to 3 is in it twice.
        // When the 5 comes out it no longer matches dist and is skipped.
        if (du != dist[static_cast<size_t>(k)]) continue;
      }
      // Undoes the index formula: key 72 with w = 13 gives 5 and 7, which is cell (9, 21) again
      // for an origin at (10, 20) and n = 6.
      const int r = key / w + r0 - n, c = key % w + c0 - n;
      const int dr = std::abs(r - r0) + std::abs(c - c0);
      for (const auto& d : kD) {
        const int nr = r + d[0], nc = c + d[1];
        if (!ok(nr, nc) || std::abs(nr - r0) + std::abs(nc - c0) != dr + 1 || dr + 1 > n) continue;
        push(nr, nc, dist[static_cast<size_t>(key)] + cost(nr, nc));
      }
    }
  }
};

void BM_MoveMap(benchmark::State& state) {
  Field& field = TheField();
  TQo_Fight& f = *field.f;
  for (auto _ : state)
    for (const Walk& w : field.fighters) f.BuildMoveRangeMap(w.row, w.col, w.side, 6, 0);
  benchmark::DoNotOptimize(f.MoveValueAt(10, 10));
}

// Entering a cell costs its flag plus the pressure of the other camps, so a slow cell of 2 under a
// pressure of 3 costs 5.
void BM_MoveMapDijkstra(benchmark::State& state) {
  Field& field = TheField();
  const TQo_Fight& f = *field.f;
  TextbookSearch s;
  for (auto _ : state)
    for (const Walk& w : field.fighters)
      s.Run(f, w.row, w.col, kRings, false,
            [&](int r, int c) { return f.Grid(r, c).CellFlag + AgainstCamp(f, r, c, w.side); });
  benchmark::DoNotOptimize(s.dist.data());
}

void BM_PlainAttackMap(benchmark::State& state) {
  Field& field = TheField();
  TQo_Fight& f = *field.f;
  for (auto _ : state)
    for (const Walk& w : field.fighters) Qo_ChipUnit::BuildPlainAttackValueMap(f, w.row, w.col, w.side, 6, 0);
  benchmark::DoNotOptimize(f.AttackValueAt(10, 10));
}

// Each step costs 1, so cells come out of a plain queue in order of distance and no heap is
// needed. The result is the ring number of each reachable cell.
void BM_PlainAttackMapBfs(benchmark::State& state) {
  Field& field = TheField();
  const TQo_Fight& f = *field.f;
  TextbookSearch s;
  for (auto _ : state)
    for (const Walk& w : field.fighters) s.Run(f, w.row, w.col, 6, true, [](int, int) { return 1u; });
  benchmark::DoNotOptimize(s.dist.data());
}

void BM_AttackMap(benchmark::State& state) {
  Field& field = TheField();
  TQo_Fight& f = *field.f;
  for (auto _ : state)
    for (const Walk& w : field.fighters) Qo_ChipUnit::BuildAttackValueMap(f, w.row, w.col, w.side, 6, 0);
  benchmark::DoNotOptimize(f.AttackValueAt(10, 10));
}

// Unlike the move search, this one charges only the cell's flag and leaves out the pressure of
// other camps.
void BM_AttackMapDijkstra(benchmark::State& state) {
  Field& field = TheField();
  const TQo_Fight& f = *field.f;
  TextbookSearch s;
  for (auto _ : state)
    for (const Walk& w : field.fighters)
      s.Run(f, w.row, w.col, 6, false, [&](int r, int c) { return uint32_t{f.Grid(r, c).CellFlag}; });
  benchmark::DoNotOptimize(s.dist.data());
}

void BM_MonsterTurn(benchmark::State& state) {
  Field& field = TheField();
  TQo_Fight& f = *field.f;
  for (auto _ : state)
    for (const Walk& w : field.fighters) {
      if (w.side != 2) continue;
      const Human& h = f.Npcs[w.slot];
      // The map has to be built for this monster right before its path is planned, since the next
      // monster's build works on the same battle object.
      f.BuildMoveRangeMap(w.row, w.col, h.Camp, h.MoveRange, 0);
      f.PlanFighterMove(0, w.destRow, w.destCol, w.row, w.col, 2, w.slot);
    }
  benchmark::DoNotOptimize(f.Npcs[0].PathCount);
}

void BM_MonsterTurnDijkstra(benchmark::State& state) {
  Field& field = TheField();
  const TQo_Fight& f = *field.f;
  TextbookSearch s;
  std::vector<std::pair<int, int>> path;
  for (auto _ : state)
    for (const Walk& w : field.fighters) {
      if (w.side != 2) continue;
      s.Run(f, w.row, w.col, kRings, false,
            [&](int r, int c) { return f.Grid(r, c).CellFlag + AgainstCamp(f, r, c, 2); });
      // Descend from the destination to the fighter by the lowest neighbour.
      path.clear();
      int r = w.destRow, c = w.destCol;
      // Stops next to the fighter, or after 26 steps at the latest. The path is collected from the
      // destination backwards.
      for (int steps = 0; steps < 2 * kRings && std::abs(r - w.row) + std::abs(c - w.col) > 1; ++steps) {
        path.push_back({r, c});
        int br = r, bc = c;
        uint32_t best = std::abs(r - w.row) <= kRings && std::abs(c - w.col) <= kRings ? s.At(r, c) : 99;
        for (const auto& d : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
          const int nr = r + d.first, nc = c + d.second;
          // The neighbour is tested against the square and the field before At is called, because
          // At would index outside dist.
          if (std::abs(nr - w.row) > kRings || std::abs(nc - w.col) > kRings || nr < 0 || nc < 0 || nr > 250 || nc > 250)
            continue;
          if (s.At(nr, nc) < best) best = s.At(nr, nc), br = nr, bc = nc;
        }
        // No neighbour is strictly lower, so the descent cannot go on. This happens, for example,
        // when the destination and all its neighbours still hold 99.
        if (br == r && bc == c) break;
        r = br, c = bc;
      }
    }
  benchmark::DoNotOptimize(path.data());
}

}  // namespace

BENCHMARK(BM_MoveMap)->Name("MoveValueMap500/BuildMoveRangeMap")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveMapDijkstra)->Name("MoveValueMap500/textbook_dijkstra")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAttackMap)->Name("PlainAttackMap500/BuildPlainAttackValueMap")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAttackMapBfs)->Name("PlainAttackMap500/textbook_bfs")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttackMap)->Name("AttackValueMap500/BuildAttackValueMap")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttackMapDijkstra)->Name("AttackValueMap500/textbook_dijkstra")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonsterTurn)->Name("MonsterTurn250/BuildMoveRangeMap+PlanFighterMove")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonsterTurnDijkstra)->Name("MonsterTurn250/textbook_dijkstra+descent")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
