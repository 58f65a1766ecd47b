// One idle frame of the main window (take the time, drain the empty
// received lists, flush the empty send queues, clear the back buffer, draw
// the stage's background, flip to the headless display) in microseconds,
// against the 20 ms frame budget; beside it SDL doing the same pixel work
// (fill an 800 x 600 RGB565 surface, blit a background onto it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gendata/generator.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "shell/program.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"

namespace {

constexpr double kTickBudgetUs = 20000.0;

struct TickClient {
  std::string root;
  std::unique_ptr<shell::Program> program;
  TickClient() {
    char tmpl[] = "/tmp/bench_tick_XXXXXX";
    root = mkdtemp(tmpl);
    gendata::GenerateAll(root);
    platform::SetProgramFolder(root);
    platform::SetDialogsHeadless(true);
    program = std::make_unique<shell::Program>();
    program->Start({"-r", "vxhs", "-gwsip", "127.0.0.1", "-gwsport", "7000"}, true);
  }
  ~TickClient() {
    program.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

TickClient& TheTickClient() {
  static TickClient client;
  return client;
}

void IdleTick(benchmark::State& state, uint8_t stage) {
  TickClient& c = TheTickClient();
  if (!Form1 || !qm_StageCtrl) {
    state.SkipWithError("the client did not start");
    return;
  }
  while (qm_StageCtrl->CurrentStage < stage) qm_StageCtrl->NextStage();
  Form1->DXTimer1Timer();
  for (auto _ : state) Form1->DXTimer1Timer();
  state.counters["budget_share"] =
      // (time per tick) / 20 ms
      benchmark::Counter(static_cast<double>(state.iterations()) * kTickBudgetUs * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(c.program->Display().PresentCount());
}

void BM_IdleTick_NewsPage(benchmark::State& state) { IdleTick(state, Tqm_StageCtrl::kStageNews); }
BENCHMARK(BM_IdleTick_NewsPage)->Unit(benchmark::kMicrosecond);

void BM_IdleTick_Login(benchmark::State& state) { IdleTick(state, Tqm_StageCtrl::kStageLogin); }
BENCHMARK(BM_IdleTick_Login)->Unit(benchmark::kMicrosecond);

// SDL: clear the 800 x 600 RGB565 frame and blit an opaque background.
void BM_IdleFrame_SdlPeer(benchmark::State& state) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(back, nullptr, 0x4208);
  SDL_SetColorKey(back, SDL_TRUE, 0);
  for (auto _ : state) {
    SDL_FillRect(frame, nullptr, 0);
    SDL_BlitSurface(back, nullptr, frame, nullptr);
    benchmark::DoNotOptimize(frame->pixels);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(back);
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_IdleFrame_SdlPeer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
