// The characters on the map: one frame's step of 2,800 walking characters on
// the frame clock (the aim: well under 1 ms) beside the same arithmetic in
// plain doubles; an id lookup over a full 2,800-slot table beside
// std::unordered_map::find, for each id set the map meets, and the same over
// the players' table of 2,800 records; 2,000 draw-list entries kept in order
// beside a std::vector sorted with std::stable_sort on the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/qm_frameclock.h"
#include "ratio_table.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"

namespace {

constexpr int kMen = Tqm_ManManager::kCapacity;
constexpr int kItems = Tqm_MapCtrl::kDrawCapacity;

// Long legs in every direction, started on one clock.
void StartWalks(Tqm_ManManager& mm) {
  for (int i = 0; i < kMen; ++i) {
    Tqm_Man* m = mm.Items(mm.AddMan(static_cast<uint32_t>(i + 1)));
    const int x = 1000 + (i * 37) % 800, y = 1000 + (i * 53) % 600;
    m->PlaceAt(x, y, 4);
    m->WalkTo(x + ((i % 7) - 3) * 400, y + ((i % 5) - 2) * 400);
  }
}

void BM_Update(benchmark::State& state) {
  auto mm = std::make_unique<Tqm_ManManager>();
  qm_NowTime = 1000;
  StartWalks(*mm);
  uint32_t frame = 0;
  for (auto _ : state) {
    // 20 ms frames, restarting the legs before they end.
    qm_NowTime = 1000 + (frame++ % 100) * 20;
    for (int i = 0; i < kMen; ++i) mm->Items(i)->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMen);
}

// The walking step's arithmetic alone on plain arrays.
void BM_UpdatePlainDouble(benchmark::State& state) {
  struct Walk {
    double sx, sy, tx, ty, x, y;
  };
  std::vector<Walk> w(kMen);
  for (int i = 0; i < kMen; ++i) {
    const double x = 1000 + (i * 37) % 800, y = 1000 + (i * 53) % 600;
    w[static_cast<size_t>(i)] = {x, y, x + ((i % 7) - 3) * 400, y + ((i % 5) - 2) * 400, x, y};
  }
  uint32_t frame = 0;
  for (auto _ : state) {
    const double elapsed = (frame++ % 100) * 20.0;
    for (Walk& k : w) {
      const double dx = k.tx - k.sx, dy = k.ty - k.sy;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d == 0) continue;
      const double s = 260.0 * elapsed / (d * 2000.0);
      k.x = std::min(k.sx + dx * s, k.tx);
      k.y = std::min(k.sy + dy * s, k.ty);
    }
    benchmark::DoNotOptimize(w.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMen);
}

// The id sets the map meets, entered in this order and looked up in a
// shuffled order (as the server's messages name them): players' ids, which
// run near one another; the battle's monster ids, which differ above their
// low bits (100000000 + 100000 i + 30001); and ids spread at random. Each
// set is looked up as entered (every probe finds its character) and as
// missing: ids of the same make that nobody on the map has (a message about
// a character that has left, or that the map never showed).
enum IdSet : int64_t { kPlayerIds, kMonsterIds, kRandomIds };
enum Probes : int64_t { kHits, kMisses };
std::vector<uint32_t> IdsOf(int64_t set, int64_t probes = kHits) {
  std::vector<uint32_t> ids;
  uint32_t s = 2463534242u;
  for (int i = 0; i < kMen; ++i) {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    const auto u = static_cast<uint32_t>(i);
    // The missing ones: players' ids between those entered, the monster ids
    // of another kind (30002), random ids even where the entered ones are odd.
    const uint32_t miss = probes == kMisses ? 1u : 0u;
    ids.push_back(set == kPlayerIds    ? 100000 + u * 7 + 3 * miss
                  : set == kMonsterIds ? 100000000 + 100000 * u + 30001 + miss
                                       : (s | 1u) - miss);
  }
  return ids;
}
std::vector<uint32_t> LookupOrder(int64_t set, int64_t probes) {
  std::vector<uint32_t> order = IdsOf(set, probes);
  uint32_t s = 88172645u;
  for (size_t i = order.size(); i > 1; --i) {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    std::swap(order[i - 1], order[s % i]);
  }
  return order;
}

// Both sides hold the same ids and look up the same sequence: ours in the
// character manager's fixed index, the peer in std::unordered_map.
void BM_IndexOfId(benchmark::State& state) {
  const std::vector<uint32_t> ids = IdsOf(state.range(0)), order = LookupOrder(state.range(0), state.range(1));
  auto mm = std::make_unique<Tqm_ManManager>();
  for (const uint32_t id : ids) mm->AddMan(id);
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mm->IndexOfId(order[k]));
    k = k + 1 == order.size() ? 0 : k + 1;
  }
}

// The players' table filled as the map fills it (each character brings its
// record), looked up the same way.
void BM_PlayerIndexOfId(benchmark::State& state) {
  const std::vector<uint32_t> ids = IdsOf(state.range(0)), order = LookupOrder(state.range(0), state.range(1));
  auto pm = std::make_unique<Tqm_PlayerManager>();
  for (const uint32_t id : ids) pm->Ensure(static_cast<int32_t>(id));
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pm->IndexOfId(static_cast<int32_t>(order[k])));
    k = k + 1 == order.size() ? 0 : k + 1;
  }
}

void BM_UnorderedMapFind(benchmark::State& state) {
  const std::vector<uint32_t> ids = IdsOf(state.range(0)), order = LookupOrder(state.range(0), state.range(1));
  std::unordered_map<uint32_t, int32_t> index;
  for (size_t i = 0; i < ids.size(); ++i) index[ids[i]] = static_cast<int32_t>(i);
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(index.find(order[k]));
    k = k + 1 == order.size() ? 0 : k + 1;
  }
}

// The keys of a crowded frame: rows of objects with many equal y.
std::vector<std::pair<int32_t, int32_t>> Keys() {
  std::vector<std::pair<int32_t, int32_t>> keys;
  uint32_t s = 12345;
  for (int i = 0; i < kItems; ++i) {
    s = s * 1103515245u + 12345u;
    keys.emplace_back(static_cast<int32_t>((s >> 8) % 800), static_cast<int32_t>((s >> 20) % 300) * 2);
  }
  return keys;
}

void BM_AddDrawItem(benchmark::State& state) {
  const auto keys = Keys();
  auto view = std::make_unique<Tqm_MapCtrl>();
  for (auto _ : state) {
    view->ClearDrawList();
    for (const auto& [x, y] : keys) view->AddDrawItem(nullptr, 0, x, y);
    benchmark::DoNotOptimize(view->GetDrawItem(0));
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_VectorStableSort(benchmark::State& state) {
  const auto keys = Keys();
  std::vector<Tqm_MapCtrl::DrawItem> list;
  list.reserve(kItems);
  for (auto _ : state) {
    list.clear();
    for (const auto& [x, y] : keys) list.push_back({x, y, nullptr, 0});
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
    });
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

}  // namespace

BENCHMARK(BM_Update)->Name("ManUpdate2800/Tqm_Man.Update")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdatePlainDouble)->Name("ManUpdate2800/plain_double")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexOfId)->Name("IndexOfId2800Players/Tqm_ManManager.IndexOfId")->Args({kPlayerIds, kHits});
BENCHMARK(BM_UnorderedMapFind)->Name("IndexOfId2800Players/std_unordered_map_find")->Args({kPlayerIds, kHits});
BENCHMARK(BM_IndexOfId)->Name("IndexOfId2800Monsters/Tqm_ManManager.IndexOfId")->Args({kMonsterIds, kHits});
BENCHMARK(BM_UnorderedMapFind)->Name("IndexOfId2800Monsters/std_unordered_map_find")->Args({kMonsterIds, kHits});
BENCHMARK(BM_IndexOfId)->Name("IndexOfId2800Random/Tqm_ManManager.IndexOfId")->Args({kRandomIds, kHits});
BENCHMARK(BM_UnorderedMapFind)->Name("IndexOfId2800Random/std_unordered_map_find")->Args({kRandomIds, kHits});
BENCHMARK(BM_IndexOfId)->Name("IndexOfId2800PlayersMissing/Tqm_ManManager.IndexOfId")->Args({kPlayerIds, kMisses});
BENCHMARK(BM_UnorderedMapFind)->Name("IndexOfId2800PlayersMissing/std_unordered_map_find")->Args({kPlayerIds, kMisses});
BENCHMARK(BM_IndexOfId)->Name("IndexOfId2800MonstersMissing/Tqm_ManManager.IndexOfId")->Args({kMonsterIds, kMisses});
BENCHMARK(BM_UnorderedMapFind)->Name("IndexOfId2800MonstersMissing/std_unordered_map_find")->Args({kMonsterIds, kMisses});
BENCHMARK(BM_IndexOfId)->Name("IndexOfId2800RandomMissing/Tqm_ManManager.IndexOfId")->Args({kRandomIds, kMisses});
BENCHMARK(BM_UnorderedMapFind)->Name("IndexOfId2800RandomMissing/std_unordered_map_find")->Args({kRandomIds, kMisses});
BENCHMARK(BM_PlayerIndexOfId)->Name("PlayerIndexOfId2800Players/Tqm_PlayerManager.IndexOfId")->Args({kPlayerIds, kHits});
BENCHMARK(BM_UnorderedMapFind)->Name("PlayerIndexOfId2800Players/std_unordered_map_find")->Args({kPlayerIds, kHits});
BENCHMARK(BM_PlayerIndexOfId)->Name("PlayerIndexOfId2800Monsters/Tqm_PlayerManager.IndexOfId")->Args({kMonsterIds, kHits});
BENCHMARK(BM_UnorderedMapFind)->Name("PlayerIndexOfId2800Monsters/std_unordered_map_find")->Args({kMonsterIds, kHits});
BENCHMARK(BM_PlayerIndexOfId)->Name("PlayerIndexOfId2800Random/Tqm_PlayerManager.IndexOfId")->Args({kRandomIds, kHits});
BENCHMARK(BM_UnorderedMapFind)->Name("PlayerIndexOfId2800Random/std_unordered_map_find")->Args({kRandomIds, kHits});
BENCHMARK(BM_PlayerIndexOfId)->Name("PlayerIndexOfId2800PlayersMissing/Tqm_PlayerManager.IndexOfId")->Args({kPlayerIds, kMisses});
BENCHMARK(BM_UnorderedMapFind)->Name("PlayerIndexOfId2800PlayersMissing/std_unordered_map_find")->Args({kPlayerIds, kMisses});
BENCHMARK(BM_PlayerIndexOfId)->Name("PlayerIndexOfId2800MonstersMissing/Tqm_PlayerManager.IndexOfId")->Args({kMonsterIds, kMisses});
BENCHMARK(BM_UnorderedMapFind)->Name("PlayerIndexOfId2800MonstersMissing/std_unordered_map_find")->Args({kMonsterIds, kMisses});
BENCHMARK(BM_PlayerIndexOfId)->Name("PlayerIndexOfId2800RandomMissing/Tqm_PlayerManager.IndexOfId")->Args({kRandomIds, kMisses});
BENCHMARK(BM_UnorderedMapFind)->Name("PlayerIndexOfId2800RandomMissing/std_unordered_map_find")->Args({kRandomIds, kMisses});
BENCHMARK(BM_AddDrawItem)->Name("DrawList2000/Tqm_MapCtrl.AddDrawItem")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorStableSort)->Name("DrawList2000/vector_stable_sort")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
