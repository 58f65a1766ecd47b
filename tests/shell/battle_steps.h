// Steps of the demo battle as a player takes them, for the tests that run
// the real program against the loopback server: into the battle through the
// country's wolf, the own turns with the command bar and the mouse, and
// back to the map once the battle is decided.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "gendata/figures_wolf.h"
#include "graphics/dxsurface.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_object.h"
#include "loopback/loopback_server.h"
#include "scene/qm_scenectrl.h"
#include "scene/qo_diamondgrid.h"
#include "shell/program.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace battle_steps {

// One frame: the program's tick, then the server's turn. Made once the
// program has started: Frame{program.get(), &server}.
struct Frame {
  shell::Program* program = nullptr;
  loopback::LoopbackServer* server = nullptr;
  void operator()() const {
    program->RunTicks(1);
    server->Poll();
  }
};

inline void RunFrames(const Frame& frame, int frames) {
  for (int i = 0; i < frames; ++i) frame();
}

// Runs frames until done() holds or the program ends; false when done()
// does not hold after the given number of frames.
inline bool RunFramesUntil(const Frame& frame, const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames && !done(); ++i) {
    if (frame.program->Ended()) break;
    frame();
  }
  return done();
}

// Moves the pointer to p and clicks there with the left button.
inline void ClickAt(const Frame& frame, TPoint p) {
  platform::Input& input = frame.program->Input();
  input.InjectMouseMove(p.X, p.Y);
  RunFrames(frame, 2);
  input.InjectMouseButton(SDL_BUTTON_LEFT, true, p.X, p.Y);
  frame();
  input.InjectMouseButton(SDL_BUTTON_LEFT, false, p.X, p.Y);
  frame();
}

// A right click: the command being chosen goes back to the bar.
inline void RightClick(const Frame& frame) {
  platform::Input& input = frame.program->Input();
  input.InjectMouseButton(SDL_BUTTON_RIGHT, true, 400, 300);
  frame();
  input.InjectMouseButton(SDL_BUTTON_RIGHT, false, 400, 300);
  frame();
}

// The battle runs with its field prepared and the own fighter on its cell.
inline bool BattleLoaded() {
  return QoFight && qm_Qo && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2 && qm_Qo->FieldPending == 0 &&
         QoFight->Players[0].Present && QoFight->Players[0].Placed;
}

// From the game (the own character anywhere): the server puts the own
// character on the country map by the road, where the wolf hunts it; the
// wolf runs at it, catches it and the server starts the battle. True once
// the battle is loaded.
inline bool EnterBattleFromCountry(const Frame& frame, int frames = 6000) {
  using loopback::LoopbackServer;
  frame.server->MoveOwnTo(LoopbackServer::kCountryMap, 400, 1464, 6);
  if (!RunFramesUntil(
          frame,
          [] { return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kCountryMap && !qm_SceneCtrl->SceneWait; },
          3000))
    return false;
  return RunFramesUntil(frame, BattleLoaded, frames);
}

// The command bar is open for the own fighter's command, which stands on its cell.
inline bool OwnTurn() {
  if (!BattleLoaded()) return false;
  const TQo_Fight& f = *QoFight;
  const Human& own = f.Players[0];
  return own.ActionReady && own.ActionKind == 0 && !own.Fallen && f.CurCommand.Visible == 1 &&
         f.CurCommand.Stage == 1 && f.IsLeadValueAtLeast43() && f.ResultCode == 0;
}

// The client has decided the battle (won, lost, reported or not).
inline bool OutcomeDecided() { return QoFight && QoFight->ResultCode != 0; }

// The standing wolf nearest to the own fighter: its side-2 slot, -1 none.
inline int32_t NearestWolf() {
  if (!QoFight) return -1;
  const TQo_Fight& f = *QoFight;
  const Human& own = f.Players[0];
  int32_t best = -1, bestDistance = 1 << 30;
  for (int32_t i = 0; i < f.NpcCount && i < TQo_Fight::kSideSlots; ++i) {
    const Human& w = f.Npcs[i];
    if (!w.Present || w.Fallen) continue;
    const int32_t d = TQo_Fight::CellDistance(own.Row, own.Col, w.Row, w.Col);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The screen point of a cell's centre, when it lies on the field's open part
// of the screen (not under the bar nor at a scrolling edge).
inline bool CellOnScreen(int32_t row, int32_t col, TPoint& p) {
  const TQo_Fight& f = *QoFight;
  int32_t x = 0, y = 0;
  DiamondGrid::DiamondCellCenter(x, y, row, col, f.ViewOriginX, f.ViewOriginY, f.FieldWidth, f.FieldHeight);
  p = TPoint{x, y};
  return x >= 60 && x <= 740 && y >= 60 && y <= 420;
}

// The cell on screen that the walk offers nearest the target (one cell away
// or more, not the own one); false when there is none.
inline bool NearestWalkCell(const TQo_Fight& f, const Human& target, int32_t& row, int32_t& col) {
  int32_t bestDistance = 1 << 30;
  row = col = -1;
  TPoint p{};
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      if (!f.CellAt(r, c).MoveMark || (r == f.Players[0].Row && c == f.Players[0].Col)) continue;
      if (!CellOnScreen(r, c, p)) continue;
      const int32_t d = TQo_Fight::CellDistance(r, c, target.Row, target.Col);
      if (d >= 1 && d < bestDistance) {
        bestDistance = d;
        row = r;
        col = c;
      }
    }
  return row >= 0;
}

// The centre of a cell on screen that carries no mark of the armed
// command and has no fighter on it, away from the fighters' figures and
// the bar; false when there is none.
inline bool UnmarkedEmptyCell(TPoint& p) {
  const TQo_Fight& f = *QoFight;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      const CellRecord& cell = f.CellAt(r, c);
      if (cell.MoveMark || cell.AttackMark || !CellOnScreen(r, c, p) || p.Y >= 280) continue;
      bool clear = true;
      for (int32_t i = 0; i < TQo_Fight::kAllSlots && clear; ++i) {
        const Human& h = f.AllFighters[i];
        clear = !h.Present || TQo_Fight::CellDistance(r, c, h.Row, h.Col) >= 3;
      }
      if (clear) return true;
    }
  return false;
}

// Presses a command button of the bar (1 move, 2 attack).
inline void PressCommand(const Frame& frame, uint8_t kind) {
  const TableStructure& b = QoFight->CommandTable[kind];
  ClickAt(frame, TPoint{b.Left + 24, b.Top + 24});
}

// Runs frames until the own turn comes or the battle is decided or over.
inline bool WaitForOwnTurn(const Frame& frame, int frames = 3000) {
  return RunFramesUntil(
             frame, [] { return !QoFight || OwnTurn() || OutcomeDecided(); }, frames) &&
         QoFight && OwnTurn();
}

// Points at a cell's centre until the pointer is over it (the view may
// still be moving) and clicks there, when the command still reaches the
// cell. True once the click has given the command (the bar's command is
// done).
inline bool ClickCell(const Frame& frame, int32_t row, int32_t col) {
  platform::Input& input = frame.program->Input();
  for (int tries = 0; tries < 20 && QoFight; ++tries) {
    TPoint p{};
    if (!CellOnScreen(row, col, p)) return false;
    input.InjectMouseMove(p.X, p.Y);
    RunFrames(frame, 2);
    if (!QoFight) return false;
    TPoint now{};
    CellOnScreen(row, col, now);
    if (now.X != p.X || now.Y != p.Y) continue;  // the view moved on: aim again
    // The marks follow the fighters: the cell must still be one the command reaches.
    const CellRecord& cell = QoFight->CellAt(row, col);
    if (!cell.MoveMark && !cell.AttackMark) return false;
    input.InjectMouseButton(SDL_BUTTON_LEFT, true, p.X, p.Y);
    frame();
    input.InjectMouseButton(SDL_BUTTON_LEFT, false, p.X, p.Y);
    frame();
    return QoFight && QoFight->CurCommand.Kind == 0;
  }
  return false;
}

// The screen point of a wolf's foot point: a fighter's figure stands 130
// pixels right of and 120 below its record's point.
inline TPoint WolfFootOnScreen(const Human& wolf) {
  const TQo_Fight& f = *QoFight;
  return TPoint{wolf.PixelX + f.ViewOriginX + 130, wolf.PixelY + f.ViewOriginY + 120};
}

// The sizes a wolf's figure is drawn at: the smallest and the largest
// width and height of its frames' fur (the frames without their outline).
struct WolfFigureSizes {
  int32_t minWidth = 1 << 30, maxWidth = 0, minHeight = 1 << 30, maxHeight = 0;
};
inline const WolfFigureSizes& WolfSizes() {
  static const WolfFigureSizes sizes = [] {
    WolfFigureSizes s;
    for (const auto& [action, frames] : {std::pair{1, gendata::kWolfWalkFrames}, std::pair{2, gendata::kWolfStandFrames},
                                         std::pair{3, gendata::kWolfAttackFrames}})
      for (int32_t direction = 0; direction < 8; ++direction)
        for (int32_t i = 0; i < frames; ++i) {
          const datawriter::FrameSetFrame f = gendata::WolfFrame(direction, action, i);
          s.minWidth = std::min(s.minWidth, f.width - 2), s.maxWidth = std::max(s.maxWidth, f.width - 2);
          s.minHeight = std::min(s.minHeight, f.height - 2), s.maxHeight = std::max(s.maxHeight, f.height - 2);
        }
    return s;
  }();
  return sizes;
}

// The middle of a wolf's figure as the last frame shows it: the middle of
// the box of the pixels in the wolf's own colours (all but its outline,
// which parts it from a wolf drawn over it) joined to the one nearest the
// middle of its standing figure. False when the figure is not on the
// screen, or is not seen whole: a box smaller or larger than a wolf's
// frames is a figure partly hidden (behind the own fighter, the bar or the
// flash of a blow) or two figures that touch. Taken while no command is
// armed and the pointer is off the wolves (a wolf that an armed command
// reaches, or under the pointer, is drawn tinted).
inline bool WolfFigureMiddle(const Human& wolf, TPoint& p) {
  const TPoint foot = WolfFootOnScreen(wolf);
  const std::vector<uint16_t> palette = gendata::WolfPalette();
  const auto own = [&palette](int32_t x, int32_t y) {
    if (x < 0 || x >= 800 || y < 0 || y >= 600) return false;
    const uint16_t c = DXDraw->Surface.Pixel(x, y);
    for (size_t i = 1; i <= 10; ++i)
      if (i != 5 && palette[i] == c) return true;
    return false;
  };
  // The wolf's pixel nearest the middle of its standing figure, 13 pixels
  // above its foot point (nearer its foot lie the ears of a wolf standing
  // in front of it).
  const TPoint centre{foot.X, foot.Y - 13};
  int32_t seedX = -1, seedY = -1, best = 1 << 30;
  for (int32_t y = foot.Y - 70; y < foot.Y + 20; ++y)
    for (int32_t x = foot.X - 50; x < foot.X + 50; ++x) {
      const int32_t d = (x - centre.X) * (x - centre.X) + (y - centre.Y) * (y - centre.Y);
      if (d < best && own(x, y)) best = d, seedX = x, seedY = y;
    }
  if (seedX < 0) return false;
  int32_t left = seedX, top = seedY, right = seedX, bottom = seedY;
  std::vector<uint8_t> seen(800 * 600, 0);
  std::vector<TPoint> todo{TPoint{seedX, seedY}};
  seen[static_cast<size_t>(seedY) * 800 + seedX] = 1;
  while (!todo.empty()) {
    const TPoint q = todo.back();
    todo.pop_back();
    left = std::min(left, q.X), right = std::max(right, q.X), top = std::min(top, q.Y), bottom = std::max(bottom, q.Y);
    for (const TPoint n : {TPoint{q.X + 1, q.Y}, TPoint{q.X - 1, q.Y}, TPoint{q.X, q.Y + 1}, TPoint{q.X, q.Y - 1}}) {
      if (!own(n.X, n.Y) || seen[static_cast<size_t>(n.Y) * 800 + n.X]) continue;
      seen[static_cast<size_t>(n.Y) * 800 + n.X] = 1;
      todo.push_back(n);
    }
  }
  const WolfFigureSizes& sizes = WolfSizes();
  const int32_t width = right - left + 1, height = bottom - top + 1;
  if (width < sizes.minWidth - 4 || width > sizes.maxWidth + 2 || height < sizes.minHeight - 4 ||
      height > sizes.maxHeight + 2)
    return false;
  p = TPoint{(left + right) / 2, (top + bottom) / 2};
  return p.X >= 60 && p.X <= 740 && p.Y >= 60 && p.Y <= 420;
}

// The top of the command bar while it is open (600 while it is not).
inline int32_t CommandBarTop() {
  const TQo_Fight& f = *QoFight;
  int32_t top = 600;
  if (f.CurCommand.Visible)
    for (int32_t k = 1; k <= TQo_Fight::kButtonCount; ++k)
      if (f.CommandTable[k].Enabled) top = std::min(top, f.CommandTable[k].Top);
  return top;
}

// A wolf whose figure the open bar covers is brought into view: the Down
// arrow key held for a frame moves the field up.
inline void ScrollWolfAboveBar(const Frame& frame, int32_t slot) {
  if (WolfFootOnScreen(QoFight->Npcs[slot]).Y + 4 < CommandBarTop()) return;
  platform::Input& input = frame.program->Input();
  input.InjectKey(SDLK_DOWN, true);
  frame();
  input.InjectKey(SDLK_DOWN, false);
  RunFrames(frame, 2);
}

// Takes the pointer to the own fighter's cell, off the wolves (the wolf on
// the cell under the pointer is drawn tinted).
inline void PointAtOwnCell(const Frame& frame) {
  TPoint p{};
  CellOnScreen(QoFight->Players[0].Row, QoFight->Players[0].Col, p);
  frame.program->Input().InjectMouseMove(p.X, p.Y);
  RunFrames(frame, 2);
}

// Clicks the point the middle of the wolf's figure was seen at, following
// the figure where the view or the wolf has moved since, when the armed
// attack still reaches the wolf's cell. True once the click has given the
// command.
inline bool ClickWolfFigure(const Frame& frame, int32_t slot, TPoint middle, TPoint seenFoot, int32_t& row,
                            int32_t& col) {
  platform::Input& input = frame.program->Input();
  for (int tries = 0; tries < 20 && QoFight; ++tries) {
    const TPoint foot = WolfFootOnScreen(QoFight->Npcs[slot]);
    const TPoint p{middle.X + foot.X - seenFoot.X, middle.Y + foot.Y - seenFoot.Y};
    input.InjectMouseMove(p.X, p.Y);
    RunFrames(frame, 2);
    if (!QoFight) return false;
    const TPoint now = WolfFootOnScreen(QoFight->Npcs[slot]);
    if (now.X != foot.X || now.Y != foot.Y) continue;  // the view or the wolf moved on: aim again
    const Human& wolf = QoFight->Npcs[slot];
    if (!QoFight->CellAt(wolf.Row, wolf.Col).AttackMark) return false;
    row = wolf.Row, col = wolf.Col;  // where the wolf stands as the button goes down
    input.InjectMouseButton(SDL_BUTTON_LEFT, true, p.X, p.Y);
    frame();
    input.InjectMouseButton(SDL_BUTTON_LEFT, false, p.X, p.Y);
    frame();
    return QoFight && QoFight->CurCommand.Kind == 0;
  }
  return false;
}

// What a turn did.
struct TurnDone {
  char kind = 0;       // 'a' an attack, 'w' a walk, 0 nothing possible
  int32_t wolfId = 0;  // the wolf attacked or walked to
  bool byFigure = false;  // the attack's click was on the middle of the wolf's figure
  int32_t row = 0, col = 0;    // the wolf's cell when the attack was given
  int32_t fromRow = 0, fromCol = 0;  // the own fighter's cell then
};

// One own turn (the bar open): command 2 and a click on the middle of the
// nearest wolf's figure when the attack reaches its cell (on its cell when
// the figure is not to be seen); otherwise
// command 1 and a click on the marked cell nearest to it.
inline TurnDone PlayAttackTurn(const Frame& frame) {
  TurnDone done;
  const int32_t wolf = NearestWolf();
  if (wolf < 0 || !OwnTurn()) return done;
  done.wolfId = QoFight->Npcs[wolf].CharId;
  // Where the wolf's figure is seen before the attack is armed, with the
  // pointer on the own cell and the wolf out from under the bar. (A wolf
  // just hit blinks for a moment.)
  TPoint middle{};
  ScrollWolfAboveBar(frame, wolf);
  if (!QoFight || !OwnTurn()) return done;
  PointAtOwnCell(frame);
  if (!QoFight || !OwnTurn()) return done;
  bool seen = WolfFigureMiddle(QoFight->Npcs[wolf], middle);
  for (int i = 0; i < 150 && !seen && QoFight && OwnTurn(); ++i) {
    RunFrames(frame, 1);
    seen = QoFight && WolfFigureMiddle(QoFight->Npcs[wolf], middle);
  }
  if (!QoFight || !OwnTurn()) return done;
  const TPoint seenFoot = WolfFootOnScreen(QoFight->Npcs[wolf]);
  PressCommand(frame, 2);
  if (!QoFight) return done;
  TPoint p{};
  {
    const TQo_Fight& f = *QoFight;
    const Human& target = f.Npcs[wolf];
    if (f.CurCommand.Kind == 2 && f.CellAt(target.Row, target.Col).AttackMark &&
        CellOnScreen(target.Row, target.Col, p)) {
      // A figure that is not to be seen (behind the own fighter, at the
      // screen's edge) is aimed at by its cell.
      int32_t row = target.Row, col = target.Col;
      if (seen ? ClickWolfFigure(frame, wolf, middle, seenFoot, row, col) : ClickCell(frame, row, col)) {
        done.kind = 'a';
        done.byFigure = seen;
        done.row = row, done.col = col;
        done.fromRow = f.Players[0].Row, done.fromCol = f.Players[0].Col;
      }
      return done;
    }
  }
  // Not in reach: back to the bar, and the walk.
  RightClick(frame);
  if (!RunFramesUntil(frame, OwnTurn, 50)) return done;
  PressCommand(frame, 1);
  if (!QoFight || QoFight->CurCommand.Kind != 1) return done;
  for (int tries = 0; tries < 5 && QoFight; ++tries) {
    const TQo_Fight& f = *QoFight;
    const Human& target = f.Npcs[wolf];
    int32_t bestRow = -1, bestCol = -1;
    if (!NearestWalkCell(f, target, bestRow, bestCol)) break;
    if (ClickCell(frame, bestRow, bestCol)) {
      done.kind = 'w';
      return done;
    }
  }
  return done;
}

// Plays own turns until the battle is decided: true once it is (the
// battle object still there), false when a turn finds nothing to do or
// the turns run out.
// The turns played are added to played when it is given.
inline bool FightUntilOutcome(const Frame& frame, int turns = 80, std::vector<TurnDone>* played = nullptr) {
  for (int turn = 0; turn < turns; ++turn) {
    if (!WaitForOwnTurn(frame)) return OutcomeDecided();
    const TurnDone done = PlayAttackTurn(frame);
    if (played) played->push_back(done);
    if (done.kind == 0) return OutcomeDecided();
  }
  return OutcomeDecided();
}

// Runs frames until the battle is over and the own character stands on the
// map again.
inline bool WaitUntilBackOnMap(const Frame& frame, uint16_t map, int frames = 3000) {
  return RunFramesUntil(
      frame,
      [map] {
        return !QoFight && qm_SceneCtrl && qm_SceneCtrl->SceneKind != 2 && qm_SceneCtrl->MapId == map &&
               !qm_SceneCtrl->SceneWait && OwnMan() && OwnMan()->MapNo == map;
      },
      frames);
}

}  // namespace battle_steps
