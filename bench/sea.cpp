// The sea of a busy map: one frame's tick of 200 sailing ships, 20 NPC ships
// and 200 shells in flight (the aim: well under 1 ms of the 20 ms frame
// budget), beside the same stepping and arc arithmetic in plain doubles; and
// one frame's drawing of the ships in view: their draw-list entries and
// their night lights blended into the light map.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_boatmanager.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "ratio_table.h"
#include "support/views/sea_view.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"

namespace {

constexpr int kShips = 200, kNpcs = 20, kShells = 200;

// Ships sailing east and south-east over open water (no map: nothing is
// blocked), NPC ships at rest and shells fired sideways between them.
std::unique_ptr<TDrel_BoatManager> Populate() {
  MapViewHooks = Tqm_MapViewHooks{};
  MapViewHooks.SceneKind = [] { return uint8_t{0}; };
  qm_NowTime = 100000;
  auto boats = std::make_unique<TDrel_BoatManager>();
  for (int i = 0; i < kShips; ++i) {
    const int32_t x = 500 + (i * 97) % 2000, y = 500 + (i * 61) % 1200;
    boats->AddBoat(static_cast<uint32_t>(1000 + i), static_cast<uint8_t>(1 + i % 6), "ship", x, y, 100, 100);
    TDrel_Boat* b = boats->BoatById(static_cast<uint32_t>(1000 + i));
    b->State = 1;
    b->VelX = 80;
    b->VelY = i % 2 ? 40 : 0;
    b->TargetX = 12000;
    b->TargetY = 9000;
    b->Direction = 6;
  }
  for (int i = 0; i < kNpcs; ++i)
    boats->AddNpcBoat(PackLong(static_cast<uint32_t>(100000011 + 10 * i)) + PackWord(300) +
                      PackWord(static_cast<uint16_t>(600 + 90 * i)) + PackWord(800) + PackLong(0));
  for (int i = 0; i < kShells; ++i) {
    const int32_t x = 600 + (i * 89) % 1800, y = 600 + (i * 43) % 1000;
    boats->AddShot(static_cast<uint32_t>(i + 1), 1, 30, x, y, x + 400, y, 0, 0, 1);
  }
  return boats;
}

// Puts the ships, their clocks and the shells back to the start.
void Rewind(TDrel_BoatManager& boats, uint32_t start) {
  for (int i = 0; i < boats.ShipHighWater; ++i) {
    TDrel_Boat* b = boats.GetBoat(i);
    b->X = b->StepX = 500 + (i * 97) % 2000;
    b->Y = b->StepY = 500 + (i * 61) % 1200;
    b->StepTime = start;
    b->State = 1;
  }
  for (int i = 0; i < TDrel_BoatManager::kShotSlots; ++i)
    if (TDrel_Ammunition* s = boats.Shots[static_cast<size_t>(i)].get()) {
      s->StartTime = start;
      s->Mode = 1;
      s->LandY = 0;
      s->Descending = 0;
    }
}

void BM_SeaTick(benchmark::State& state) {
  TDrel_BoatManager* boats = &SeaView().PlaceBoatManager(Populate());
  uint32_t frame = 0;
  for (auto _ : state) {
    // 20 ms frames inside the first half second of every flight.
    if (frame % 25 == 0) Rewind(*boats, qm_NowTime);
    qm_NowTime += 20;
    ++frame;
    boats->Tick();
    benchmark::ClobberMemory();
  }
  SeaView().FreeBoatManager();
  state.SetItemsProcessed(state.iterations() * (kShips + kNpcs + kShells));
}

// The stepping and the shells' arcs alone, in doubles.
void BM_SeaTickPlainDouble(benchmark::State& state) {
  struct Ship {
    double x, y, vx, vy;
  };
  struct Shell {
    double sx, sy, tx, x, y;
  };
  std::vector<Ship> ships(kShips);
  std::vector<Shell> shells(kShells);
  for (int i = 0; i < kShips; ++i) ships[static_cast<size_t>(i)] = {500.0 + (i * 97) % 2000, 500.0 + (i * 61) % 1200, 80, 40};
  for (int i = 0; i < kShells; ++i) {
    const double x = 600 + (i * 89) % 1800, y = 600 + (i * 43) % 1000;
    shells[static_cast<size_t>(i)] = {x, y, x + 400, x, y};
  }
  uint32_t frame = 0;
  for (auto _ : state) {
    const double t = (frame++ % 25) * 0.02;
    for (Ship& s : ships) {
      s.x = std::nearbyint(s.x + s.vx * 0.1259 / 5);
      s.y = std::nearbyint(s.y + s.vy * 0.1259 / 5);
    }
    for (Shell& s : shells) {
      const double h = 225 * t - 450 * t * t;
      s.x = s.sx + 337 * t;
      s.y = s.sy - h / 2 - 195 * t * 0.866;
    }
    benchmark::DoNotOptimize(ships.data());
    benchmark::DoNotOptimize(shells.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kShips + kNpcs + kShells));
}

// The ships' draw-list entries of one frame and their night lights (the
// hulls themselves are drawn by the character compositor, measured on its
// own).
void BM_SeaDrawListAndLights(benchmark::State& state) {
  TDrel_BoatManager* boats = &SeaView().PlaceBoatManager(Populate());
  for (size_t i = 0; i < boats->LightPictures.size(); ++i) {
    auto pic = std::make_unique<Tqm_PlainPic>(270, 224);
    for (int32_t y = 0; y < 224; ++y)
      for (int32_t x = 0; x < 270; ++x) pic->Row(y)[x] = static_cast<uint16_t>((x + y) % 48);
    boats->LightPictures[i] = std::move(pic);
  }
  auto view = std::make_unique<Tqm_MapCtrl>();
  Tqm_MapCtrl* savedView = qm_MapCtrl;
  qm_MapCtrl = view.get();
  int64_t entered = 0;
  for (auto _ : state) {
    view->ClearDrawList();
    boats->AddToDrawList(800, 600);
    entered = view->GetDrawCount();
    for (int32_t i = 0; i < entered; ++i)
      if (const auto* b = dynamic_cast<const TDrel_Boat*>(view->GetDrawItem(i).Object)) b->DrawLights(800, 600);
    benchmark::DoNotOptimize(LightPic.Pic().Pixels);
  }
  qm_MapCtrl = savedView;
  SeaView().FreeBoatManager();
  state.counters["entered"] = static_cast<double>(entered);
  state.SetItemsProcessed(state.iterations() * kShips);
}

}  // namespace

BENCHMARK(BM_SeaTick)->Name("SeaTick200/TDrel_BoatManager.Tick")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaTickPlainDouble)->Name("SeaTick200/plain_double")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaDrawListAndLights)->Name("SeaDraw200/AddToDrawList+DrawLights")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
