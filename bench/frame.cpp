// One whole frame of the running game on the sample data, headless, on one
// core: the demo town with its ground and standing decorations, the own
// character and 200 others with their names, 30 open windows (the game
// stage's own, the message log and the control panel among them, topped up
// with toolkit windows of labels and buttons) and their text; against the
// 20 ms frame budget (the aim is under 1 ms).
//
//   GameFrame/ours      the main window's tick (scene tick, the map view's
//                       ground, decorations and characters, light blend,
//                       windows, flip) and the characters' names drawn with
//                       the game's font
//   GameFrame/sdl_ttf   the same pixel work with SDL's blitter and SDL2_ttf
//                       where the project's kernels are used: the same
//                       tiles, decoration pictures and character frames as
//                       keyed blits, the names and the windows' text rendered
//                       by SDL2_ttf every frame (as a program without a glyph
//                       cache of its own does), the windows' faces as fills
//                       and their buttons as blits; the light blend is ours
//                       in both (SDL has no such blend)
//   Part:...            where the time of our frame goes: the scene tick,
//                       the ground with its decorations, the characters, the
//                       names, the light blend, the windows.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gendata/generator.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "ratio_table.h"
#include "scene/mib_cahpic.h"
#include "scene/mib_com.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "shell/program.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "widget_demo/demo_kit.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"

namespace {

constexpr double kBudgetUs = 20000.0;
constexpr int kOthers = 200;
constexpr int kWindows = 30;
const char* const kFrameTtf = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// Names of the crowd (narrow literals are GBK bytes here, as in the game).
const char* const kNames[] = {"令狐冲", "任盈盈", "岳灵珊", "林平之", "田伯光", "仪琳", "向问天", "风清扬"};
// The figures of the sample character pictures, by turn.
constexpr uint8_t kFigures[] = {1, 2, 3, 4, 5, 128, 129, 130, 131, 132};

struct Client {
  std::string root;
  std::unique_ptr<shell::Program> program;
  std::vector<std::unique_ptr<Tqm_Form>> extraWindows;
  bool ready = false;
  int windows = 0;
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
    if (!qm_SceneCtrl || !ManManager || !ManManager->OwnMan || !qm_MenuHandler) return;
    ManManager->OwnMan->PlaceAt(1080, 792, 4);
    ManManager->OwnMan->SetMapNumber(8000);
    ManManager->OwnMan->Name = "逍遥子";
    ManManager->OwnMan->SetFigure(1);
    // 200 other characters around the own one, each with a name.
    for (uint32_t i = 0; i < kOthers; ++i) {
      if (Tqm_Man* m = ManManager->Items(ManManager->AddMan(20000 + i))) {
        m->PlaceAt(700 + static_cast<int32_t>(i % 20) * 40, 500 + static_cast<int32_t>(i / 20) * 50, 4);
        m->SetMapNumber(8000);
        m->Name = kNames[i % 8] + std::to_string(i);
        m->SetFigure(kFigures[i % 10]);
      }
    }
    qm_SceneCtrl->SetGameClockExact(44);
    qm_SceneCtrl->LoadScene(8000);
    qm_SceneCtrl->SceneWait = 0;
    // The game stage's windows, topped up to 30 with toolkit windows.
    for (int i = qm_MenuHandler->ZOrder.Count(); i < kWindows; ++i) {
      Tqm_Form* w = widgetdemo::MakeButtonWindow(200 + (i % 10) * 30, 120 + (i % 12) * 20, i);
      qm_MenuHandler->AddForm(w);
      extraWindows.emplace_back(w);
    }
    windows = qm_MenuHandler->ZOrder.Count();
    ready = MibDraw && MibDraw->MapWidth > 0;
  }
  ~Client() {
    for (auto& w : extraWindows)
      if (qm_MenuHandler) qm_MenuHandler->RemoveForm(w.get());
    extraWindows.clear();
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

void Counters(benchmark::State& state) {
  state.counters["budget_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetUs * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The characters the map view shows (the own one and the others in view).
std::vector<Tqm_Man*> VisibleMen() {
  std::vector<Tqm_Man*> men;
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  for (int32_t i = 0; i < ManManager->GetHighWater(); ++i) {
    Tqm_Man* m = ManManager->Items(i);
    if (m && m->X >= ox - 100 && m->X < ox + 900 && m->Y >= oy - 50 && m->Y < oy + 700) men.push_back(m);
  }
  return men;
}

// The names over the characters, with the game's font.
void DrawNames(const std::vector<Tqm_Man*>& men) {
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  for (const Tqm_Man* m : men)
    ChineseFont->DrawTextToMem(m->X - ox - 30, m->Y - oy - 110, 1, 0xFFFF, 0, 120, 16, m->Name, ScreenPic, true);
}

void BM_GameFrame_Ours(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::vector<Tqm_Man*> men = VisibleMen();
  Form1->DXTimer1Timer();
  for (auto _ : state) {
    Form1->DXTimer1Timer();
    DrawNames(men);
    benchmark::ClobberMemory();
  }
  state.counters["men"] = static_cast<double>(men.size());
  state.counters["windows"] = TheClient().windows;
  Counters(state);
}

// ---- the SDL peer ------------------------------------------------------------------

// A UTF-8 literal for SDL2_ttf (narrow literals are GBK).
const char* Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

SDL_Surface* Surface(const Tqm_MemSur& pic, bool keyed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pic.Width, pic.Height, 16, SDL_PIXELFORMAT_RGB565);
  for (int32_t y = 0; y < pic.Height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pic.Row(y), static_cast<size_t>(pic.Width) * 2);
  if (keyed) SDL_SetColorKey(s, SDL_TRUE, 0);
  return s;
}

struct Blit {
  SDL_Surface* surface;
  SDL_Rect to;
};

void BM_GameFrame_SdlTtf(benchmark::State& state) {
  if (!Ready(state)) return;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return state.SkipWithError("TTF_Init failed");
  TTF_Font* font = TTF_OpenFont(kFrameTtf, 12);
  if (!font) return state.SkipWithError("no CJK TrueType font");
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  std::vector<Blit> blits;
  std::vector<SDL_Surface*> owned;
  // The ground: the same 48 x 48 tiles the map view shows, opaque.
  MibDraw->DrawGround(ox, oy, ScreenPic);
  for (int32_t r = 0; r < 14; ++r)
    for (int32_t c = 0; c < 18; ++c) {
      const TMib_CahPic* tile = MibDraw->Tile(ox / 48 + c, oy / 48 + r);
      if (!tile) continue;
      SDL_Surface* s = Surface(tile->Layers[tile->ShownLayer], false);
      owned.push_back(s);
      blits.push_back({s, SDL_Rect{(ox / 48 + c) * 48 - ox, (oy / 48 + r) * 48 - oy, 0, 0}});
    }
  // The standing decorations in view: their pictures, keyed.
  TMib_ComArray standing;
  MibDraw->DrawGround(ox, oy, ScreenPic, standing);
  for (int32_t record : standing) {
    const MapDecoRec& d = MibDraw->Decorations(TMib_Draw::kStandingDecos)[record];
    TMib_Com* kind = MibDraw->Kind(TMib_Draw::DecorationIndex(d.Id));
    if (!kind || kind->Id < 0) continue;
    const Tqm_Mem8bit* pic = MibDraw->CachedPicture(*kind);
    if (!pic || pic->Width == 0) continue;
    Tqm_PlainPic plain(pic->Width, pic->Height);
    plain.Draw(0, 0, *pic, false);
    SDL_Surface* s = Surface(plain, true);
    owned.push_back(s);
    blits.push_back({s, SDL_Rect{d.Column * 48 - kind->AnchorX - ox, d.Row * 48 - kind->AnchorY - oy, 0, 0}});
  }
  // The characters: one keyed frame of the own character's size each.
  const std::vector<Tqm_Man*> men = VisibleMen();
  {
    Tqm_PlainPic figure(80, 110);
    for (int32_t y = 0; y < figure.Height; ++y)
      for (int32_t x = 0; x < figure.Width; ++x)
        figure.Row(y)[x] = ((x - 40) * (x - 40) / 16 + (y - 55) * (y - 55) / 36 < 80) ? 0x8410 : 0;
    SDL_Surface* s = Surface(figure, true);
    owned.push_back(s);
    for (const Tqm_Man* m : men) blits.push_back({s, SDL_Rect{m->X - ox - 40, m->Y - oy - 100, 0, 0}});
  }
  std::vector<std::string> names;
  for (const Tqm_Man* m : men) names.push_back(platform::GbkToUtf8(m->Name));
  // The windows: a face of three fills, three 80 x 24 buttons and three text
  // runs each.
  SDL_Surface* button = SDL_CreateRGBSurfaceWithFormat(0, 80, 24, 16, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(button, nullptr, 0xC3E6);
  SDL_SetColorKey(button, SDL_TRUE, 0);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
  const SDL_Color white{255, 255, 255, 255};
  const auto text = [&](const char* utf8, int x, int y) {
    if (SDL_Surface* t = TTF_RenderUTF8_Solid(font, utf8, white)) {
      SDL_Rect at{x, y, 0, 0};
      SDL_BlitSurface(t, nullptr, screen, &at);
      SDL_FreeSurface(t);
    }
  };
  const int windows = TheClient().windows;
  const uint16_t* light = LightPic.Pic().Pixels;
  for (auto _ : state) {
    for (Blit& b : blits) {
      SDL_Rect to = b.to;
      SDL_BlitSurface(b.surface, nullptr, screen, &to);
    }
    for (size_t i = 0; i < men.size(); ++i) text(names[i].c_str(), men[i]->X - ox - 30, men[i]->Y - oy - 110);
    ComposeLit(static_cast<uint16_t*>(screen->pixels), static_cast<uint16_t*>(screen->pixels), light, 1,
               kScreenHeight, screen->pitch);
    for (int w = 0; w < windows; ++w) {
      const int x = 200 + (w % 10) * 30, y = 120 + (w % 12) * 20;
      SDL_Rect outer{x, y, 260, 150}, bar{x + 1, y + 1, 258, 21}, client{x + 2, y + 22, 256, 126};
      SDL_FillRect(screen, &outer, 0xEE92);
      SDL_FillRect(screen, &bar, 0x6983);
      SDL_FillRect(screen, &client, 0x3943);
      text(Utf8(u8"门派任务"), x + 8, y + 4);
      text(Utf8(u8"少林寺 · 扫地僧"), x + 10, y + 28);
      text(Utf8(u8"今日修炼 3/5 次，奖励：经验 1200"), x + 10, y + 54);
      for (int b = 0; b < 3; ++b) {
        SDL_Rect at{x + 6 + b * 84, y + 106, 0, 0};
        SDL_BlitSurface(button, nullptr, screen, &at);
      }
    }
    benchmark::DoNotOptimize(screen->pixels);
    benchmark::ClobberMemory();
  }
  for (SDL_Surface* s : owned) SDL_FreeSurface(s);
  SDL_FreeSurface(button);
  SDL_FreeSurface(screen);
  TTF_CloseFont(font);
  state.counters["men"] = static_cast<double>(men.size());
  state.counters["windows"] = windows;
  Counters(state);
}

// ---- where our frame's time goes ----------------------------------------------------

void BM_Part_SceneTick(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) qm_SceneCtrl->Tick();
  Counters(state);
}

void BM_Part_GroundAndDecorations(benchmark::State& state) {
  if (!Ready(state)) return;
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  for (auto _ : state) {
    qm_SceneCtrl->DrawGroundPass(0, ox, oy, ScreenPic);
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
      if (!qm_MapCtrl->GetDrawItem(i).Object)
        qm_SceneCtrl->DrawStandingPiece(0, qm_MapCtrl->GetDrawItem(i).Index, 0, ox, oy, ScreenPic);
    qm_SceneCtrl->DrawTopPass(0, ox, oy, ScreenPic);
    qm_MapCtrl->ClearDrawList();
    benchmark::ClobberMemory();
  }
  Counters(state);
}

void BM_Part_Characters(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::vector<Tqm_Man*> men = VisibleMen();
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  for (auto _ : state) {
    for (Tqm_Man* m : men) m->Draw(ox, oy, ScreenPic);
    benchmark::ClobberMemory();
  }
  state.counters["men"] = static_cast<double>(men.size());
  Counters(state);
}

void BM_Part_Names(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::vector<Tqm_Man*> men = VisibleMen();
  for (auto _ : state) {
    DrawNames(men);
    benchmark::ClobberMemory();
  }
  Counters(state);
}

void BM_Part_LightBlend(benchmark::State& state) {
  if (!Ready(state)) return;
  const uint16_t* light = LightPic.Pic().Pixels;
  for (auto _ : state) {
    ComposeLit(ScreenPic.Pixels, ScreenPic.Pixels, light, 1, kScreenHeight, ScreenPic.Pitch);
    benchmark::ClobberMemory();
  }
  Counters(state);
}

void BM_Part_Windows(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) qm_MenuHandler->DrawAll();
  state.counters["windows"] = TheClient().windows;
  Counters(state);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("GameFrame/ours", BM_GameFrame_Ours)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("GameFrame/sdl_ttf", BM_GameFrame_SdlTtf)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:scene_tick", BM_Part_SceneTick)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:ground_and_decorations", BM_Part_GroundAndDecorations)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:characters", BM_Part_Characters)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:names", BM_Part_Names)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:light_blend", BM_Part_LightBlend)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:windows", BM_Part_Windows)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
