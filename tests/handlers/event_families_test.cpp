// The event families of codes 50 and 169 on real NPCs: the monster hunt's
// areas, the stages and marks of the event of map 2806 and the six NPC
// switches; the event spots and the festival spots found by position; the
// camps and buttons of the famous-schools battle; the seats of a
// cross-server game from its creation to its closing; and the addresses a
// server move accepts.
#include <array>
#include <stdexcept>

#include "dispatch_fixture.h"
#include "graphics/widgets/qm_cursor.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/chat.h"
#include "protocol/qm_gameset.h"
#include "protocol/shortcut_entry.h"
#include "ui/qm_controlform.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"
#include "features/competitions/competitions_state.h"

namespace event_families_test {
namespace {

constexpr uint32_t kOwnId = 21;

class EventFamilies : public DispatchTest {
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

TEST_F(EventFamilies, TheHuntSwitchesTheRegularAndTheHuntNpcOfItsArea) {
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

TEST_F(EventFamilies, TheHuntEndsElsewhereAndTheGoldenPigTouchNoRegularNpc) {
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

TEST_F(EventFamilies, EachSiegeStageShowsItsNpcOnMap2806) {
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

TEST_F(EventFamilies, SiegeMarksFollowTheStage) {
  Tqm_NPC* first = Npc(60780, 0, 0, 0);
  Tqm_NPC* second = Npc(60780, 0, 0, 0);
  struct Case {
    uint8_t stage, v;
    std::vector<int> marked;
  };
  for (const Case& c : {Case{1, 3, {3}}, Case{7, 22, {22}}, Case{5, 13, {1, 2, 15}}, Case{5, 21, {1, 2}},
                        Case{0, 3, {}}, Case{2, 23, {}}}) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.v));
    qm_ControlForm->SiegeMarks = {};
    NpcSwitches.ChosenSide = c.stage;
    Send(0xA9, 173, Bytes({c.v}));
    std::array<uint8_t, 23> expected{};
    for (int i : c.marked) expected[static_cast<size_t>(i)] = 1;
    EXPECT_EQ(qm_ControlForm->SiegeMarks, expected);
  }
  Send(0xA9, 173, Bytes({18}));  // the second NPC of kind 60780
  EXPECT_EQ(first->Visible, 0);
  EXPECT_EQ(second->Visible, 1);
}

TEST_F(EventFamilies, TheSixSwitchesShowTheirNpcOnTheirMap) {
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

TEST_F(EventFamilies, PlacementListsShowTheFirstFittingNpc) {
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

TEST_F(EventFamilies, EventSpotsAreFoundByPosition) {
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

TEST_F(EventFamilies, EventGroupsAndRoamingNpcs) {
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
TEST_F(EventFamilies, TheNpcLocationLineAndThePlaceAsReceived) {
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

TEST_F(EventFamilies, TheFestivalNpcGoesToItsSpotOrAway) {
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

// ---- the famous-schools battle: camps and buttons ----------------------------

// Opening an own match, and the own player joining one, clear the items of
// the quick-use pages; another player's join leaves them.
TEST_F(EventFamilies, TakingPartInAMatchClearsTheQuickUsePages) {
  Tqm_GameSet settings;
  eventGlobals.Set(qm_GameSet, &settings);
  const auto fill = [&settings] {
    settings.ShortcutPages = {};
    settings.ShortcutPages[0][0].ItemId = 501;
    settings.ShortcutPages[0][1].ItemId = 501;
    settings.ShortcutPages[2][5].ItemId = 502;
    settings.ShortcutPage = 1;
  };
  const auto itemsLeft = [&settings] {
    int n = 0;
    for (const auto& page : settings.ShortcutPages)
      for (const ShortcutEntry& e : page) n += e.ItemId != 0;
    return n;
  };
  const struct {
    const char* what;
    int sub;
    std::string rest;
    int left;
  } cases[] = {
      {"own match opened", 32, Bytes({1, 4}) + PackWord(30), 0},
      {"another player joins", 34, Bytes({1}) + PackLong(31) + Bytes({2}), 3},
      {"the own player joins", 34, Bytes({1}) + PackLong(kOwnId) + Bytes({2}), 0},
  };
  // The opening makes the battle window the joins are for.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fill();
    Send(0x32, c.sub, c.rest);
    ASSERT_NE(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight, nullptr);
    EXPECT_EQ(itemsLeft(), c.left);
  }
}

TEST_F(EventFamilies, JoiningFillsTheCampsAndTheOwnJoinPutsTheOtherButtonsAway) {
  men.Items(men.AddMan(31))->Name = "Tai";
  std::string members;
  for (int i = 0; i < 9; ++i) members += PackLong(static_cast<uint32_t>(100 + i)) + Bytes({1});  // the ninth: full
  members += PackLong(31) + Bytes({3});
  Send(0x32, 33, Bytes({6}) + PackWord(45) + members);
  ASSERT_NE(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight, nullptr);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->MatchNumber, 6);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Countdown, 45);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Camps[1][8].Id, 107);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Camps[3][1].Name, "Tai");
  // A second opening never replaces the match.
  Send(0x32, 33, Bytes({7}) + PackWord(45));
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->MatchNumber, 6);

  Send(0x32, 34, Bytes({1}) + PackLong(999) + Bytes({2}));  // not on the map
  EXPECT_EQ(LastNote(), "已加入");
  Send(0x32, 34, Bytes({1}) + PackLong(kOwnId) + Bytes({2}));
  EXPECT_EQ(LastNote(), "Me已加入");
  EXPECT_FALSE(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->JoinButton->Visible);
  EXPECT_FALSE(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Choices[0]->Visible);
  EXPECT_TRUE(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Choices[1]->Visible);
  EXPECT_FALSE(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Choices[2]->Visible);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Choices[2]->Width, 0);

  // An id in two camps leaves both.
  ASSERT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->AddMember(2, 31, "Tai"), 3);
  const size_t before = notes.Notices.size();
  Send(0x32, 35, PackLong(31));
  EXPECT_EQ(notes.Notices.size(), before + 2);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Camps[3][1].Id, 0);

  Send(0x32, 37, "");
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).FamousFight, nullptr);
  EXPECT_EQ(LastNote(), "场次关闭");
}

TEST_F(EventFamilies, EventParticipationStartsOnlyOnTheEventMaps) {
  for (const uint16_t map : {1500, 2800}) {
    own->MapNo = map;
    role.EventParticipation = 0;
    Send(0x32, 45, Bytes({1}));
    EXPECT_EQ(role.EventParticipation, map == 2800 ? 1 : 0) << map;
  }
}

// ---- a cross-server game from its creation to its closing ------------------

TEST_F(EventFamilies, AGameSeatsItsPlayersUntilItCloses) {
  men.Items(men.AddMan(31))->Name = "Tai";
  own->LobbyName = "MyName";
  EnsureManagedForm(CompetitionsState::Of(CompetitionsModule::Get()).WCGForm);
  Tqm_CrossServerLobby& lobby = CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby;
  // Created by the own character.
  Send(0x32, 54, PackLong(kOwnId) + Bytes({1}) + "the game with a long name");
  const int number = lobby.FindGame(kOwnId);
  ASSERT_EQ(number, 1);
  EXPECT_EQ(lobby.Games[1].Name, "the game with a ");
  EXPECT_EQ(lobby.Games[1].CreatorName, "MyName");
  EXPECT_EQ(lobby.Games[1].Seats[1].Id, static_cast<int32_t>(kOwnId));
  EXPECT_EQ(lobby.Games[1].Capacity, 16);

  // The room opens on the game's record.
  std::string rec = std::string(2, '\0') + PackLong(kOwnId) + Bytes({6}) + "MyName" + std::string(9 + 17, '\0') +
                    Bytes({1, 16});
  rec += PackLong(kOwnId) + Bytes({1, 0, 0}) + std::string(15 * 7, '\0');
  Send(0x32, 47, rec);
  EXPECT_EQ(lobby.OwnGame, 1);
  ASSERT_NE(CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty, nullptr);
  EXPECT_FALSE(CompetitionsState::Of(CompetitionsModule::Get()).WCGForm->Visible);

  Send(0x32, 48, PackLong(31) + Bytes({3}));
  EXPECT_EQ(LastNote(), "Tai加入了此桌");
  EXPECT_EQ(lobby.Own()->Seats[3].Id, 31);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty->Seats[3].Name, "Tai");
  Send(0x32, 60, PackLong(0) + Bytes({3}));
  EXPECT_EQ(lobby.Own()->Seats[3].Ready, 1);

  // The own creator expels Tai: the seat goes back to the server.
  sent.clear();
  Send(0x32, 52, PackLong(31) + Bytes({3}));
  EXPECT_EQ(LastNote(), "Tai已被逐出此桌");
  EXPECT_EQ(lobby.Own()->Seats[3].Id, 0);
  EXPECT_EQ(lobby.Own()->Seats[3].Ready, 0);
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x31, 0x24, 0x02, 0x03})});
  // A marked seat is not handed back.
  Send(0x32, 48, PackLong(31) + Bytes({4}));
  Send(0x32, 51, Bytes({4, 2}));
  sent.clear();
  Send(0x32, 52, PackLong(31) + Bytes({4}));
  EXPECT_TRUE(sent.empty());

  // The game starts: the room closes and the lobby shows again.
  const int refreshes = CompetitionsState::Of(CompetitionsModule::Get()).WCGForm->ListRefreshes;
  Send(0x32, 55, PackLong(kOwnId));
  EXPECT_EQ(LastNote(), "MyName-Me关闭了此桌或战役已开始");
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty, nullptr);
  EXPECT_EQ(lobby.OwnGame, 0);
  EXPECT_EQ(lobby.FindGame(kOwnId), 0);
  EXPECT_TRUE(CompetitionsState::Of(CompetitionsModule::Get()).WCGForm->Visible);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).WCGForm->ListRefreshes, refreshes + 1);
  // Seat messages without a game of the own change nothing.
  Send(0x32, 48, PackLong(31) + Bytes({3}));
  EXPECT_EQ(lobby.Games[1].Seats[3].Id, 0);
}

TEST_F(EventFamilies, TheOwnCharacterLeavingItsSeatLeavesTheRoom) {
  Tqm_CrossServerLobby& lobby = CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby;
  lobby.Games[4].Id = 77;
  std::string rec = std::string(2, '\0') + PackLong(77) + std::string(35, '\0') + std::string(16 * 7, '\0');
  Send(0x32, 47, rec);
  ASSERT_EQ(lobby.OwnGame, 4);
  Send(0x32, 48, PackLong(kOwnId) + Bytes({2}));
  // A pick begun over the room ends when the room goes.
  Tqm_Cursor cursor;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  cursor.ChangeCursor(6);
  cursor.PickMode = 1;
  Send(0x32, 49, PackLong(kOwnId) + Bytes({2}));
  EXPECT_EQ(cursor.CurrentCursor, 0);
  EXPECT_EQ(cursor.PickMode, 0);
  EXPECT_EQ(LastNote(), "Me已离开此桌");
  EXPECT_EQ(lobby.OwnGame, 0);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty, nullptr);
  EXPECT_EQ(lobby.Games[4].Seats[2].Id, 0);
  EXPECT_EQ(lobby.Games[4].Seats[2].Open, 1);
  // A seat outside 1..16 is a bad field.
  lobby.OwnGame = 4;
  EXPECT_THROW(Send(0x32, 48, PackLong(kOwnId) + Bytes({17})), std::out_of_range);
  EXPECT_EQ(lobby.Games[4].Seats[1].Id, 0);
}

TEST_F(EventFamilies, ListsStopAtTheirTablesAndAtACutRecord) {
  Tqm_CrossServerLobby& lobby = CompetitionsState::Of(CompetitionsModule::Get()).CrossLobby;
  // A repeated room list keeps one room per host; a cut entry ends it.
  const std::string room = PackLong(500) + std::string(1, '\1') + "c" + std::string(14, '\0') + std::string(17, '\0') +
                           Bytes({3, 16});
  Send(0x32, 57, PackWord(2) + room + room.substr(0, 20));
  Send(0x32, 57, PackWord(1) + room);
  int held = 0;
  for (const CrossServerGameRec& g : lobby.Games) held += g.Id == 500 ? 1 : 0;
  EXPECT_EQ(held, 1);
  // A count past the table's 1,000 entries fills the table and no more; a
  // cut record ends the reading.
  std::string entries;
  for (int i = 0; i < 1001; ++i) entries += PackLong(1) + std::string(55, '\0');
  Send(0x32, 59, PackWord(1200) + entries);
  ASSERT_NE(CompetitionsState::Of(CompetitionsModule::Get()).WCGHistoryForm, nullptr);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).WCGHistoryForm->View, 1);
  EXPECT_EQ(lobby.History.size(), 1000u);
  Send(0x32, 59, PackWord(3) + entries.substr(0, 59 * 2 + 10));
  EXPECT_EQ(lobby.History.size(), 2u);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).WCGHistoryForm->View, 0);
  EXPECT_EQ(CompetitionsState::Of(CompetitionsModule::Get()).WCGHistoryForm->RowCount, 2);
}

// ---- the server move's address ----------------------------------------------

TEST(ServerMoveAddress, OnlyDottedIPv4OfAtMost15BytesIsAccepted) {
  struct Case {
    const char* text;
    bool ok;
  };
  for (const Case& c : {Case{"127.0.0.1", true}, Case{"255.255.255.255", true}, Case{"0.0.0.0", true},
                        Case{"10.1.200.9", true}, Case{"010.1.2.3", false}, Case{"256.0.0.1", false}, Case{"1.2.3", false},
                        Case{"1.2.3.4.", false}, Case{".1.2.3.4", false}, Case{"1..2.3", false},
                        Case{"1.2.3.4.5", false}, Case{"1.2.3.0004", false}, Case{"a.b.c.d", false},
                        Case{"1.2.3.4 ", false}, Case{"1.2.3.-4", false}, Case{"", false},
                        Case{"host.example", false}}) {
    EXPECT_EQ(Tqm_Commute::IsDottedIPv4(c.text), c.ok) << c.text;
  }
  // Nothing is kept for a refused move, and the socket stays as it is.
  Tqm_Commute link;
  EXPECT_FALSE(link.RequestMove("1.2.3", 7000));
  EXPECT_FALSE(link.RequestMove("1.2.3.4", 0));
  EXPECT_FALSE(link.RequestMove("1.2.3.4", 65536));
  EXPECT_EQ(link.SwitchPending, 0);
  EXPECT_FALSE(link.MoveRequested);
  EXPECT_TRUE(link.MoveAddress.empty());
  EXPECT_TRUE(link.RequestMove("1.2.3.4", 7001));
  EXPECT_EQ(link.SwitchPending, 1);
  EXPECT_EQ(link.MoveAddress, "1.2.3.4");
}

TEST_F(EventFamilies, AMoveToAMalformedAddressChangesNothingAndIsLogged) {
  stage.GatewayPort = 7000;
  form.ClientBuild = TForm1::kClientBuild;
  for (const std::string& address :
       std::vector<std::string>{"1.2.3", "300.1.1.1", "1.2.3.4.5.6.7.8.9", std::string("1.2\0.3.4", 8)}) {
    Send(0x32, 67, PackLong(5) + address);
    EXPECT_EQ(link.SwitchPending, 0);
    EXPECT_EQ(form.ClientBuild, TForm1::kClientBuild);
    EXPECT_TRUE(stage.GameServerAddress.empty());
  }
  EXPECT_EQ(WarningLines().size(), 4u);
  // Without a port the move keeps the current server's port.
  Send(0x32, 67, PackLong(5) + "10.1.2.3");
  EXPECT_EQ(link.SwitchPending, 1);
  EXPECT_EQ(link.MovePort, 7000);
  EXPECT_EQ(form.ClientBuild, 5u);
}

}  // namespace
}  // namespace event_families_test
