// One whole frame of the running game on the sample data, headless, on one
// core: the demo town with its ground and standing decorations, the own
// character and a crowd of 50, 250 or 1,000 others with their name blocks
// (the names shown, as the demo's account plays; each character's player
// record holds its name, as the message that shows it fills it), 30 open
// windows (the game stage's own, the message log and the control panel
// among them, topped up with toolkit windows of labels and buttons) and
// their text; against the 20 ms frame budget.
//
// The crowd stands in a block of 25 columns over the view and walks as the
// loopback server's demo crowd does in play: of every 36 characters the
// first 10 walk their loops of four points at the crowd's pace, each leg
// sent as the server's walk message and taken by the client's handler, and
// the game's clock steps 20 ms a frame (the program's tick), so the figures
// change frame as they do in play and the merged-figure cache meets new
// frames of the walkers.
//
//   TownFrame<n>/ours   the main window's tick (scene tick, the map view's
//                       ground, decorations and characters, light blend,
//                       labels and the hover pass with the characters' name
//                       blocks, windows, present) with the walk messages due
//                       that frame. Its counter frame_copies is the bytes
//                       the frame's steps move (each step's pixels read and
//                       written, counted from the pictures the frame draws,
//                       see FrameTraffic) in memcpys of one 800 x 600 RGB565
//                       frame (960,000 bytes read and 960,000 written).
//   TownFrame<n>/plain_loops
//                       the like-for-like peer in plain C. The same pictures
//                       our frame draws, taken from it before timing: each
//                       entry of the frame's draw list (characters, NPCs,
//                       decorations, with what each draws round itself)
//                       drawn alone by the game onto a black picture and cut
//                       to where it drew; the ground as the game draws it,
//                       cut into the map's 48 x 48 cells; the top layers;
//                       the map's labels and the hover pass (the name
//                       blocks among them) as the game draws them onto a
//                       black frame, cut from each 100 x 100 block to what
//                       lies drawn there; the
//                       windows as the game draws them onto a black frame,
//                       cut to each shown window's rectangle (what they draw
//                       outside it, in 100 x 100 blocks). They go at the
//                       same places in the same order (the ground, the draw
//                       list's order, the top layers, the light, the
//                       labels and names, the windows bottom to top), keyed
//                       ones by a per-pixel keyed copy (a select per pixel,
//                       key 0), the ground cells and the windows without a
//                       key pixel a row at a time (memcpy); the light as a
//                       per-pixel blend of the same formula over the same
//                       light values (skipped when the level keeps every
//                       pixel, as ours skips it); one memcpy of the frame as
//                       its present. Built in this file with the same flags
//                       as ours (the compiler may vectorise the loops).
//                       Before timing, its frame is held against the
//                       frame ours drew from the same state: the counter
//                       differing_pixels says how many pixels differ (0:
//                       the same frame), with the box they lie in. The
//                       draw list is the one the frame drew, each entry
//                       once at its place in it, and the animated
//                       decorations are taken in the phase the frame drew
//                       them in, which goes with that place (see
//                       TakePictures): the same pictures, no more. Its
//                       characters stand where they stood when the
//                       pictures were taken: it draws the same pictures of
//                       the same size, frame after frame.
//   TownFrame<n>/sdl_rle_keyed
//                       the same pictures at the same places in the same
//                       order through SDL's own blitter: the keyed ones
//                       with SDL_SetColorKey and RLE on (SDL_SetSurfaceRLE,
//                       encoded before timing), the opaque ones with its
//                       copy, the same plain-loop light blend (SDL has no
//                       such blend) and the present as SDL's copy of the
//                       frame onto a second surface. The frame fills
//                       nothing (the ground covers it, the windows' faces
//                       are their pictures), so no fill is timed. Its frame
//                       is held against ours as above.
//   TownFrame<n>/memcpy_one_frame
//                       memcpy of one 800 x 600 RGB565 frame between two
//                       buffers: the floor a frame is a multiple of.
//   TownFrame250/sdl_key_blit_rle_off_ttf_kept
//                       for information, the older peer: figures drawn as one
//                       made-up ellipse, SDL's per-pixel key blit with RLE
//                       off, the window faces as three fills each and the
//                       texts rendered once by SDL2_ttf.
//   Part:...            where the time of our frame goes (at 250
//                       characters): the scene tick, the ground with its
//                       decorations, the characters, the name blocks, the light
//                       blend, the windows, the present (its change test
//                       over two frames of the crowd in turn; its counters
//                       changed_chunks_share and changed_blocks_share say
//                       how much of the frame those two frames differ in,
//                       in 16-pixel chunks of a row and in 32 x 32 blocks).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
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
#include "graphics/widgets/qo_root.h"
#include "loopback/loopback_men.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "ratio_table.h"
#include "scene/mib_cahpic.h"
#include "scene/mib_com.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "shell/program.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "widget_demo/demo_kit.h"
#include "world/mapview_hooks.h"
#include "world/qm_hunter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_playermanager.h"

namespace {

constexpr double kBudgetUs = 20000.0;
// The crowds measured (characters besides the own one).
constexpr int kCrowds[] = {50, 250, 1000};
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
  // The game's clock from the end of the set-up on: TownFrame<n>/ours steps it
  // a tick a frame.
  std::unique_ptr<platform::FakeClock> clock;
  uint64_t crowdStart = 0;
  std::vector<CrowdWalker> walkers;
  bool ready = false;
  int windows = 0;
  int crowd = 0;  // the others placed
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
    qm_SceneCtrl->SetGameClockExact(44);
    qm_SceneCtrl->LoadScene(8000);
    qm_SceneCtrl->SceneWait = 0;
    // The names shown, as the demo's account plays: the hover pass draws each
    // character's name block over the lit frame.
    if (qm_GameSet) qm_GameSet->Options[4] = 1;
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
  // A crowd of n others around the own one, each with a name, in a block
  // of 25 columns over the view (rows closer together as it grows, so that
  // it stays in view); of every 36 the first 10 walk the demo crowd's loops
  // from their places. Characters are only ever added (the crowds are
  // measured from the smallest up); every one is placed again.
  void SetCrowd(int n) {
    if (n == crowd) return;
    for (int i = crowd; i < n; ++i)
      if (Tqm_Man* m = ManManager->Items(ManManager->AddMan(20000 + static_cast<uint32_t>(i)))) {
        m->SetMapNumber(8000);
        m->Name = kNames[i % 8] + std::to_string(i);
        m->SetFigure(kFigures[i % 10]);
        StoreManInPlayer(*m);  // its player record, as the message that shows a character fills it
      }
    const int rows = (n + 24) / 25;
    const int rowStep = std::min(50, 560 / std::max(rows, 1));
    walkers.clear();
    for (int i = 0; i < n; ++i) {
      const auto x = static_cast<uint16_t>(700 + (i % 25) * 30), y = static_cast<uint16_t>(500 + (i / 25) * rowStep);
      if (Tqm_Man* m = ManManager->FindMan(20000 + static_cast<uint32_t>(i))) m->PlaceAt(x, y, 4);
      const int k = i % loopback::kDemoCrowd;
      if (k < loopback::kDemoWalkers)
        walkers.push_back(CrowdWalker{20000 + static_cast<uint32_t>(i), loopback::DemoCrowd::WalkerLoop(x, y, k), 0,
                                      loopback::DemoCrowd::FirstLegAt(k)});
    }
    crowdStart = clock->Ms();
    crowd = n;
    // A few frames for the view and the figures to settle.
    for (int i = 0; i < 5; ++i) {
      Tick();
      Form1->DXTimer1Timer();
    }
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

// The crowd the parts of the frame and the older peer are timed with.
constexpr int kPartsCrowd = 250;

bool ReadyWithParts(benchmark::State& state) {
  if (!Ready(state)) return false;
  TheClient().SetCrowd(kPartsCrowd);
  return true;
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

// ---- the pictures of our frame, for the peers ----------------------------------------

// A picture cut from a frame: its pixels (w x h), where it goes and whether
// its black pixels are see-through (every picture of the frame is keyed on
// black, the game's key colour).
struct Piece {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<uint16_t> px;
  bool keyed = true;
  int64_t drawn = 0;  // its pixels other than the key
};

// The box of what was drawn onto a black 800 x 600 picture (its pixels
// other than 0), cut out as a keyed piece; nothing when nothing was drawn.
bool CutDrawnIn(const uint16_t* bits, int pitchPixels, int left, int top, int right, int bottom, Piece& out) {
  int x0 = right, y0 = bottom, x1 = -1, y1 = -1;
  for (int y = top; y < bottom; ++y) {
    const uint16_t* row = bits + static_cast<size_t>(y) * pitchPixels;
    for (int x = left; x < right; ++x)
      if (row[x]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return false;
  out = Piece{x0, y0, x1 - x0 + 1, y1 - y0 + 1, {}, true, 0};
  out.px.resize(static_cast<size_t>(out.w) * out.h);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      const uint16_t p = bits[static_cast<size_t>(y0 + y) * pitchPixels + x0 + x];
      out.px[static_cast<size_t>(y) * out.w + x] = p;
      out.drawn += p != 0;
    }
  return true;
}

bool CutDrawn(const uint16_t* bits, int pitchPixels, Piece& out) {
  return CutDrawnIn(bits, pitchPixels, 0, 0, kScreenWidth, kScreenHeight, out);
}

// A rectangle of a frame as it lies, opaque when it has no black pixel.
Piece CutRect(const uint16_t* bits, int pitchPixels, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kScreenWidth), y1 = std::min(y1, kScreenHeight);
  Piece p{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0), {}, false, 0};
  p.px.resize(static_cast<size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const uint16_t v = bits[static_cast<size_t>(y0 + y) * pitchPixels + x0 + x];
      p.px[static_cast<size_t>(y) * p.w + x] = v;
      p.drawn += v != 0;
    }
  p.keyed = p.drawn < static_cast<int64_t>(p.px.size());
  return p;
}

// Everything one frame of ours draws, as pictures in the order it draws
// them, and the frame itself.
struct FramePictures {
  std::vector<Piece> tiles;    // the ground, opaque, 48 x 48 cells of the map's grid
  std::vector<Piece> scene;    // the draw list's entries in order, then the top layers, keyed
  std::vector<Piece> labels;   // the map's labels, the hover pass (the names among them) over the lit frame, keyed
  std::vector<Piece> windows;  // the windows bottom to top as they lie on the frame
  std::vector<uint16_t> light;  // the light values (800 x 600)
  uint16_t ambient = 0;
  bool lit = true;              // false: the level keeps every pixel, no blend
  std::vector<uint16_t> ours;   // the frame ours drew (800 x 600)
  int uncaptured = 0;           // draw-list entries of a kind not taken (none in this town)
  double oursCopies = 0;        // our frame's traffic in frame memcpys (FrameTraffic)
};

constexpr double kFrameBytes = double(kScreenWidth) * kScreenHeight * 2;

// The bytes a frame's steps move, in memcpys of one frame (each 960,000
// bytes read and 960,000 written): the ground copied whole (its pixels read
// and written), each keyed picture's pixels read and its drawn ones
// written, the light blend reading the frame and the light and writing the
// frame, and the present: ours reads the frame and the one shown before
// (its change test) and writes what changed; a copy present reads and
// writes the frame once.
double FrameTraffic(const FramePictures& f, double presentWritten, bool changeTest) {
  double bytes = 2 * kFrameBytes;  // the ground
  for (const auto* list : {&f.scene, &f.labels, &f.windows})
    for (const Piece& p : *list) bytes += 2.0 * static_cast<double>(p.px.size()) + 2.0 * static_cast<double>(p.drawn);
  if (f.lit) bytes += 3 * kFrameBytes;
  bytes += changeTest ? 2 * kFrameBytes + presentWritten : 2 * kFrameBytes;
  return bytes / (2 * kFrameBytes);
}

std::vector<uint16_t> BackBuffer() {
  const TDirectDrawSurface& back = Form1->DXDraw1->Surface;
  std::vector<uint16_t> out(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * kScreenWidth,
                back.Bits() + static_cast<size_t>(y) * (back.Pitch() / 2), kScreenWidth * 2);
  return out;
}

// Takes the pictures of the frame ours draws at crowd n: one tick and frame,
// then each of its steps drawn again alone by the game onto black.
FramePictures TakePictures() {
  Client& client = TheClient();
  FramePictures f;
  client.Tick();
  Form1->DXTimer1Timer();
  const std::vector<uint16_t> before = BackBuffer();
  client.Tick();
  const std::array<uint8_t, 1024> phasesBefore = MibDraw->PhaseBytes;
  Form1->DXTimer1Timer();
  f.ours = BackBuffer();
  const std::array<uint8_t, 1024> phasesAfter = MibDraw->PhaseBytes;
  int64_t changed = 0;
  for (size_t i = 0; i < f.ours.size(); ++i) changed += f.ours[i] != before[i];
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  Tqm_PlainPic scratch(kScreenWidth, kScreenHeight);
  const auto clear = [&] { FillRows(scratch.Pixels, 0, kScreenHeight); };
  const int pitch = scratch.Pitch / 2;
  // The steps are drawn again from the state the frame's own drawing began
  // with: the decorations' animation phases as they were (each draw of a
  // decoration may step its phase) and the frame counter its ground draw
  // had (each draw of the ground steps it); they end as the frame left them.
  MibDraw->PhaseBytes = phasesBefore;
  MibDraw->FrameCounter = (MibDraw->FrameCounter + 99) % 100;
  // The frame's draw list as the frame drew it: drawing the ground again
  // enters its standing decorations into the list once more, among the
  // frame's entries, and a decoration's animation state goes with its
  // entry's place in the frame's list.
  const std::vector<Tqm_MapCtrl::DrawItem> entries = [] {
    std::vector<Tqm_MapCtrl::DrawItem> out;
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i) out.push_back(qm_MapCtrl->GetDrawItem(i));
    return out;
  }();
  // The ground, cut into the map's cells.
  clear();
  if (MapViewHooks.DrawKindGround) MapViewHooks.DrawKindGround(0, ox, oy, scratch);
  for (int32_t cy = (oy / 48) * 48 - oy; cy < kScreenHeight; cy += 48)
    for (int32_t cx = (ox / 48) * 48 - ox; cx < kScreenWidth; cx += 48) {
      Piece p = CutRect(scratch.Pixels, pitch, cx, cy, cx + 48, cy + 48);
      p.keyed = false;
      f.tiles.push_back(std::move(p));
    }
  // The draw list of the frame, entry by entry, then the top layers.
  for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i) {
    const Tqm_MapCtrl::DrawItem& e = entries[static_cast<size_t>(i)];
    clear();
    if (!e.Object) {
      if (!MapViewHooks.DrawGroundElement) continue;
      // A decoration in the animation phase the frame drew it in: its draw
      // steps the phase on some frames (by the frame counter and the
      // decoration's speed), and the frame's own draws are not all
      // repeated here, so it is drawn from that phase, or from the one
      // before when its draw steps.
      const size_t n = static_cast<size_t>(i % 1024);
      const uint8_t drawn = phasesAfter[n];
      MibDraw->PhaseBytes[n] = drawn;
      MapViewHooks.DrawGroundElement(0, e.Index, i, 0, ox, oy, scratch);
      const TMib_Com* kind =
          MibDraw->Kind(TMib_Draw::DecorationIndex(MibDraw->Decorations(TMib_Draw::kStandingDecos)[e.Index].Id));
      if (MibDraw->PhaseBytes[n] != drawn && kind && kind->FrameCount > 0) {
        MibDraw->PhaseBytes[n] = static_cast<uint8_t>((drawn + kind->FrameCount - 1) % kind->FrameCount);
        clear();
        MapViewHooks.DrawGroundElement(0, e.Index, i, 0, ox, oy, scratch);
      }
    } else if (auto* man = dynamic_cast<Tqm_Man*>(e.Object)) {
      man->Draw(ox, oy, scratch);
    } else if (auto* npc = dynamic_cast<Tqm_NPC*>(e.Object)) {
      npc->Draw(ox, oy, scratch);
    } else if (auto* hunter = dynamic_cast<Tqm_Hunter*>(e.Object)) {
      hunter->Draw(ox, oy, scratch);
    } else {
      ++f.uncaptured;
      continue;
    }
    Piece p;
    if (CutDrawn(scratch.Pixels, pitch, p)) f.scene.push_back(std::move(p));
  }
  clear();
  if (MapViewHooks.DrawKindTopLayers) MapViewHooks.DrawKindTopLayers(0, ox, oy, scratch);
  if (Piece p; CutDrawn(scratch.Pixels, pitch, p)) f.scene.push_back(std::move(p));
  MibDraw->PhaseBytes = phasesAfter;
  // The light as the frame blends it.
  f.ambient = static_cast<uint16_t>(qm_SceneCtrl->Tint);
  uint16_t level = 0;
  if (LightPic.HeldLevel(level)) {
    f.lit = !LitLevelKeepsPixels(level, f.ambient);
    f.light.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, level);
  } else {
    const uint16_t* light = LightPic.Pic().Pixels;
    f.light.assign(light, light + static_cast<size_t>(kScreenWidth) * kScreenHeight);
  }
  // The labels and the hover pass over the lit frame (the characters' name
  // blocks among them, spread over the view), cut from each 100 x 100 block
  // of the screen to what lies drawn there; then the windows. Each layer is
  // drawn by the game onto a black back buffer.
  TDirectDrawSurface& back = Form1->DXDraw1->Surface;
  back.Fill(0);
  {
    TLockedView view(&back);
    if (view.Ok()) qm_SceneCtrl->DrawMapLabels(view.View());
  }
  qm_SceneCtrl->DrawHoverInfo();
  for (int y = 0; y < kScreenHeight; y += 100)
    for (int x = 0; x < kScreenWidth; x += 100)
      if (Piece p; CutDrawnIn(back.Bits(), back.Pitch() / 2, x, y, x + 100, y + 100, p))
        f.labels.push_back(std::move(p));
  back.Fill(0);
  qm_MenuHandler->DrawAll();
  // Each visible window's rectangle as it lies on that layer, bottom to
  // top; then what the windows drew outside their own rectangles (the
  // control panel's parts stand above its frame) as keyed pictures, cut
  // from each 100 x 100 block of the screen to what lies drawn there. Every
  // piece holds the layer's final pixels, so their order does not change the
  // frame.
  const int backPitch = back.Pitch() / 2;
  std::vector<uint16_t> rest(back.Bits(), back.Bits() + static_cast<size_t>(backPitch) * kScreenHeight);
  for (int32_t i = 0; i < qm_MenuHandler->ZOrder.Count(); ++i) {
    const Tqm_GrBasic* w = qm_MenuHandler->ZOrder.Items(i);
    if (!w || !w->Visible) continue;
    const TRect r = w->ScreenRect();
    Piece p = CutRect(back.Bits(), backPitch, r.Left, r.Top, r.Right, r.Bottom);
    if (p.w <= 0 || p.h <= 0) continue;
    for (int y = p.y; y < p.y + p.h; ++y)
      std::fill_n(rest.data() + static_cast<size_t>(y) * backPitch + p.x, p.w, uint16_t{0});
    f.windows.push_back(std::move(p));
  }
  for (int y = 0; y < kScreenHeight; y += 100)
    for (int x = 0; x < kScreenWidth; x += 100)
      if (Piece p; CutDrawnIn(rest.data(), backPitch, x, y, x + 100, y + 100, p)) f.windows.push_back(std::move(p));
  f.oursCopies = FrameTraffic(f, 2.0 * static_cast<double>(changed), true);
  return f;
}

// The pictures at crowd n, taken once.
const FramePictures& PicturesAt(int n) {
  static std::map<int, FramePictures> taken;
  auto it = taken.find(n);
  if (it == taken.end()) {
    TheClient().SetCrowd(n);
    it = taken.emplace(n, TakePictures()).first;
  }
  return it->second;
}

void BM_TownFrame_Ours(benchmark::State& state, int n) {
  if (!Ready(state)) return;
  Client& client = TheClient();
  const FramePictures& pictures = PicturesAt(n);
  client.SetCrowd(n);
  const std::vector<Tqm_Man*> men = VisibleMen();
  client.Tick();
  Form1->DXTimer1Timer();
  std::vector<std::pair<int32_t, int32_t>> before;
  for (const Tqm_Man* m : men) before.emplace_back(m->X, m->Y);
  for (auto _ : state) {
    client.Tick();
    Form1->DXTimer1Timer();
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
  state.counters["frame_copies"] = pictures.oursCopies;
  Counters(state);
}

// ---- the plain-loop peer ------------------------------------------------------------

// A keyed picture, pixel by pixel: the source pixel, or the screen's where
// the source is the key (written as a select over every pixel, which the
// compiler turns into vector compares and blends).
void PlainKeyed(uint16_t* screen, const Piece& p) {
  for (int y = 0; y < p.h; ++y) {
    const uint16_t* s = p.px.data() + static_cast<size_t>(y) * p.w;
    uint16_t* d = screen + static_cast<size_t>(p.y + y) * kScreenWidth + p.x;
    for (int x = 0; x < p.w; ++x) d[x] = s[x] != 0 ? s[x] : d[x];
  }
}

// An opaque picture, a row at a time.
void PlainCopy(uint16_t* screen, const Piece& p) {
  for (int y = 0; y < p.h; ++y)
    std::memcpy(screen + static_cast<size_t>(p.y + y) * kScreenWidth + p.x, p.px.data() + static_cast<size_t>(y) * p.w,
                static_cast<size_t>(p.w) * 2);
}

void PlainPiece(uint16_t* screen, const Piece& p) {
  if (p.keyed) PlainKeyed(screen, p);
  else PlainCopy(screen, p);
}

// The light blend, pixel by pixel: each channel times the light over 64,
// plus the ambient's channel, at most the channel's greatest value.
void PlainLight(uint16_t* screen, const uint16_t* light, uint16_t ambient) {
  const uint32_t ar = ambient >> 11, ag = (ambient >> 5) & 63, ab = ambient & 31;
  for (size_t i = 0; i < static_cast<size_t>(kScreenWidth) * kScreenHeight; ++i) {
    const uint32_t s = screen[i], l = light[i];
    const uint32_t r = std::min(((s >> 11) * l >> 6) + ar, 31u);
    const uint32_t g = std::min((((s >> 5) & 63) * l >> 6) + ag, 63u);
    const uint32_t b = std::min(((s & 31) * l >> 6) + ab, 31u);
    screen[i] = static_cast<uint16_t>(r << 11 | g << 5 | b);
  }
}

void PlainFrame(const FramePictures& f, uint16_t* screen, uint16_t* shown) {
  for (const Piece& p : f.tiles) PlainCopy(screen, p);
  for (const Piece& p : f.scene) PlainKeyed(screen, p);
  if (f.lit) PlainLight(screen, f.light.data(), f.ambient);
  for (const Piece& p : f.labels) PlainKeyed(screen, p);
  for (const Piece& p : f.windows) PlainPiece(screen, p);
  std::memcpy(shown, screen, static_cast<size_t>(kFrameBytes));
}

// How a peer's frame differs from ours: the count of pixels and their box.
void Differences(benchmark::State& state, const std::vector<uint16_t>& ours, const uint16_t* theirs) {
  int64_t n = 0;
  int x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * kScreenWidth + x;
      if (ours[i] == theirs[i]) continue;
      ++n;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  state.counters["differing_pixels"] = static_cast<double>(n);
  if (n) {
    state.counters["differ_x0"] = x0, state.counters["differ_y0"] = y0;
    state.counters["differ_x1"] = x1, state.counters["differ_y1"] = y1;
  }
}

void PeerCounters(benchmark::State& state, const FramePictures& f) {
  state.counters["pictures"] = static_cast<double>(f.tiles.size() + f.scene.size() + f.labels.size() +
                                                   f.windows.size());
  state.counters["windows"] = static_cast<double>(f.windows.size());
  if (f.uncaptured) state.counters["entries_not_taken"] = f.uncaptured;
  Counters(state);
}

void BM_TownFrame_PlainLoops(benchmark::State& state, int n) {
  if (!Ready(state)) return;
  const FramePictures& f = PicturesAt(n);
  std::vector<uint16_t> screen(f.ours.size()), shown(f.ours.size());
  PlainFrame(f, screen.data(), shown.data());
  Differences(state, f.ours, shown.data());
  for (auto _ : state) {
    PlainFrame(f, screen.data(), shown.data());
    benchmark::DoNotOptimize(shown.data());
    benchmark::ClobberMemory();
  }
  state.counters["frame_copies"] = FrameTraffic(f, 0, false);
  PeerCounters(state, f);
}

// ---- SDL with RLE on ----------------------------------------------------------------

struct SdlPiece {
  SDL_Surface* surface;
  SDL_Rect to;
};

struct SdlPictures {
  std::vector<SdlPiece> tiles, scene, labels, windows;
  SDL_Surface* screen = nullptr;
  SDL_Surface* shown = nullptr;
  explicit SdlPictures(const FramePictures& f) {
    const auto make = [](const std::vector<Piece>& from, std::vector<SdlPiece>& to) {
      for (const Piece& p : from) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 16, SDL_PIXELFORMAT_RGB565);
        for (int y = 0; y < p.h; ++y)
          std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, p.px.data() + static_cast<size_t>(y) * p.w,
                      static_cast<size_t>(p.w) * 2);
        if (p.keyed) {
          SDL_SetColorKey(s, SDL_TRUE, 0);
          SDL_SetSurfaceRLE(s, 1);
        }
        to.push_back({s, SDL_Rect{p.x, p.y, p.w, p.h}});
      }
    };
    make(f.tiles, tiles), make(f.scene, scene), make(f.labels, labels), make(f.windows, windows);
    screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    shown = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
  }
  ~SdlPictures() {
    for (const auto* list : {&tiles, &scene, &labels, &windows})
      for (const SdlPiece& p : *list) SDL_FreeSurface(p.surface);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(shown);
  }
  SdlPictures(const SdlPictures&) = delete;
  SdlPictures& operator=(const SdlPictures&) = delete;
  void Blit(const std::vector<SdlPiece>& list) {
    for (const SdlPiece& p : list) {
      SDL_Rect to = p.to;
      SDL_BlitSurface(p.surface, nullptr, screen, &to);
    }
  }
  void Frame(const FramePictures& f) {
    Blit(tiles);
    Blit(scene);
    if (f.lit) PlainLight(static_cast<uint16_t*>(screen->pixels), f.light.data(), f.ambient);
    Blit(labels);
    Blit(windows);
    SDL_BlitSurface(screen, nullptr, shown, nullptr);
  }
};

void BM_TownFrame_SdlRle(benchmark::State& state, int n) {
  if (!Ready(state)) return;
  const FramePictures& f = PicturesAt(n);
  SdlPictures sdl(f);
  sdl.Frame(f);  // encodes the keyed pictures' runs
  std::vector<uint16_t> shown(f.ours.size());
  for (int y = 0; y < kScreenHeight; ++y)
    std::memcpy(shown.data() + static_cast<size_t>(y) * kScreenWidth,
                static_cast<const uint8_t*>(sdl.shown->pixels) + y * sdl.shown->pitch, kScreenWidth * 2);
  Differences(state, f.ours, shown.data());
  for (auto _ : state) {
    sdl.Frame(f);
    benchmark::DoNotOptimize(sdl.shown->pixels);
    benchmark::ClobberMemory();
  }
  PeerCounters(state, f);
}

void BM_TownFrame_Memcpy(benchmark::State& state) {
  std::vector<uint16_t> a(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x1234), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), static_cast<size_t>(kFrameBytes));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}

// ---- the older peer (for information) ----------------------------------------------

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

// What the older peer draws: pictures like the frame's as SDL surfaces, where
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
  if (!ReadyWithParts(state)) return;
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

// ---- where our frame's time goes ----------------------------------------------------

void BM_Part_SceneTick(benchmark::State& state) {
  if (!ReadyWithParts(state)) return;
  for (auto _ : state) qm_SceneCtrl->Tick();
  Counters(state);
}

void BM_Part_GroundAndDecorations(benchmark::State& state) {
  if (!ReadyWithParts(state)) return;
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  for (auto _ : state) {
    qm_SceneCtrl->DrawGroundPass(0, ox, oy, ScreenPic);
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
      if (!qm_MapCtrl->GetDrawItem(i).Object)
        qm_SceneCtrl->DrawStandingPiece(0, qm_MapCtrl->GetDrawItem(i).Index, i, 0, ox, oy, ScreenPic);
    qm_SceneCtrl->DrawTopPass(0, ox, oy, ScreenPic);
    qm_MapCtrl->ClearDrawList();
    benchmark::ClobberMemory();
  }
  Counters(state);
}

void BM_Part_Characters(benchmark::State& state) {
  if (!ReadyWithParts(state)) return;
  const std::vector<Tqm_Man*> men = VisibleMen();
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  for (auto _ : state) {
    for (Tqm_Man* m : men) m->Draw(ox, oy, ScreenPic);
    benchmark::ClobberMemory();
  }
  state.counters["men"] = static_cast<double>(men.size());
  Counters(state);
}

// The characters' name blocks, as the hover pass draws them onto the frame.
void BM_Part_Names(benchmark::State& state) {
  if (!ReadyWithParts(state)) return;
  const std::vector<Tqm_Man*> men = VisibleMen();
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  for (auto _ : state) {
    for (Tqm_Man* m : men) m->DrawNameBlock(ox, oy);
    benchmark::ClobberMemory();
  }
  Counters(state);
}

// The light as the frame applies it, in place over the picture drawn: the
// map's one level where no light was drawn into it (the town by day), else
// the blend with the light map pixel by pixel. The counter level says which
// (0: the light map). A frame is drawn first: the peers read the light
// values as they take their pictures, which writes a held level out, and
// the next frame holds its level again.
void BM_Part_LightBlend(benchmark::State& state) {
  if (!ReadyWithParts(state)) return;
  TheClient().Tick();
  Form1->DXTimer1Timer();
  const uint16_t ambient = static_cast<uint16_t>(qm_SceneCtrl->Tint);
  uint16_t level = 0;
  // Asked before the map's picture: taking it writes a held level out.
  const bool held = LightPic.HeldLevel(level);
  const uint16_t* light = held ? nullptr : LightPic.Pic().Pixels;
  for (auto _ : state) {
    if (held) ComposeLitLevel(ScreenPic.Pixels, ScreenPic.Pixels, level, ambient, kScreenHeight, ScreenPic.Pitch);
    else ComposeLit(ScreenPic.Pixels, ScreenPic.Pixels, light, ambient, kScreenHeight, ScreenPic.Pitch);
    benchmark::ClobberMemory();
  }
  state.counters["level"] = held ? level : 0;
  Counters(state);
}

// The present's change test on the frames of the walking crowd: two frames
// the main window's tick drew one after the other, shown in turn (each
// present finds the chunks where the crowd moved).
void BM_Part_Present(benchmark::State& state) {
  if (!ReadyWithParts(state)) return;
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
  // How much of the frame the walking crowd changes from one frame to the
  // next: the share of the present's 16-pixel chunks, and of 32 x 32 blocks
  // (what a frame drawn only where it changed would have to draw).
  int chunks = 0, blocks = 0;
  const auto differ = [&frames](int x, int y, int w) {
    const size_t at = static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x);
    return std::memcmp(frames[0].data() + at, frames[1].data() + at, static_cast<size_t>(w) * 2) != 0;
  };
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; x += 16) chunks += differ(x, y, 16);
  for (int by = 0; by < kScreenHeight; by += 32)
    for (int bx = 0; bx < kScreenWidth; bx += 32) {
      bool changed = false;
      for (int y = by; y < std::min(by + 32, kScreenHeight) && !changed; ++y) changed = differ(bx, y, 32);
      blocks += changed;
    }
  state.counters["changed_chunks_share"] = chunks / (kScreenWidth / 16.0 * kScreenHeight);
  state.counters["changed_blocks_share"] = blocks / ((kScreenWidth / 32.0) * ((kScreenHeight + 31) / 32));
  Counters(state);
}

void BM_Part_Windows(benchmark::State& state) {
  if (!ReadyWithParts(state)) return;
  for (auto _ : state) qm_MenuHandler->DrawAll();
  state.counters["windows"] = TheClient().windows;
  Counters(state);
}

}  // namespace

int main(int argc, char** argv) {
  for (const int n : kCrowds) {
    const std::string group = "TownFrame" + std::to_string(n) + "/";
    benchmark::RegisterBenchmark((group + "ours").c_str(), BM_TownFrame_Ours, n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((group + "plain_loops").c_str(), BM_TownFrame_PlainLoops, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((group + "sdl_rle_keyed").c_str(), BM_TownFrame_SdlRle, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((group + "memcpy_one_frame").c_str(), BM_TownFrame_Memcpy)
        ->Unit(benchmark::kMicrosecond);
    if (n != kPartsCrowd) continue;
    benchmark::RegisterBenchmark((group + "sdl_key_blit_rle_off_ttf_kept").c_str(), BM_GameFrame_RowsAndKeptText)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Part:scene_tick", BM_Part_SceneTick)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Part:ground_and_decorations", BM_Part_GroundAndDecorations)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Part:characters", BM_Part_Characters)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Part:names", BM_Part_Names)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Part:light_blend", BM_Part_LightBlend)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Part:windows", BM_Part_Windows)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Part:present", BM_Part_Present)->Unit(benchmark::kMicrosecond);
  }
  return bench::RunWithRatios(argc, argv);
}
