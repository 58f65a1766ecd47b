// The path finders and the free-cell search, each beside a textbook peer:
// Tqm_FindPath.Find on an open 51 x 39 window and on a maze vs a std::queue
// breadth-first search with the same neighbour order (same path length) and
// an 8-connected A* on a binary heap; Tqm_FindDiamondPath's worst case (an
// unreachable goal: every cell opened, the open list scanned each time) vs a
// binary-heap A*; MoveToFreeCellNear (only the cells on the rings it walks)
// vs the whole 101 x 101 placement grid filled first, with 300 characters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <random>
#include <vector>

#include "world/qm_finddiamondpath.h"
#include "world/qm_findpath.h"
#include "world/qm_manmanager.h"
#include "world/qm_placement.h"
#include "world/qm_walkground.h"

namespace {

constexpr int32_t kPathW = 51, kPathH = 39;
constexpr int32_t kNx[8] = {0, -1, 0, 1, -1, -1, 1, 1};
constexpr int32_t kNy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

struct Map {
  std::vector<uint8_t> blocked;
  int32_t w, h;
  bool At(int32_t x, int32_t y) const { return x < 0 || y < 0 || x >= w || y >= h || blocked[static_cast<size_t>(y * w + x)]; }
};

Map OpenMap() { return {std::vector<uint8_t>(kPathW * kPathH, 0), kPathW, kPathH}; }

// Random blocks at 35 %, the corners kept free; the first seed whose corners
// are connected.
Map MazeMap();

// Textbook breadth-first search from the destination, the same neighbour
// order; the number of cells on the path (0 for none).
struct QueueBfs {
  std::vector<int32_t> dist;
  int32_t Run(const Map& m, int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
    dist.assign(static_cast<size_t>(m.w * m.h), -1);
    std::queue<std::pair<int32_t, int32_t>> q;
    dist[static_cast<size_t>(dy * m.w + dx)] = 1;
    q.push({dx, dy});
    while (!q.empty()) {
      const auto [x, y] = q.front();
      q.pop();
      const int32_t d = dist[static_cast<size_t>(y * m.w + x)];
      if (x == sx && y == sy) return d;
      for (int n = 0; n < 8; ++n) {
        const int32_t nx = x + kNx[n], ny = y + kNy[n];
        if (m.At(nx, ny) && !(nx == sx && ny == sy)) continue;
        int32_t& e = dist[static_cast<size_t>(ny * m.w + nx)];
        if (e != -1) continue;
        e = d + 1;
        q.push({nx, ny});
      }
    }
    return 0;
  }
};

// A* over 8 neighbours, unit steps, Chebyshev estimate, on a binary heap.
struct HeapAStar {
  std::vector<int32_t> g;
  std::vector<uint8_t> closed;
  int32_t Run(const Map& m, int32_t sx, int32_t sy, int32_t gx, int32_t gy) {
    g.assign(static_cast<size_t>(m.w * m.h), INT32_MAX);
    closed.assign(static_cast<size_t>(m.w * m.h), 0);
    using Entry = std::pair<int32_t, int32_t>;  // f, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto h = [&](int32_t x, int32_t y) { return std::max(std::abs(gx - x), std::abs(gy - y)); };
    g[static_cast<size_t>(sy * m.w + sx)] = 0;
    open.push({h(sx, sy), sy * m.w + sx});
    while (!open.empty()) {
      const int32_t c = open.top().second;
      open.pop();
      if (closed[static_cast<size_t>(c)]) continue;
      closed[static_cast<size_t>(c)] = 1;
      const int32_t x = c % m.w, y = c / m.w;
      if (x == gx && y == gy) return g[static_cast<size_t>(c)] + 1;
      for (int n = 0; n < 8; ++n) {
        const int32_t nx = x + kNx[n], ny = y + kNy[n];
        if (m.At(nx, ny)) continue;
        const int32_t ni = ny * m.w + nx;
        const int32_t ng = g[static_cast<size_t>(c)] + 1;
        if (ng < g[static_cast<size_t>(ni)]) {
          g[static_cast<size_t>(ni)] = ng;
          open.push({ng + h(nx, ny), ni});
        }
      }
    }
    return 0;
  }
};

Map MazeMap() {
  for (uint32_t seed = 1;; ++seed) {
    std::mt19937 random(seed);
    Map m = OpenMap();
    for (auto& b : m.blocked) b = random() % 100 < 35;
    m.blocked[0] = 0;
    m.blocked.back() = 0;
    QueueBfs bfs;
    if (bfs.Run(m, 0, 0, kPathW - 1, kPathH - 1) > 0) return m;
  }
}

void Fill(Tqm_FindPath& f, const Map& m) {
  for (int32_t y = 0; y < m.h; ++y)
    for (int32_t x = 0; x < m.w; ++x) f.SetCell(x, y, m.At(x, y) ? Tqm_FindPath::kBlocked : 0);
}

void FindPathOn(benchmark::State& state, const Map& m) {
  Tqm_FindPath f(kPathW, kPathH, 360);
  QueueBfs bfs;
  Fill(f, m);
  if (!f.Find(0, 0, kPathW - 1, kPathH - 1) || f.GetPathLength() != bfs.Run(m, 0, 0, kPathW - 1, kPathH - 1)) {
    state.SkipWithError("path lengths differ");
    return;
  }
  for (auto _ : state) {
    Fill(f, m);
    benchmark::DoNotOptimize(f.Find(0, 0, kPathW - 1, kPathH - 1));
  }
  state.counters["cells"] = f.GetPathLength();
}

void BM_FindPath_Open(benchmark::State& state) { FindPathOn(state, OpenMap()); }
void BM_QueueBfs_Open(benchmark::State& state) {
  const Map m = OpenMap();
  QueueBfs bfs;
  for (auto _ : state) benchmark::DoNotOptimize(bfs.Run(m, 0, 0, kPathW - 1, kPathH - 1));
}
void BM_HeapAStar_Open(benchmark::State& state) {
  const Map m = OpenMap();
  HeapAStar a;
  for (auto _ : state) benchmark::DoNotOptimize(a.Run(m, 0, 0, kPathW - 1, kPathH - 1));
}
void BM_FindPath_Maze(benchmark::State& state) { FindPathOn(state, MazeMap()); }
void BM_QueueBfs_Maze(benchmark::State& state) {
  const Map m = MazeMap();
  QueueBfs bfs;
  for (auto _ : state) benchmark::DoNotOptimize(bfs.Run(m, 0, 0, kPathW - 1, kPathH - 1));
}
void BM_HeapAStar_Maze(benchmark::State& state) {
  const Map m = MazeMap();
  HeapAStar a;
  for (auto _ : state) benchmark::DoNotOptimize(a.Run(m, 0, 0, kPathW - 1, kPathH - 1));
}
BENCHMARK(BM_FindPath_Open);
BENCHMARK(BM_QueueBfs_Open);
BENCHMARK(BM_HeapAStar_Open);
BENCHMARK(BM_FindPath_Maze);
BENCHMARK(BM_QueueBfs_Maze);
BENCHMARK(BM_HeapAStar_Maze);

// ---- the diamond finder's worst case: the goal walled in -----------------------

Map WalledGoal() {
  Map m{std::vector<uint8_t>(28 * 28, 0), 28, 28};
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy)
      if (dx || dy) m.blocked[static_cast<size_t>((25 + dy) * 28 + 25 + dx)] = 1;
  return m;
}

void BM_FindDiamondPath_WorstCase(benchmark::State& state) {
  const Map m = WalledGoal();
  Tqm_FindDiamondPath f(28, 28, 224);
  for (auto _ : state) {
    f.Reset();
    for (int32_t y = 0; y < 28; ++y)
      for (int32_t x = 0; x < 28; ++x) f.SetBlocked(x, y, m.At(x, y) ? 1 : 0);
    benchmark::DoNotOptimize(f.Find(0, 0, 25, 25));
  }
}
void BM_HeapAStar_DiamondWorstCase(benchmark::State& state) {
  const Map m = WalledGoal();
  HeapAStar a;
  for (auto _ : state) benchmark::DoNotOptimize(a.Run(m, 0, 0, 25, 25));
}
BENCHMARK(BM_FindDiamondPath_WorstCase);
BENCHMARK(BM_HeapAStar_DiamondWorstCase);

// ---- the free-cell search -------------------------------------------------------

// A map view of 240 x 180 cells with 20 % blocked cells, 300 characters on
// it, and the point to place: arg 0 on open ground, arg 1 in a 9 x 9 block.
struct PlacementScene {
  Map map{std::vector<uint8_t>(240 * 180, 0), 240, 180};
  Tqm_ManManager men;
  Tqm_WalkGround savedGround = WalkGround;
  Tqm_ManManager* savedMen = ManManager;
  ~PlacementScene() {
    WalkGround = savedGround;
    ManManager = savedMen;
  }
  PlacementScene() {
    std::mt19937 random(11);
    for (auto& b : map.blocked) b = random() % 100 < 20;
    for (int32_t y = 86; y <= 94; ++y)
      for (int32_t x = 116; x <= 124; ++x) map.blocked[static_cast<size_t>(y * 240 + x)] = 1;
    Tqm_WalkGround g;
    g.SceneKind = [] { return 0; };
    g.MapCellBlocked = [this](int32_t c, int32_t r) { return map.At(c, r); };
    WalkGround = g;
    ManManager = &men;
    men.CreateOwnMan(1, 1000, 1000);
    for (uint32_t id = 2; id <= 300; ++id) {
      Tqm_Man& m = *men.Items(men.AddMan(id));
      m.PlaceAt(static_cast<int32_t>(random() % 3800), static_cast<int32_t>(random() % 2800), 4);
    }
  }
};

void BM_MoveToFreeCellNear(benchmark::State& state) {
  PlacementScene scene;
  Tqm_Placement p;
  const int32_t x0 = state.range(0) ? 120 * 16 + 5 : 60 * 16 + 5, y0 = state.range(0) ? 90 * 16 + 5 : 40 * 16 + 5;
  for (auto _ : state) {
    int32_t x = x0, y = y0;
    benchmark::DoNotOptimize(p.MoveToFreeCellNear(x, y, 8));
    benchmark::DoNotOptimize(x);
  }
}
void BM_FilledGridRingSearch(benchmark::State& state) {
  PlacementScene scene;
  Tqm_Placement p;
  const int32_t x0 = state.range(0) ? 120 * 16 + 5 : 60 * 16 + 5, y0 = state.range(0) ? 90 * 16 + 5 : 40 * 16 + 5;
  for (auto _ : state) {
    p.PrepareFreeCellWindow(x0 / 16 - 50, y0 / 16 - 50);
    int32_t fx = 0, fy = 0;
    bool found = false;
    for (int32_t r = 1; r <= 8 && !found; ++r) found = p.SearchRing(x0 / 16, y0 / 16, r, fx, fy);
    benchmark::DoNotOptimize(fx);
  }
}
BENCHMARK(BM_MoveToFreeCellNear)->Arg(0)->Arg(1);
BENCHMARK(BM_FilledGridRingSearch)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
