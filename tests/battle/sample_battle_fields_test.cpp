// The sample data generator's headquarters field (battle mode 5, map 9601,
// with the layout of its buildings) and its siege field (battle mode 8, map
// 990000, whose scene carries the siege's pieces): the field loader lays the
// buildings' footprints and makes the areas of the scene's elements, and the
// buildings then act and take the server's reports as in a real battle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/qo_battlemsg.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "battle_fixture.h"
#include "features/building/mib_kbuildingnpc.h"
#include "gamedata/const_records.h"
#include "gamedata/npc_table.h"
#include "gendata/battle_fields.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "protocol/qm_comm.h"
#include "scene/wex_scenehandle.h"
#include "shell/qm_stagectrl.h"
#include "support/generated_tree.h"
#include "support/views/building_view.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/rf_pet.h"
#include "world/social_hooks.h"

namespace sample_battle_fields_test {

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

class SampleBattleFieldsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    root = (std::filesystem::temp_directory_path() / ("falrenne_sample_fields_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(root);
    test_support::LinkAllFamilies(root);
    globals.Set(ShareFolder, root + "/");
    globals.Keep(gamedata::NpcTable, gamedata::Npc4Table, gamedata::NpcIndex, gamedata::NpcCount,
                 gamedata::Npc4Count);
    globals.Keep(SceneHandle);
    globals.Keep(BattleRuleHooks);
    programFolder = platform::ProgramFolder();
    platform::SetProgramFolder(root);
    gamedata::LoadNpcTable(0);
    gamedata::FillNpcIndex();
    handle = std::make_unique<Wex_SceneHandle>(true);
    SceneHandle = handle.get();
    BuildingView().PlaceMibKBuildingNPC(std::make_unique<TMib_KBuildingNPC>());
    layout = BuildingView().MibKBuildingNPC();
  }
  void TearDown() override {
    platform::SetProgramFolder(programFolder);
    delete QoFight;
    QoFight = nullptr;
    BattleTest::TearDown();
    handle.reset();
    std::filesystem::remove_all(root);
  }

  // The battle of the mode on the map with the own fighter (camp 1) and the
  // side-2 fighters of the kinds, its field loaded as the battle start does.
  TQo_Fight& LoadField(uint8_t mode, int32_t map, std::initializer_list<int32_t> side2Kinds = {}) {
    EXPECT_TRUE(qo.StartBattle(mode, map));
    TQo_Fight& f = *QoFight;
    f.BattleMode = mode;
    f.BattleMap = map;
    f.Players[0].Camp = 1;
    int32_t i = 0;
    for (const int32_t kind : side2Kinds) {
      Human& h = f.Npcs[i];
      h.Present = 1;
      h.KindId = kind;
      h.CharId = 100000000 + 100000 * i + kind;
      h.Camp = 2;
      ++i;
    }
    f.NpcCount = static_cast<uint8_t>(i);
    qo.FieldReady = qo.FieldPending = 1;
    qo.PrepareBattleField();
    EXPECT_GT(f.GridSize, 0) << "the field was not cut from the scene";
    return f;
  }
  // The headquarters zone of map 9601 holds the sample layout.
  void LayTheSampleHeadquarters() {
    TMib_KBuildingNPC::Layer& zone = layout->Zones[gendata::kHqZone];
    for (size_t k = 0; k < gendata::kHqLayout.size(); ++k) {
      const gendata::HqLayoutBuilding& b = gendata::kHqLayout[k];
      zone[k] = LayoutEntryRd{.Kind = b.word,
                               .A = b.row,
                               .B = b.col,
                               .State = b.state,
                               .Width = static_cast<uint32_t>(b.footRows),
                               .Height = static_cast<uint32_t>(b.footCols),
                               .Code = b.kind};
    }
    layout->Counts[gendata::kHqZone] = static_cast<int32_t>(gendata::kHqLayout.size());
    layout->LoadZoneLayer(gendata::kHqZone);
  }
  // A fighter of the camp standing on the cell: an enemy of the buildings
  // (camp 2) or one of their own (camp 1).
  void Stand(TQo_Fight& f, int32_t slot, uint8_t camp, uint8_t row, uint8_t col) {
    Human& h = f.Players[slot];
    h.Present = 1;
    h.CharId = 7000 + slot;
    h.Camp = camp;
    h.Row = row;
    h.Col = col;
    f.PlayerCount = std::max<uint8_t>(f.PlayerCount, static_cast<uint8_t>(slot + 1));
  }

  std::string root, programFolder;
  std::unique_ptr<Wex_SceneHandle> handle;
  // The layout store of the test's module, which frees it.
  TMib_KBuildingNPC* layout = nullptr;
};

TEST_F(SampleBattleFieldsTest, TheHeadquartersBuildingsLayTheirFootprints) {
  LayTheSampleHeadquarters();
  TQo_Fight& f = LoadField(5, gendata::kHqBattleMap, {44005});
  ASSERT_EQ(f.FieldObjectCount, static_cast<int32_t>(gendata::kHqLayout.size()));
  for (size_t k = 0; k < gendata::kHqLayout.size(); ++k) {
    const gendata::HqLayoutBuilding& b = gendata::kHqLayout[k];
    const FieldObject& o = f.FieldObjects[static_cast<int32_t>(k)];
    SCOPED_TRACE(k);
    EXPECT_EQ(o.Present, b.word != 0);
    if (b.word == 0) continue;
    EXPECT_EQ(o.Kind, b.kind);
    EXPECT_EQ(o.Camp, 1);
    EXPECT_NE(o.NpcIndex, 0);  // the generated NPC table has the building
    EXPECT_EQ(o.FootRows, b.footRows);
  }
  // The gate and the two towers stand; the destroyed wall does not count.
  EXPECT_EQ(f.GateCount, 3);
  // The core building stands for the side-2 fighter of its kind.
  EXPECT_EQ(f.LinkedKind, 44005);
  EXPECT_EQ(f.Npcs[0].OwnerId, f.FieldObjects[8].ObjectId);
  struct Cell {
    const char* what;
    int32_t row, col;
    uint8_t cost;
  } cells[] = {
      {"the gate's far corner", 22, 20, 30},     {"the gate's near corner", 21, 18, 30},
      {"beside the gate", 20, 20, 1},            {"a tower", 13, 17, 30},
      {"a trap: its record's byte", 26, 24, 1},  {"the destroyed wall", 29, 23, 1},
      {"the passage's wall", 32, 30, 30},        {"the passage's way", 32, 29, 1},
      {"the passage's way", 32, 28, 1},          {"the passage's far wall", 32, 27, 30},
      {"the core", 16, 20, 30},                  {"an impassable wall", 24, 16, 99},
  };
  for (const Cell& c : cells) EXPECT_EQ(f.Grid(c.row, c.col).CellFlag, c.cost) << c.what;
}

// An extended core building (kind 44005) grows by one row and one column on
// its far side in the battles of modes 5 and 15; other modes, and a building
// not extended, keep the layout's footprint.
TEST_F(SampleBattleFieldsTest, AnExtendedBuildingGrowsOnItsFarSide) {
  LayTheSampleHeadquarters();
  const gendata::HqLayoutBuilding& core = gendata::kHqLayout[8];
  ASSERT_EQ(core.kind, 44005);
  struct Case {
    uint8_t mode;
    uint8_t extended44005, extended44007;
    bool grows;
  } cases[] = {{5, 1, 0, true}, {15, 1, 0, true}, {11, 1, 0, false}, {5, 0, 1, false}, {5, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", extended " << int(c.extended44005) << "/"
                                    << int(c.extended44007));
    BuildingView().SetExtendedBuildings(c.extended44005, c.extended44007);
    delete QoFight;
    QoFight = nullptr;
    TQo_Fight& f = LoadField(c.mode, gendata::kHqBattleMap, {44005});
    const FieldObject& o = f.FieldObjects[8];
    const int32_t grow = c.grows ? 1 : 0;
    EXPECT_EQ(o.Row, core.row + grow);
    EXPECT_EQ(o.Col, core.col + grow);
    EXPECT_EQ(o.FootRows, core.footRows + grow);
    EXPECT_EQ(o.FootCols, core.footCols + grow);
    // The far corner is the object's corner cell; the near corner stays.
    EXPECT_TRUE(Qo_ZoneUnit::IsObjectCornerCell(f, 8, static_cast<uint8_t>(core.row + grow),
                                                static_cast<uint8_t>(core.col + grow)));
    EXPECT_EQ(f.Grid(core.row - core.footRows + 1, core.col - core.footCols + 1).CellFlag, 30);
    const uint8_t farRow = static_cast<uint8_t>(core.row + 1), farCol = static_cast<uint8_t>(core.col + 1);
    for (const auto& [r, cl] : {std::pair<int32_t, int32_t>{farRow, farCol}, {farRow, core.col - core.footCols + 1},
                                {core.row - core.footRows + 1, farCol}}) {
      if (c.grows) {
        EXPECT_EQ(f.Grid(r, cl).CellFlag, 30) << r << "," << cl;
      } else {
        EXPECT_NE(f.Grid(r, cl).CellFlag, 30) << r << "," << cl;
      }
    }
  }
}

TEST_F(SampleBattleFieldsTest, TrapsAndTowersOfTheHeadquartersReport) {
  LayTheSampleHeadquarters();
  TQo_Fight& f = LoadField(5, gendata::kHqBattleMap, {44005});
  f.DrivesNpcs = 1;
  // An enemy beside the first tower, out of the gate's and the other tower's reach.
  Stand(f, 1, 2, 12, 16);
  Stand(f, 2, 1, 12, 17);  // one of the buildings' own camp
  f.SideCapacity = 3;
  f.RebuildAllFighters();
  sent.clear();
  // The traps go off under the enemy only.
  Qo_ZoneUnit::TriggerTraps(f, 26, 24, 1);
  EXPECT_TRUE(sent.empty());
  Qo_ZoneUnit::TriggerTraps(f, 26, 24, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xF1);
  EXPECT_EQ(f.FieldObjects[3].MarkA, 2);
  EXPECT_EQ(f.FieldObjects[4].MarkA, 0);
  // The first tower takes aim at the enemy.
  const uint32_t seed = platform::GlobalRandom().State();
  platform::GlobalRandom().SetState(7);
  sent.clear();
  for (int frame = 0; frame < 1000 && f.FieldObjects[1].MarkA == 0; ++frame) Qo_ZoneUnit::TowersTakeAim(f);
  platform::GlobalRandom().SetState(seed);
  ASSERT_EQ(f.FieldObjects[1].MarkA, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0xF3}) + Long(ObjectId(1, 12)) + Bytes({2, 12, 16}));
  EXPECT_EQ(f.FieldObjects[0].MarkA, 0);
  EXPECT_EQ(f.FieldObjects[2].MarkA, 0);
}

TEST_F(SampleBattleFieldsTest, TheServersReportsDamageAndDestroyTheBuildings) {
  LayTheSampleHeadquarters();
  TQo_Fight& f = LoadField(5, gendata::kHqBattleMap, {44005});
  // 0xF0: the buildings belong to camp 2; the gate is worn, the far tower falls.
  ProcessBattleMessage(0xF0, Bytes({2}) + Long(ObjectId(0, 11)) + Bytes({20}) + Long(ObjectId(2, 13)) + Bytes({0}));
  EXPECT_EQ(f.FieldObjects[0].Camp, 2);
  EXPECT_EQ(f.FieldObjects[0].Life, 20);
  EXPECT_EQ(f.FieldObjects[2].State, 2);
  EXPECT_EQ(f.Grid(21, 29).CellFlag, 1);
  EXPECT_EQ(layout->ZoneCopy[2].State, 2);
  // 0xF2: the first tower is damaged (layout states 3, then 4), then falls.
  struct Step {
    int life;
    uint8_t layoutState, state;
    int32_t gates;
  } steps[] = {{25, 3, 0, 3}, {12, 4, 0, 3}, {0, 2, 2, 2}};
  f.GateCount = 3;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.life);
    ProcessBattleMessage(0xF2, Long(ObjectId(1, 12)) + Bytes({s.life}));
    EXPECT_EQ(f.FieldObjects[1].Life, s.life);
    EXPECT_EQ(layout->ZoneCopy[1].State, s.layoutState);
    EXPECT_EQ(f.FieldObjects[1].State, s.state);
    EXPECT_EQ(f.GateCount, s.gates);
  }
  EXPECT_EQ(f.Grid(13, 17).CellFlag, 1);
  // A trap at life 0 only stops being drawn.
  ProcessBattleMessage(0xF2, Long(ObjectId(4, 15)) + Bytes({0}));
  EXPECT_EQ(f.FieldObjects[4].MarkA, 2);
  EXPECT_EQ(f.FieldObjects[4].State, 0);
  EXPECT_EQ(f.Grid(26, 28).CellFlag, 1);
}

TEST_F(SampleBattleFieldsTest, TheSiegeScenesPiecesBecomeTheFieldsAreas) {
  TQo_Fight& f = LoadField(8, gendata::kSiegeBattleMap);
  ASSERT_EQ(f.AreaCount, static_cast<int32_t>(gendata::kSiegeElements.size()));
  struct Area {
    const char* what;
    uint8_t present;
    int32_t kind;
    uint16_t kindId;
    int32_t lastRow, lastCol, cols, rows;  // -1: the anchor's cell
  } areas[] = {
      {"scenery", 0, 0, 0, 0, 0, 0, 0},            {"kind 101", 1, 101, 50024, 33, 31, 3, 2},
      {"kind 104", 1, 104, 50024, 23, 31, 3, 1},   {"kind 107", 1, 107, 50021, 20, 32, 2, 3},
      {"kind 201", 1, 201, 50023, -1, -1, 1, 1},   {"kind 205", 1, 205, 50022, -1, -1, 1, 1},
  };
  for (size_t s = 0; s < std::size(areas); ++s) {
    const Area& want = areas[s];
    const FieldArea& a = f.FieldAreas[static_cast<int32_t>(s)];
    SCOPED_TRACE(want.what);
    ASSERT_EQ(a.Present, want.present);
    if (!want.present) continue;
    EXPECT_EQ(a.AreaKind, want.kind);
    EXPECT_EQ(a.KindId, want.kindId);
    EXPECT_EQ(a.AreaId, 200000000 + static_cast<int32_t>(s) * 100000 + want.kindId);
    EXPECT_NE(a.NpcIndex, 0);  // the generated NPC table has the piece
    if (want.lastRow >= 0) {
      EXPECT_EQ(a.LastRow, want.lastRow);
      EXPECT_EQ(a.LastCol, want.lastCol);
    } else {
      // The anchor cell lies on the field, near the piece's foot.
      EXPECT_TRUE(f.CellUsable(a.LastRow, a.LastCol)) << a.LastRow << "," << a.LastCol;
    }
    EXPECT_EQ(a.ColCount, want.cols);
    EXPECT_EQ(a.RowCount, want.rows);
    // The piece blocks its cells and is found on them.
    EXPECT_EQ(f.Grid(a.LastRow, a.LastCol - a.ColCount + 1).CellFlag, 99);
    EXPECT_EQ(Qo_BoatUnit::AreaAt(f, a.LastRow - a.RowCount + 1, a.LastCol), static_cast<int32_t>(s));
  }
  // The server's report of a piece's life: 0xFA gives camp and life, 0xFB damage.
  ProcessBattleMessage(0xFA, Long(f.FieldAreas[1].AreaId) + Bytes({2, 30}));
  EXPECT_EQ(f.FieldAreas[1].Camp, 2);
  EXPECT_EQ(f.FieldAreas[1].Life, 30);
  EXPECT_EQ(f.FieldAreas[1].State, 0);
}

// The battle start's side kind 2 scatters the open ground of the arena's
// start lines by the random table; kinds 0 and 1 keep the scene's ground.
TEST_F(SampleBattleFieldsTest, SideKindTwoScattersTheStartLinesGround) {
  globals.Keep(SceneHooks, MapViewHooks, PetHooks, NpcHooks, SocialHooks, RoleHooks);
  Tqm_StageCtrl stage{&sender};
  globals.Set(qm_StageCtrl, &stage);
  Tqm_StageCtrl::InstallSceneHooks();
  qo.LoadRandomTab();  // as the game does when it starts
  const auto start = [](uint8_t sideKind) {
    return Bytes({31, 0}) + Long(900) + Bytes({0, 0, sideKind, 1, 0, 1}) + Long(gendata::kArenaBattleMap) + Long(0) +
           Bytes({0, 0, 0, 0});
  };
  std::vector<uint8_t> ground[3];
  for (const uint8_t kind : {0, 1, 2}) {
    delete QoFight;
    QoFight = nullptr;
    stage.Dispatch(0xD1, start(kind));
    ASSERT_NE(QoFight, nullptr);
    qo.FieldReady = qo.FieldPending = 1;
    qo.PrepareBattleField();
    const TQo_Fight& f = *QoFight;
    ASSERT_GT(f.GridSize, 0) << int(kind);
    for (int32_t r = 0; r <= f.GridSize; ++r)
      for (int32_t c = 0; c <= f.GridSize; ++c)
        if (Qo_ChipUnit::IsEntryCell(f, static_cast<uint8_t>(r), static_cast<uint8_t>(c)))
          ground[kind].push_back(f.Grid(r, c).EscapeCell);
  }
  EXPECT_EQ(ground[1], ground[0]);
  ASSERT_EQ(ground[2].size(), ground[0].size());
  size_t changed = 0;
  for (size_t i = 0; i < ground[0].size(); ++i) {
    if (ground[0][i] == 0) {
      EXPECT_EQ(ground[2][i], 0) << i;
    }
    if (ground[2][i] != ground[0][i]) ++changed;
  }
  EXPECT_GT(changed, 0u);
}

// The title battles: in mode 13 the own fighter takes its life and inner
// power from its title's record; in modes 11 and 13 every command menu ends
// with the title's preset skill (entry 0 of an empty menu), except for a
// watcher.
TEST_F(SampleBattleFieldsTest, TheTitleBattlesGiveTheOwnFighterItsTitlesValues) {
  role.FQi = role.FMaxQi = 700;
  role.FForce = 300;
  role.FSpecialSkills.fill(0);
  role.FSpecialSkills[14] = 1401;  // under button 4
  const gamedata::Eminent_FightRec& eminent = gamedata::Eminent_Fight[1];
  const gamedata::ZOR_NpcMartialRec& martial = gamedata::ZOR_NpcMartial[2];
  struct Case {
    const char* name;
    uint8_t mode, title, viewMode;
    int32_t life, inner, preset;
  } cases[] = {
      {"mode 13, title 2", 13, 2, 0, eminent.hitPoints, eminent.value, eminent.presetSkill},
      {"mode 13, watching", 13, 2, 6, eminent.hitPoints, eminent.value, 0},
      {"mode 13, no title", 13, 0, 0, 700, 300, 0},
      {"mode 11, title 3", 11, 3, 0, 40000, 1000, martial.presetSkill},
      {"mode 1", 1, 2, 0, 700, 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete QoFight;
    QoFight = nullptr;
    ASSERT_TRUE(qo.StartBattle(c.mode, gendata::kArenaBattleMap));
    TQo_Fight& f = *QoFight;
    f.BattleMode = c.mode;
    f.BattleMap = gendata::kArenaBattleMap;
    f.ViewMode = c.viewMode;
    f.Players[0].RoleType = c.title;
    qo.FieldReady = qo.FieldPending = 1;
    qo.PrepareBattleField();
    const Human& me = f.Players[0];
    EXPECT_EQ(me.Life, c.life);
    EXPECT_EQ(me.MaxLife, c.life);
    EXPECT_EQ(me.InternalPower, c.inner);
    // Button 4 lists the chosen skill and then the preset in its place;
    // button 3 has no skill, so the preset is its entry 0.
    EXPECT_EQ(f.CommandTable[4].SkillCount, 1);
    EXPECT_EQ(f.CommandTable[4].Skills[1].SkillId, c.preset ? c.preset : 1401);
    EXPECT_EQ(f.CommandTable[3].Skills[0].SkillId, c.preset);
    EXPECT_EQ(f.CommandTable[34].Skills[0].SkillId, c.preset);
  }
}

// On the cross-server battle server (code 50 sub-code 66) the own fighter's
// name begins with the name of its server, which the lobby's records (code
// 50 sub-code 56) give the own man, cut as in narrow places; elsewhere it is
// the man's name alone.
TEST_F(SampleBattleFieldsTest, OnTheCrossServerBattleServerTheOwnFighterNamesItsServer) {
  globals.Keep(SceneHooks, MapViewHooks, PetHooks, NpcHooks, SocialHooks, RoleHooks);
  Tqm_Commute link;
  globals.Set(Commute, &link);
  Tqm_StageCtrl stage{&sender};
  globals.Set(qm_StageCtrl, &stage);
  Tqm_StageCtrl::InstallSceneHooks();
  Tqm_Man* me = men.Items(men.AddMan(own.Id));
  ASSERT_NE(me, nullptr);
  me->Name = "TangRenYi";
  men.OwnMan = me;
  std::string lobbyName = "Riverlands";
  lobbyName.resize(15, '\0');
  const std::string record = Bytes({56, 1, 0}) + Long(own.Id) + Long(1) + Long(2) + Long(3) + Bytes({1, 0}) +
                             Bytes({10}) + lobbyName;
  for (const bool alternate : {false, true}) {
    SCOPED_TRACE(alternate ? "alternate server" : "own server");
    if (alternate) stage.Dispatch(0x32, Bytes({66}));
    stage.Dispatch(0x32, record);
    ASSERT_EQ(me->LobbyName, "Riverlands");
    delete QoFight;
    QoFight = nullptr;
    ASSERT_TRUE(qo.StartBattle(1, gendata::kArenaBattleMap));
    QoFight->BattleMap = gendata::kArenaBattleMap;
    qo.FieldReady = qo.FieldPending = 1;
    qo.PrepareBattleField();
    EXPECT_EQ(QoFight->Players[0].Name, alternate ? "Riverl TangRenYi" : "TangRenYi");
  }
  men.OwnMan = &own;
}

}  // namespace sample_battle_fields_test
