// What a tester sees over the NPCs, with the hooks the stage controller
// installs: while the test flag is on and the own character is one of the
// listed test characters, each NPC's number stands after its name (not
// beside the golden pig's title); while the flag is on, three NPCs that
// were moved name their old map id on the line under the name. While the
// region event's display byte is 2, the NPCs of the maps of the event's
// region go without title and name. The statues of the ranking event name
// the ranking's holder as the ranking list gives him.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../graphics/font_fixture.h"
#include "base/qm_bytes.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace npc_tester_labels_test {

class NpcTesterLabels : public fonttest::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    globals.Keep(MapViewHooks, NpcHooks, NpcSwitches, TestIdFlag);
    globals.Set(ManManager, &men);
    globals.Set(NPCManager, &npcs);
    MapViewHooks = Tqm_MapViewHooks{};
    MapViewHooks.SceneKind = [] { return uint8_t{0}; };
    Tqm_StageCtrl::InstallNpcHooks();
  }
  void TearDown() override {
    npcs.Clear();
    men.Clear();
    globals.Restore();
    FontTest::TearDown();
  }
  // The line of `drawn` from (x, y), 200 x 15, holds the pieces (x, text)
  // written alone in the colour, in their order.
  static bool LineHolds(const Tqm_MemSur& drawn, int32_t x, int32_t y, uint16_t colour,
                        const std::vector<std::pair<int32_t, std::string>>& pieces) {
    auto alone = fonttest::Canvas(800, 600, 0);
    for (const auto& [px, text] : pieces)
      ChineseFont->DrawTextToMem(px, y, Tqm_Man::kMapTextMode, colour, 0, 200, 15, text, *alone, true);
    for (int32_t r = y; r < y + 15; ++r)
      for (int32_t c = x; c < x + 200; ++c)
        if (drawn.Pixel(c, r) != alone->Pixel(c, r)) return false;
    return true;
  }
  Tqm_MsgSender sender{[](const std::string& m) { return static_cast<int32_t>(m.size()); }};
  Tqm_StageCtrl stage{&sender};
  Tqm_ManManager men;
  Tqm_NPCManager npcs;
  test_support::SavedGlobals globals;
};

TEST_F(NpcTesterLabels, ATestersNamesCarryTheNumbersAndMovedNpcsTheirOldMap) {
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  const int32_t tester = kTestCharacterIds[2];
  const struct {
    uint8_t flag;
    int32_t ownId;
    uint16_t number;
    uint8_t eventKind;  // the region event's kind (3: the golden pigs)
    bool numberShown, oldMapShown;
  } cases[] = {
      {1, tester, 10201, 0, true, false}, {0, tester, 10201, 0, false, false}, {1, 7, 10201, 0, false, false},
      {1, tester, 60030, 3, false, false}, {1, tester, 60030, 0, true, false}, {1, 7, 41073, 0, false, true},
      {1, tester, 41231, 0, true, true},  {0, tester, 41074, 0, false, false}, {1, 7, 41074, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " flag " + std::to_string(c.flag) + " own " + std::to_string(c.ownId));
    // The region event of 169/100: area 1, display 1 and the kind; area 0 ends it.
    stage.Dispatch(0xA9, c.eventKind ? std::string{'\x64', 1, 1, static_cast<char>(c.eventKind)} : std::string{'\x64', 0});
    TestIdFlag = c.flag;  // as the enter-game message of a tester's role sets it
    men.Clear();
    men.CreateOwnMan(static_cast<uint32_t>(c.ownId), 300, 300);
    npcs.Clear();
    Tqm_NPC* npc = npcs.Items(npcs.AddNpc(25, c.number, "npc"));
    npc->X = 300, npc->Y = 300, npc->Visible = 1, npc->Alignment = 0;
    auto drawn = fonttest::Canvas(800, 600, 0);
    npcs.DrawLabels(0, 0, *drawn);
    // The name's line starts at (X - 40, Y - 82), 8 pixels a byte.
    const int32_t x0 = 260, nameY = 218;
    std::vector<std::pair<int32_t, std::string>> name;
    if (c.eventKind == 3) name.emplace_back(x0, "黄金猪");
    if (c.numberShown) name.emplace_back(x0 + 24, std::to_string(c.number));
    name.emplace_back(x0, "npc");
    EXPECT_TRUE(LineHolds(*drawn, x0, nameY, 0xFFE0, name));
    std::vector<std::pair<int32_t, std::string>> under;
    if (c.oldMapShown) under.emplace_back(x0, "原先编号:25");
    EXPECT_TRUE(LineHolds(*drawn, x0, nameY + 18, 0xFFE0, under));
  }
}


TEST_F(NpcTesterLabels, TheRegionEventHidesTheNamesOnlyOnItsRegionsMaps) {
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  const struct {
    uint8_t area, display;
    uint16_t map;
    bool hidden;
  } cases[] = {
      {1, 2, 3300, true},  {1, 2, 3305, true},  {1, 2, 3306, false}, {1, 2, 3307, true},  {1, 2, 3308, false},
      {1, 2, 3309, true},  {1, 2, 3317, true},  {1, 2, 3318, false}, {1, 2, 3321, true},  {1, 2, 3322, false},
      {2, 2, 1306, true},  {2, 2, 1307, false}, {2, 2, 1309, true},  {2, 2, 1317, true},  {2, 2, 1318, false},
      {3, 2, 2805, true},  {3, 2, 2806, false}, {3, 2, 2821, false}, {3, 2, 2822, true},  {3, 2, 2829, true},
      {4, 2, 8107, true},  {4, 2, 8108, false}, {4, 2, 8114, false}, {4, 2, 8115, true},  {4, 2, 8118, false},
      {4, 2, 8120, true},  {4, 2, 8124, true},  {4, 2, 8125, false}, {1, 2, 1300, false}, {1, 1, 3305, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area) + " display " + std::to_string(c.display) + " map " +
                 std::to_string(c.map));
    // 169/100: the event in the area, its display byte, kind 1.
    stage.Dispatch(0xA9, std::string{'\x64', static_cast<char>(c.area), static_cast<char>(c.display), 1});
    men.Clear();
    men.CreateOwnMan(7, 300, 300)->MapNo = c.map;
    npcs.Clear();
    Tqm_NPC* npc = npcs.Items(npcs.AddNpc(25, 10201, "npc"));
    npc->X = 300, npc->Y = 300, npc->Visible = 1, npc->Alignment = 0;
    auto drawn = fonttest::Canvas(800, 600, 0);
    npcs.DrawLabels(0, 0, *drawn);
    std::vector<std::pair<int32_t, std::string>> name;
    if (!c.hidden) name.emplace_back(260, "npc");
    EXPECT_TRUE(LineHolds(*drawn, 260, 218, 0xFFE0, name));
  }
}

TEST_F(NpcTesterLabels, TheEventStatuesNameTheRankingHolderAndHisOrganisation) {
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal orgGuard(qm_OrgManager, &orgs);
  orgs.Items(orgs.AddSlot(300))->Name = "Qing";
  const auto text16 = [](const std::string& t) { return PackWord(static_cast<uint16_t>(t.size())) + t; };
  const struct {
    const char* name;
    std::string list;  // 181/35 after the sub-code: holder, second value, state, name
    uint16_t mapId;
    std::string label;
  } cases[] = {
      {"an organisation's holder", PackLong(300) + PackLong(1) + std::string{'\x01'} + text16("Li"), 13, "Qing-Li"},
      {"the statue of element 14", PackLong(300) + PackLong(1) + std::string{'\x02'} + text16("Li"), 14, "Qing-Li"},
      {"the statue of element 37", PackLong(300) + PackLong(1) + std::string{'\x02'} + text16("Li"), 37, "Qing-Li"},
      {"a player holder", PackLong(9) + PackLong(0) + std::string{'\x01'} + text16("Ma"), 13, "-Ma"},
      {"no holder", PackLong(0), 13, ""},
      {"a statue of another rank", PackLong(300) + PackLong(1) + std::string{'\x01'} + text16("Li"), 36, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stage.Dispatch(0xB5, std::string{'\x23'} + c.list);
    men.Clear();
    men.CreateOwnMan(7, 300, 300);
    npcs.Clear();
    Tqm_NPC* npc = npcs.Items(npcs.AddNpc(c.mapId, 41288, ""));
    npc->X = 300, npc->Y = 300, npc->Visible = 1, npc->Alignment = 0;
    auto drawn = fonttest::Canvas(800, 600, 0);
    npcs.DrawLabels(0, 0, *drawn);
    // On the name's line, in the name's colour.
    std::vector<std::pair<int32_t, std::string>> line;
    if (!c.label.empty()) line.emplace_back(260, c.label);
    EXPECT_TRUE(LineHolds(*drawn, 260, 218, 0xFFE0, line));
  }
}

}  // namespace npc_tester_labels_test
