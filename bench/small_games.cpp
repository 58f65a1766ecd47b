// The heaviest frame of the small mini games and a game's start, over the
// sample pictures, against the 20 ms frame budget.
//
//   SmallGameFrame/fishing    one frame of the fishing game with its
//                             full-screen snow layer, ten fish in the fall
//                             and twenty in the pool (the aim: under 1.5 ms)
//   SmallGameFrame/copy       its peer: the 800 x 600 background copied
//                             alone, the floor of any full-screen frame
//   SmallGameStart/cake_jpeg  the cake game's 640 x 480 JPEG background
//                             decoded at its start (under one frame)
//   SmallGameStart/fish_jpeg  its peer: the fishing game's 800 x 600 one
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/wex_catchfishhandle.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "ratio_table.h"

namespace {

struct Pond {
  std::string root;
  std::unique_ptr<Wex_CatchFishHandle> game;
  Tqm_PlainPic screen{800, 600};
  Pond() {
    char tmpl[] = "/tmp/bench_smallgames_XXXXXX";
    root = mkdtemp(tmpl);
    gendata::GenerateFamilies(root, "pictures_smallgames");
    ShareFolder = root + "/";
    platform::GlobalRandom().SetState(11);
    qm_NowTime = 100000;
    game = std::make_unique<Wex_CatchFishHandle>();
    for (int i = 0; i < 10; ++i) game->SpawnAttempt();
    for (int i = 0; i < 20; ++i) game->MakeNearFish(i % 4, 40 + i);
  }
  ~Pond() {
    game.reset();
    std::filesystem::remove_all(root);
  }
};

Pond& ThePond() {
  static Pond pond;
  return pond;
}

void BM_FishingFrame(benchmark::State& state) {
  Pond& p = ThePond();
  for (auto _ : state) {
    p.game->StartTime = platform::TickCount();  // the game never runs out of time here
    p.game->Draw(p.screen);
    benchmark::DoNotOptimize(p.screen.Pixels);
  }
  state.counters["fish"] = static_cast<double>(p.game->FarAlive + p.game->FirstAlive + p.game->SecondAlive);
}

void BM_BackgroundCopy(benchmark::State& state) {
  Pond& p = ThePond();
  for (auto _ : state) {
    p.screen.Draw(0, 0, p.game->Background, false);
    benchmark::DoNotOptimize(p.screen.Pixels);
  }
}

void DecodeJpeg(benchmark::State& state, const char* archive, const char* entry, int32_t w, int32_t h) {
  ThePond();
  Tqm_PlainPic picture;
  std::vector<uint8_t> buffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DrelLoadJpeg(archive, entry, w, h, picture, buffer));
  }
}

void BM_CakeJpeg(benchmark::State& state) { DecodeJpeg(state, "pic\\DrelGB3.mrg", "cakebg", 640, 480); }
void BM_FishJpeg(benchmark::State& state) { DecodeJpeg(state, "pic\\CatchBG.mrg", "FishBG", 800, 600); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("SmallGameFrame/fishing", BM_FishingFrame)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SmallGameFrame/copy", BM_BackgroundCopy)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SmallGameStart/cake_jpeg", BM_CakeJpeg)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("SmallGameStart/fish_jpeg", BM_FishJpeg)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
