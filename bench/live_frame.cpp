// The live frame: the crowded demo town as the client draws it in play,
// headless, on one core. The client runs as scripts/run starts it (the
// sample data generated into a folder of its own, the launcher's switches
// of the demo, account demo) against the loopback server set up as its
// program sets it up (tools/loopback/main.cpp), here in the same process on
// a port of its own; the news page is left with a key and Enter logs in, as
// bench/idle_cpu.sh does. Once the own character stands on the town's
// square, each timed frame is the program's own tick (App's step: the
// main window's tick with its scene tick and the crowd's walking, the map
// view with the crowd's figures and glows, the light, the labels and the
// speech bubbles, the windows, the chat log and the control panel, the
// present's change test and copy) and then the server's turn (the demo
// crowd's walk and talk messages, sent and read on the loopback socket), on
// a clock that moves 20 ms a tick. Left out: the present onto an X window
// (headless, no widening to 32-bit pixels, no X server), which the idle
// measurement has; the names over the characters are off in the demo's
// settings, as in play.
//
//   LiveFrame/town_crowd   that frame; counters: the characters the client
//                          holds and the windows shown.
//
// scripts/bench_summary shows it beside the town frame of bench_frame at
// 50 characters (TownFrame50/ours), the nearest to the demo crowd in size.
//
// The demo account's password is a setting: BENCH_DEMO_PASSWORD (as
// scripts/bench and bench/idle_cpu.sh give it).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gendata/generator.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "ratio_table.h"
#include "scene/qm_scenectrl.h"
#include "shell/program.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_manmanager.h"

namespace {

struct LiveClient {
  std::string root;
  std::unique_ptr<platform::FakeClock> clock;
  std::unique_ptr<loopback::LoopbackServer> server;
  std::unique_ptr<shell::Program> program;
  const char* error = nullptr;

  LiveClient() {
    const char* password = getenv("BENCH_DEMO_PASSWORD");
    if (!password || !*password) {
      error = "BENCH_DEMO_PASSWORD is not set (scripts/bench sets it)";
      return;
    }
    char tmpl[] = "/tmp/bench_live_XXXXXX";
    root = mkdtemp(tmpl);
    gendata::GenerateAll(root);
    platform::SetProgramFolder(root);
    platform::SetDialogsHeadless(true);
    clock = std::make_unique<platform::FakeClock>(1000000);
    server = std::make_unique<loopback::LoopbackServer>(0);
    server->DemoBlows = false;
    server->GiveStallItem = true;
    server->GiveDemoChild = true;
    server->GiveOwnHouse = true;
    server->GiveLightBodyArt = true;
    server->GiveSchoolTechnique = true;
    server->GiveWorkKit = true;
    server->GivePetFood = true;
    loopback::LoopbackServer::LoginReply reply;
    reply.rolePerAccount = true;
    server->ServeLogin(reply);
    program = std::make_unique<shell::Program>();
    if (!program->Start({"-r", "vxhs", "-gwsip", "127.0.0.1", "-gwsport", std::to_string(server->Port()), "-lsname",
                         "Falrenne", "-gwsname", "Loopback", "-account", "demo", "-password", password},
                        true)) {
      error = "the client did not start";
      return;
    }
    // The news page, left with a key; Enter at the login window logs in.
    Press(SDLK_SPACE);
    Step(3);
    Press(SDLK_RETURN);
    for (int i = 0; i < 3000 && !InTown(); ++i) Step();
    if (!InTown()) {
      error = "the client did not reach the demo town";
      return;
    }
    // The crowd's first messages and the town's pictures settle.
    Step(250);
  }
  ~LiveClient() {
    program.reset();
    server.reset();
    clock.reset();
    std::error_code ec;
    if (!root.empty()) std::filesystem::remove_all(root, ec);
  }
  LiveClient(const LiveClient&) = delete;
  LiveClient& operator=(const LiveClient&) = delete;

  static bool InTown() {
    return qm_StageCtrl && qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl &&
           qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait && ManManager &&
           ManManager->OwnMan;
  }
  void Press(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    Step();
  }
  // The program's tick, then the server's turn.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      program->RunTicks(1);
      server->Poll();
    }
  }
};

// Made at the first run; ended before the program's exit, while the
// process's own statics (the code-page converters the client's log uses as
// its link closes) are still there.
std::unique_ptr<LiveClient>& TheLiveClient() {
  static std::unique_ptr<LiveClient> client;
  return client;
}

void BM_LiveFrame(benchmark::State& state) {
  if (!TheLiveClient()) TheLiveClient() = std::make_unique<LiveClient>();
  LiveClient& client = *TheLiveClient();
  if (client.error) return state.SkipWithError(client.error);
  for (auto _ : state) {
    client.Step();
    benchmark::ClobberMemory();
  }
  state.counters["men"] = ManManager ? ManManager->GetCount() : 0;
  int shown = 0;
  if (qm_MenuHandler)
    for (int32_t i = 0; i < qm_MenuHandler->ZOrder.Count(); ++i)
      if (const Tqm_GrBasic* w = qm_MenuHandler->ZOrder.Items(i); w && w->Visible) ++shown;
  state.counters["windows_shown"] = shown;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("LiveFrame/town_crowd", BM_LiveFrame)->Unit(benchmark::kMicrosecond);
  const int result = bench::RunWithRatios(argc, argv);
  TheLiveClient().reset();
  return result;
}
