// Steps of the demo battle as a player takes them, for the tests that run
// the real program against the loopback server: into the battle through the
// country's wolf, the own turns with the command bar and the mouse, and
// back to the map once the battle is decided.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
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

// What a turn did.
struct TurnDone {
  char kind = 0;       // 'a' an attack, 'w' a walk, 0 nothing possible
  int32_t wolfId = 0;  // the wolf attacked or walked to
};

// One own turn (the bar open): command 2 and a click at the nearest wolf's
// feet (the cell it stands on) when the attack reaches it; otherwise
// command 1 and a click on the marked cell nearest to it.
inline TurnDone PlayAttackTurn(const Frame& frame) {
  TurnDone done;
  const int32_t wolf = NearestWolf();
  if (wolf < 0 || !OwnTurn()) return done;
  done.wolfId = QoFight->Npcs[wolf].CharId;
  PressCommand(frame, 2);
  if (!QoFight) return done;
  TPoint p{};
  {
    const TQo_Fight& f = *QoFight;
    const Human& target = f.Npcs[wolf];
    if (f.CurCommand.Kind == 2 && f.CellAt(target.Row, target.Col).AttackMark &&
        CellOnScreen(target.Row, target.Col, p)) {
      if (ClickCell(frame, target.Row, target.Col)) done.kind = 'a';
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
inline bool FightUntilOutcome(const Frame& frame, int turns = 80) {
  for (int turn = 0; turn < turns; ++turn) {
    if (!WaitForOwnTurn(frame)) return OutcomeDecided();
    if (PlayAttackTurn(frame).kind == 0) return OutcomeDecided();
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
