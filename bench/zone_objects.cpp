// The map objects of the skills (resource zones of all four work kinds, camp
// fires, sand castles, stalls and the wishing tree), 200 of them on one
// screen, against the 20 ms frame budget: animated, entered into the map
// view's draw list and drawn with their second pass.
//
//   ItemNpcFrame/objects200   one frame: tick, draw list, both passes
//   ItemNpcTick/objects200    the animation tick alone
#include <benchmark/benchmark.h>

#include <memory>

#include "base/qm_frameclock.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "graphics/mem8bit.h"
#include "ratio_table.h"
#include "support/views/skills_view.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"

namespace {

// Both benchmarks share one set-up: FillItemNpcs gives a manager painted pictures and 200 objects,
// and each pass advances qm_NowTime before it ticks. The frame benchmark also needs a map view,
// because the draw list is read back from it for the two drawing passes. The manager is placed
// through SkillsView() and freed again at the end of each run.
constexpr int kItemNpcObjects = 200;

std::unique_ptr<Tqm_Mem8bit> ItemNpcBenchPicture(int32_t w, int32_t h, uint16_t colour) {
  auto p = std::make_unique<Tqm_Mem8bit>();
  p->SetSize(w, h);
  // Pixels where x + y is a multiple of 7 get the key colour 0, so a row breaks into opaque runs
  // of at most six pixels instead of one solid block.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p->Row(y)[x] = (x + y) % 7 == 0 ? 0 : colour;
  p->SetKeyColor(0);
  p->SetTransparent(true);
  return p;
}

void FillItemNpcs(TDrel_ItemNpcManager& m) {
  for (auto& p : m.FirePics) p = ItemNpcBenchPicture(384, 96, 0xF800);
  for (auto& p : m.GrillPics) p = ItemNpcBenchPicture(864, 144, 0x7BEF);
  for (auto& set : m.CastlePics)
    for (auto& p : set) p = ItemNpcBenchPicture(150, 150, 0xFFE0);
  for (auto& p : m.OrePics) p = ItemNpcBenchPicture(96, 240, 0x07E0);
  for (auto& p : m.TreeZonePics) p = ItemNpcBenchPicture(200, 240, 0x0400);
  for (auto& p : m.FishPics) p = ItemNpcBenchPicture(48, 480, 0x001F);
  for (auto& p : m.SeedPics) p = ItemNpcBenchPicture(40, 30, 0x8400);
  for (auto& p : m.StallPics) p = ItemNpcBenchPicture(280, 150, 0xA145);
  m.TreePic = ItemNpcBenchPicture(220, 320, 0x03E0);
  for (auto& p : m.LightPics) p = ItemNpcBenchPicture(12, 12, 0xFFFF);
  m.LoadPictures(21);  // the zone layout table (no archive: pictures stay)
  for (int i = 0; i < kItemNpcObjects; ++i) {
    // Spreads the objects over x 40..799 and y 120..579, inside the 800 x 600 screen: i = 10 gives
    // x = 40 + 970 % 760 = 250 and y = 120 + 610 % 460 = 270.
    const int32_t x = 40 + (i * 97) % 760, y = 120 + (i * 61) % 460;
    // The 200 objects divide evenly, 25 to each of the eight cases.
    switch (i % 8) {
      case 0: m.AddItemNpc(i, 1, x, y, static_cast<uint8_t>(1 + i % 5), static_cast<uint8_t>(i % 3)); break;
      case 1: m.AddItemNpc(i, 6, x, y, static_cast<uint8_t>(1 + i % 3), static_cast<uint8_t>(i % 121)); break;
      case 2: m.AddItemNpc(i, 21, x, y, static_cast<uint8_t>(1 + i % 6), 1); break;
      case 3: m.AddItemNpc(i, 21, x, y, 1, 2); break;
      case 4: m.AddItemNpc(i, 21, x, y, static_cast<uint8_t>(1 + i % 3), 3); break;
      case 5: m.AddItemNpc(i, 21, x, y, static_cast<uint8_t>(1 + i % 3), 4); break;
      case 6: m.AddItemNpc(i, 22, x, y, static_cast<uint8_t>(1 + i % 10), 0); break;
      default: m.AddItemNpc(i, 3, x, y, 12, 0); break;
    }
  }
}

void BM_ItemNpcFrame(benchmark::State& state) {
  qm_NowTime = 100000;
  MapViewHooks.SceneKind = [] { return uint8_t{0}; };
  auto view = std::make_unique<Tqm_MapCtrl>();
  qm_MapCtrl = view.get();
  TDrel_ItemNpcManager& m = SkillsView().PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
  FillItemNpcs(m);
  Tqm_PlainPic screen(800, 600);
  for (auto _ : state) {
    // The clock moves by a fixed step, so the animation advances equally per pass however fast the
    // loop runs.
    qm_NowTime += 25;
    m.Tick();
    // The casts below rely on the list holding only what the manager adds in this pass.
    view->ClearDrawList();
    m.AddToDrawList(0, 0);
    for (int32_t i = 0; i < view->GetDrawCount(); ++i)
      static_cast<TDrel_ItemNpc*>(view->GetDrawItem(i).Object)->Draw(0, 0, screen);
    // A second loop, so that overlays are drawn after every object's first pass.
    for (int32_t i = 0; i < view->GetDrawCount(); ++i)
      static_cast<TDrel_ItemNpc*>(view->GetDrawItem(i).Object)->DrawOverlay(0, 0, screen);
    benchmark::DoNotOptimize(screen.Pixels);
  }
  // The draw count left by the last pass, not a sum over passes.
  state.counters["drawn"] = view->GetDrawCount();
  SkillsView().FreeItemNpcManager();
  // The global does not own the view, which is destroyed on return.
  qm_MapCtrl = nullptr;
  MapViewHooks.SceneKind = nullptr;
}

void BM_ItemNpcTick(benchmark::State& state) {
  qm_NowTime = 100000;
  TDrel_ItemNpcManager& m = SkillsView().PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
  FillItemNpcs(m);
  for (auto _ : state) {
    qm_NowTime += 25;
    m.Tick();
  }
  SkillsView().FreeItemNpcManager();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("ItemNpcFrame/objects200", BM_ItemNpcFrame)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("ItemNpcTick/objects200", BM_ItemNpcTick)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
