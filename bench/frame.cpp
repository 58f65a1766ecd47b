// One frame of the running game on the sample data, headless, on one core:
// the main window's tick in the game stage on the demo town (the scene tick,
// the map view's ground, the light blend, the windows of the game stage,
// the flip), against the 20 ms frame budget (the aim is under 1 ms), and
// its parts: the ground, the light fill and blend, the windows. Beside the
// ground: SDL's blitter drawing the same 48 x 48 tiles.
//
// The characters and their names join the frame once the map view draws
// them (the own character and 200 others are placed already).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/qm_frameclock.h"
#include "gendata/generator.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "ratio_table.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "shell/program.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

constexpr double kBudgetUs = 20000.0;

struct Client {
  std::string root;
  std::unique_ptr<shell::Program> program;
  bool ready = false;
  Client() {
    char tmpl[] = "/tmp/bench_frame_XXXXXX";
    root = mkdtemp(tmpl);
    gendata::GenerateAll(root);
    platform::SetProgramFolder(root);
    platform::SetDialogsHeadless(true);
    program = std::make_unique<shell::Program>();
    if (!program->Start({"-r", "vxhs", "-gwsip", "127.0.0.1", "-gwsport", "7000"}, true)) return;
    if (!Form1 || !qm_StageCtrl) return;
    while (qm_StageCtrl->CurrentStage < Tqm_StageCtrl::kStageGame) qm_StageCtrl->NextStage();
    if (!qm_SceneCtrl || !ManManager || !ManManager->OwnMan) return;
    ManManager->OwnMan->PlaceAt(1080, 792, 4);
    ManManager->OwnMan->SetMapNumber(8000);
    // 200 other characters around the own one.
    for (uint32_t i = 0; i < 200; ++i) {
      if (Tqm_Man* m = ManManager->Items(ManManager->AddMan(20000 + i)))
        m->PlaceAt(700 + static_cast<int32_t>(i % 20) * 40, 500 + static_cast<int32_t>(i / 20) * 50, 4);
    }
    qm_SceneCtrl->SetGameClockExact(44);
    qm_SceneCtrl->LoadScene(8000);
    qm_SceneCtrl->SceneWait = 0;
    ready = MibDraw && MibDraw->MapWidth > 0;
  }
  ~Client() {
    program.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

Client& TheClient() {
  static Client client;
  return client;
}

bool Ready(benchmark::State& state) {
  if (TheClient().ready) return true;
  state.SkipWithError("the client did not reach the demo town");
  return false;
}

void BudgetShare(benchmark::State& state) {
  state.counters["budget_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetUs * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole frame of the main window.
void BM_GameFrame_Whole(benchmark::State& state) {
  if (!Ready(state)) return;
  Form1->DXTimer1Timer();
  for (auto _ : state) Form1->DXTimer1Timer();
  BudgetShare(state);
}
BENCHMARK(BM_GameFrame_Whole)->Unit(benchmark::kMicrosecond);

// Where the time goes: the scene tick, the scene drawing (light fill and the
// ground), the light blend, the windows.
void BM_GameFramePart_SceneTick(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) qm_SceneCtrl->Tick();
}
BENCHMARK(BM_GameFramePart_SceneTick)->Unit(benchmark::kMicrosecond);

void BM_GameFramePart_Ground(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) qm_SceneCtrl->DrawScene();
  BudgetShare(state);
}
BENCHMARK(BM_GameFramePart_Ground)->Unit(benchmark::kMicrosecond);

void BM_GameFramePart_LightBlend(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    ComposeLit(ScreenPic.Pixels, ScreenPic.Pixels, LightPic.Pixels, 1, kScreenHeight, ScreenPic.Pitch);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GameFramePart_LightBlend)->Unit(benchmark::kMicrosecond);

void BM_GameFramePart_Windows(benchmark::State& state) {
  if (!Ready(state) || !qm_MenuHandler) return;
  for (auto _ : state) qm_MenuHandler->DrawAll();
}
BENCHMARK(BM_GameFramePart_Windows)->Unit(benchmark::kMicrosecond);

// The ground pass, ours and SDL's: 17 x 11 tiles of 48 x 48 onto an
// 800 x 512 view.
void BM_Ground_Ours(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    MibDraw->DrawGround(qm_MapCtrl->OriginX, qm_MapCtrl->OriginY, ScreenPic);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Ground_Ours)->Name("Ground/ours")->Unit(benchmark::kMicrosecond);

void BM_Ground_Sdl(benchmark::State& state) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 16, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(tile, nullptr, 0x4208);
  for (auto _ : state) {
    for (int y = -16; y < 512; y += 48)
      for (int x = -16; x < 800; x += 48) {
        SDL_Rect to{x, y, 48, 48};
        SDL_BlitSurface(tile, nullptr, frame, &to);
      }
    benchmark::DoNotOptimize(frame->pixels);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(tile);
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_Ground_Sdl)->Name("Ground/sdl_blit")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
