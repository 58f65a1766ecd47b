// A map event's fight from the effect to the battle: the fight effect sends
// the event fight report (0x6F) and the fight request (0x30) on the field
// of the event's battle-field file, and the server's battle start fills the
// battle object from the event's fight (or from a headquarters layout).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "gamedata/data_folder.h"
#include "scene/hq_scene_hooks.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/building_view.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/rf_pet.h"
#include "world/social_hooks.h"

namespace event_fight_test {
namespace {

using datawriter::Bytes;
using test_support::Hex;

std::string Word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Long(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// A battle start: field id, battle id, side, b8, b9 (side kind), mode, b11,
// b12 (battle type), value c, d, join id (the event's effect), e.
std::string Start(uint8_t mode, uint32_t c, uint16_t join, uint8_t sideByte = 0, uint8_t sideKind = 2) {
  return Word(31) + Long(900) +
         std::string{0, 0, static_cast<char>(sideKind), static_cast<char>(mode), static_cast<char>(sideByte), 0} +
         Long(c) + Long(0) + Word(join) + Word(0);
}

class EventFight : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    globals.Keep(SceneHooks, MapViewHooks, PetHooks, NpcHooks, SocialHooks, RoleHooks, BattleRuleHooks);
    globals.Set(qm_StageCtrl, &stage);
    globals.Set(Mib_Event, &pack);
    globals.Set(MibObjects, &objects);
    Tqm_StageCtrl::InstallSceneHooks();
    role.FCombatExp = 9000;
  }

  Tqm_StageCtrl stage{&sender};
  TMib_EventPack pack{nullptr, nullptr, nullptr, nullptr};
  TMib_objArray objects{nullptr, nullptr};
};

TEST_F(EventFight, TheFightEffectSendsTheReportAndTheRequestOnTheFilesField) {
  gamedata_test::DataFolder folder;
  Bytes limits(52, 0);
  limits[16] = 1;
  datawriter::MrgWriter lim;
  lim.Add("5001", limits);
  lim.WriteFile(folder.Path("rol\\Lim.mrg"));

  TMib_Effect& fight = pack.EffectTable.Items[3];
  pack.EffectTable.Count = 4;
  fight.Kind = 2;
  fight.Index = 3;
  fight.War.FightId = 5001;
  fight.War.NamedList = {{40001, "灰狼", {0, 0, 2}}, {40002, "狼王", {0, 1, 1}}};
  fight.War.WinEvent = 6;
  *scene.AddAction(nullptr) = fight;
  scene.Actions[0]->EventId = 21;
  sent.clear();
  scene.RunEffect();

  ASSERT_EQ(sent.size(), 2u);
  // 0x6F: the sum of the body, then the map, the serial, the event and the effect.
  const std::string& report = sent[0];
  ASSERT_EQ(report.size(), 15u);
  EXPECT_EQ(report[0], '\x6F');
  uint32_t sum = 0;
  for (size_t i = 5; i < report.size(); ++i) sum += static_cast<unsigned char>(report[i]);
  EXPECT_EQ(Hex(report.substr(1, 4)), Hex(Long(sum)));
  EXPECT_EQ(Hex(report.substr(5, 2)), Hex(Word(1000)));
  EXPECT_EQ(Hex(report.substr(11)), Hex(Word(21) + Word(3)));
  // 0x30: no target, kind 1, options B and A, field kind 3 (the file),
  // options C and D from the limits, the field, the random value, the
  // effect, no monster, the serial.
  const std::string& request = sent[1];
  ASSERT_EQ(request.size(), 27u);
  const std::string expected = std::string{0x30, 0, 0, 0, 0, 1, 1, 0, 3, 1, 3} + Long(5001) +
                               Long(scene.FightRequest.RandomValue) + Word(3) + Word(0);
  EXPECT_EQ(Hex(request.substr(0, 23)), Hex(expected));
  EXPECT_EQ(scene.FightWait, 1);
  EXPECT_EQ(scene.ActionCount, 1);

  // The server starts the event's battle: the action ends and the battle
  // object takes the fight's opponents and follow-up events.
  sent.clear();
  stage.Dispatch(0xD1, Start(1, 100, 3));
  ASSERT_NE(QoFight, nullptr);
  EXPECT_EQ(scene.ActionCount, 0);
  EXPECT_EQ(qo.BattleNumber, 31);
  const TBattleSetup& s = QoFight->Setup;
  EXPECT_EQ(s.EventId, 3);
  ASSERT_EQ(s.Opponents.size(), 2u);
  EXPECT_EQ(s.Opponents[1].Name, "狼王");
  EXPECT_EQ(s.Side2Planned, 3);
  EXPECT_EQ(pack.WinEvent, 6);
  EXPECT_EQ(pack.FWaitResult, 1);
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string{0x24, 5, 2}), sent.end());
}

// The battle start's side records are the rules the battle's outcome check
// applies: an event's fight gives its time limits and kill kinds, the start's
// side byte makes the battle non-lethal, and every start switches on the
// elimination win and the own fighter's fall as a loss.
TEST_F(EventFight, TheBattleIsDecidedByTheRulesItsStartSetUp) {
  TMib_Effect& fight = pack.EffectTable.Items[3];
  pack.EffectTable.Count = 4;
  fight.Kind = 2;
  fight.Index = 3;
  struct Case {
    const char* what;
    std::vector<TMib_War::Entry> list1, list2;  // what wins, what loses
    uint16_t join;                               // the event's effect (0: none)
    uint8_t sideByte;
    uint32_t battleMs;
    int wolvesFallen;
    int32_t ownLife;  // 0: the own fighter fell
    bool mateStands;
    uint16_t expected;
  };
  const std::vector<Case> cases = {
      {"the fight's win time passed", {{3, 0, 60, 0, 0}}, {}, 3, 0, 60001, 0, 300, false, 22},
      {"the fight's win time not yet passed", {{3, 0, 60, 0, 0}}, {}, 3, 0, 59000, 0, 300, false, 0},
      {"the fight's loss time passed", {}, {{2, 0, 30, 0, 0}}, 3, 0, 30001, 0, 300, false, 11},
      {"the fight's target fell", {{1, 40001, 0, 0, 0}}, {}, 3, 0, 10000, 1, 300, false, 22},
      {"one wolf fell without a target", {}, {}, 3, 0, 10000, 1, 300, false, 0},
      {"the fight's goal cell under the own fighter", {{4, 0, 0, 5, 5}}, {}, 3, 0, 10000, 0, 300, false, 22},
      {"an ordinary battle: the wolves fell", {}, {}, 0, 0, 10000, 2, 300, false, 22},
      {"an ordinary battle: the own fighter fell, a mate stands", {}, {}, 0, 0, 10000, 0, 0, true, 1},
      {"a non-lethal start: the own life down to 1", {}, {}, 0, 1, 10000, 0, 1, true, 1},
      {"a lethal start: the own life down to 1", {}, {}, 0, 0, 10000, 0, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    delete QoFight;
    QoFight = nullptr;
    scene.SceneKind = 0;
    fight.War.List1 = c.list1;
    fight.War.List2 = c.list2;
    stage.Dispatch(0xD1, Start(1, 100, c.join, c.sideByte));
    ASSERT_NE(QoFight, nullptr);
    TQo_Fight& f = *QoFight;
    MakeField(f, 20);
    Human& me = f.Players[0];
    me.Present = me.ActionReady = 1;
    me.Camp = 1;
    me.Life = c.ownLife == 0 ? 300 : c.ownLife;
    f.PlaceOnCell(me, 5, 5);
    Human& mate = f.Players[1];
    mate.Present = mate.ActionReady = c.mateStands ? 1 : 0;
    mate.Camp = 1;
    mate.Life = 300;
    mate.CharId = 7001;
    if (c.ownLife == 0) {
      me.Life = 0;
      f.MarkFighterFallen(0, 1);
    }
    for (int i = 0; i < 2; ++i) {
      Human& w = f.Npcs[i];
      w.Present = w.ActionReady = 1;
      w.KindId = 40001;
      w.CharId = 100000000 + 100000 * i + w.KindId;
      w.Camp = 2;
      w.Life = 120;
      f.PlaceOnCell(w, 5, 8 + i);
      if (i < c.wolvesFallen) {
        w.Life = 0;
        f.MarkFighterFallen(i, 2);
      }
    }
    f.PlayerCount = 2;
    f.NpcCount = 2;
    f.SideCapacity = 4;
    f.RebuildAllFighters();
    f.TurnTimer.StartTime = qm_NowTime - c.battleMs;
    f.OutcomeRecheck = 1;
    f.CheckOutcome();
    EXPECT_EQ(f.ResultCode, c.expected);
  }
}

TEST_F(EventFight, AHeadquartersBattleStartLaysOutItsBuildings) {
  gamedata_test::DataFolder folder;
  Bytes race(12000, 0);
  race[8] = 4, race[9] = 30, race[10] = 31;
  folder.Write("dat\\NpcRace4.dat", race);
  stage.Dispatch(0xD1, Start(11, 999914, 0));
  ASSERT_NE(QoFight, nullptr);
  const TBattleSetup& s = QoFight->Setup;
  EXPECT_EQ(s.Map, 9604);
  EXPECT_EQ(s.StarterId, 5000);
  ASSERT_EQ(s.ZoneBuildings.size(), 1u);
  EXPECT_EQ(s.ZoneBuildings[0].Kind, 4);
  EXPECT_EQ(s.ZoneBuildings[0].First, 30);
  EXPECT_EQ(s.ZoneBuildings[0].Second, 31);
  // One opponent named after the starter's NPC number (no record: no name).
  ASSERT_EQ(s.Opponents.size(), 1u);
  EXPECT_EQ(s.Opponents[0].Id, 100000900u);
}

TEST_F(EventFight, AHeadquartersFieldIsFoughtOnItsZoneWithTheLayoutsBuildings) {
  globals.Keep(HqSceneHooks);
  Tqm_StageCtrl::InstallSceneHooks();
  BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
  TMib_KBuildingNPC& store = *BuildingView().MibKBuildingNPC();
  TMib_KDraw draw;
  globals.Set(KDraw, &draw);
  gamedata_test::DataFolder folder;
  Bytes race(12000, 0);
  race[8] = 4, race[9] = 30, race[10] = 31;
  folder.Write("dat\\NpcRace4.dat", race);
  const auto holds = [&](int32_t zone, uint16_t kind, uint16_t a, uint16_t b) {
    for (const LayoutEntryRd& e : store.Zones[static_cast<size_t>(zone)])
      if (e.Kind == kind && e.A == a && e.B == b) return true;
    return false;
  };
  struct Case {
    uint8_t mode;
    uint32_t map;
    int32_t battleMap;  // the map the battle is fought on
    int32_t zone;       // its zone (-1: none)
    bool laidOut;       // the zone's old buildings cleared, the layout's placed
  };
  const std::vector<Case> cases = {
      {11, 999914, 9604, 8, true},    // the layout file NpcRace4
      {13, 999902, 9602, 4, true},    // no file: the zone is cleared and set up
      {12, 999901, 9601, 2, false},   // no file: nothing is laid out
      {1, 100, 100, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    delete QoFight;
    QoFight = nullptr;
    scene.SceneKind = 0;
    // A building left in the zone from before.
    if (c.zone >= 0) {
      LayoutEntryRd& old = store.Zones[static_cast<size_t>(c.zone)][0];
      old.Kind = 9;
      old.A = old.B = 200;
    }
    stage.Dispatch(0xD1, Start(c.mode, c.map, 0));
    ASSERT_NE(QoFight, nullptr);
    EXPECT_EQ(QoFight->BattleMap, c.battleMap);
    if (c.zone < 0) continue;
    EXPECT_EQ(holds(c.zone, 9, 200, 200), !c.laidOut);
    EXPECT_EQ(holds(c.zone, 4, 30, 31), c.mode == 11);
  }
}

// The event's named list is the battle's opponents: its wolves take the
// side-2 slots in the list's order under their names.
TEST_F(EventFight, TheEventsNamedListFillsTheSecondSide) {
  TMib_Effect& fight = pack.EffectTable.Items[3];
  pack.EffectTable.Count = 4;
  fight.Kind = 2;
  fight.Index = 3;
  fight.War.NamedList = {{40001, "灰狼", {0, 0, 2}}, {40002, "狼王", {0, 1, 1}}};
  stage.Dispatch(0xD1, Start(1, 100, 3));
  ASSERT_NE(QoFight, nullptr);
  TQo_Fight& f = *QoFight;
  f.SetUpSide2();
  for (int s : {0, 1}) {
    EXPECT_EQ(f.Npcs[s].KindId, 40001) << s;
    EXPECT_EQ(f.Npcs[s].Name, "灰狼") << s;
  }
  EXPECT_EQ(f.Npcs[2].KindId, 40002);
  EXPECT_EQ(f.Npcs[2].CharId, 100200000 + 40002);
  EXPECT_EQ(f.Npcs[2].Name, "狼王");
  EXPECT_EQ(f.Npcs[3].KindId, 0);
}

// The battle start's side kind: 1 (no opponent list, the server's own
// side 2) keeps the side-2 fighters the placement finds no cell for and
// leaves them on the start line, and plans no side-2 fighters of its own.
TEST_F(EventFight, TheSideKindDecidesWhatThePlacementDoesWithSideTwo) {
  TMib_Effect& fight = pack.EffectTable.Items[3];
  pack.EffectTable.Count = 4;
  fight.Kind = 2;
  fight.Index = 3;
  fight.War.NamedList = {{40001, "灰狼", {0, 0, 2}}, {40002, "狼王", {0, 1, 1}}};
  struct Case {
    uint8_t mode, sideKind;
    bool onStartCell;     // the first opponent stands on the camp-2 start cell
    bool secondStays;     // the opponent without a cell is still in the battle
  } cases[] = {
      {1, 0, true, false}, {1, 1, true, true}, {1, 2, true, false},
      {4, 0, false, true}, {4, 1, true, true}, {4, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " side kind " << int(c.sideKind));
    delete QoFight;
    QoFight = nullptr;
    stage.Dispatch(0xD1, Start(c.mode, 100, 3, 0, c.sideKind));
    ASSERT_NE(QoFight, nullptr);
    TQo_Fight& f = *QoFight;
    EXPECT_EQ(f.Setup.OpponentCount, c.sideKind == 1 ? 0 : 2);
    // One camp-2 start cell and a line of camp-1 cells; nothing else is usable.
    f.FieldWidth = 1100;
    f.FieldHeight = 700;
    f.ComputeCellPositions();
    MakeField(f, f.GridSize);
    for (int r = 0; r <= f.GridSize; ++r)
      for (int col = 0; col <= f.GridSize; ++col) f.Grid(r, col).Usable = 0;
    for (const auto& [r, col] : {std::pair{20, 15}, std::pair{21, 16}, std::pair{22, 17}}) {
      f.Grid(r, col).Usable = 1;
      f.Grid(r, col).CampZone = 1;
    }
    f.Grid(15, 31).Usable = 1;  // on a start line of modes 1 and 4
    f.Grid(15, 31).CampZone = 2;
    f.SetUpSide2();
    EXPECT_EQ(f.Setup.Side2Planned, c.sideKind == 1 ? 0 : 1);
    Human& me = f.Players[0];
    me.Present = 1;
    me.Camp = 1;
    for (int s : {0, 1}) {
      Human& w = f.Npcs[s];
      w.Present = 1;
      w.KindId = 40001;
      w.CharId = 100000000 + 100000 * s + 40001;
      w.Camp = 2;
      w.Life = 100;
    }
    f.RecountSides();
    f.PlaceFighters();
    EXPECT_TRUE(f.Npcs[0].Placed);
    EXPECT_EQ(f.Npcs[0].Row == 15 && f.Npcs[0].Col == 31, c.onStartCell)
        << f.Npcs[0].Row << "," << f.Npcs[0].Col;
    EXPECT_FALSE(f.Npcs[1].Placed);
    EXPECT_EQ(f.Npcs[1].Present != 0, c.secondStays);
  }
  // A battle without an opponent list on the object of a battle with one
  // plans none of its own.
  delete QoFight;
  QoFight = nullptr;
  stage.Dispatch(0xD1, Start(1, 100, 3, 0, 2));
  ASSERT_NE(QoFight, nullptr);
  EXPECT_EQ(QoFight->Setup.Side2Planned, 3);
  stage.Dispatch(0xD1, Start(1, 100, 3, 0, 1));
  ASSERT_NE(QoFight, nullptr);
  MakeField(*QoFight, 20);
  QoFight->Grid(5, 5).CampZone = 2;
  QoFight->SetUpSide2();
  EXPECT_EQ(QoFight->Setup.Side2Planned, 0);
}

// The battle start's byte value is what the field's load report sends.
TEST_F(EventFight, TheLoadReportSendsTheBattleStartsByte) {
  for (const uint16_t join : {0, 3}) {
    SCOPED_TRACE(join);
    delete QoFight;
    QoFight = nullptr;
    std::string start = Start(1, 100, join);
    start[7] = 5;  // b8
    stage.Dispatch(0xD1, start);
    ASSERT_NE(QoFight, nullptr);
    sent.clear();
    SendBattleCommand(0xDB, 0, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0]), "DB 05");
  }
}

}  // namespace
}  // namespace event_fight_test
