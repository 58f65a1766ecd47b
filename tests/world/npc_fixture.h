// The NPC and hunting-monster tests' world: a map of a scene kind and map
// number, the game clock, the NPC table with a few records, the own
// character and a message builder that keeps what it sends.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gamedata/npc_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_hunter.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"

namespace npcs_test {

// Points the game's global managers, clock and hooks at this object's own members for the length
// of one test. A test steers the world by writing members such as map, hour or blocked, and reads
// the effects back from happened, notes, errors and sent.
class NpcWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before the assignments below change them, so that Restore in TearDown has the earlier
    // values to put back.
    globals.Keep(qm_NowTime, MapViewHooks, NpcHooks, NpcSwitches, HideNpc41, NpcSpotNumbers, gamedata::NpcIndex);
    globals.Keep(gamedata::NpcTable);
    globals.Set(ManManager, &men);
    globals.Set(NPCManager, &npcs);
    globals.Set(HunterManager, &hunters);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_MapCtrl, &view);
    globals.Keep(qm_Cursor);
    qm_NowTime = 100000;
    MapViewHooks = Tqm_MapViewHooks{};
    // The hooks read the members when they are called, so a test may change kind, map or hour
    // after SetUp and the next call sees the new value.
    MapViewHooks.SceneKind = [this] { return kind; };
    MapViewHooks.MapNumber = [this] { return map; };
    MapViewHooks.MapBlocked = [this](int32_t x, int32_t y) { return blocked.count({x, y}) != 0; };
    NpcHooks = TNpcHooks{};
    NpcHooks.DoubleHour = [this] { return hour; };
    NpcHooks.Quarter = [this] { return quarter; };
    NpcHooks.CheckObject = [this](int32_t) { return objectHolds; };
    NpcHooks.HappenObject = [this](int32_t id) { happened.push_back("object " + std::to_string(id)); };
    NpcHooks.HappenNpc = [this](int32_t id, TObject*) { happened.push_back("npc " + std::to_string(id)); };
    NpcHooks.AddNote = [this](const std::string& t, uint8_t) { notes.push_back(t); };
    NpcHooks.ErrorLog = [this](const std::string& t) { errors.push_back(t); };
    NpcHooks.CommonLog = [this](const std::string& t) { errors.push_back(t); };
    NpcSwitches = TNpcSwitches{};
    HideNpc41 = 0;
    // Records: position 1 for number 10201 (school 12, figure 2001).
    gamedata::NpcIndex.fill(0);
    gamedata::NpcTable[1].SetId(10201);
    gamedata::NpcTable[1].SetFigure(2001);
    gamedata::NpcTable[1].SetSchoolCode(12);
    // The index leads from an NPC number to its table position. A number left at 0 gets the record
    // at position 0.
    gamedata::NpcIndex[10201] = 1;
    own = men.CreateOwnMan(7, 1000, 800);
    // Copied once: a test that changes map later must also set MapNo where the own character's map
    // matters.
    own->MapNo = map;
  }
  void TearDown() override {
    // The managers are emptied while the globals still point at them, so Restore comes last.
    npcs.Clear();
    hunters.Clear();
    men.Clear();
    globals.Restore();
  }

  // X and Y are map cells, not pixels: loaded on scene kind 0, cell 4 becomes 4 * 48 = 192.
  MapNpcEntry Entry(uint16_t mapId, uint16_t number, int32_t x, int32_t y, uint8_t mode = 0) const {
    MapNpcEntry e;
    e.MapId = mapId;
    e.Number = number;
    e.Name = "npc";
    e.X = x;
    e.Y = y;
    e.MoveMode = mode;
    e.ShowFrom.fill(255);
    e.ShowUntil.fill(255);
    return e;
  }

  uint8_t kind = 0;
  uint16_t map = 8000;
  uint8_t hour = 6, quarter = 0;
  bool objectHolds = true;
  std::set<std::pair<int32_t, int32_t>> blocked;
  std::vector<std::string> happened, notes, errors, sent;
  Tqm_ManManager men;
  Tqm_NPCManager npcs;
  Tqm_HunterManager hunters;
  Tqm_MapCtrl view;
  Tqm_Man* own = nullptr;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

}  // namespace npcs_test
