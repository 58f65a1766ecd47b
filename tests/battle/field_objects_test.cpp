// The field objects and areas of the headquarters and mode-8 battles as the
// server reports them (0xF0, 0xF2, 0xF3, 0xFA, 0xFB, 0xEB), and the area
// routines of mode 8.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/qo_battlelink.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_zoneunit.h"
#include "battle_fixture.h"
#include "features/building/mib_kbuildingnpc.h"
#include "gamedata/npc_table.h"
#include "platform/random.h"
#include "scene/qo_diamondgrid.h"
#include "support/views/building_view.h"

namespace field_objects_test {

std::string Long(int64_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
  return s;
}
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
int32_t ObjectId(int32_t slot, int32_t word) { return 200000000 + slot * 100000 + word; }

class FieldObjectsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
    layout = BuildingView().MibKBuildingNPC();
    StartOwnBattle(30);
    F().BattleMode = 5;
    F().BattleMap = 9701;
  }
  // A building of zone 2's layout.
  void Lay(int32_t slot, uint16_t kind, uint16_t word, uint8_t state = 0) {
    layout->Zones[2][static_cast<size_t>(slot)] = LayoutEntryRd{.Kind = word, .State = state, .Code = kind};
    layout->Counts[2] = std::max(layout->Counts[2], slot + 1);
  }
  // A standing building in the slot with a footprint ending at (row, col).
  FieldObject& Stand(int32_t slot, uint16_t kind, uint16_t word, uint16_t row, uint16_t col, int32_t rows = 2,
                     int32_t cols = 2) {
    FieldObject& o = F().FieldObjects[slot];
    o.Present = 1;
    o.Kind = kind;
    o.Word = word;
    o.ObjectId = ObjectId(slot, word);
    o.Row = row;
    o.Col = col;
    o.FootRows = rows;
    o.FootCols = cols;
    o.Life = 35;
    o.Camp = 2;
    for (int32_t i = 0; i < rows; ++i)
      for (int32_t j = 0; j < cols; ++j) F().Grid(row - i, col - j).CellFlag = 30;
    F().FieldObjectCount = std::max(F().FieldObjectCount, slot + 1);
    return o;
  }
  uint8_t LayoutState(int32_t slot) { return layout->ZoneCopy[static_cast<size_t>(slot)].State; }

  // The layout store of the test's module, which frees it.
  TMib_KBuildingNPC* layout = nullptr;
};

TEST_F(FieldObjectsTest, TheHeadquartersFieldComesFromTheZonesLayout) {
  TQo_Fight& f = F();
  Lay(0, 45023, 5);
  Lay(2, 44005, 7);  // a core building
  Lay(3, 45001, 9, 2);
  f.LinkNumber = 12;
  f.NpcCount = 3;
  f.Npcs[0].KindId = 40001;
  f.Npcs[1].KindId = 44010;  // the fighter standing for the core
  f.FieldObjects[3].Row = f.FieldObjects[3].Col = 10;
  f.FieldObjects[3].FootRows = f.FieldObjects[3].FootCols = 2;
  f.Grid(9, 9).CellFlag = 30;
  // Camp 2; building 0 reported at life 12, building 3 destroyed.
  ProcessBattleMessage(0xF0, Bytes({2}) + Long(ObjectId(0, 5)) + Bytes({12}) + Long(ObjectId(3, 9)) + Bytes({0}));
  EXPECT_EQ(layout->Zone, 2);  // map 9701 loads the same zone as 9601
  EXPECT_EQ(f.FieldObjectCount, 4);
  const FieldObject& gate = f.FieldObjects[0];
  EXPECT_EQ(gate.Present, 1);
  EXPECT_EQ(gate.ObjectId, ObjectId(0, 5));
  EXPECT_EQ(gate.Camp, 2);
  EXPECT_EQ(gate.Life, 12);
  EXPECT_EQ(LayoutState(0), 4);
  EXPECT_EQ(f.FieldObjects[1].Present, 1);  // an empty layout slot still counts
  EXPECT_EQ(f.FieldObjects[1].Word, 0);
  const FieldObject& core = f.FieldObjects[2];
  EXPECT_EQ(core.ObjectId, ObjectId(12, 7));
  EXPECT_EQ(core.Life, 35);
  EXPECT_EQ(f.LinkedKind, 44010);
  EXPECT_EQ(f.Npcs[1].OwnerId, ObjectId(12, 7));
  EXPECT_EQ(f.Npcs[1].ObjectIndex, 12);
  EXPECT_EQ(f.FieldObjects[3].State, 2);
  EXPECT_EQ(f.Grid(9, 9).CellFlag, 1);
  EXPECT_EQ(LayoutState(3), 2);
  EXPECT_EQ(f.FightersChanged, 1);
  // Without the layout store the buildings stay and the lives still apply.
  std::unique_ptr<TMib_KBuildingNPC> taken = BuildingView().TakeMibKBuildingNPC();
  ProcessBattleMessage(0xF0, Bytes({1}) + Long(ObjectId(0, 5)) + Bytes({20}));
  EXPECT_EQ(f.FieldObjects[0].Life, 20);
  EXPECT_EQ(f.FieldObjects[0].Camp, 2);
  EXPECT_EQ(f.FieldObjectCount, 4);
  BuildingView().PlaceMibKBuildingNPC(std::move(taken));
  // Outside the headquarters maps nothing happens, the records included.
  f.BattleMap = 1234;
  f.FieldObjects[0].Life = 30;
  ProcessBattleMessage(0xF0, Bytes({1}) + Long(ObjectId(0, 5)) + Bytes({3}));
  EXPECT_EQ(f.FieldObjects[0].Life, 30);
  EXPECT_EQ(f.FieldObjects[0].Camp, 2);
}

TEST_F(FieldObjectsTest, ObjectLivesDamageDestroyAndCountGates) {
  TQo_Fight& f = F();
  layout->LoadZoneLayer(2);
  struct Case {
    uint16_t kind;
    uint8_t life, layoutState;
  } cases[] = {{45023, 12, 4}, {45023, 13, 3}, {45023, 25, 3}, {45023, 26, 0}, {45028, 1, 4},
               {45029, 15, 3}, {45029, 16, 0}, {45001, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.life);
    layout->ClearSlotFlag(4, 0);
    Stand(4, c.kind, 3, 10, 10);
    ProcessBattleMessage(0xF2, Long(ObjectId(4, 3)) + Bytes({c.life}));
    EXPECT_EQ(f.FieldObjects[4].Life, c.life);
    EXPECT_EQ(LayoutState(4), c.layoutState);
    EXPECT_EQ(f.FieldObjects[4].State, 0);
  }
  // A gate destroyed: the count falls, never below 0, the footprint opens.
  f.GateCount = 1;
  for (int round = 0; round < 2; ++round) {
    Stand(4, 45023, 3, 10, 10);
    ProcessBattleMessage(0xF2, Long(ObjectId(4, 3)) + Bytes({0}));
    EXPECT_EQ(f.FieldObjects[4].State, 2);
    EXPECT_EQ(f.GateCount, 0);
    EXPECT_EQ(f.Grid(9, 9).CellFlag, 1);
    EXPECT_EQ(LayoutState(4), 2);
  }
  // A trap at life 0 only hides its display flags.
  FieldObject& trap = Stand(5, 46001, 4, 20, 20);
  ProcessBattleMessage(0xF2, Long(ObjectId(5, 4)) + Bytes({0}));
  EXPECT_EQ(trap.MarkA, 2);
  EXPECT_EQ(trap.State, 0);
  EXPECT_EQ(f.Grid(20, 20).CellFlag, 30);
  // An id naming another building of the slot changes nothing; a slot past
  // the table ends the message.
  Stand(6, 45001, 8, 25, 25);
  ProcessBattleMessage(0xF2, Long(ObjectId(6, 9)) + Bytes({0}) + Long(ObjectId(1501, 0)) + Bytes({0}));
  EXPECT_EQ(f.FieldObjects[6].Life, 35);
}

TEST_F(FieldObjectsTest, ObjectMarksAndTheComputerFightersControl) {
  TQo_Fight& f = F();
  Stand(3, 45006, 2, 12, 12).MarkA = 2;
  // The marks take the slot the id names without comparing the id.
  ProcessBattleMessage(0xF3, Long(ObjectId(3, 77)) + Bytes({1, 14, 15}));
  EXPECT_EQ(f.FieldObjects[3].MarkA, 1);
  EXPECT_EQ(f.FieldObjects[3].MarkB, 14);
  EXPECT_EQ(f.FieldObjects[3].MarkC, 15);
  Human& w = f.Npcs[0];
  w.Present = 1;
  w.TargetSlot = 3;
  w.TargetPart = 3;
  w.ActionKind = 2;
  f.NpcCount = 1;
  // Without its byte the message changes nothing.
  f.DrivesNpcs = 1;
  ProcessBattleMessage(0xEB, "");
  EXPECT_EQ(f.DrivesNpcs, 1);
  EXPECT_EQ(w.TargetSlot, 3);
  struct Case {
    uint8_t mode, flag, drives, markA;
  } cases[] = {{5, 1, 1, 0}, {5, 7, 0, 0}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.flag);
    f.BattleMode = c.mode;
    f.FieldObjects[3].MarkA = 1;
    w.TargetSlot = 3;
    ProcessBattleMessage(0xEB, Bytes({c.flag}));
    EXPECT_EQ(f.DrivesNpcs, c.drives);
    EXPECT_EQ(f.FieldObjects[3].MarkA, c.markA);
    EXPECT_EQ(w.TargetSlot, -1);
    EXPECT_EQ(w.TargetPart, 0);
    EXPECT_EQ(w.ActionKind, 0);
  }
}

TEST_F(FieldObjectsTest, TheFieldLoaderLaysTheBuildingsFootprints) {
  TQo_Fight& f = F();
  constexpr size_t kRecord = 9970;
  const gamedata::NpcRecord savedRecord = gamedata::NpcTable[kRecord];
  const uint16_t savedGate = gamedata::NpcIndex[45023], savedPassage = gamedata::NpcIndex[45019],
                 savedWall = gamedata::NpcIndex[45030];
  gamedata::NpcTable[kRecord] = gamedata::NpcRecord{};
  gamedata::NpcTable[kRecord].SetU8(51, 5);  // passable at its own cost
  gamedata::NpcIndex[45023] = gamedata::NpcIndex[45019] = static_cast<uint16_t>(kRecord);
  gamedata::NpcIndex[45030] = 0;  // no record: impassable
  auto lay = [&](int32_t slot, uint16_t kind, uint16_t word, uint8_t state, uint16_t row, uint16_t col, int32_t rows,
                 int32_t cols) {
    layout->ZoneCopy[static_cast<size_t>(slot)] = LayoutEntryRd{.Kind = word,
                                                                .A = row,
                                                                .B = col,
                                                                .State = state,
                                                                .Width = static_cast<uint32_t>(rows),
                                                                .Height = static_cast<uint32_t>(cols),
                                                                .Code = kind};
  };
  lay(0, 45023, 1, 0, 10, 10, 2, 3);
  lay(2, 45023, 2, 2, 20, 20, 2, 2);  // destroyed
  lay(3, 45030, 3, 0, 25, 5, 1, 1);
  lay(4, 45019, 4, 0, 5, 20, 1, 4);   // a passage of the own camp
  layout->ZoneCopyCount = 5;
  Qo_ZoneUnit::SetUpFieldObjects(f);
  EXPECT_EQ(f.FieldObjectCount, 5);
  EXPECT_EQ(f.FieldObjects[1].Present, 0);  // an empty entry
  EXPECT_EQ(f.GateCount, 1);
  EXPECT_EQ(f.FieldObjects[0].ObjectId, ObjectId(0, 1));
  EXPECT_EQ(f.FieldObjects[0].SizeClass, 14);
  EXPECT_EQ(f.FieldObjects[0].Camp, 1);
  struct Cell {
    int32_t row, col;
    uint8_t cost;
  } cells[] = {{10, 10, 30}, {9, 8, 30}, {8, 8, 1}, {10, 7, 1},  // the gate's 2 x 3 footprint and around it
               {20, 20, 1},  {19, 19, 1},                        // destroyed: open
               {25, 5, 99},                                      // impassable
               {5, 20, 30},  {5, 19, 1}, {5, 18, 1}, {5, 17, 30}};  // the passage's middle columns
  for (const Cell& c : cells) EXPECT_EQ(f.Grid(c.row, c.col).CellFlag, c.cost) << c.row << "," << c.col;
  // Objects the server sends keep their own fields; the footprints are laid all the same.
  f.ViewMode = 5;
  f.FieldObjects[0].Camp = 2;
  f.FieldObjects[0].State = 2;
  Qo_ZoneUnit::SetUpFieldObjects(f);
  EXPECT_EQ(f.FieldObjects[0].Camp, 2);
  EXPECT_EQ(f.Grid(10, 10).CellFlag, 1);
  EXPECT_EQ(f.GateCount, 0);
  gamedata::NpcTable[kRecord] = savedRecord;
  gamedata::NpcIndex[45023] = savedGate;
  gamedata::NpcIndex[45019] = savedPassage;
  gamedata::NpcIndex[45030] = savedWall;
}

// The field loader of battle mode 13 on the headquarters maps lays the
// buildings before the fixed blocked cells: a listed cell inside a
// building's footprint stays closed (99), not the building's step cost.
TEST_F(FieldObjectsTest, FixedBlockedCellsStayClosedInsideABuilding) {
  TQo_Fight& f = F();
  MakeField(f, 60);
  f.FieldWidth = 96 * 60;
  f.FieldHeight = 16 * 60;  // the set-up measures a field of 61 x 61 cells again
  f.BattleMode = 13;
  f.BattleMap = 9601;
  constexpr size_t kRecord = 9970;
  const gamedata::NpcRecord savedRecord = gamedata::NpcTable[kRecord];
  const uint16_t savedTower = gamedata::NpcIndex[45023];
  gamedata::NpcTable[kRecord] = gamedata::NpcRecord{};
  gamedata::NpcTable[kRecord].SetU8(51, 5);  // passable
  gamedata::NpcIndex[45023] = static_cast<uint16_t>(kRecord);
  // A tower (cost 30) whose 3 x 3 footprint holds the listed cell (20, 51).
  layout->ZoneCopy[0] = LayoutEntryRd{.Kind = 1, .A = 21, .B = 52, .Width = 3, .Height = 3, .Code = 45023};
  layout->ZoneCopyCount = 1;
  qo.FieldReady = qo.FieldPending = 1;
  qo.PrepareBattleField();
  ASSERT_EQ(f.FieldObjects[0].Kind, 45023);
  ASSERT_EQ(f.GridSize, 60);
  EXPECT_EQ(f.Grid(21, 52).CellFlag, 30);  // the tower's own cells
  EXPECT_EQ(f.Grid(19, 50).CellFlag, 30);
  EXPECT_EQ(f.Grid(20, 51).CellFlag, 99);  // the listed cell
  gamedata::NpcTable[kRecord] = savedRecord;
  gamedata::NpcIndex[45023] = savedTower;
}

// The codes and lengths of the messages sent since the last call.
std::vector<std::pair<int, size_t>> Heads(std::vector<std::string>& sent) {
  std::vector<std::pair<int, size_t>> heads;
  for (const std::string& m : sent) heads.emplace_back(m.empty() ? -1 : static_cast<uint8_t>(m[0]), m.size());
  sent.clear();
  return heads;
}
// The little-endian 32-bit value at the offset of a message.
int32_t LongAt(const std::string& m, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(m[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

TEST_F(FieldObjectsTest, ObjectHitsNameTheFirstFighterFound) {
  TQo_Fight& f = F();
  Me().Row = Me().Col = 12;
  f.SideCapacity = 1;
  f.RebuildAllFighters();
  FieldObject& trap = Stand(2, 46001, 4, 12, 12);
  trap.MarkA = 2;
  struct Case {
    const char* name;
    uint8_t mode, sub, markA;
    uint16_t kind;
    size_t length;  // 0: nothing sent; 9: no target; 13: a target
  } cases[] = {
      {"a trap under the own fighter", 5, 3, 2, 46001, 13},
      {"a trap not yet fired", 5, 3, 0, 46001, 9},
      {"a building is no trap", 5, 3, 2, 45001, 9},
      {"a mode whose objects are quiet", 13, 3, 2, 46001, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.BattleMode = c.mode;
    trap.MarkA = c.markA;
    trap.Kind = c.kind;
    sent.clear();
    SendBattleCommand(0xF1, c.sub, 2);
    ASSERT_EQ(sent.size(), c.length ? 1u : 0u);
    if (!c.length) continue;
    EXPECT_EQ(sent[0].size(), c.length);
    EXPECT_EQ(LongAt(sent[0], 1), ObjectId(2, 4));
    if (c.length == 13) { EXPECT_EQ(LongAt(sent[0], 9), 5000); }
  }
  // The hit on the object's marked cell (the own fighter's life unchanged).
  f.BattleMode = 5;
  trap.Kind = 45025;
  trap.MarkA = 3;
  trap.MarkB = trap.MarkC = 12;
  SendBattleCommand(0xF1, 5, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(LongAt(sent[0], 9), 5000);
}

TEST_F(FieldObjectsTest, AnAttackListsItsBuildingsCoresFirst) {
  TQo_Fight& f = F();
  Me().ActionKind = 2;
  Stand(0, 45001, 1, 5, 5).AreaMarked = 1;
  Stand(1, 44005, 2, 8, 8).AreaMarked = 1;    // a core: first
  Stand(2, 46001, 3, 10, 10).AreaMarked = 1;  // a trap: never
  Stand(3, 45001, 4, 12, 12).AreaMarked = 1;
  f.FieldObjects[3].Camp = 1;                 // the own camp's
  Stand(4, 45001, 5, 14, 14);                 // not in the hit area
  SendBattleCommand(0xF2, 0, 0);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 17u);
  EXPECT_EQ(LongAt(sent[0], 1), 5000);
  EXPECT_EQ(LongAt(sent[0], 9), ObjectId(1, 2));
  EXPECT_EQ(LongAt(sent[0], 13), ObjectId(0, 1));
  // An acting fighter that does not attack (or a side-2 fighter that is not
  // there) lists nothing, and the list still goes out: its id, a serial.
  f.Npcs[4].CharId = 7004;
  struct Quiet {
    const char* name;
    uint8_t sub, drives;
    int32_t slot, id;  // id 0: nothing sent
  } quiet[] = {
      {"the own fighter not attacking", 0, 0, 0, 5000},
      {"a side-2 fighter not there", 1, 1, 4, 7004},
      {"a side-2 fighter this client does not drive", 1, 0, 4, 0},
  };
  Me().ActionKind = 0;
  for (const Quiet& c : quiet) {
    SCOPED_TRACE(c.name);
    f.DrivesNpcs = c.drives;
    sent.clear();
    SendBattleCommand(0xF2, c.sub, c.slot);
    ASSERT_EQ(sent.size(), c.id ? 1u : 0u);
    if (!c.id) continue;
    EXPECT_EQ(sent[0].size(), 9u);
    EXPECT_EQ(LongAt(sent[0], 1), c.id);
  }
  f.DrivesNpcs = 0;
  sent.clear();
  // The zone modes send the hit area's cell once per marking.
  f.BattleMode = 13;
  Me().AreaRow = 9;
  Me().AreaCol = 7;
  f.AreaSelectPending = 1;
  SendBattleCommand(0xF2, 0, 0);
  SendBattleCommand(0xF2, 0, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(9), Bytes({7, 0, 9, 0}));
  // The marks of a tower; the quiet modes send the code alone.
  sent.clear();
  FieldObject& tower = f.FieldObjects[0];
  tower.MarkA = 2;
  tower.MarkB = 3;
  tower.MarkC = 4;
  f.BattleMode = 12;
  SendBattleCommand(0xF3, 3, 0);
  f.BattleMode = 5;
  SendBattleCommand(0xF3, 3, 0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Bytes({0xF3}));
  EXPECT_EQ(sent[1], Bytes({0xF3}) + Long(ObjectId(0, 1)) + Bytes({2, 3, 4}));
}

TEST_F(FieldObjectsTest, AnAttackListsAtMostSixAreas) {
  TQo_Fight& f = F();
  Me().ActionKind = 3;
  for (int32_t k = 0; k < 8; ++k) {
    FieldArea& a = f.FieldAreas[k];
    a.Present = 1;
    a.AreaId = 200000000 + k * 100000 + 50021;
    a.Camp = 2;
    a.AreaMarked = 1;
  }
  f.FieldAreas[0].State = 2;  // destroyed: not listed
  f.AreaCount = 8;
  SendBattleCommand(0xF6, 0, 0);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 9u + 6 * 4);
  EXPECT_EQ(LongAt(sent[0], 9), 200000000 + 1 * 100000 + 50021);
  EXPECT_EQ(LongAt(sent[0], 29), 200000000 + 6 * 100000 + 50021);
  // No area in the hit area: nothing.
  sent.clear();
  for (int32_t k = 0; k < 8; ++k) f.FieldAreas[k].AreaMarked = 0;
  SendBattleCommand(0xF6, 0, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(FieldObjectsTest, TrapsGoOffOnlyForOtherCampsWhileThisClientDrives) {
  TQo_Fight& f = F();
  f.SideCapacity = 1;
  f.RebuildAllFighters();
  struct Case {
    const char* name;
    uint8_t drives, trapCamp, state;
    bool fires;
  } cases[] = {
      {"an enemy trap", 1, 2, 0, true},
      {"not driving", 0, 2, 0, false},
      {"the fighter's own camp", 1, 1, 0, false},
      {"already fired", 1, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.DrivesNpcs = c.drives;
    FieldObject& trap = Stand(1, 46002, 6, 12, 12, 1, 1);
    trap.Camp = c.trapCamp;
    trap.State = c.state;
    trap.MarkA = 0;
    sent.clear();
    Qo_ZoneUnit::TriggerTraps(f, 12, 12, 1);
    EXPECT_EQ(trap.MarkA, c.fires ? 2 : 0);
    ASSERT_EQ(sent.size(), c.fires ? 1u : 0u);
    if (c.fires) { EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xF1); }
  }
}

TEST_F(FieldObjectsTest, TheCoresLifeFollowsItsFighter) {
  TQo_Fight& f = F();
  layout->LoadZoneLayer(2);
  Human& core = f.Npcs[0];
  core.KindId = 44005;
  core.ObjectIndex = 3;
  core.MaxLife = 3500;
  struct Case {
    int32_t life, stage;
  } cases[] = {{3500, 35}, {3499, 34}, {100, 1}, {50, 1}, {1, 1}};
  for (const Case& c : cases) {
    Stand(3, 44005, 1, 10, 10);
    Qo_ZoneUnit::SetObjectLifeStage(f, 0, c.life);
    EXPECT_EQ(f.FieldObjects[3].Life, c.stage) << c.life;
    EXPECT_EQ(f.OutcomeDecided, 0);
    EXPECT_EQ(f.BeastDestroyed, 0);
  }
  Qo_ZoneUnit::SetObjectLifeStage(f, 0, 0);
  EXPECT_EQ(f.FieldObjects[3].State, 2);
  EXPECT_EQ(f.OutcomeDecided, 1);
  EXPECT_EQ(f.BeastDestroyed, 0);  // an event countdown keeps its own title
  EXPECT_EQ(f.Grid(9, 9).CellFlag, 1);
  EXPECT_EQ(LayoutState(3), 2);
  // Another kind's fighter carries no building.
  Stand(3, 44005, 1, 10, 10);
  core.KindId = 44008;
  Qo_ZoneUnit::SetObjectLifeStage(f, 0, 0);
  EXPECT_EQ(f.FieldObjects[3].Life, 35);
  // A boss of kind 60393 turns wild at a fifth of its life, once.
  Human& boss = f.Npcs[1];
  boss.KindId = 60393;
  boss.MaxLife = 100;
  boss.Life = 21;
  Qo_ZoneUnit::EnrageAtLowLife(f, 1);
  EXPECT_EQ(boss.MercenaryOrder, 0);
  boss.Life = 20;
  Qo_ZoneUnit::EnrageAtLowLife(f, 1);
  EXPECT_EQ(boss.MercenaryOrder, 7);
  EXPECT_EQ(boss.Behaviour.SightRange, f.BehaviourRecs[1].SightRange);
}

TEST_F(FieldObjectsTest, TowersAimAtFightersOfOtherCampsInReach) {
  TQo_Fight& f = F();
  const uint32_t seed = platform::GlobalRandom().State();
  platform::GlobalRandom().SetState(99);
  f.DrivesNpcs = 1;
  Me().Row = Me().Col = 17;  // 4 from the cell inside the tower's corner
  Human& mate = f.Players[1];
  mate.Present = 1;
  mate.CharId = 6000;
  mate.Camp = 2;  // the tower's own camp: never aimed at
  mate.Row = mate.Col = 19;
  f.PlayerCount = 2;
  f.SideCapacity = 2;
  f.RebuildAllFighters();
  FieldObject& tower = Stand(0, 45025, 3, 20, 20);
  int frames = 0;
  for (; frames < 1000 && tower.MarkA == 0; ++frames) Qo_ZoneUnit::TowersTakeAim(f);
  platform::GlobalRandom().SetState(seed);
  ASSERT_EQ(tower.MarkA, 2);
  EXPECT_EQ(tower.MarkB, 17);
  EXPECT_EQ(tower.MarkC, 17);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), Bytes({0xF3}) + Long(ObjectId(0, 3)) + Bytes({2, 17, 17}));
  // A marked tower takes no further aim; out of reach nothing is chosen.
  sent.clear();
  Qo_ZoneUnit::TowersTakeAim(f);
  EXPECT_TRUE(sent.empty());
  f.AllFighters[0].Row = 5;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Qo_ZoneUnit::ChooseTowerTarget(f, 0), -1);
}

TEST_F(FieldObjectsTest, DisplayMarksOfTheBuildings) {
  TQo_Fight& f = F();
  f.GridSize = 120;
  for (int r = 0; r <= 120; ++r)
    for (int c = 0; c <= 120; ++c) f.Grid(r, c).Usable = 1;
  FieldObject& wall = Stand(0, 45001, 1, 10, 10);
  FieldObject& own = Stand(1, 45001, 2, 20, 20);
  own.Camp = 1;
  FieldObject& safe = Stand(2, 45001, 3, 95, 10);  // its corner in the safe rows
  // Under the selected cell: anywhere in the footprint, not beyond its corner.
  struct Click {
    uint8_t row, col, under;
  } clicks[] = {{9, 9, 1}, {10, 10, 1}, {11, 10, 0}, {8, 9, 0}};
  for (const Click& c : clicks) {
    f.ClickRow = c.row;
    f.ClickCol = c.col;
    Qo_ZoneUnit::MarkObjectsUnderClick(f);
    EXPECT_EQ(wall.UnderClick, c.under) << int{c.row} << "," << int{c.col};
  }
  // The attack marks take buildings of other camps outside the safe area only.
  f.CurCommand.Kind = 3;
  for (auto [r, c] : {std::pair{10, 10}, {20, 20}, {95, 10}}) {
    f.CellAt(r, c).AttackMark = f.CellAt(r, c).AreaMark = 1;
    Qo_ZoneUnit::MarkObjectsUnderAttack(f, r, c);
    Qo_ZoneUnit::MarkObjectsInArea(f, r, c);
  }
  EXPECT_EQ(wall.AttackMarked, 1);
  EXPECT_EQ(wall.AreaMarked, 1);
  EXPECT_EQ(own.AttackMarked + own.AreaMarked + safe.AttackMarked + safe.AreaMarked, 0);
  Qo_ZoneUnit::ClearObjectAreaMarks(f);
  EXPECT_EQ(wall.AreaMarked, 0);
  f.CurCommand.Kind = 1;  // another command clears the attack marks
  Qo_ZoneUnit::MarkObjectsUnderAttack(f, 0, 0);
  EXPECT_EQ(wall.AttackMarked, 0);
  // See-through: a size class of 6 looks seven diagonal cells back.
  wall.SizeClass = 6;
  Me().Row = Me().Col = 60;
  struct Diagonal {
    int t;
    uint8_t seeThrough;
  } diagonals[] = {{6, 1}, {7, 0}};
  for (const Diagonal& d : diagonals) {
    f.CellAt(10 - d.t, 10 - d.t).MoveMark = 1;
    Qo_ZoneUnit::MarkObjectsToSeeThrough(f);
    EXPECT_EQ(wall.SeeThrough, d.seeThrough) << d.t;
    f.CellAt(10 - d.t, 10 - d.t).MoveMark = 0;
  }
  Me().Row = Me().Col = 8;  // hidden behind the wall
  Qo_ZoneUnit::MarkObjectsToSeeThrough(f);
  EXPECT_EQ(wall.SeeThrough, 1);
  // Near the core: the buildings within six rows and columns beyond its corner.
  Stand(3, 44005, 4, 30, 30);
  FieldObject& near = Stand(4, 45001, 5, 35, 33);
  FieldObject& far = Stand(5, 45001, 6, 36, 30);
  Qo_ZoneUnit::MarkObjectsNearCore(f, qo);
  EXPECT_EQ(near.NearCore, 1);
  EXPECT_EQ(far.NearCore, 0);
  EXPECT_EQ(qo.CoreFound, 0);
  Qo_ZoneUnit::MarkObjectsNearCore(f, qo);
  EXPECT_EQ(qo.CoreFound, 1);
}

// ---- the field areas of battle mode 8 --------------------------------------------------------

class FieldAreasTest : public BattleTest {
 protected:
  static constexpr size_t kAreaRecord = 9980;
  void SetUp() override {
    BattleTest::SetUp();
    saved_ = gamedata::NpcTable[kAreaRecord];
    gamedata::NpcTable[kAreaRecord] = gamedata::NpcRecord{};
    gamedata::NpcTable[kAreaRecord].SetU32(37, 40);  // the life maximum
    StartOwnBattle(40);
    F().BattleMode = 8;
  }
  void TearDown() override {
    gamedata::NpcTable[kAreaRecord] = saved_;
    BattleTest::TearDown();
  }
  FieldArea& Area(int32_t slot, int32_t kind, int32_t lastRow, int32_t lastCol, int32_t cols, int32_t rows,
                  uint8_t camp = 2) {
    FieldArea& a = F().FieldAreas[slot];
    a.Present = 1;
    a.State = 0;
    a.AreaKind = kind;
    a.AreaId = 200000000 + slot * 100000 + 50021;
    a.NpcIndex = static_cast<int32_t>(kAreaRecord);
    a.Camp = camp;
    a.Life = 40;
    Qo_BoatUnit::SetAreaRect(F(), slot, lastRow, lastCol, cols, rows);
    F().AreaCount = std::max(F().AreaCount, slot + 1);
    return a;
  }
  gamedata::NpcRecord saved_;
};

// A scene element of the number whose anchor pixel lies on a cell of the row
// (found by scanning the field's points).
Qo_BoatUnit::AreaElement ElementAnchoredAt(const TQo_Fight& f, int32_t number, int32_t width, int32_t height,
                                           int32_t row) {
  Qo_BoatUnit::AreaElement e{0, 0, number, width, height};
  const int32_t k = number % 1000;
  const int32_t ox = k == 201 ? width / 2 : k == 107 ? width / 2 - 10 : (width - 12) / 2;
  const int32_t oy = k == 201 ? height - 23 : k == 205 ? height - 35 : k == 107 ? height - 43 : height - 15;
  for (int32_t y = 0; y < f.FieldHeight; y += 4)
    for (int32_t x = 0; x < f.FieldWidth; x += 8) {
      int32_t r = 0, c = 0;
      if (DiamondGrid::DiamondCellOfPoint(r, c, x, y, 0, 0, f.FieldWidth, f.FieldHeight) && r == row && c > 20) {
        e.X = x - ox;
        e.Y = y - oy;
        return e;
      }
    }
  ADD_FAILURE() << "no point on row " << row;
  return e;
}

TEST_F(FieldAreasTest, TheFieldLoaderMakesAreasOfTheSceneElements) {
  TQo_Fight& f = F();
  MakeField(f, 60);
  f.FieldWidth = 2400;
  f.FieldHeight = 1000;
  f.BattleMap = 990000;
  const Qo_BoatUnit::AreaElement elements[] = {
      ElementAnchoredAt(f, 3101, 60, 50, 30),  // kind 101: its fixed rectangle on this map
      ElementAnchoredAt(f, 5201, 40, 40, 12),  // kind 201: its anchor cell alone
      {0, 0, 4300, 10, 10},                    // kind 300: no area
      ElementAnchoredAt(f, 107, 80, 90, 26),   // kind 107 above row 27: rows 18..20
      ElementAnchoredAt(f, 107, 80, 90, 27),   // kind 107 from row 27: rows 38..40
  };
  Qo_BoatUnit::SetupAreas(f, elements);
  EXPECT_EQ(f.AreaCount, 5);
  const FieldArea& first = f.FieldAreas[0];
  EXPECT_EQ(first.KindId, 50024);
  EXPECT_EQ(first.AreaId, 200000000 + 50024);
  EXPECT_EQ(first.LastRow, 33);
  EXPECT_EQ(first.LastCol, 31);
  EXPECT_EQ(f.Grid(32, 29).CellFlag, 99);
  const FieldArea& single = f.FieldAreas[1];
  EXPECT_EQ(single.KindId, 50023);
  EXPECT_EQ(single.LastRow, 12);
  EXPECT_EQ(single.ColCount * single.RowCount, 1);
  EXPECT_EQ(f.Grid(single.LastRow, single.LastCol).CellFlag, 99);
  EXPECT_EQ(f.FieldAreas[2].Present, 0);
  EXPECT_EQ(f.FieldAreas[3].KindId, 50021);
  EXPECT_EQ(f.FieldAreas[3].LastRow, 20);
  EXPECT_EQ(f.FieldAreas[4].LastRow, 40);
  struct Cell {
    int32_t row, col;
    int32_t area;
  } cells[] = {{18, 31, 3}, {20, 32, 3}, {17, 31, -1}, {38, 32, 4}, {41, 32, -1}, {33, 29, 0}};
  for (const Cell& c : cells) EXPECT_EQ(Qo_BoatUnit::AreaAt(f, c.row, c.col), c.area) << c.row << "," << c.col;
}

TEST_F(FieldAreasTest, AreasBlockTheirCellsAndAreFoundByCell) {
  TQo_Fight& f = F();
  Area(0, 101, 10, 10, 3, 2);
  Area(1, 102, 10, 12, 2, 2);
  EXPECT_EQ(f.Grid(9, 8).CellFlag, 99);
  EXPECT_EQ(f.Grid(8, 8).CellFlag, 1);
  struct Case {
    int32_t row, col, area;
  } cases[] = {{9, 8, 0}, {10, 10, 0}, {10, 11, 1}, {9, 12, 1}, {10, 7, -1}, {8, 10, -1}, {11, 10, -1}};
  for (const Case& c : cases) EXPECT_EQ(Qo_BoatUnit::AreaAt(f, c.row, c.col), c.area) << c.row << "," << c.col;
  // A destroyed area set up again leaves its cells open.
  FieldArea& gone = f.FieldAreas[2];
  gone.State = 2;
  Qo_BoatUnit::SetAreaRect(f, 2, 20, 20, 2, 2);
  EXPECT_EQ(f.Grid(20, 20).CellFlag, 1);
  // Outside mode 8 no area is found.
  f.BattleMode = 5;
  EXPECT_EQ(Qo_BoatUnit::AreaAt(f, 10, 10), -1);
}

TEST_F(FieldAreasTest, AreaMarksOfTheCurrentCommand) {
  TQo_Fight& f = F();
  Area(0, 101, 10, 10, 3, 2);
  Area(1, 201, 10, 14, 1, 1, 1);  // of the own camp
  f.CellAt(10, 10).AttackMark = f.CellAt(10, 14).AttackMark = 1;
  f.CellAt(9, 9).AreaMark = f.CellAt(10, 14).AreaMark = 1;
  f.CurCommand.Kind = 3;
  for (auto [r, c] : {std::pair{10, 10}, {10, 14}, {9, 9}}) {
    Qo_BoatUnit::MarkAreaAttacked(f, r, c);
    Qo_BoatUnit::MarkAreaInArea(f, r, c);
  }
  EXPECT_EQ(f.FieldAreas[0].AttackMarked, 1);
  EXPECT_EQ(f.FieldAreas[0].AreaMarked, 1);
  EXPECT_EQ(f.FieldAreas[1].AttackMarked, 0);
  EXPECT_EQ(f.FieldAreas[1].AreaMarked, 0);
  Qo_BoatUnit::ClearAreaMarks(f);
  EXPECT_EQ(f.FieldAreas[0].AreaMarked, 0);
  EXPECT_EQ(f.FieldAreas[0].AttackMarked, 1);  // only another command clears it
  f.CurCommand.Kind = 1;
  Qo_BoatUnit::MarkAreaAttacked(f, 0, 0);
  EXPECT_EQ(f.FieldAreas[0].AttackMarked, 0);
}

TEST_F(FieldAreasTest, AreaLivesAndDamage) {
  TQo_Fight& f = F();
  // 0xFA takes the slot the id names.
  ProcessBattleMessage(0xFA, Long(200000000 + 3 * 100000 + 1) + Bytes({2, 30}) + Long(200000000 + 4 * 100000) +
                                 Bytes({1, 0}));
  EXPECT_EQ(f.FieldAreas[3].Present, 1);
  EXPECT_EQ(f.FieldAreas[3].Camp, 2);
  EXPECT_EQ(f.FieldAreas[3].Life, 30);
  EXPECT_EQ(f.FieldAreas[3].State, 0);
  EXPECT_EQ(f.FieldAreas[4].State, 2);
  struct Case {
    int32_t kind;
    uint8_t life, state;
    bool open, keyDestroyed;
  } cases[] = {
      {101, 21, 0, false, false}, {101, 20, 1, false, false},  // half of 40 marks it damaged
      {107, 0, 2, false, true},   {150, 0, 2, false, false},   {7, 0, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.life);
    f.KeyAreaDestroyed = 0;
    FieldArea& a = Area(0, c.kind, 10, 10, 2, 2);
    ProcessBattleMessage(0xFB, Long(a.AreaId) + Bytes({c.life}));
    EXPECT_EQ(a.Life, c.life);
    EXPECT_EQ(a.State, c.state);
    EXPECT_EQ(f.Grid(9, 9).CellFlag, c.open ? 1 : 99);
    EXPECT_EQ(f.KeyAreaDestroyed, c.keyDestroyed ? 1 : 0);
  }
  // An id naming another area of the slot changes nothing.
  FieldArea& a = Area(0, 101, 10, 10, 2, 2);
  ProcessBattleMessage(0xFB, Long(a.AreaId + 1) + Bytes({0}));
  EXPECT_EQ(a.Life, 40);
}

}  // namespace field_objects_test
