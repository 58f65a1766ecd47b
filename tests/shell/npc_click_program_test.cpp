// The real program, headless, in the demo town with the loopback server's
// crowd around the own character: a press on an NPC's name or on his
// figure, as the player makes it with the mouse, starts the NPC's talk
// (the player is not walked to a cell beside him), even where people of the
// crowd stand around him.
#include <SDL.h>

#include "features/lottery/lottery_state.h"
#include "features/lottery/zor_laba_select2.h"
#include "features/npctalk/npctalk_state.h"
#include "features/npctalk/qm_talkform.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "ui/qm_noteform.h"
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
          return NpcTalkState::Of(NpcTalkModule::Get()).TalkForm && NpcTalkState::Of(NpcTalkModule::Get()).TalkForm->Visible &&
                 NpcTalkState::Of(NpcTalkModule::Get()).TalkForm->Partner == head;
        },
        300));
    EXPECT_EQ(Walks(), walks);
    // His talk ends in the agency's question; the last answer leaves.
    NpcTalkState::Of(NpcTalkModule::Get()).TalkForm->EndConversation();
    ASSERT_TRUE(RunUntil(
        [] { return NpcTalkState::Of(NpcTalkModule::Get()).TalkForm->Visible && NpcTalkState::Of(NpcTalkModule::Get()).TalkForm->AnswerCount == 3; }, 300));
    Step(2);
    const TRect r = NpcTalkState::Of(NpcTalkModule::Get()).TalkForm->AnswerRects[2];
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
    ASSERT_TRUE(
        RunUntil([] { return qm_SceneCtrl->ActionCount == 0 && !NpcTalkState::Of(NpcTalkModule::Get()).TalkForm->Visible; }, 300));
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
  EXPECT_EQ(LotteryState::Of(LotteryModule::Get()).ZorLabaSelect2, nullptr);
  qm_Role1->Equip[0].ItemId = 63057;
  Step(60);  // past the NPC's click interval
  npc->DoSelect();
  ASSERT_NE(LotteryState::Of(LotteryModule::Get()).ZorLabaSelect2, nullptr);
}

}  // namespace
}  // namespace shelltest
