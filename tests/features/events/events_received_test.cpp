// The map events of codes 50 and 169 on real NPCs: the monster hunt's
// areas, the stages and marks of the event of map 2806 and the six NPC
// switches; the placement lists, the event spots and the festival spots
// found by position, the event groups, the roaming NPCs and the NPC
// location line.
#include <array>
#include <string>

#include "graphics/qm_menuhandler.h"
#include "handlers/dispatch_fixture.h"
#include "scene/wex_scenehandle.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_toolkit.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace events_received_test {
namespace {

constexpr uint32_t kOwnId = 21;

class EventNpcs : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    eventGlobals.Set(ManManager, &men);
    eventGlobals.Set(NPCManager, &npcs);
    eventGlobals.Set(qm_Role1, &role);
    eventGlobals.Set(qm_MenuHandler, &menu);
    eventGlobals.Keep(NpcSwitches);
    NpcSwitches = TNpcSwitches{};
    role.SetCharacterId(kOwnId);
    own = men.CreateOwnMan(kOwnId, 100, 100);
    own->Name = "Me";
    qm_ControlForm = new Tqm_ControlForm();
  }
  void TearDown() override {
    eventGlobals.Restore();
    DispatchTest::TearDown();
  }
  // An NPC of the number (kind) at (x, y), shown or hidden; its map id.
  Tqm_NPC* Npc(uint16_t number, int32_t x, int32_t y, uint8_t shown, uint16_t mapId = 1) {
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(mapId, number, ""));
    n->X = n->HomeX = x;
    n->Y = n->HomeY = y;
    n->Visible = shown;
    return n;
  }
  void Send(int code, int sub, const std::string& rest) { stage.Dispatch(code, Bytes({sub}) + rest); }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }

  Tqm_ManManager men;
  Tqm_NPCManager npcs;
  Tqm_Role role;
  Tqm_MenuHandler menu;
  Tqm_Man* own = nullptr;
  test_support::SavedGlobals eventGlobals;
};
// ---- the monster hunt, the event of map 2806 and the NPC switches ----------

TEST_F(EventNpcs, TheHuntSwitchesTheRegularAndTheHuntNpcOfItsArea) {
  struct Area {
    uint8_t area;
    uint16_t map;
    int32_t rx, ry, hx, hy;
  };
  for (const Area a : {Area{1, 3300, 920, 520, 1000, 480}, Area{2, 1300, 140, 460, 320, 400},
                       Area{3, 2800, 420, 1400, 540, 1420}, Area{4, 8100, 780, 460, 920, 400}}) {
    SCOPED_TRACE(a.map);
    npcs.Clear();
    own->MapNo = a.map;
    Tqm_NPC* regular = Npc(60007, a.rx, a.ry, 1);
    Tqm_NPC* hunt = Npc(60007, a.hx, a.hy, 0);
    Tqm_NPC* monster = Npc(60030, 10, 10, 1);
    Send(0xA9, 100, Bytes({a.area, 1, 2}));
    EXPECT_EQ(regular->Visible, 0);
    EXPECT_EQ(hunt->Visible, 1);
    EXPECT_EQ(NpcSwitches.Region, a.area);
    EXPECT_EQ(NpcSwitches.RegionEventOn, 1);
    EXPECT_EQ(qm_ControlForm->HuntActive, 1);
    Send(0xA9, 102, PackWord(40));
    EXPECT_EQ(qm_ControlForm->HuntRemaining, 40);
    // The end: the counter goes, the regular NPC comes back, the hunted
    // monsters are hidden.
    Send(0xA9, 100, Bytes({0}));
    EXPECT_EQ(regular->Visible, 1);
    EXPECT_EQ(hunt->Visible, 0);
    EXPECT_EQ(monster->Visible, 0);
    EXPECT_EQ(qm_ControlForm->HuntActive, 0);
    EXPECT_EQ(qm_ControlForm->HuntKind, 0);
    EXPECT_EQ(qm_ControlForm->HuntRemaining, 0);
  }
}

TEST_F(EventNpcs, TheHuntEndsElsewhereAndTheGoldenPigTouchNoRegularNpc) {
  own->MapNo = 5000;
  Tqm_NPC* regular = Npc(60007, 140, 460, 0);
  Tqm_NPC* monster = Npc(60063, 10, 10, 1);
  Tqm_NPC* pig = Npc(60862, 20, 20, 1);
  qm_ControlForm->HuntRemaining = 9;
  Send(0xA9, 100, Bytes({0}));
  EXPECT_EQ(qm_ControlForm->HuntRemaining, 0);
  EXPECT_EQ(monster->Visible, 0);
  EXPECT_EQ(pig->Visible, 0);
  EXPECT_EQ(regular->Visible, 0);  // not a hunt map: left alone

  own->MapNo = 3300;
  Tqm_NPC* hunt = Npc(60007, 320, 400, 0);
  regular->Visible = 1;
  Send(0xA9, 100, Bytes({2, 1, 3}));
  EXPECT_EQ(pig->Visible, 1);
  EXPECT_EQ(regular->Visible, 1);
  EXPECT_EQ(hunt->Visible, 0);
  EXPECT_EQ(NpcSwitches.RegionEventKind, 3);
}

TEST_F(EventNpcs, EachSiegeStageShowsItsNpcOnMap2806) {
  own->MapNo = 2806;
  const std::array<std::array<uint16_t, 2>, 7> stages{
      {{41269, 6}, {41270, 9}, {41271, 7}, {41272, 10}, {41273, 11}, {41274, 12}, {41275, 8}}};
  for (uint8_t v = 1; v <= 7; ++v) {
    SCOPED_TRACE(v);
    npcs.Clear();
    const auto& s = stages[v - 1u];
    Tqm_NPC* wrongNumber = Npc(s[0], 0, 0, 0, static_cast<uint16_t>(s[1] + 1));
    Tqm_NPC* right = Npc(s[0], 0, 0, 0, s[1]);
    Send(0xA9, 174, Bytes({v}));
    EXPECT_EQ(NpcSwitches.ChosenSide, v);
    EXPECT_EQ(right->Visible, 1);
    EXPECT_EQ(wrongNumber->Visible, 0);
  }
  Send(0xA9, 174, Bytes({8}));
  EXPECT_EQ(NpcSwitches.ChosenSide, 7);
}

TEST_F(EventNpcs, SiegeMarksFollowTheStage) {
  Tqm_NPC* first = Npc(60780, 0, 0, 0);
  Tqm_NPC* second = Npc(60780, 0, 0, 0);
  struct Case {
    uint8_t stage, v;
    std::vector<int> marked;
  };
  for (const Case& c : {Case{1, 3, {3}}, Case{7, 22, {22}}, Case{5, 13, {1, 2, 15}}, Case{5, 21, {1, 2}},
                        Case{0, 3, {}}, Case{2, 23, {}}}) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.v));
    qm_ControlForm->PlotFlags = {};
    NpcSwitches.ChosenSide = c.stage;
    Send(0xA9, 173, Bytes({c.v}));
    std::array<uint8_t, 23> expected{};
    for (int i : c.marked) expected[static_cast<size_t>(i)] = 1;
    EXPECT_EQ(qm_ControlForm->PlotFlags, expected);
  }
  Send(0xA9, 173, Bytes({18}));  // the second NPC of kind 60780
  EXPECT_EQ(first->Visible, 0);
  EXPECT_EQ(second->Visible, 1);
}

// The marks are the plots the plot maps show: a plot element of a marked
// plot is drawn on a plot map until the next scene load.
TEST_F(EventNpcs, SiegeMarksShowTheirPlotsUntilTheNextSceneLoad) {
  eventGlobals.Keep(SceneHandleHooks);
  InstallSceneHandleHooks();
  Wex_SceneHandle scene(false);
  own->MapNo = 17152;
  constexpr int32_t kPlot4 = 17152043;  // plot 4 at its third spot
  constexpr int32_t kPlot6 = 17152061;
  EXPECT_FALSE(scene.IsPlotElementShown(9, kPlot4));
  Send(0xA9, 174, Bytes({2}));
  Send(0xA9, 173, Bytes({4}));
  EXPECT_TRUE(scene.IsPlotElementShown(9, kPlot4));
  EXPECT_FALSE(scene.IsPlotElementShown(9, kPlot6));
  scene.LoadScene("17152");
  EXPECT_FALSE(scene.IsPlotElementShown(9, kPlot4));
}

TEST_F(EventNpcs, TheSixSwitchesShowTheirNpcOnTheirMap) {
  struct Switch {
    int sub, index;
    uint16_t map, number;
  };
  for (const Switch s : {Switch{183, 1, 66, 60913}, Switch{185, 2, 1300, 60916}, Switch{198, 3, 3300, 60935},
                         Switch{203, 4, 2800, 60967}, Switch{205, 5, 1300, 60983}, Switch{213, 6, 2801, 38414}}) {
    SCOPED_TRACE(s.sub);
    npcs.Clear();
    own->MapNo = s.map;
    Tqm_NPC* npc = Npc(s.number, 0, 0, 0);
    Send(0xA9, s.sub, Bytes({1}));
    EXPECT_EQ(NpcSwitches.CommandSwitches[static_cast<size_t>(s.index)], 1);
    EXPECT_EQ(npc->Visible, 1);
    // 2 clears the switch, except the sixth which is only ever set; either
    // way the NPC follows the switch.
    Send(0xA9, s.sub, Bytes({2}));
    EXPECT_EQ(NpcSwitches.CommandSwitches[static_cast<size_t>(s.index)], s.index == 6 ? 1 : 0);
    EXPECT_EQ(npc->Visible, s.index == 6 ? 1 : 0);
    // Elsewhere only the switch changes.
    own->MapNo = 9;
    Send(0xA9, s.sub, Bytes({1}));
    EXPECT_EQ(npc->Visible, s.index == 6 ? 1 : 0);
  }
}

TEST_F(EventNpcs, PlacementListsShowTheFirstFittingNpc) {
  Tqm_NPC* a = Npc(60100, 1, 1, 1);
  Tqm_NPC* b = Npc(60100, 2, 2, 0);
  Send(0xA9, 101, PackWord(1) + PackWord(60100) + PackWord(500) + PackWord(600) + Bytes({1}));
  EXPECT_EQ(b->Visible, 1);
  EXPECT_EQ(b->X, 500);
  EXPECT_EQ(b->HomeY, 600);
  EXPECT_EQ(a->X, 1);
  // All shown: nothing more to place.
  Send(0xA9, 101, PackWord(1) + PackWord(60100) + PackWord(700) + PackWord(700) + Bytes({1}));
  EXPECT_EQ(a->X, 1);
  EXPECT_EQ(b->X, 500);
  Send(0xA9, 104, PackWord(1) + PackWord(60100) + PackWord(500) + PackWord(600) + Bytes({1}));
  EXPECT_EQ(b->InBattle, 1);
  Send(0xA9, 101, PackWord(1) + PackWord(60100) + PackWord(500) + PackWord(600) + Bytes({2}));
  EXPECT_EQ(b->Visible, 0);
  EXPECT_EQ(b->InBattle, 0);
}

// ---- spots found by position -------------------------------------------------

TEST_F(EventNpcs, EventSpotsAreFoundByPosition) {
  own->MapNo = 2000;
  Tqm_NPC* npc = Npc(59012, 0, 0, 0);
  // (560, 270) is a spot of map 2000; (561, 270) is none.
  Send(0x32, 18, PackLong(59012) + PackWord(561) + PackWord(270) + Bytes({1}));
  EXPECT_EQ(NpcSwitches.ServerPositions[6].Number, 0);
  EXPECT_EQ(npc->Visible, 0);
  Send(0x32, 18, PackLong(59012) + PackWord(560) + PackWord(270) + Bytes({1}));
  EXPECT_EQ(NpcSwitches.ServerPositions[6].Number, 59012);
  EXPECT_EQ(NpcSwitches.ServerPositions[6].Map, 2000u);
  EXPECT_EQ(npc->Visible, 1);
  EXPECT_EQ(npc->X, 560);
  // A number without a record slot has no effect at all.
  Tqm_NPC* other = Npc(59005, 0, 0, 0);
  Send(0x32, 18, PackLong(59005) + PackWord(560) + PackWord(270) + Bytes({1}));
  EXPECT_EQ(other->Visible, 0);
  Send(0x32, 18, PackLong(59012) + PackWord(560) + PackWord(270) + Bytes({2}));
  EXPECT_EQ(NpcSwitches.ServerPositions[6].Number, 0);
  EXPECT_EQ(npc->Visible, 0);
}

TEST_F(EventNpcs, EventGroupsAndRoamingNpcs) {
  own->MapNo = 6000;
  Tqm_NPC* group = Npc(59007, 0, 0, 0);
  Send(0x32, 20, PackLong(59004) + PackLong(59007));
  EXPECT_EQ(NpcSwitches.ServerFlags[3], 1);
  EXPECT_EQ(NpcSwitches.ServerFlags[0], 0);
  EXPECT_EQ(group->Visible, 1);
  own->MapNo = 7000;
  Send(0x32, 19, PackLong(59007));
  EXPECT_EQ(NpcSwitches.ServerFlags[3], 0);
  EXPECT_EQ(group->Visible, 1);  // not on its map

  // The roaming NPC arrives at a spot of map 7000 and leaves it.
  Tqm_NPC* roamer = Npc(60235, 0, 0, 0);
  Send(0xA9, 112, PackLong(60235) + PackWord(1200) + PackWord(920) + Bytes({1}));
  EXPECT_EQ(NpcSwitches.ServerPositions[20].Map, 7000u);
  EXPECT_EQ(roamer->Visible, 1);
  EXPECT_EQ(roamer->Y, 920);
  Send(0xA9, 112, PackLong(60235) + PackWord(1200) + PackWord(920) + Bytes({2}));
  EXPECT_EQ(NpcSwitches.ServerPositions[20].Number, 0);
  EXPECT_EQ(roamer->Visible, 0);
}

// 50/90: the location line names the region with the place in its frame;
// with the speakers' ids shown a second line gives the place as received.
TEST_F(EventNpcs, TheNpcLocationLineAndThePlaceAsReceived) {
  eventGlobals.Keep(ShowSpeakerIds);
  const std::string place = PackWord(0) + PackWord(3000) + PackWord(10) + PackWord(20);
  ShowSpeakerIds = 0;
  Send(0x32, 90, place);
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_NE(notes.Notices[0].text.find("10,9620"), std::string::npos);
  notes.Notices.clear();
  ShowSpeakerIds = 1;
  Send(0x32, 90, place);
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_NE(notes.Notices[0].text.find("10,9620"), std::string::npos);
  EXPECT_EQ(notes.Notices[1].text, "** 3000-10-20**");
  EXPECT_EQ(notes.Notices[1].colour, 1);
  // A cut message shows neither line.
  notes.Notices.clear();
  EXPECT_THROW(Send(0x32, 90, PackWord(0) + PackWord(3000) + PackWord(10)), std::out_of_range);
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(EventNpcs, TheFestivalNpcGoesToItsSpotOrAway) {
  own->MapNo = 1302;
  Tqm_NPC* npc = Npc(60375, 0, 0, 1);
  Send(0x32, 92, Bytes({8}));
  EXPECT_EQ(NpcSwitches.Npc60375Map, 1302);
  EXPECT_EQ(npc->Visible, 1);
  EXPECT_EQ(npc->X, 2200);
  EXPECT_EQ(npc->Y, 604);
  Send(0x32, 92, Bytes({0}));
  EXPECT_EQ(NpcSwitches.Npc60375Map, 0);
  EXPECT_EQ(npc->Visible, 0);
  // A spot on another map: the map is kept, the NPC here stays hidden.
  Send(0x32, 92, Bytes({1}));
  EXPECT_EQ(NpcSwitches.Npc60375Map, 3301);
  EXPECT_EQ(npc->Visible, 0);
}


}  // namespace
}  // namespace events_received_test
