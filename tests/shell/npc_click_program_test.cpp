// The real program, headless, in the demo town with the loopback server's
// crowd around the own character: a press on an NPC's name or on his
// figure, as the player makes it with the mouse, starts the NPC's talk
// (the player is not walked to a cell beside him), even where people of the
// crowd stand around him. A holder of the event item who clicks a resource
// NPC of the region event asks for its event battle.
#include <SDL.h>

#include "features/lottery/zor_laba_select2.h"
#include "features/npctalk/qm_talkform.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "program_loopback_fixture.h"
#include "support/views/lottery_view.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_noteform.h"
#include "world/npc_hooks.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class NpcClickProgramTest : public ProgramLoopbackTest {
 protected:
  // A point of the NPC's figure, off his name line, where the frame finds
  // him under the mouse, searched up the column of his foot point; (-1, -1)
  // when there is none.
  TPoint FigurePoint(const Tqm_NPC& npc) {
    const int32_t sx = npc.X - qm_MapCtrl->OriginX, sy = npc.Y - qm_MapCtrl->OriginY;
    for (int32_t y = sy; y > sy - 160; y -= 4) {
      if (y >= sy - 84 && y <= sy - 65) continue;  // the name line
      program->Input().InjectMouseMove(sx, y);
      Step();
      if (qm_MenuHandler->Hover == &npc) return TPoint{sx, y};
    }
    return TPoint{-1, -1};
  }
  // The walk requests the server received.
  size_t Walks() const {
    size_t n = 0;
    for (const auto& m : server.Received) n += m.code == 0x06;
    return n;
  }
};

TEST_F(NpcClickProgramTest, APressOnAnNpcsNameInTheCrowdStartsHisTalk) {
  uint64_t now = 0;
  server.CrowdClock = [&now] { return now; };
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名": the names take the pointer
  // The crowd has come and stands (its walkers on their first legs).
  now = 3500;
  ASSERT_TRUE(RunUntil([&] { return server.PendingOutput() == 0 && ManManager->GetCount() > 25; }));
  Step(5);
  Tqm_NPC* head = NPCManager->FindByMapId(1);
  ASSERT_NE(head, nullptr);
  for (const bool figure : {false, true}) {
    SCOPED_TRACE(figure ? "his figure" : "his name");
    Step(60);  // past the NPC's click interval
    const size_t walks = Walks();
    const TPoint at = figure ? FigurePoint(*head) : NpcNamePoint(*head);
    ASSERT_GE(at.X, 0);
    program->Input().InjectMouseMove(at.X, at.Y);
    Step(3);
    EXPECT_EQ(qm_MenuHandler->Hover, head);
    Click(at);
    ASSERT_TRUE(RunUntil(
        [&] {
          return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible &&
                 NpcTalkView().TalkWindow()->Partner == head;
        },
        300));
    EXPECT_EQ(Walks(), walks);
    // His talk ends in the agency's question; the last answer leaves.
    NpcTalkView().TalkWindow()->EndConversation();
    ASSERT_TRUE(RunUntil(
        [] { return NpcTalkView().TalkWindow()->Visible && NpcTalkView().TalkWindow()->AnswerCount == 3; }, 300));
    Step(2);
    const TRect r = NpcTalkView().TalkWindow()->AnswerRects[2];
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
    ASSERT_TRUE(
        RunUntil([] { return qm_SceneCtrl->ActionCount == 0 && !NpcTalkView().TalkWindow()->Visible; }, 300));
  }

  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  program->Shutdown();
  program.reset();
  server.DropClient();
}

// The slot machine's NPC of the main city (number 39003 as map NPC 200)
// opens the prize groups for a player holding a token, and says what is
// missing otherwise.
TEST_F(NpcClickProgramTest, TheSlotMachineNpcOpensItsPrizeGroupsForATokenHolder) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_EQ(qm_SceneCtrl->MapId, 8000);
  ASSERT_GE(NPCManager->AddNpc(200, 39003, "对对碰"), 0);
  Tqm_NPC* npc = NPCManager->FindByMapId(200);
  ASSERT_NE(npc, nullptr);
  npc->DoSelect();
  ASSERT_FALSE(qm_NoteForm->Notices.empty());
  EXPECT_EQ(qm_NoteForm->Notices.back().text, "需有玄穹对对碰代币才能玩!");
  EXPECT_EQ(LotteryView().PrizeGroupChoice(), nullptr);
  qm_Role1->Equip[0].ItemId = 63057;
  Step(60);  // past the NPC's click interval
  npc->DoSelect();
  ASSERT_NE(LotteryView().PrizeGroupChoice(), nullptr);
}


// On map 8101 of the region event (area 4), a holder of item 51955 who
// clicks a resource NPC asks for the NPC's event battle: battle request
// 0x30 with target 0, kind 1, the record bytes 1, the kind's low byte, 3,
// its high byte and 5 for a fighting NPC of kinds 60028..60031 (0
// otherwise), the battle field of the kind and the side the player took,
// a random value and the NPC's place; a kind of the other side asks for
// nothing.
TEST_F(NpcClickProgramTest, AResourceNpcOfTheRegionEventStartsItsEventBattle) {
  ASSERT_TRUE(EnterTownQuietly());
  server.SendShort(0xA9, std::string{100, 4, 1, 1});  // the event in area 4, kind 1
  ASSERT_TRUE(RunUntil([] { return NpcSwitches.RegionEventOn == 1 && NpcSwitches.Region == 4; }, 300));
  qm_Role1->Equip[0].ItemId = 51955;
  qm_SceneCtrl->MapId = 8101;
  // A random state whose first draw below 2 is r.
  const auto stateDrawing = [](int32_t r) {
    uint32_t s = 1;
    while (platform::DelphiRandom(s).Next(2) != r) ++s;
    return s;
  };
  const struct {
    uint16_t kind;
    uint8_t side, inBattle;
    int32_t r;
    int32_t field;  // 0: no request
  } cases[] = {
      {60028, 2, 0, 0, 18003}, {60029, 2, 0, 1, 18004}, {60030, 1, 0, 0, 18001}, {60030, 2, 0, 0, 0},
      {60031, 1, 1, 1, 18002}, {60032, 2, 0, 1, 18012}, {60034, 2, 0, 0, 18011}, {60036, 2, 0, 1, 18015},
      {60038, 1, 0, 0, 18005}, {60040, 1, 0, 1, 18006}, {60043, 1, 0, 1, 18009}, {60041, 2, 0, 0, 0},
      {60044, 2, 0, 1, 18018}, {60053, 2, 0, 0, 18018}, {60054, 1, 0, 1, 18017}, {60063, 1, 0, 0, 18017},
      {60063, 3, 0, 0, 0},     {60040, 1, 1, 0, 0},
  };
  uint16_t mapId = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " side " + std::to_string(c.side) + " in battle " +
                 std::to_string(c.inBattle));
    server.SendShort(0xA9, std::string{static_cast<char>(174), static_cast<char>(c.side)});
    ASSERT_TRUE(RunUntil([&] { return NpcSwitches.ChosenSide == c.side; }, 300));
    ASSERT_GE(NPCManager->AddNpc(++mapId, c.kind, "event"), 0);
    Tqm_NPC* npc = NPCManager->FindByMapId(mapId);
    ASSERT_NE(npc, nullptr);
    npc->X = 0x0312;
    npc->Y = 0x0456;
    npc->InBattle = c.inBattle;
    const uint32_t state = stateDrawing(c.r);
    platform::DelphiRandom expected(state);
    expected.Next(2);
    const int32_t value = expected.Next(99999);
    const size_t mark = server.Received.size();
    platform::GlobalRandom().SetState(state);
    npc->DoSelect();
    const auto fightsSince = [&] {
      size_t n = 0;
      for (size_t i = mark; i < server.Received.size(); ++i) n += server.Received[i].code == 0x30;
      return n;
    };
    // The link paces its messages: a request takes a few frames to arrive.
    RunUntil([&] { return fightsSince() > 0; }, 60);
    const auto le = [](uint32_t v, int bytes) {
      std::string out;
      for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
      return out;
    };
    std::vector<std::string> fights;
    for (size_t i = mark; i < server.Received.size(); ++i)
      if (server.Received[i].code == 0x30) fights.push_back(server.Received[i].payload.substr(0, 22));
    if (c.field == 0) {
      EXPECT_TRUE(fights.empty());
      continue;
    }
    const std::string record{1, 1, static_cast<char>(c.kind & 0xFF), 3, static_cast<char>(c.kind >> 8),
                             static_cast<char>(c.inBattle ? 5 : 0)};
    EXPECT_EQ(fights, std::vector<std::string>{le(0, 4) + record + le(static_cast<uint32_t>(c.field), 4) +
                                               le(static_cast<uint32_t>(value), 4) + le(0x0312, 2) + le(0x0456, 2)});
  }
}

}  // namespace
}  // namespace shelltest
