// A battle with the world it reads: the own man and role, the scene, the
// battle scene object and a message builder whose messages are captured.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/sound_manager.h"
#include "protocol/battle_keys.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

// A checksum of a surface's pixels, for stored battle frames.
inline uint64_t SurfaceChecksum(const Tqm_MemSur& s) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x) h = (h ^ s.Pixels[static_cast<size_t>(y) * (s.Pitch / 2) + x]) * 1099511628211ull;
  return h;
}

// A battle start's opponent group: kind, event object, name and size.
struct OpponentRow {
  uint16_t kind;
  uint16_t objectIndex;
  std::string name;
  uint8_t size;
};

// The opponent groups as a battle start leaves them in the battle object.
inline void SetOpponents(TQo_Fight& f, const std::vector<OpponentRow>& rows) {
  f.Setup.Opponents.clear();
  for (const OpponentRow& r : rows) {
    TBattleOpponent o;
    o.Number = r.kind;
    o.ObjectIndex = r.objectIndex;
    o.Name = r.name;
    o.Count = r.size;
    f.Setup.Opponents.push_back(o);
  }
  f.Setup.OpponentCount = static_cast<uint8_t>(rows.size());
}

// Writes the surface as <FALRENNE_RENDER_DUMP>/<name>.bmp when that variable
// is set, so a stored frame can be looked at.
inline void DumpSurface(const Tqm_MemSur& s, const std::string& name) {
  const char* dump = std::getenv("FALRENNE_RENDER_DUMP");
  if (!dump) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(s.Pixels, s.Width, s.Height, 16, s.Pitch, SDL_PIXELFORMAT_RGB565);
  SDL_SaveBMP(surface, (std::string(dump) + "/" + name + ".bmp").c_str());
  SDL_FreeSurface(surface);
}

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(qm_NowTime, CurrentMusicName, LastMusicName, TestIdFlag);
    globals.Set(ManManager, &men);
    men.OwnMan = &own;
    own.Id = 5000;
    own.MapNo = 1000;
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    scene.MapId = 1000;
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_Qo, &qo);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(QoFight);
    globals.Keep(BattleAttackPace);
    qm_NowTime = 100000;
  }
  void TearDown() override {
    delete QoFight;
    QoFight = nullptr;
    SoundManager.reset();
    globals.Restore();
  }

  // A sound manager without archives whose music switch is on: the name of
  // the music asked for shows in CurrentMusicName.
  void MakeSoundManager() {
    SoundManager = std::make_unique<TsoundForm>(std::vector<std::unique_ptr<Tqm_MrgFile>>{},
                                                platform::AudioBackend::Recording);
    if (!SoundManager->MusicOn()) SoundManager->ToggleMusic();
  }

  // A battle of mode 1 (the keys of battle 4242) whose own fighter, id
  // 5000 in camp 1, is the one player; with a field size, on a usable
  // square field of that size.
  static TQo_Fight& StartOwnBattle(int fieldSize = -1) {
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = 1;
    f.BattleKeyBase = BattleKeys::KeyBaseOf(4242);
    if (fieldSize >= 0) MakeField(f, static_cast<uint8_t>(fieldSize));
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = 5000;
    me.Camp = 1;
    f.PlayerCount = 1;
    return f;
  }

  TQo_Fight& F() { return *QoFight; }
  Human& Me() { return QoFight->Players[0]; }
  // Sends the command; the one message it sent (empty when none).
  std::string Send(uint8_t kind, uint8_t sub = 0, int32_t arg = 0) {
    sent.clear();
    SendBattleCommand(kind, sub, arg);
    EXPECT_LE(sent.size(), 1u);
    return sent.empty() ? std::string() : sent.back();
  }

  // A new battle of mode 1: the own fighter (camp 1, life 300, on cell 5,5)
  // against two wolves (kind 40001, camp 2, life 120, on cells 5,8 and
  // 5,9) on a usable 21 by 21 field of 1200 x 340 pixels.
  TQo_Fight& StartWolfBattle() {
    delete QoFight;
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = 1;
    MakeField(f, 20);
    f.FieldWidth = 1200;
    f.FieldHeight = 340;
    f.ComputeCellPositions();
    Human& me = f.Players[0];
    me.Present = me.ActionReady = 1;
    me.CharId = me.KindId = static_cast<int32_t>(own.Id);
    me.Camp = 1;
    me.Life = 300;
    f.PlaceOnCell(me, 5, 5);
    for (int i = 0; i < 2; ++i) {
      Human& w = f.Npcs[i];
      w.Present = w.ActionReady = 1;
      w.KindId = 40001;
      w.CharId = 100000000 + 100000 * i + w.KindId;
      w.Camp = 2;
      w.Life = 120;
      f.PlaceOnCell(w, 5, 8 + i);
    }
    f.PlayerCount = 1;
    f.NpcCount = 2;
    f.SideCapacity = 3;
    return f;
  }

  // A usable square field of (size + 1) by (size + 1) cells.
  static void MakeField(TQo_Fight& f, uint8_t size) {
    f.GridSize = size;
    for (int r = 0; r <= size; ++r)
      for (int c = 0; c <= size; ++c) {
        f.Grid(r, c).Usable = 1;
        f.Grid(r, c).CellFlag = 1;
      }
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  Tqm_NoteForm notes;
  TQo qo;
  test_support::SavedGlobals globals;
};
