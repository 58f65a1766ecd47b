// One whole frame of the running game on the sample data, headless, on one
// core: the demo town with its ground and standing decorations, the own
// character and 200 others with their names, 30 open windows (the game
// stage's own, the message log and the control panel among them, topped up
// with toolkit windows of labels and buttons) and their text; against the
// 20 ms frame budget (the aim is under 0.5 ms).
//
// The crowd walks as the loopback server's demo crowd does in play: of every
// 36 characters the first 10 walk their loops of four points at the crowd's
// pace, each leg sent as the server's walk message and taken by the client's
// handler, and the game's clock steps 20 ms a frame (the program's tick), so
// the figures change frame as they do in play and the merged-figure cache
// meets new frames of the walkers.
//
//   GameFrame/ours      the main window's tick (scene tick, the map view's
//                       ground, decorations and characters, light blend,
//                       windows, flip) with the walk messages due that frame,
//                       and the characters' names drawn with the game's font
//   GameFrame/rows_and_kept_text
//                       the like-for-like peer: the same pixel work as a
//                       plain SDL program does it well: the same ground
//                       tiles copied row by row (memcpy), the windows' faces
//                       filled row by row (std::fill_n of the 16-bit colour,
//                       what memset is for two-byte colours), the same
//                       decoration pictures, character frames and buttons as
//                       SDL's keyed blits, the names and the windows' text
//                       rendered once by SDL2_ttf and kept (as our glyph
//                       cache keeps glyphs), then blitted keyed every frame;
//                       the light blend is ours (SDL has no such blend).
//                       Its characters stand where they stand when its scene
//                       is made: it draws the same number of figures of the
//                       same size.
//   GameFrame/sdl_blits_fills_and_ttf_each_frame
//                       the same pixels through SDL's own blitter and fill
//                       everywhere (its opaque copy and fill use
//                       non-temporal stores, slow at these sizes) and the
//                       text rendered by SDL2_ttf every frame, as a program
//                       without a text cache of its own does: shown for
//                       information
//   Part:...            where the time of our frame goes: the scene tick,
//                       the ground with its decorations, the characters, the
//                       names, the light blend, the windows, the present
//                       (its change test over two frames of the crowd in
//                       turn).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gendata/generator.h"
#include "graphics/dxsurface.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "loopback/loopback_men.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/display.h"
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

// A walker of the crowd: its loop, the leg it is on and when that leg ends
// (ms of the crowd's clock).
struct CrowdWalker {
  uint32_t id = 0;
  std::vector<std::pair<uint16_t, uint16_t>> points;
  size_t leg = 0;
  uint64_t legEnd = 0;
};

struct Client {
  std::string root;
  std::unique_ptr<shell::Program> program;
  std::vector<std::unique_ptr<Tqm_Form>> extraWindows;
  // The game's clock from the end of the set-up on: GameFrame/ours steps it
  // a tick a frame.
  std::unique_ptr<platform::FakeClock> clock;
  uint64_t crowdStart = 0;
  std::vector<CrowdWalker> walkers;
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
    // 200 other characters around the own one, each with a name; of every
    // 36 the first 10 walk the demo crowd's loops.
    for (uint32_t i = 0; i < kOthers; ++i) {
      const auto x = static_cast<uint16_t>(700 + (i % 20) * 40), y = static_cast<uint16_t>(500 + (i / 20) * 50);
      if (Tqm_Man* m = ManManager->Items(ManManager->AddMan(20000 + i))) {
        m->PlaceAt(x, y, 4);
        m->SetMapNumber(8000);
        m->Name = kNames[i % 8] + std::to_string(i);
        m->SetFigure(kFigures[i % 10]);
      }
      const int k = static_cast<int>(i) % loopback::kDemoCrowd;
      if (k < loopback::kDemoWalkers)
        walkers.push_back(
            CrowdWalker{20000 + i, loopback::DemoCrowd::WalkerLoop(x, y, k), 0, loopback::DemoCrowd::FirstLegAt(k)});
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
    clock = std::make_unique<platform::FakeClock>(platform::MonotonicMs(), platform::LocalNow());
    crowdStart = clock->Ms();
  }
  // One tick of the program's clock, and the walk messages due by then, as
  // the loopback server sends them (one message a leg).
  void Tick() {
    clock->Advance(20);
    const uint64_t t = clock->Ms() - crowdStart;
    for (CrowdWalker& w : walkers)
      while (w.legEnd <= t) {
        const auto& from = w.points[w.leg % w.points.size()];
        const auto& to = w.points[(w.leg + 1) % w.points.size()];
        qm_StageCtrl->Dispatch(0x06, loopback::WalkRecord(w.id, from.first, from.second, to.first, to.second));
        w.legEnd += loopback::DemoCrowd::LegTime(from.first, from.second, to.first, to.second);
        ++w.leg;
      }
  }
  ~Client() {
    clock.reset();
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
  Client& client = TheClient();
  const std::vector<Tqm_Man*> men = VisibleMen();
  client.Tick();
  Form1->DXTimer1Timer();
  std::vector<std::pair<int32_t, int32_t>> before;
  for (const Tqm_Man* m : men) before.emplace_back(m->X, m->Y);
  for (auto _ : state) {
    client.Tick();
    Form1->DXTimer1Timer();
    DrawNames(men);
    benchmark::ClobberMemory();
  }
  // How many stand elsewhere than before the timed frames (the walkers that
  // were not back at the same place).
  int moved = 0;
  for (size_t i = 0; i < men.size(); ++i) moved += before[i] != std::make_pair(men[i]->X, men[i]->Y);
  state.counters["moved"] = moved;
  state.counters["walkers"] = static_cast<double>(client.walkers.size());
  state.counters["men"] = static_cast<double>(men.size());
  state.counters["windows"] = TheClient().windows;
  Counters(state);
}

// ---- the peers ---------------------------------------------------------------------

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

// The window texts, and where each window draws them.
const char8_t* const kPeerWindowTexts[] = {u8"门派任务", u8"少林寺 · 扫地僧", u8"今日修炼 3/5 次，奖励：经验 1200"};
constexpr int kPeerWindowTextAt[][2] = {{8, 4}, {10, 28}, {10, 54}};

// What both peers draw: the pictures of the frame as SDL surfaces, where
// they go, and the texts; made once before the timing.
struct PeerScene {
  TTF_Font* font = nullptr;
  std::vector<Blit> tiles;   // opaque 48 x 48 ground tiles
  std::vector<Blit> keyed;   // the standing decorations, then one frame per character
  std::vector<SDL_Surface*> owned;
  std::vector<std::string> names;  // UTF-8
  std::vector<SDL_Rect> nameAt;
  SDL_Surface* button = nullptr;
  SDL_Surface* screen = nullptr;
  int windows = 0;
  const char* error = nullptr;

  PeerScene() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      error = "TTF_Init failed";
      return;
    }
    font = TTF_OpenFont(kFrameTtf, 12);
    if (!font) {
      error = "no CJK TrueType font";
      return;
    }
    const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
    // The ground: the same 48 x 48 tiles the map view shows, opaque.
    MibDraw->DrawGround(ox, oy, ScreenPic);
    for (int32_t r = 0; r < 14; ++r)
      for (int32_t c = 0; c < 18; ++c) {
        const TMib_CahPic* tile = MibDraw->Tile(ox / 48 + c, oy / 48 + r);
        if (!tile) continue;
        SDL_Surface* s = Surface(tile->Layers[tile->ShownLayer], false);
        owned.push_back(s);
        tiles.push_back({s, SDL_Rect{(ox / 48 + c) * 48 - ox, (oy / 48 + r) * 48 - oy, 48, 48}});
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
      keyed.push_back({s, SDL_Rect{d.Column * 48 - kind->AnchorX - ox, d.Row * 48 - kind->AnchorY - oy, 0, 0}});
    }
    // The characters: one keyed frame of the own character's size each.
    const std::vector<Tqm_Man*> men = VisibleMen();
    Tqm_PlainPic figure(80, 110);
    for (int32_t y = 0; y < figure.Height; ++y)
      for (int32_t x = 0; x < figure.Width; ++x)
        figure.Row(y)[x] = ((x - 40) * (x - 40) / 16 + (y - 55) * (y - 55) / 36 < 80) ? 0x8410 : 0;
    SDL_Surface* body = Surface(figure, true);
    owned.push_back(body);
    for (const Tqm_Man* m : men) {
      keyed.push_back({body, SDL_Rect{m->X - ox - 40, m->Y - oy - 100, 0, 0}});
      names.push_back(platform::GbkToUtf8(m->Name));
      nameAt.push_back(SDL_Rect{m->X - ox - 30, m->Y - oy - 110, 0, 0});
    }
    // The windows: a face of three fills, three 80 x 24 buttons and three
    // text runs each.
    button = SDL_CreateRGBSurfaceWithFormat(0, 80, 24, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(button, nullptr, 0xC3E6);
    SDL_SetColorKey(button, SDL_TRUE, 0);
    screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    windows = TheClient().windows;
  }
  ~PeerScene() {
    for (SDL_Surface* s : owned) SDL_FreeSurface(s);
    if (button) SDL_FreeSurface(button);
    if (screen) SDL_FreeSurface(screen);
    if (font) TTF_CloseFont(font);
  }
  PeerScene(const PeerScene&) = delete;
  PeerScene& operator=(const PeerScene&) = delete;

  // A text as SDL2_ttf renders it (an 8-bit surface keyed on its
  // background); null when it renders nothing.
  SDL_Surface* Render(const char* utf8) const {
    static const SDL_Color white{255, 255, 255, 255};
    return TTF_RenderUTF8_Solid(font, utf8, white);
  }
  static SDL_Rect WindowAt(int w) { return SDL_Rect{200 + (w % 10) * 30, 120 + (w % 12) * 20, 260, 150}; }
  void Light() {
    ComposeLit(static_cast<uint16_t*>(screen->pixels), static_cast<uint16_t*>(screen->pixels), LightPic.Pic().Pixels,
               1, kScreenHeight, screen->pitch);
  }
  void Counters(benchmark::State& state) const {
    state.counters["men"] = static_cast<double>(names.size());
    state.counters["windows"] = windows;
    ::Counters(state);
  }
};

// A rectangle of the screen filled row by row (whatever of it lies on the
// screen).
void PeerFillRows(SDL_Surface* screen, const SDL_Rect& r, uint16_t colour) {
  const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, screen->w);
  const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, screen->h);
  for (int y = y0; y < y1; ++y)
    std::fill_n(reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch) + x0,
                std::max(x1 - x0, 0), colour);
}

// An opaque picture copied row by row (whatever of it lies on the screen).
void PeerCopyRows(SDL_Surface* screen, const Blit& b) {
  const SDL_Surface* s = b.surface;
  const int x0 = std::max(b.to.x, 0), x1 = std::min(b.to.x + s->w, screen->w);
  const int y0 = std::max(b.to.y, 0), y1 = std::min(b.to.y + s->h, screen->h);
  if (x1 <= x0) return;
  for (int y = y0; y < y1; ++y)
    std::memcpy(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch + x0 * 2,
                static_cast<const uint8_t*>(s->pixels) + (y - b.to.y) * s->pitch + (x0 - b.to.x) * 2,
                static_cast<size_t>(x1 - x0) * 2);
}

void BM_GameFrame_RowsAndKeptText(benchmark::State& state) {
  if (!Ready(state)) return;
  PeerScene scene;
  if (scene.error) return state.SkipWithError(scene.error);
  // The texts rendered once and kept in the screen's format, keyed on their
  // background.
  const auto keep = [&scene](const char* utf8) -> SDL_Surface* {
    SDL_Surface* rendered = scene.Render(utf8);
    if (!rendered) return nullptr;
    SDL_Surface* kept = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(rendered);
    if (kept) SDL_SetColorKey(kept, SDL_TRUE, 0);
    return kept;
  };
  std::vector<Blit> texts;
  for (size_t i = 0; i < scene.names.size(); ++i)
    if (SDL_Surface* t = keep(scene.names[i].c_str())) texts.push_back({t, scene.nameAt[i]});
  std::vector<SDL_Surface*> windowTexts;
  for (const char8_t* t : kPeerWindowTexts) windowTexts.push_back(keep(Utf8(t)));
  SDL_Surface* screen = scene.screen;
  for (auto _ : state) {
    for (const Blit& b : scene.tiles) PeerCopyRows(screen, b);
    for (const Blit& b : scene.keyed) {
      SDL_Rect to = b.to;
      SDL_BlitSurface(b.surface, nullptr, screen, &to);
    }
    for (const Blit& t : texts) {
      SDL_Rect to = t.to;
      SDL_BlitSurface(t.surface, nullptr, screen, &to);
    }
    scene.Light();
    for (int w = 0; w < scene.windows; ++w) {
      const SDL_Rect at = PeerScene::WindowAt(w);
      PeerFillRows(screen, at, 0xEE92);
      PeerFillRows(screen, SDL_Rect{at.x + 1, at.y + 1, 258, 21}, 0x6983);
      PeerFillRows(screen, SDL_Rect{at.x + 2, at.y + 22, 256, 126}, 0x3943);
      for (size_t k = 0; k < windowTexts.size(); ++k) {
        if (!windowTexts[k]) continue;
        SDL_Rect to{at.x + kPeerWindowTextAt[k][0], at.y + kPeerWindowTextAt[k][1], 0, 0};
        SDL_BlitSurface(windowTexts[k], nullptr, screen, &to);
      }
      for (int b = 0; b < 3; ++b) {
        SDL_Rect to{at.x + 6 + b * 84, at.y + 106, 0, 0};
        SDL_BlitSurface(scene.button, nullptr, screen, &to);
      }
    }
    benchmark::DoNotOptimize(screen->pixels);
    benchmark::ClobberMemory();
  }
  for (const Blit& t : texts) SDL_FreeSurface(t.surface);
  for (SDL_Surface* t : windowTexts)
    if (t) SDL_FreeSurface(t);
  scene.Counters(state);
}

void BM_GameFrame_SdlEachFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  PeerScene scene;
  if (scene.error) return state.SkipWithError(scene.error);
  SDL_Surface* screen = scene.screen;
  const auto text = [&](const char* utf8, int x, int y) {
    if (SDL_Surface* t = scene.Render(utf8)) {
      SDL_Rect at{x, y, 0, 0};
      SDL_BlitSurface(t, nullptr, screen, &at);
      SDL_FreeSurface(t);
    }
  };
  for (auto _ : state) {
    for (const Blit& b : scene.tiles) {
      SDL_Rect to = b.to;
      SDL_BlitSurface(b.surface, nullptr, screen, &to);
    }
    for (const Blit& b : scene.keyed) {
      SDL_Rect to = b.to;
      SDL_BlitSurface(b.surface, nullptr, screen, &to);
    }
    for (size_t i = 0; i < scene.names.size(); ++i) text(scene.names[i].c_str(), scene.nameAt[i].x, scene.nameAt[i].y);
    scene.Light();
    for (int w = 0; w < scene.windows; ++w) {
      const SDL_Rect at = PeerScene::WindowAt(w);
      SDL_Rect outer = at, bar{at.x + 1, at.y + 1, 258, 21}, client{at.x + 2, at.y + 22, 256, 126};
      SDL_FillRect(screen, &outer, 0xEE92);
      SDL_FillRect(screen, &bar, 0x6983);
      SDL_FillRect(screen, &client, 0x3943);
      for (size_t k = 0; k < std::size(kPeerWindowTexts); ++k)
        text(Utf8(kPeerWindowTexts[k]), at.x + kPeerWindowTextAt[k][0], at.y + kPeerWindowTextAt[k][1]);
      for (int b = 0; b < 3; ++b) {
        SDL_Rect to{at.x + 6 + b * 84, at.y + 106, 0, 0};
        SDL_BlitSurface(scene.button, nullptr, screen, &to);
      }
    }
    benchmark::DoNotOptimize(screen->pixels);
    benchmark::ClobberMemory();
  }
  scene.Counters(state);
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

// The present's change test on the frames of the walking crowd: two frames
// the main window's tick drew one after the other, shown in turn (each
// present finds the chunks where the crowd moved).
void BM_Part_Present(benchmark::State& state) {
  if (!Ready(state)) return;
  Client& client = TheClient();
  std::vector<uint16_t> frames[2];
  for (std::vector<uint16_t>& f : frames) {
    client.Tick();
    Form1->DXTimer1Timer();
    const TDirectDrawSurface& back = Form1->DXDraw1->Surface;
    f.assign(back.Bits(), back.Bits() + static_cast<size_t>(back.Pitch() / 2) * back.Height());
  }
  // Two frames alike would time only the compare of a still screen.
  if (frames[0] == frames[1]) {
    state.SkipWithError("the two ticked frames are the same: the crowd did not move");
    return;
  }
  platform::Display display;
  display.Open({"", true});
  int turn = 0;
  for (auto _ : state) {
    display.Present(frames[turn].data(), kScreenWidth * 2);
    turn ^= 1;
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
  benchmark::RegisterBenchmark("GameFrame/rows_and_kept_text", BM_GameFrame_RowsAndKeptText)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("GameFrame/sdl_blits_fills_and_ttf_each_frame", BM_GameFrame_SdlEachFrame)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:scene_tick", BM_Part_SceneTick)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:ground_and_decorations", BM_Part_GroundAndDecorations)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:characters", BM_Part_Characters)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:names", BM_Part_Names)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:light_blend", BM_Part_LightBlend)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:windows", BM_Part_Windows)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Part:present", BM_Part_Present)->Unit(benchmark::kMicrosecond);
  return bench::RunWithRatios(argc, argv);
}
