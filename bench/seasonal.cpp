// The seasonal events' map shows against the 20 ms frame budget, over the
// sample pictures and fonts:
//
//   MapFireworks/frame  one frame of the map view's firework bursts with
//                       4,000 sparks (100 bursts of 40): every spark steps
//                       and is drawn through the picture cache (the aim is
//                       under 1.5 ms)
//   MapFireworks/blit   its peer: the same 4,000 frame rectangles copied
//                       as keyed blits from a picture already in memory (no
//                       step, no cache look-up)
//   FireText/setup      the set-up of a twelve-line firework text in the
//                       24-pixel font: glyphs, strip and about 10,000 sparks
//                       (the aim is under 2 ms)
//   FireText/fill       its peer: a plain array of as many sparks filled in
//                       place
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gendata/generator.h"
#include "graphics/cachepicdb.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/random.h"
#include "ratio_table.h"
#include "world/drel_fire.h"
#include "world/drel_letcharfire.h"
#include "world/qm_mapctrl.h"

namespace {

struct SeasonalSky {
  std::string root;
  Tqm_PlainPic screen{800, 600};
  SeasonalSky() {
    char tmpl[] = "/tmp/bench_seasonal_XXXXXX";
    root = mkdtemp(tmpl);
    gendata::GenerateFamilies(root, "pictures_menu");
    gendata::GenerateFamilies(root, "pictures_seasonal");
    gendata::GenerateFamilies(root, "fonts");
    ShareFolder = root + "/";
    FontSet = 1;
    LoadFontData();
    PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
    platform::GlobalRandom().SetState(11);
    qm_NowTime = 100000;
  }
  ~SeasonalSky() {
    PicDB.reset();
    std::filesystem::remove_all(root);
  }
};

SeasonalSky& TheSeasonalSky() {
  static SeasonalSky sky;
  return sky;
}

// The map view with 100 bursts of 40 sparks (kind 4) spread over the screen.
struct Bursts {
  Tqm_MapCtrl view;
  Bursts() {
    for (int32_t i = 0; i < Tqm_MapCtrl::kShowCount; ++i) view.AddFireworks(80 + (i % 10) * 64, 120 + (i / 10) * 40, 4, 1 + i % 5);
    view.FireActive = 1;
    view.FireStep = 75;  // no more launches
  }
  int32_t Sparks() const {
    int32_t n = 0;
    for (const auto& s : view.Shows) n += static_cast<int32_t>(s.Particles.size());
    return n;
  }
};

void BM_MapFireworks(benchmark::State& state) {
  SeasonalSky& sky = TheSeasonalSky();
  Bursts b;
  for (auto _ : state) {
    qm_NowTime += 40;
    b.view.ShowFrames.fill(50);  // the bursts stay mid-life
    b.view.AdvanceFireworks();
    b.view.DrawFireworks(sky.screen);
    benchmark::DoNotOptimize(sky.screen.Pixels);
  }
  state.counters["sparks"] = b.Sparks();
}

void BM_MapFireworksBlit(benchmark::State& state) {
  SeasonalSky& sky = TheSeasonalSky();
  Bursts b;
  Tqm_PlainPic strip(320, 30);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 320; ++x) strip.Row(y)[x] = (x % 20 - 10) * (x % 20 - 10) + (y - 15) * (y - 15) < 60 ? 0x07FF : 0;
  for (auto _ : state) {
    for (const auto& show : b.view.Shows)
      for (const auto& p : show.Particles)
        sky.screen.DrawRect(p->X, p->Y, strip, TRect{p->FrameLeft, 0, p->FrameLeft + 20, 30}, true);
    benchmark::DoNotOptimize(sky.screen.Pixels);
  }
}

// Twelve lines of four Chinese characters.
const std::string& LongFireText() {
  static const std::string text = [] {
    std::string t;
    while (t.size() < 96) t += "新年快乐万事如意恭喜发财龙马精神";
    return t.substr(0, 96);
  }();
  return text;
}

void BM_FireTextSetup(benchmark::State& state) {
  TheSeasonalSky();
  size_t sparks = 0;
  for (auto _ : state) {
    TDrel_LetCharFire* show = StartFireText(2, 2000, 2000, 1, LongFireText());
    sparks = show->Sparks.size();
    benchmark::DoNotOptimize(show->Sparks.data());
    state.PauseTiming();
    FireTextRegistry.Clear();
    state.ResumeTiming();
  }
  state.counters["sparks"] = static_cast<double>(sparks);
}

void BM_FireTextFill(benchmark::State& state) {
  TheSeasonalSky();
  const size_t sparks = [] {
    const size_t n = StartFireText(2, 2000, 2000, 1, LongFireText())->Sparks.size();
    FireTextRegistry.Clear();
    return n;
  }();
  for (auto _ : state) {
    std::vector<TDrel_CharFire> plain(sparks, TDrel_CharFire(1, 1));
    for (size_t i = 0; i < plain.size(); ++i) plain[i].TargetX = static_cast<int32_t>(i);
    benchmark::DoNotOptimize(plain.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("MapFireworks/frame", BM_MapFireworks)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("MapFireworks/blit", BM_MapFireworksBlit)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FireText/setup", BM_FireTextSetup)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FireText/fill", BM_FireTextFill)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
