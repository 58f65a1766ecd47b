// The sample arena for headless battle frames: the sample generator's battle
// scenes and pictures in a temporary data folder, the scene handle, the role
// pictures, the meadow wolf's NPC record with a figure, the battle pictures,
// and the arena of battle mode 1 with the own fighter and two wolves.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "gamedata/npc_table.h"
#include "gendata/battle_fields.h"
#include "gendata/generator.h"
#include "platform/paths.h"
#include "scene/wex_scenehandle.h"
#include "support/generated_tree.h"
#include "world/mainrole.h"

class ArenaDrawTest : public BattleTest {
 protected:
  // Puts the shared sample tree into a folder named by the tag, runs
  // beforeRole once the data folder is set, then makes the role pictures and
  // the scene handle and loads the battle pictures.
  void SetUpArena(const std::string& tag, const std::function<void()>& beforeRole = {}) {
    BattleTest::SetUp();
    root_ = (std::filesystem::temp_directory_path() / (tag + std::to_string(getpid()))).string();
    std::filesystem::remove_all(root_);
    test_support::LinkAllFamilies(root_);
    datawriter::WriteFileBytes(platform::ResolvePath(root_, "dat\\item3.dat"), {});
    globals.Set(ShareFolder, root_ + "/");
    globals.Keep(SceneHandle);
    if (beforeRole) beforeRole();
    ASSERT_EQ(MainRole, nullptr);
    MainRole = std::make_unique<Tmainrole>();
    handle_ = std::make_unique<Wex_SceneHandle>(true);
    SceneHandle = handle_.get();
    savedWolf_ = gamedata::NpcTable[kWolfRecord];
    savedIndex_ = gamedata::NpcIndex[gendata::kMeadowWolfKind];
    gamedata::NpcTable[kWolfRecord].SetFigure(10001);
    gamedata::NpcIndex[gendata::kMeadowWolfKind] = kWolfRecord;
    qo.LoadBattlePictures();
  }
  // Frees what SetUpArena made; afterRole runs once the role pictures are
  // gone, before the battle fixture's own tear-down.
  void TearDownArena(const std::function<void()>& afterRole = {}) {
    gamedata::NpcTable[kWolfRecord] = savedWolf_;
    gamedata::NpcIndex[gendata::kMeadowWolfKind] = savedIndex_;
    delete QoFight;
    QoFight = nullptr;
    SceneHandle = nullptr;
    handle_.reset();
    MainRole.reset();
    if (afterRole) afterRole();
    BattleTest::TearDown();
    std::filesystem::remove_all(root_);
  }

  static constexpr uint16_t kWolfRecord = 7;

  // A new battle object on the arena of battle mode 1: the own fighter at
  // (24, 19) facing the two wolves at (21, 23) and (22, 24); adjust runs on
  // the fighters' records before the display list is built.
  TQo_Fight& NewArena(const std::function<void(TQo_Fight&)>& adjust = {}) {
    delete QoFight;
    QoFight = new TQo_Fight();
    TQo_Fight& f = *QoFight;
    f.BattleMode = 1;
    f.BattleMap = gendata::kArenaBattleMap;
    SceneHandle->LoadScene(std::to_string(gendata::kArenaBattleMap / 100));
    qo.FieldLayer = 0;
    EXPECT_TRUE(qo.CutFieldFromScene());
    f.ComputeCellPositions();
    // The own fighter's cell is an escape point, as the start lines' cells
    // are, whose mark the frames show under it.
    f.Grid(24, 19).EscapeCell = 1;
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = static_cast<int32_t>(own.Id);
    me.Figure = 1;
    me.Camp = 1;
    me.Direction = 6;
    f.PlaceOnCell(me, 24, 19);
    own.SetWornItem(6, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
      Human& w = f.Npcs[i];
      w.Present = 1;
      w.KindId = gendata::kMeadowWolfKind;
      w.CharId = 100000000 + 100000 * i + w.KindId;
      w.NpcTableIndex = kWolfRecord;
      w.Camp = 2;
      w.Direction = 2;
      f.PlaceOnCell(w, 21 + i, 23 + i);
    }
    f.PlayerCount = 1;
    f.NpcCount = 2;
    f.SideCapacity = 50;
    if (adjust) adjust(f);
    f.CenterViewOnOwnFighter();
    f.RepositionStep = 0;
    f.RebuildAllFighters();
    return f;
  }

  std::string root_;
  std::unique_ptr<Wex_SceneHandle> handle_;
  gamedata::NpcRecord savedWolf_;
  uint16_t savedIndex_ = 0;
};
