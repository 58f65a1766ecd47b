// The battle scene object around one battle: a start on a running battle
// object resets it, the head-mark pictures live for one battle, the end
// leaves nothing behind, and the memory check before a scene is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "platform/sysinfo.h"
#include "protocol/requests/travel.h"
#include "support/views/sea_view.h"
#include "ui/qm_controlform.h"

namespace battle_scene_start_test {

class BattleSceneStartTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    dir = (std::filesystem::temp_directory_path() / ("falrenne_scene_start_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dir);
    globals.Set(ShareFolder, dir + "/");  // the archives' folder
    savedFacts = platform::SystemFactOverrides();
  }
  void TearDown() override {
    platform::SystemFactOverrides() = savedFacts;
    qo.EndBattle();
    std::filesystem::remove_all(dir);
    BattleTest::TearDown();
  }
  // pic\Thirteen.mrg with the head marks of the given numbers.
  void WriteHeadMarks(const std::vector<int>& numbers) {
    datawriter::MrgWriter w;
    const std::vector<uint16_t> palette(4, 0xF800);
    for (int n : numbers)
      w.Add("Thirteen" + std::to_string(n) + "s", datawriter::RlePicture(4, 4, 0, 0, palette, std::vector<uint8_t>(16, 1)));
    w.WriteFile(platform::ResolvePath(dir, "pic\\Thirteen.mrg"));
  }
  std::string dir;
  platform::SystemFacts savedFacts;
};

TEST_F(BattleSceneStartTest, ASecondStartReusesAndResetsTheBattleObject) {
  WriteHeadMarks({1, 2, 7});
  ASSERT_TRUE(qo.StartBattle(1, 770000));
  TQo_Fight* first = QoFight;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(qo.FinishPending, 1);
  ASSERT_NE(qo.ThirteenPics[1], nullptr);
  EXPECT_NE(qo.ThirteenPics[7], nullptr);
  EXPECT_EQ(qo.ThirteenPics[3], nullptr);  // not in the archive
  const Tqm_Mem8bit* oldMark = qo.ThirteenPics[1].get();
  // State the first battle left behind.
  first->WatchedFighterId = 77;
  first->BoostFlagA = first->BoostFlagB = 1;
  first->AutoFight = 1;
  first->CountdownStarted = first->BeastDestroyed = 1;
  first->ItemEndCounter = 3;
  first->GuardSummoned = 1;
  first->Players[3].Score = 9;
  first->Npcs[4].FleeFlag = 1;
  first->Npcs[4].OwnerId = 5000;
  qo.Camp1Score = 12;
  qo.FieldPending = 1;
  ASSERT_TRUE(qo.StartBattle(3, 21208));
  EXPECT_EQ(QoFight, first);
  EXPECT_EQ(first->WatchedFighterId, 0);
  EXPECT_EQ(first->BoostFlagA + first->BoostFlagB + first->AutoFight, 0);
  EXPECT_EQ(first->CountdownStarted + first->BeastDestroyed, 0);
  EXPECT_EQ(first->ItemEndCounter + first->GuardSummoned, 0);
  EXPECT_EQ(first->Players[3].Score, 0);
  EXPECT_EQ(first->Npcs[4].FleeFlag, 0);
  EXPECT_EQ(first->Npcs[4].OwnerId, 0);
  EXPECT_EQ(first->Npcs[4].SubstituteSlot, -1);
  EXPECT_EQ(first->SideCapacity, 55);
  EXPECT_EQ(qo.Camp1Score, 0);
  EXPECT_EQ(qo.FieldPending, 0);
  EXPECT_EQ(first->MouseX, 400);
  EXPECT_EQ(first->MouseY, 300);
  for (size_t k = 1; k <= 7; ++k) EXPECT_EQ(qo.War19Marks[k], -1);
  // The head marks are made anew for the new battle.
  ASSERT_NE(qo.ThirteenPics[1], nullptr);
  EXPECT_NE(qo.ThirteenPics[1].get(), oldMark);
  // The end frees the battle object, the marks and the effects' players.
  qo.KFEffects.FindOrCreatePlayer(801001, 0);
  qo.War19Slots[2].SlotKind = 4;
  qo.EndBattle();
  EXPECT_EQ(QoFight, nullptr);
  for (const auto& p : qo.ThirteenPics) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(qo.War19Slots[2].SlotKind, 0);
  EXPECT_EQ(qo.FinishPending, 0);
  // An end without a battle object is harmless.
  EXPECT_NO_THROW(qo.EndBattle());
}

TEST_F(BattleSceneStartTest, ARiderGetsOffTheHorseForTheBattle) {
  SendRideHorse(sender, 2);
  const std::vector<std::string> getOff = sent;
  for (const bool riding : {false, true}) {
    sent.clear();
    own.Riding = riding ? 1 : 0;
    ASSERT_TRUE(qo.StartBattle(1, 770000));
    EXPECT_EQ(sent, riding ? getOff : std::vector<std::string>{}) << riding;
    qo.EndBattle();
  }
}

// A captain steering the ship has the control panel during the battle and
// the ship's control window again after it; without the ship's control both
// stay as they are. A cast the own character began ends with the start.
TEST_F(BattleSceneStartTest, TheBattleTakesTheShipsWindowAndEndsACast) {
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>(false));
  TDrel_CtrlBoat& ship = SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  Tqm_ControlForm panel;
  test_support::ScopedGlobal<Tqm_ControlForm*> panelGuard(qm_ControlForm, &panel);
  for (const uint8_t steering : {1, 0}) {
    SCOPED_TRACE(int(steering));
    boats.ControlActive = steering;
    ship.SetVisible(steering != 0);
    panel.SetVisible(steering == 0);
    own.Casting = 1;
    ASSERT_TRUE(qo.StartBattle(1, 770000));
    EXPECT_EQ(own.Casting, 0);
    EXPECT_EQ(ship.Visible, 0);
    EXPECT_EQ(panel.Visible, 1);
    qo.EndBattle();
    EXPECT_EQ(ship.Visible, steering != 0 ? 1 : 0);
    EXPECT_EQ(panel.Visible, steering != 0 ? 0 : 1);
  }
}

TEST_F(BattleSceneStartTest, AMissingHeadMarkArchiveLeavesTheMarksEmpty) {
  ASSERT_TRUE(qo.StartBattle(1, 770000));
  for (const auto& p : qo.ThirteenPics) EXPECT_EQ(p, nullptr);
}

TEST_F(BattleSceneStartTest, LowMemoryOnlyOutsideABattle) {
  struct Case {
    uint64_t physical, addressSpace;
    bool inBattle;
    uint8_t notify;
    bool low, noted;
  } cases[] = {
      {3999999, 0, false, 1, true, true},    {3999999, 0, false, 0, true, false},
      {4000000, 0, false, 1, false, false},  {2000000, 1999999, false, 1, true, true},
      {2000000, 2000000, false, 1, false, false}, {0, 0, true, 1, false, false},
  };
  for (const Case& c : cases) {
    platform::SystemFactOverrides().availablePhysicalMemory = c.physical;
    platform::SystemFactOverrides().availableAddressSpace = c.addressSpace;
    if (c.inBattle) qo.StartBattle(1, 770000);
    notes.Notices.clear();
    EXPECT_EQ(qo.IsLowOnMemory(c.notify), c.low) << c.physical << " + " << c.addressSpace;
    EXPECT_EQ(!notes.Notices.empty(), c.noted) << c.physical << " + " << c.addressSpace;
    if (c.noted) { EXPECT_EQ(notes.Notices.back().text, " 所剩记忆体不足"); }
    qo.EndBattle();
  }
}

}  // namespace battle_scene_start_test
