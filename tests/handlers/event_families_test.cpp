// The event families of codes 50 and 169: the camps and buttons of the
// famous-schools battle; the seats of a cross-server game from its creation
// to its closing; and the addresses a server move accepts.
#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "dispatch_fixture.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "protocol/shortcut_entry.h"
#include "support/scratch_folder.h"
#include "support/views/competitions_view.h"
#include "ui/qm_controlform.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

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
    ASSERT_NE(CompetitionsView().FamousFight(), nullptr);
    EXPECT_EQ(itemsLeft(), c.left);
  }
}

TEST_F(EventFamilies, JoiningFillsTheCampsAndTheOwnJoinPutsTheOtherButtonsAway) {
  men.Items(men.AddMan(31))->Name = "Tai";
  std::string members;
  for (int i = 0; i < 9; ++i) members += PackLong(static_cast<uint32_t>(100 + i)) + Bytes({1});  // the ninth: full
  members += PackLong(31) + Bytes({3});
  Send(0x32, 33, Bytes({6}) + PackWord(45) + members);
  ASSERT_NE(CompetitionsView().FamousFight(), nullptr);
  EXPECT_EQ(CompetitionsView().FamousFight()->MatchNumber, 6);
  EXPECT_EQ(CompetitionsView().FamousFight()->Countdown, 45);
  EXPECT_EQ(CompetitionsView().FamousFight()->Camps[1][8].Id, 107);
  EXPECT_EQ(CompetitionsView().FamousFight()->Camps[3][1].Name, "Tai");
  // A second opening never replaces the match.
  Send(0x32, 33, Bytes({7}) + PackWord(45));
  EXPECT_EQ(CompetitionsView().FamousFight()->MatchNumber, 6);

  Send(0x32, 34, Bytes({1}) + PackLong(999) + Bytes({2}));  // not on the map
  EXPECT_EQ(LastNote(), "已加入");
  Send(0x32, 34, Bytes({1}) + PackLong(kOwnId) + Bytes({2}));
  EXPECT_EQ(LastNote(), "Me已加入");
  EXPECT_FALSE(CompetitionsView().FamousFight()->JoinButton->Visible);
  EXPECT_FALSE(CompetitionsView().FamousFight()->Choices[0]->Visible);
  EXPECT_TRUE(CompetitionsView().FamousFight()->Choices[1]->Visible);
  EXPECT_FALSE(CompetitionsView().FamousFight()->Choices[2]->Visible);
  EXPECT_EQ(CompetitionsView().FamousFight()->Choices[2]->Width, 0);

  // An id in two camps leaves both.
  ASSERT_EQ(CompetitionsView().FamousFight()->AddMember(2, 31, "Tai"), 3);
  const size_t before = notes.Notices.size();
  Send(0x32, 35, PackLong(31));
  EXPECT_EQ(notes.Notices.size(), before + 2);
  EXPECT_EQ(CompetitionsView().FamousFight()->Camps[3][1].Id, 0);

  Send(0x32, 37, "");
  EXPECT_EQ(CompetitionsView().FamousFight(), nullptr);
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
  CompetitionsView().EnsureWCGForm();
  const Tqm_CrossServerLobby& lobby = CompetitionsView().CrossLobby();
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
  ASSERT_NE(CompetitionsView().WCGSelParty(), nullptr);
  EXPECT_FALSE(CompetitionsView().WCGForm()->Visible);

  Send(0x32, 48, PackLong(31) + Bytes({3}));
  EXPECT_EQ(LastNote(), "Tai加入了此桌");
  EXPECT_EQ(CompetitionsView().OwnLobbyGame()->Seats[3].Id, 31);
  EXPECT_EQ(CompetitionsView().WCGSelParty()->Seats[3].Name, "Tai");
  Send(0x32, 60, PackLong(0) + Bytes({3}));
  EXPECT_EQ(CompetitionsView().OwnLobbyGame()->Seats[3].Ready, 1);

  // The own creator expels Tai: the seat goes back to the server.
  sent.clear();
  Send(0x32, 52, PackLong(31) + Bytes({3}));
  EXPECT_EQ(LastNote(), "Tai已被逐出此桌");
  EXPECT_EQ(CompetitionsView().OwnLobbyGame()->Seats[3].Id, 0);
  EXPECT_EQ(CompetitionsView().OwnLobbyGame()->Seats[3].Ready, 0);
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x31, 0x24, 0x02, 0x03})});
  // A marked seat is not handed back.
  Send(0x32, 48, PackLong(31) + Bytes({4}));
  Send(0x32, 51, Bytes({4, 2}));
  sent.clear();
  Send(0x32, 52, PackLong(31) + Bytes({4}));
  EXPECT_TRUE(sent.empty());

  // The game starts: the room closes and the lobby shows again.
  const int refreshes = CompetitionsView().WCGForm()->ListRefreshes;
  Send(0x32, 55, PackLong(kOwnId));
  EXPECT_EQ(LastNote(), "MyName-Me关闭了此桌或战役已开始");
  EXPECT_EQ(CompetitionsView().WCGSelParty(), nullptr);
  EXPECT_EQ(lobby.OwnGame, 0);
  EXPECT_EQ(lobby.FindGame(kOwnId), 0);
  EXPECT_TRUE(CompetitionsView().WCGForm()->Visible);
  EXPECT_EQ(CompetitionsView().WCGForm()->ListRefreshes, refreshes + 1);
  // Seat messages without a game of the own change nothing.
  Send(0x32, 48, PackLong(31) + Bytes({3}));
  EXPECT_EQ(lobby.Games[1].Seats[3].Id, 0);
}

TEST_F(EventFamilies, TheOwnCharacterLeavingItsSeatLeavesTheRoom) {
  Tqm_CrossServerLobby& lobby = CompetitionsView().ArrangeCrossLobby();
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
  EXPECT_EQ(CompetitionsView().WCGSelParty(), nullptr);
  EXPECT_EQ(lobby.Games[4].Seats[2].Id, 0);
  EXPECT_EQ(lobby.Games[4].Seats[2].Open, 1);
  // A seat outside 1..16 is a bad field.
  lobby.OwnGame = 4;
  EXPECT_THROW(Send(0x32, 48, PackLong(kOwnId) + Bytes({17})), std::out_of_range);
  EXPECT_EQ(lobby.Games[4].Seats[1].Id, 0);
}

TEST_F(EventFamilies, ListsStopAtTheirTablesAndAtACutRecord) {
  Tqm_CrossServerLobby& lobby = CompetitionsView().ArrangeCrossLobby();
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
  ASSERT_NE(CompetitionsView().WCGHistoryForm(), nullptr);
  EXPECT_EQ(CompetitionsView().WCGHistoryForm()->View, 1);
  EXPECT_EQ(lobby.History.size(), 1000u);
  Send(0x32, 59, PackWord(3) + entries.substr(0, 59 * 2 + 10));
  EXPECT_EQ(lobby.History.size(), 2u);
  EXPECT_EQ(CompetitionsView().WCGHistoryForm()->View, 0);
  EXPECT_EQ(CompetitionsView().WCGHistoryForm()->RowCount, 2);
}

// The ranking search offers every server of server.ini, also those past the
// hundredth line: a player of the 120th server is found.
TEST_F(EventFamilies, TheRankingSearchOffersEveryServerOfTheFile) {
  const std::string savedFolder = platform::ProgramFolder();
  const std::string folder = test_support::MakeScratchFolder("ranking_servers");
  platform::SetProgramFolder(folder);
  {
    std::ofstream out(folder + "/server.ini", std::ios::binary);
    for (int i = 1; i <= 120; ++i) out << "S" << i << "*10.0.1." << i << "\r\n";
  }
  const auto entry = [](const std::string& server, const std::string& player) {
    const auto field = [](size_t capacity, const std::string& text) {
      std::string f(1, static_cast<char>(text.size()));
      f += text;
      f.resize(capacity + 1, '\0');
      return f;
    };
    return PackLong(1) + std::string(2, '\0') + field(15, server) + PackLong(7) + field(16, player) + PackLong(3) +
           PackLong(1) + std::string(8, '\0');
  };
  // 200 entries ask for the search view.
  std::string entries = entry("S120", "far");
  for (int i = 1; i < 200; ++i) entries += entry("S1", "near");
  Send(0x32, 59, PackWord(200) + entries);
  platform::SetProgramFolder(savedFolder);
  std::filesystem::remove_all(folder);
  TZor_WCGHistoryForm* w = CompetitionsView().WCGHistoryForm();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->View, 1);
  ASSERT_EQ(w->ServerList.size(), 120u);
  EXPECT_EQ(w->RowCount, 120);
  // The last page shows the 120th server in its last row.
  while (w->ScrollOffset < w->RowCount - w->PageRows) w->ScrollDownClick();
  const TRect last = w->ServerRowRect(w->PageRows - 1);
  w->MouseDown({}, last.Left + 2, last.Top + 2);
  ASSERT_EQ(w->Selection, 119);
  w->NameEditor->SetText("far");
  w->QueryClick();
  EXPECT_EQ(w->SearchResult, 0);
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

// A move that names no server (number 0, the starting number) or no
// address the client moves to keeps the number and clears a switch under
// way: no address is taken for a move, none follows, the link is closed as
// a lost one. Only the refused address is logged.
TEST_F(EventFamilies, AMoveToNoServerOrAMalformedAddressKeepsTheNumberAndMovesNowhere) {
  stage.GatewayPort = 7000;
  const struct {
    uint32_t number;
    std::string address;
    bool logged;
  } cases[] = {{0, "10.1.2.3", false},
               {TForm1::kClientBuild, "10.1.2.3", false},
               {5, "1.2.3", true},
               {5, "300.1.1.1", true},
               {5, "1.2.3.4.5.6.7.8.9", true},
               {5, std::string("1.2\0.3.4", 8), true}};
  size_t lines = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    form.ClientBuild = 77;
    link.SwitchPending = 1;
    Send(0x32, 67, PackLong(c.number) + c.address);
    EXPECT_EQ(link.SwitchPending, 0);
    EXPECT_FALSE(link.MoveRequested);
    EXPECT_EQ(form.ClientBuild, c.number);
    EXPECT_TRUE(link.MoveAddress.empty());
    if (c.logged) ++lines;
    EXPECT_EQ(WarningLines().size(), lines);
  }
  // Without a port the move keeps the current server's port.
  Send(0x32, 67, PackLong(5) + "10.1.2.3");
  EXPECT_EQ(link.SwitchPending, 1);
  EXPECT_EQ(link.MoveAddress, "10.1.2.3");
  EXPECT_EQ(link.MovePort, 7000);
  EXPECT_EQ(form.ClientBuild, 5u);
}

}  // namespace
}  // namespace event_families_test
