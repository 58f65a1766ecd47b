// The NPCs and hunting monsters of a crowded map: one frame's update of 3,200
// strolling NPCs and 3,200 strolling monsters on the frame clock (the aim,
// with the characters' 2,800 walkers: all updates of one frame well under
// 1 ms), beside the same walk arithmetic in plain doubles; and one frame's
// draw-list entry of the NPCs and monsters in view, beside a std::vector of
// the same keys sorted with std::stable_sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/qm_frameclock.h"
#include "ratio_table.h"
#include "world/mapview_hooks.h"
#include "world/qm_hunter.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"

namespace {

constexpr int kCount = Tqm_NPCManager::kCapacity;

// NPCs shuttling between two points and monsters strolling to a target,
// spread over a 3,000 x 2,000 map, all started on one clock.
void Populate(Tqm_NPCManager& npcs, Tqm_HunterManager& hunters) {
  MapViewHooks = Tqm_MapViewHooks{};
  MapViewHooks.SceneKind = [] { return uint8_t{0}; };
  qm_NowTime = 100000;
  for (int i = 0; i < kCount; ++i) {
    const int32_t x = 200 + (i * 37) % 2600, y = 200 + (i * 53) % 1600;
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(static_cast<uint16_t>(i), 10201, "npc"));
    n->X = n->StartX = n->HomeX = x;
    n->Y = n->StartY = n->HomeY = y;
    n->TargetX = x + 150;
    n->TargetY = y + 60;
    n->WalkState = 1;
    n->StartTime = qm_NowTime;
    Tqm_Hunter* h = hunters.Items(hunters.AddHunter(static_cast<uint16_t>(i), 0, 10201));
    h->X = h->StartX = h->HomeX = x + 20;
    h->Y = h->StartY = h->HomeY = y + 20;
    h->TargetX = x + 120;
    h->TargetY = y + 100;
    h->State = Tqm_Hunter::Strolling;
    h->StartTime = qm_NowTime;
    h->LastTouchTime = qm_NowTime;  // in the cool-down: no chase requests
  }
}

void BM_UpdateNpcsAndHunters(benchmark::State& state) {
  auto npcs = std::make_unique<Tqm_NPCManager>();
  auto hunters = std::make_unique<Tqm_HunterManager>();
  Populate(*npcs, *hunters);
  uint32_t frame = 0;
  for (auto _ : state) {
    // 20 ms frames inside the first second of every walk.
    qm_NowTime = 100000 + (frame++ % 40) * 20;
    for (int i = 0; i < kCount; ++i) {
      Tqm_NPC* n = npcs->Items(i);
      n->X = n->StartX, n->Y = n->StartY, n->WalkState = 1;
      Tqm_Hunter* h = hunters->Items(i);
      h->X = h->StartX, h->Y = h->StartY, h->State = Tqm_Hunter::Strolling;
    }
    npcs->Tick();
    hunters->Tick();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount * 2);
}

// The walk arithmetic alone, in doubles.
void BM_NpcUpdatePlainDouble(benchmark::State& state) {
  struct Walk {
    double sx, sy, tx, ty, x, y;
  };
  std::vector<Walk> w(static_cast<size_t>(kCount) * 2);
  for (size_t i = 0; i < w.size(); ++i) {
    const double x = 200 + (i * 37) % 2600, y = 200 + (i * 53) % 1600;
    w[i] = {x, y, x + 150, y + 60, x, y};
  }
  uint32_t frame = 0;
  for (auto _ : state) {
    const double elapsed = (frame++ % 40) * 20.0;
    for (Walk& k : w) {
      const double dx = k.tx - k.sx, dy = k.ty - k.sy;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double s = 150.0 * elapsed / (d * 2000.0);
      k.x = std::min(k.sx + dx * s, k.tx);
      k.y = std::min(k.sy + dy * s, k.ty);
    }
    benchmark::DoNotOptimize(w.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount * 2);
}

void BM_AddVisibleToDrawList(benchmark::State& state) {
  auto npcs = std::make_unique<Tqm_NPCManager>();
  auto hunters = std::make_unique<Tqm_HunterManager>();
  Populate(*npcs, *hunters);
  auto view = std::make_unique<Tqm_MapCtrl>();
  Tqm_MapCtrl* saved = qm_MapCtrl;
  qm_MapCtrl = view.get();
  int64_t entered = 0;
  for (auto _ : state) {
    view->ClearDrawList();
    npcs->AddVisibleToDrawList(1000, 600);
    hunters->AddVisibleToDrawList(1000, 600);
    entered = view->GetDrawCount();
    benchmark::DoNotOptimize(view->GetDrawItem(0));
  }
  qm_MapCtrl = saved;
  state.counters["entered"] = static_cast<double>(entered);
  state.SetItemsProcessed(state.iterations() * kCount * 2);
}

void BM_NpcVectorStableSort(benchmark::State& state) {
  auto npcs = std::make_unique<Tqm_NPCManager>();
  auto hunters = std::make_unique<Tqm_HunterManager>();
  Populate(*npcs, *hunters);
  std::vector<Tqm_MapCtrl::DrawItem> list;
  list.reserve(static_cast<size_t>(kCount) * 2);
  for (auto _ : state) {
    list.clear();
    for (int i = 0; i < kCount; ++i) {
      const Tqm_NPC* n = npcs->Items(i);
      if (n->X >= 955 && n->X < 1845 && n->Y >= 600 && n->Y < 1230) list.push_back({n->X, n->Y, nullptr, 0});
      const Tqm_Hunter* h = hunters->Items(i);
      if (h->X >= 955 && h->X < 1845 && h->Y >= 600 && h->Y < 1230) list.push_back({h->X, h->Y, nullptr, 0});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); });
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount * 2);
}

}  // namespace

BENCHMARK(BM_UpdateNpcsAndHunters)->Name("NpcUpdate3200x2/Tqm_NPCManager+Tqm_HunterManager.Tick")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NpcUpdatePlainDouble)->Name("NpcUpdate3200x2/plain_double")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddVisibleToDrawList)->Name("NpcDrawList3200x2/AddVisibleToDrawList")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NpcVectorStableSort)->Name("NpcDrawList3200x2/vector_stable_sort")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
