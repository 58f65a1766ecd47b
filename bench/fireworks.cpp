// The scene's firework particles: 5,000 sparks (the capacity) advanced and
// drawn for one frame onto the 800 x 600 work picture over the sample
// pictures, against the 20 ms frame budget (the aim is under 1 ms).
//
//   Fireworks/draw      the particle system's drawing of 5,000 sparks
//                       through the picture cache
//   Fireworks/blit      the same 5,000 cells as keyed blits from a picture
//                       already in memory (no cache look-up)
//   FireworksTick/tick  one step of 5,000 sparks
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/particles.h"
#include "gendata/generator.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/random.h"
#include "ratio_table.h"

namespace {

struct Show {
  std::string root;
  std::unique_ptr<TParticleSystem> ps;
  Tqm_PlainPic screen{800, 600};
  Show() {
    char tmpl[] = "/tmp/bench_fireworks_XXXXXX";
    root = mkdtemp(tmpl);
    gendata::GenerateFamilies(root, "pictures_menu");
    ShareFolder = root + "/";
    PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
    platform::GlobalRandom().SetState(7);
    qm_NowTime = 100000;
    ps = std::make_unique<TParticleSystem>();
    // Twelve launches bursting together fill the list to its capacity.
    for (int i = 0; i < 12; ++i) ps->Emit(400, 300, 8, 0);
    while (ps->Count < TParticleSystem::kCapacity) {
      qm_NowTime += 20;
      ps->Tick();
    }
  }
  ~Show() {
    ps.reset();
    PicDB.reset();
    std::filesystem::remove_all(root);
  }
};

Show& TheShow() {
  static Show show;
  return show;
}

void BM_Draw(benchmark::State& state) {
  Show& s = TheShow();
  for (auto _ : state) {
    s.ps->Draw(s.screen, -100, -200);
    benchmark::DoNotOptimize(s.screen.Pixels);
  }
  state.counters["particles"] = static_cast<double>(s.ps->Count);
}

void BM_Blit(benchmark::State& state) {
  Show& s = TheShow();
  Tqm_PlainPic sparks(240, 156);
  for (int32_t y = 0; y < 156; ++y)
    for (int32_t x = 0; x < 240; ++x) sparks.Row(y)[x] = (x / 12 + y / 12) % 2 ? 0xFD20 : 0;
  for (auto _ : state) {
    for (const TParticle* p = s.ps->First; p; p = p->Next) {
      const int32_t sx = static_cast<int32_t>(p->X) + 100, sy = static_cast<int32_t>(0.5f * p->Y + 0.866f * p->Z) + 200;
      s.screen.DrawRect(sx - 6, sy - 6, sparks, TRect{0, 12 * (p->Row % 13), 12, 12 * (p->Row % 13) + 12}, true);
    }
    benchmark::DoNotOptimize(s.screen.Pixels);
  }
}

void BM_Tick(benchmark::State& state) {
  Show& s = TheShow();
  const uint32_t now = qm_NowTime;
  for (auto _ : state) {
    // The same frame again: the particles are stepped, none ages out.
    qm_NowTime = now;
    s.ps->Tick();
  }
  state.counters["particles"] = static_cast<double>(s.ps->Count);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Fireworks/draw", BM_Draw)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Fireworks/blit", BM_Blit)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FireworksTick/tick", BM_Tick)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
