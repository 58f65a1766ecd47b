// House and headquarters drawing hot paths: building a 500-record draw list
// in order beside collecting the records and sorting them with std::sort; a
// frame of 1,400 placed pictures and a headquarters frame of 1,400
// buildings beside the 20 ms frame budget; and the
// 50-slot picture cache asked for 60 pictures a frame (every frame misses).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/zor_cachepic.h"
#include "features/building/zor_kdraw.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "support/views/building_view.h"

namespace {

// One cell of the building grid. RandomCells keeps both numbers between 0 and 120.
struct HousesCell {
  int32_t a, b;
};

// The count is also the seed, so two benchmarks that ask for the same count work on identical
// cells. That keeps the 500-record list and its std::sort peer comparable. Cells may repeat.
std::vector<HousesCell> RandomCells(size_t count) {
  std::mt19937 random(static_cast<uint32_t>(count));
  std::uniform_int_distribution<int32_t> cell(0, 120);
  std::vector<HousesCell> cells(count);
  for (HousesCell& c : cells) c = {cell(random), cell(random)};
  return cells;
}

// Builds a draw object whose pictures come from an archive made in memory, so no disk read enters
// the timings.
std::unique_ptr<TZOR_KDraw> MakeDraw() {
  auto draw = std::make_unique<TZOR_KDraw>();
  draw->W = 96 * 140;
  draw->H = 32 * 260;
  datawriter::MrgWriter archive;
  // The ids run from 5001 to 5100. The drawing benchmarks cycle through the first 40, which fit in
  // the cache's 50 slots, while BM_CacheThrash60 asks for the first 60, which do not.
  for (int id = 1; id <= 100; ++id)
    archive.Add(TKZOR_CachePic::EntryName(static_cast<uint32_t>(5000 + id)),
                datawriter::RlePicture(96, 64, 0, 0, {0, 0x8410}, std::vector<uint8_t>(96 * 64, 1)));
  draw->Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
  return draw;
}

void BM_DrawListInOrder(benchmark::State& state) {
  auto draw = MakeDraw();
  const std::vector<HousesCell> cells = RandomCells(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // Emptying the lists is part of the timed work. Without it each iteration would insert into
    // the records left by the last one.
    draw->ClearLists();
    for (size_t i = 0; i < cells.size(); ++i)
      draw->AddDrawPiece(static_cast<uint16_t>(5001 + i % 40), cells[i].a, cells[i].b, 1, static_cast<uint16_t>(i));
    benchmark::DoNotOptimize(draw->Lists[1][0]);
  }
}
BENCHMARK(BM_DrawListInOrder)->Arg(500);

void BM_PeerStdSort(benchmark::State& state) {
  auto draw = MakeDraw();
  const std::vector<HousesCell> cells = RandomCells(static_cast<size_t>(state.range(0)));
  // Kept outside the loop because clear() leaves the capacity, so only the early iterations pay
  // for growing the vector.
  std::vector<DrawPieceRd> records;
  for (auto _ : state) {
    records.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
      DrawPieceRd r{static_cast<uint16_t>(5001 + i % 40), cells[i].a, cells[i].b, 0, 0, static_cast<uint16_t>(i)};
      // The sort key is the pixel position, so it has to be filled in before the record is copied
      // into the vector.
      draw->CellToPoint(r.A, r.B, r.X, r.Y);
      records.push_back(r);
    }
    // Orders by Y, then by X: (X 50, Y 40) comes before (X 0, Y 41). Records on the same cell
    // compare equal, and std::sort may leave them in either order.
    std::sort(records.begin(), records.end(),
              [](const DrawPieceRd& x, const DrawPieceRd& y) { return x.Y != y.Y ? x.Y < y.Y : x.X < y.X; });
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_PeerStdSort)->Arg(500);

void BM_Frame1400Pictures(benchmark::State& state) {
  auto draw = MakeDraw();
  const std::vector<HousesCell> cells = RandomCells(1400);
  // Spreads the records over lists 0, 1 and 2 as 467, 467 and 466.
  for (size_t i = 0; i < cells.size(); ++i)
    draw->AddDrawPiece(static_cast<uint16_t>(5001 + i % 40), cells[i].a, cells[i].b, i % 3, static_cast<uint16_t>(i));
  Tqm_MemSur screen;
  screen.SetSize(800, 600);
  for (auto _ : state) {
    draw->DrawAllLists(screen, 4000, 1200);
    benchmark::DoNotOptimize(screen.Pixels);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1400);
}
BENCHMARK(BM_Frame1400Pictures)->Unit(benchmark::kMicrosecond);

// A headquarters zone of 1,400 buildings stored through the layout: one map
// view frame (the ground list, the records near the view) and the drawing of
// each record handed back.
void BM_HeadquartersFrame1400(benchmark::State& state) {
  // The view owns the store and this reference only borrows it, so it is dead after
  // FreeMibKBuildingNPC below.
  TMib_KBuildingNPC& store = BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KDraw draw;
  draw.W = 96 * 140;
  draw.H = 32 * 260;
  datawriter::MrgWriter archive;
  for (int id = 1; id <= 100; ++id)
    archive.Add(TKZOR_CachePic::EntryName(static_cast<uint32_t>(5000 + id)),
                datawriter::RlePicture(96, 64, 0, 0, {0, 0x8410}, std::vector<uint8_t>(96 * 64, 1)));
  draw.Cache->SetArchive(Tqm_MrgFile::FromBytes(archive.Build()));
  const std::vector<HousesCell> cells = RandomCells(1400);
  for (size_t i = 0; i < cells.size(); ++i) {
    const int32_t slot = store.AddZoneEntry(static_cast<uint16_t>(40 + i % 40), cells[i].a, cells[i].b, 1, 1, 1);
    // The slot returned by the store is the record's last field, linking the picture to its
    // building. Entry 45 gets kind 45 and picture 5006.
    draw.AddDrawPiece(static_cast<uint16_t>(5001 + i % 40), cells[i].a, cells[i].b, i % 2, static_cast<uint16_t>(slot));
  }
  Tqm_MemSur screen;
  screen.SetSize(800, 600);
  std::array<int32_t, 2500> records{};
  for (auto _ : state) {
    const size_t n = draw.DrawInMapView(screen, 4000, 1200, records);
    // Only the first n entries belong to this frame; later ones are zero or left from an earlier
    // frame.
    for (size_t i = 0; i < n; ++i) draw.DrawBuilding(screen, 4000, 1200, 0, 0, static_cast<size_t>(records[i]));
    benchmark::DoNotOptimize(screen.Pixels);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1400);
  BuildingView().FreeMibKBuildingNPC();
}
BENCHMARK(BM_HeadquartersFrame1400)->Unit(benchmark::kMicrosecond);

// The frame budget: 20 ms of this process's processor time.
void BM_Frame_Budget(benchmark::State& state) {
  for (auto _ : state) {
    timespec start{}, now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    // Spins because sleeping would not advance processor time. The seconds term carries the
    // nanosecond wrap: from 1 s 990,000,000 ns to 2 s 5,000,000 ns gives 15,000,000, so the loop
    // goes on.
    do clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    while ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec) < 20000000L);
  }
}
BENCHMARK(BM_Frame_Budget)->Unit(benchmark::kMicrosecond);

void BM_CacheThrash60(benchmark::State& state) {
  auto draw = MakeDraw();
  TKZOR_CachePic& cache = *draw->Cache;
  for (auto _ : state) {
    // Ten more ids than slots means at least ten misses a pass, whichever slot is reused. If the
    // oldest picture gives way, 5051 pushes out 5001 and all 60 miss.
    for (uint16_t id = 5001; id <= 5060; ++id) benchmark::DoNotOptimize(cache.Find(id));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 60);
}
BENCHMARK(BM_CacheThrash60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
