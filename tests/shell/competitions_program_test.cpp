// The real program, headless, against the loopback server's clan battle,
// tournament and cross-server room answers: each window is driven with the
// mouse, its requests checked byte for byte and its look compared with a
// stored picture.
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/competitions/competitions_input.h"
#include "features/competitions/qm_crossserverlobby.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_famousfunds.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/org/drel_npctalk.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_men.h"
#include "program_loopback_fixture.h"
#include "protocol/requests/competitions.h"
#include "scene/mib_eventpack.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/competitions_view.h"
#include "support/views/org_view.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace shelltest {
namespace competitions_program_test {

using Texts = std::vector<std::string>;

class CompetitionsProgramTest : public ProgramLoopbackTest {
 protected:
  // The requests of the competition windows the server got, in hex.
  Texts Requests() {
    Texts out;
    for (const std::string& r : server.CompetitionRequests) out.push_back(test_support::Hex(r));
    server.CompetitionRequests.clear();
    return out;
  }
  static TPoint Mid(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
  // The pointer out of the way, one frame, then the area against its picture.
  void ExpectPicture(const TRect& area, const std::string& name) {
    program->Input().InjectMouseMove(790, 590);
    Step(2);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, area),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
  // A click, then time for the link to send what it queued.
  void Press(TPoint p) {
    Click(p);
    for (int i = 0; i < 3; ++i) {
      clock->Advance(200);
      Step();
    }
  }
  bool Enter() {
    if (!EnterQuietGame()) return false;
    return RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; });
  }
};

TEST_F(CompetitionsProgramTest, ClanBattleSlotsCampHireAndPrizes) {
  ASSERT_TRUE(Enter());
  // The own character opens slot 3: its name as the map shows it.
  ASSERT_NE(OwnMan(), nullptr);
  if (OwnMan()->Name.empty()) OwnMan()->Name = "demo";
  server.OfferClanSlots();
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().SelFamousFightNum() != nullptr; }));
  Press(Centre(CompetitionsView().SelFamousFightNum()->DropButton));
  ASSERT_TRUE(
      RunUntil([] { return CompetitionsView().RankPop() && CompetitionsView().RankPop()->Visible; }, 20));
  ExpectPicture(TRect{300, 160, 560, 490}, "clan_slots");
  Press(Mid(CompetitionsView().RankPop()->RowRect(3)));
  ASSERT_EQ(CompetitionsView().SelFamousFightNum()->Chosen, 3);
  Press(Mid(CompetitionsView().SelFamousFightNum()->LineRect(1)));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().FamousFight() != nullptr; }));
  EXPECT_EQ(CompetitionsView().SelFamousFightNum(), nullptr);
  Press(Centre(CompetitionsView().FamousFight()->Choices[1]));
  EXPECT_EQ(CompetitionsView().FamousFight()->Selection, 2);
  Press(Centre(CompetitionsView().FamousFight()->JoinButton));
  ASSERT_TRUE(RunUntil([] { return !CompetitionsView().FamousFight()->JoinButton->Visible; }));
  server.SendClanFunds(300);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->SpoilsBalance == 300; }));
  // The countdown: one second a frame at most; below a minute it turns red.
  for (int i = 0; i < 10 && CompetitionsView().FamousFight()->Countdown > 59; ++i) {
    clock->Advance(1001);
    Step();
  }
  EXPECT_EQ(CompetitionsView().FamousFight()->Countdown, 59);
  ExpectPicture(TRect{0, 96, 800, 490}, "clan_camp");
  Press(Centre(CompetitionsView().FamousFight()->LeaveButton));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().FamousFight() == nullptr; }, 20));
  EXPECT_EQ(Requests(), (Texts{"31 17 03", "31 18 03 02", "31 19 03"}));

  // The hire window: fighter 2, then OK.
  CompetitionsView().EnsureFamousSelNpc().Show();
  Press(Mid(CompetitionsView().FamousSelNpc()->RowRect(2)));
  EXPECT_EQ(CompetitionsView().FamousSelNpc()->Chosen, 2);
  ExpectPicture(TRect{100, 60, 700, 482}, "clan_hire");
  Press(Centre(CompetitionsView().FamousSelNpc()->OkButton));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().FamousSelNpc() == nullptr; }, 20));
  EXPECT_EQ(Requests(), Texts{"31 1C 02 91 E2"});

  // The prize shop: prize 8 (100), then OK.
  CompetitionsView().EnsureFamousBuyItem().Show();
  CompetitionsView().FamousBuyItem()->Chosen = 8;
  ExpectPicture(TRect{220, 80, 640, 465}, "clan_prizes");
  Press(Centre(CompetitionsView().FamousBuyItem()->OkButton));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().FamousBuyItem() == nullptr; }, 20));
  EXPECT_EQ(Requests(), Texts{"31 1C 03 0C 6E"});
}

TEST_F(CompetitionsProgramTest, TournamentMenuPages) {
  ASSERT_TRUE(Enter());
  const struct {
    int line;
    uint8_t mode;
    const char* picture;
    const char* request;
  } pages[] = {{3, 252, "tournament_next", "31 5A 01"},
               {4, 253, "tournament_eight", "31 5A 02"},
               {5, 254, "tournament_past", "31 5A 03 00 00"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.picture);
    CrossServerNpcClick(*qm_MenuHandler, 41247);
    ASSERT_NE(CompetitionsView().Pop_5(), nullptr);
    Step(2);
    const auto lines = Tzor_Pop_5::LinesOf(255);
    const TRect r = CompetitionsView().Pop_5()->LineRect(
        page.line, static_cast<int32_t>(lines[static_cast<size_t>(page.line - 1)].size()));
    Press(TPoint{r.Left + 4, r.Top + 4});
    ASSERT_TRUE(RunUntil(
        [&] { return CompetitionsView().Pop_5() && CompetitionsView().Pop_5()->Mode == page.mode; }, 40));
    EXPECT_EQ(Requests(), Texts{page.request});
    ExpectPicture(TRect{250, 80, 550, 480}, page.picture);
    Press(Centre(CompetitionsView().Pop_5()->CloseButton));
    ASSERT_TRUE(RunUntil([] { return CompetitionsView().Pop_5() == nullptr; }, 20));
  }
}

TEST_F(CompetitionsProgramTest, AnUndecidedTaskEndsWhenItsThinkingTimeRunsOut) {
  ASSERT_TRUE(Enter());
  // Story kind 12, shown as talk 17: five lines, then the decision of task 1.
  server.TellTaskStory(12);
  ASSERT_TRUE(RunUntil([] { return OrgView().DrelNpcTalk() != nullptr; }, 50));
  // The talk is read slowly, 20 seconds a line; its last line opens the
  // decision with about 100 of its 180 seconds left.
  int lines = 0;
  for (; lines < 10 && OrgView().DrelNpcTalk() && !CompetitionsView().Pop_5(); ++lines) {
    clock->Advance(20000);
    Press(Centre(OrgView().DrelNpcTalk()->NextButton));
  }
  EXPECT_EQ(lines, 4);
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().Pop_5() && CompetitionsView().Pop_5()->Visible; }, 20));
  EXPECT_EQ(CompetitionsView().Pop_5()->Mode, 3);
  EXPECT_GT(CompetitionsView().Pop_5()->RemainingSeconds, 90);
  EXPECT_LT(CompetitionsView().Pop_5()->RemainingSeconds, 100);
  for (int i = 0; i < 60 && CompetitionsView().Pop_5()->RemainingSeconds > 59; ++i) {
    clock->Advance(1001);
    Step();
  }
  EXPECT_EQ(CompetitionsView().Pop_5()->RemainingSeconds, 59);
  ExpectPicture(TRect{250, 80, 550, 480}, "task_decision");
  EXPECT_TRUE(Requests().empty());
  // Nobody decides: the time runs out and the task ends.
  for (int i = 0; i < 70 && CompetitionsView().Pop_5(); ++i) {
    clock->Advance(1001);
    Step();
  }
  EXPECT_EQ(CompetitionsView().Pop_5(), nullptr);
  Step(5);
  EXPECT_EQ(Requests(), Texts{"9B 1C 02 01"});
}

TEST_F(CompetitionsProgramTest, CrossServerLobbyRoomAndRanking) {
  ASSERT_TRUE(Enter());
  server.FillCrossServerLobby();
  ASSERT_TRUE(RunUntil([] {
    return CompetitionsView().CrossLobby().FindGame(10001) != 0;
  }));
  Step(2);
  CrossServerNpcClick(*qm_MenuHandler, 41246);
  ASSERT_NE(CompetitionsView().WCGForm(), nullptr);
  ASSERT_EQ(CompetitionsView().WCGForm()->RowCount, 2);  // the repeated list holds the mate's room once
  ExpectPicture(TRect{280, 40, 780, 490}, "wcg_lobby");
  // The mate's room (row 0): join; the room opens with the own character in
  // slot 2, camp 2.
  Press(Mid(CompetitionsView().WCGForm()->RowRect(0)));
  Press(Centre(CompetitionsView().WCGForm()->JoinButton));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().WCGSelParty() != nullptr; }));
  EXPECT_FALSE(CompetitionsView().WCGForm()->Visible);
  Press(Mid(CompetitionsView().WCGSelParty()->CampBox(2)));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().ArrangeCrossLobby().Own()->Seats[2].Open == 1; }));
  Press(Mid(CompetitionsView().WCGSelParty()->ConfirmBox(2)));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().ArrangeCrossLobby().Own()->Seats[2].Ready == 1; }));
  ExpectPicture(TRect{280, 40, 780, 490}, "wcg_room");
  Press(Centre(CompetitionsView().WCGSelParty()->Buttons[0]));
  ASSERT_TRUE(RunUntil(
      [] { return CompetitionsView().WCGSelParty() == nullptr && CompetitionsView().WCGForm()->Visible; }));
  EXPECT_EQ(Requests(), (Texts{"31 21 51 C3 00 00", "31 23 01 02", "31 2C 02", "31 22 02"}));

  // The own room as host: slot 3 closed, slot 4 the mate (not on the map).
  Press(Mid(CompetitionsView().WCGForm()->RowRect(1)));
  Press(Centre(CompetitionsView().WCGForm()->JoinButton));
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().WCGSelParty() != nullptr; }));
  ASSERT_EQ(CompetitionsView().WCGSelParty()->Host, 1);
  Press(Mid(CompetitionsView().WCGSelParty()->CampBox(3)));     // closed: reopen
  Press(Mid(CompetitionsView().WCGSelParty()->CampBox(4)));     // taken: expel
  Press(Mid(CompetitionsView().WCGSelParty()->CampBox(5)));     // empty: close
  Press(Centre(CompetitionsView().WCGSelParty()->Buttons[2]));  // map size 1 -> 2, exemption kept
  Press(Centre(CompetitionsView().WCGSelParty()->Buttons[1]));  // start
  Press(Centre(CompetitionsView().WCGSelParty()->Buttons[0]));  // dismiss
  Step(4);
  EXPECT_EQ(Requests(), (Texts{"31 21 11 27 00 00", "31 24 01 03", "31 25 51 C3 00 00 04", "31 24 02 05", "31 26 0C",
                               "31 29", "31 28"}));

  // The ranking and the own records.
  SendRankingQuery(*qm_MsgSender, 0x64);
  ASSERT_TRUE(RunUntil([] {
    return CompetitionsView().WCGHistoryForm() && CompetitionsView().WCGHistoryForm()->RowCount == 5;
  }));
  ExpectPicture(TRect{280, 80, 600, 480}, "wcg_ranking");
  SendRankingQuery(*qm_MsgSender, 0);
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().WCGHistoryForm()->View == 2; }));
  EXPECT_EQ(CompetitionsView().WCGHistoryForm()->Texts.size(), 2u);
}

TEST_F(CompetitionsProgramTest, MazeOverlayShowsTheRevealedRooms) {
  ASSERT_TRUE(Enter());
  ASSERT_NE(CompetitionsView().ShowMap(), nullptr);
  server.SendMazeRooms(std::string("\x03\x03\x11\x19", 4));
  ASSERT_TRUE(RunUntil([] { return qm_ControlForm->MazeAreas[16] == 1; }));
  CompetitionsView().ShowMap()->Open();
  ExpectPicture(TRect{200, 100, 620, 400}, "maze_rooms");
  program->Input().InjectKey(SDLK_a, true);
  Step();
  program->Input().InjectKey(SDLK_a, false);
  Step(2);
  EXPECT_FALSE(CompetitionsView().ShowMap()->Visible);
}

TEST_F(CompetitionsProgramTest, AMapEventAskingForEveryMazeAreaHoldsOnceAllAreOpen) {
  ASSERT_TRUE(Enter());
  ASSERT_NE(Mib_Event, nullptr);
  // The last event and condition of the script: "all maze areas open".
  constexpr int32_t kLast = 2048;
  TMib_Condition& condition = Mib_Event->ConditionTable.Items[kLast];
  condition.Reset();
  condition.Kind = 31;
  condition.Arg1 = 15;
  TMib_Event& event = Mib_Event->EventTable.Items[kLast];
  event.Reset();
  event.Conditions = {static_cast<uint32_t>(kLast)};
  server.SendMazeRooms(std::string("\x03\x11", 2));
  ASSERT_TRUE(RunUntil([] { return qm_ControlForm->MazeAreas[16] == 1; }));
  EXPECT_FALSE(Mib_Event->CheckConditions(kLast));
  std::string all;
  for (char area = 1; area <= 18; ++area) all.push_back(area);
  server.SendMazeRooms(all);
  ASSERT_TRUE(RunUntil([] { return qm_ControlForm->MazeAreas[0] == 1; }));
  EXPECT_TRUE(Mib_Event->CheckConditions(kLast));
  event.Reset();
  condition.Reset();
}

// The ranking's first player (181/35 naming a player in view) wears the
// ranking holder's golden halo: the frame lays it round his figure, and
// round no other character's.
TEST_F(CompetitionsProgramTest, TheRankingsFirstPlayerWearsTheHaloAndNoOtherCharacterDoes) {
  struct HolderReset {
    ~HolderReset() { CompetitionsView().SetRankUnion(Tqm_RankUnion{}); }
  } holderReset;
  ASSERT_TRUE(EnterTownQuietly());
  const auto look = [this](uint32_t id, int32_t dx, const char* name) {
    loopback::ManLook m;
    m.id = id;
    m.map = server.OwnMap;
    m.x = static_cast<uint16_t>(server.OwnX + dx);
    m.y = server.OwnY;
    m.name = name;
    return m;
  };
  server.SendLong(0x02, loopback::MenAppear({look(801, 200, "Lead"), look(802, -200, "Other")}));
  ASSERT_TRUE(RunUntil([] { return ManManager && ManManager->FindMan(801) && ManManager->FindMan(802); }, 500));
  program->Input().InjectMouseMove(790, 590);
  Step(3);
  // Three points of the halo round a character's foot point: above his
  // head and at both sides of his body.
  const auto halo = [this](uint32_t id) {
    const Tqm_Man* m = ManManager->FindMan(id);
    const int32_t sx = m->X - qm_MapCtrl->OriginX, sy = m->Y - qm_MapCtrl->OriginY;
    const platform::Display& display = program->Display();
    return std::vector<uint16_t>{display.LastPixel(sx, sy - 120), display.LastPixel(sx - 80, sy - 40),
                                 display.LastPixel(sx + 80, sy - 40)};
  };
  const std::vector<uint16_t> leadBefore = halo(801), otherBefore = halo(802);
  server.SendShort(0xB5, std::string(1, '\x23') + PackLong(801) + PackLong(0) + std::string(1, '\x01') + PackWord(4) +
                             "Lead");
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().RankUnion().HolderId == 801; }));
  Step(2);
  const std::vector<uint16_t> leadAfter = halo(801), otherAfter = halo(802);
  for (size_t i = 0; i < leadAfter.size(); ++i) {
    SCOPED_TRACE(i);
    // Laid on additively: each channel as bright or brighter, and the red
    // of the gold clearly more.
    EXPECT_GE(leadAfter[i] >> 11, (leadBefore[i] >> 11) + 4);
    EXPECT_GE((leadAfter[i] >> 5) & 0x3F, (leadBefore[i] >> 5) & 0x3F);
    EXPECT_EQ(otherAfter[i], otherBefore[i]);
  }
}

}  // namespace competitions_program_test
}  // namespace shelltest
