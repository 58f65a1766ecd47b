// The real program, headless, in the demo town against the loopback server:
// the banker's question leads to each service of the bank, the escort head's
// to a job from its offer to the delivery reward, the doctor's errands open
// their windows or start the timed battle, and the spinning wheel opens its
// recipes to the crafting cursor, whose craft reaches the server.
#include <SDL.h>

#include <functional>

#include "features/bank/wex_bankhandle.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/competitions/qm_contestpages.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_listboxes.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/npctalk/qm_talkform.h"
#include "gendata/events_objects.h"
#include "gendata/events_scripts.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/views/bank_view.h"
#include "support/views/competitions_view.h"
#include "support/views/crafting_view.h"
#include "support/views/escort_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;
using test_support::Hex;

class TownServicesProgramTest : public ProgramLoopbackTest {
 protected:
  // Presses the answer of the talk window's question with the mouse.
  void PressAnswer(int32_t answer) {
    ASSERT_TRUE(RunUntil(
        [&] {
          return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible &&
                 NpcTalkView().TalkWindow()->AnswerCount > answer;
        },
        300));
    Step(2);
    const TRect r = NpcTalkView().TalkWindow()->AnswerRects[static_cast<size_t>(answer)];
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
  }
  // Clicks the town NPC's name with the own character beside him, reads his
  // pages to their end and presses the answer of his question.
  void Ask(int32_t object, int32_t answer) {
    Tqm_NPC* npc = NPCManager->FindByMapId(object);
    ASSERT_NE(npc, nullptr);
    ManManager->OwnMan->PlaceAt(npc->X + 48, npc->Y + 48, 4);
    qm_MapCtrl->CenterOn(npc->X, npc->Y);
    Step(60);  // past the NPC's click interval
    Click(NpcNamePoint(*npc));
    ASSERT_TRUE(RunUntil(
        [&] {
          return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible &&
                 NpcTalkView().TalkWindow()->Partner == npc;
        },
        300));
    NpcTalkView().TalkWindow()->EndConversation();
    PressAnswer(answer);
  }
};

TEST_F(TownServicesProgramTest, TheBankersAnswersLeadToTheBanksServices) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名": the names take the pointer
  const struct {
    int32_t answer;
    const char* what;
    std::function<bool()> opened;
  } cases[] = {
      {0, "money in: the amount is asked",
       [] { return TextInputForm && TextInputForm->Asking() && TextInputForm->Prompt == "请输入存款金额"; }},
      {1, "money out: the balance is asked, then the amount",
       [] { return TextInputForm && TextInputForm->Asking() && TextInputForm->Prompt == "请输入金额 1..5000"; }},
      {2, "an item in: the deposit window",
       [] { return BankView().BankItemForm() && BankView().BankItemForm()->Visible; }},
      {3, "an item out: the contents list",
       [] { return BankView().BankReciveObjForm() && BankView().BankReciveObjForm()->Visible; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ask(gendata::kBankNpc, c.answer);
    EXPECT_TRUE(RunUntil(c.opened, 300));
    if (TextInputForm && TextInputForm->Asking()) TextInputForm->Cancel();
    Wex_BankHandle::CloseBank();
    ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300));
  }
  EXPECT_EQ(server.BankQueries, 2);  // the two that show the contents first
  // Leaving asks nothing of the server (the town's wolf, near the bank,
  // may ask leave to chase or give its chase up meanwhile).
  const auto asked = [&] {
    size_t n = 0;
    for (const auto& m : server.Received) n += m.code != 0x82 && m.code != 0x83;
    return n;
  };
  const size_t received = asked();
  Ask(gendata::kBankNpc, 4);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->ActionCount == 0 && !NpcTalkView().TalkWindow()->Visible; }, 300));
  EXPECT_EQ(asked(), received);
}

TEST_F(TownServicesProgramTest, TheEscortHeadRunsAJobFromTheOfferToTheReward) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名": the names take the pointer
  const uint32_t money = qm_Role1->FMoney;
  // Taking a job: the kind of job, then the second offer's line.
  Ask(gendata::kEscortNpc, 0);
  PressAnswer(0);  // parcels
  ASSERT_TRUE(RunUntil([&] {
    return EscortView().BodyGaurdListCanSendForm() &&
           EscortView().BodyGaurdListCanSendForm()->List->LineCount == 2;
  }));
  EXPECT_EQ(LastReceived(0x40), "40 02");
  Step(5);
  const Wex_BodyGaurdListBox& list = *EscortView().BodyGaurdListCanSendForm()->List;
  const TPoint o = list.ParentOrigin();
  Click(TPoint{o.X + list.Left + 24, o.Y + list.Top + 12 + list.LineHeight()});
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(LoopbackServer::kEscortWorkItem) == 1; }));
  EXPECT_EQ(LastReceived(0x43).substr(0, 17), "43 02 D0 07 00 00");
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300));
  // Delivering it: the reward.
  Ask(gendata::kEscortNpc, 1);
  ASSERT_TRUE(RunUntil([&] { return server.EscortDeliveries == 1 && qm_Role1->FMoney == server.ShopMoney; }));
  EXPECT_EQ(qm_Role1->FMoney, money + LoopbackServer::kEscortReward);
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kEscortWorkItem), 0);
}

TEST_F(TownServicesProgramTest, TheDoctorsErrandsOpenTheirWindows) {
  uint64_t serverNow = 0;
  server.ServerClock = [&serverNow] { return serverNow; };
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名": the names take the pointer
  // The repair costs 500000 and three of its tickets.
  qm_Role1->FMoney = 600000;
  server.GiveItems(44015, 3);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(44015) == 3; }, 200));
  const struct {
    int32_t answer;
    const char* what;
    std::function<bool()> opened;
  } cases[] = {
      {0, "the repair: the role's pieces to choose from",
       [] {
         const TDrel_Form* f = NpcTalkView().TextWindow();
         return f && f->Visible && f->Title() == "请选择武器装备";
       }},
      {1, "the school ranking of the school the NPC names",
       [] {
         const Tqm_FactionRaceForm* f = CompetitionsView().FactionRaceForm();
         return f && f->Visible && f->School == 11;
       }},
      {2, "the midwife's menu",
       [] {
         const TDrel_Form* f = NpcTalkView().TextWindow();
         return f && f->Visible && f->Title() == "产婆功能";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ask(gendata::kErrandNpc, c.answer);
    EXPECT_TRUE(RunUntil(c.opened, 300));
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->Close();
    if (CompetitionsView().FactionRaceForm()) CompetitionsView().FactionRaceForm()->SetVisible(false);
    ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300));
  }
  // The timed battle wants 25 hours on line first (the server's counter, in
  // units of 75 seconds, comes with its clock).
  size_t mark = server.Received.size();
  Ask(gendata::kErrandNpc, 3);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300));
  EXPECT_TRUE(ReceivedOf(0x30, mark).empty());
  server.ClockUpdates = 1200;
  serverNow = 1200 * LoopbackServer::kClockPeriodMs;
  ASSERT_TRUE(RunUntil([] { return qm_StageCtrl->Records.ServerValue == 1200; }, 100));
  mark = server.Received.size();
  Ask(gendata::kErrandNpc, 3);
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x30, mark).empty(); }, 300));
  // The battle field 480200 (0x753C8) of the fight request.
  EXPECT_NE(ReceivedOf(0x30, mark)[0].find("C8 53 07 00"), std::string::npos) << ReceivedOf(0x30, mark)[0];
}

TEST_F(TownServicesProgramTest, TheSpinningWheelOpensItsRecipesAndTheCraftReachesTheServer) {
  ASSERT_TRUE(EnterTownQuietly());
  // "显示人名" (the names take the pointer), "人物置中" off (the view stays
  // where it is put).
  ASSERT_TRUE(SwitchOptions({5, Tqm_SpecialForm::kCentredRole}));
  server.SendCraftKit();
  ASSERT_TRUE(RunUntil(
      [] { return qm_Role1->CountItem(LoopbackServer::kCraftKitMaterial) == LoopbackServer::kCraftKitCount; }, 200));
  Tqm_NPC* wheel = NPCManager->FindByMapId(10);
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->Number, gendata::kSpinningWheelNumber);
  ManManager->OwnMan->PlaceAt(wheel->X - 48, wheel->Y + 24, 4);
  qm_MapCtrl->CenterOn(wheel->X, wheel->Y);
  Step(5);
  // The pointer over its name turns into the crafting cursor; a press opens
  // the recipes of the wheel.
  const TPoint at = NpcNamePoint(*wheel);
  program->Input().InjectMouseMove(at.X, at.Y);
  ASSERT_TRUE(RunUntil([] { return qm_Cursor->CurrentCursor == 25; }, 50));
  Click(at);
  ASSERT_TRUE(RunUntil(
      [] { return CraftingView().RecipeWindow() && CraftingView().RecipeWindow()->Visible; }, 100));
  ASSERT_GE(CraftingView().RecipeWindow()->RowCount(), 1);
  EXPECT_EQ(CraftingView().RecipeWindow()->ProductIds[0], LoopbackServer::kCraftKitProduct);
  CraftingView().RecipeWindow()->RecipeList->ItemIndex = 0;
  Step(2);
  ASSERT_EQ(CraftingView().RecipeWindow()->SelectedId, LoopbackServer::kCraftKitProduct);
  Click(Centre(CraftingView().RecipeWindow()->CraftButton));
  ASSERT_TRUE(RunUntil([&] { return server.CraftRequests.size() == 1; }, 50));
  EXPECT_EQ(Hex("\x1B" + server.CraftRequests[0]).substr(0, 8), "1B 03 00");
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(LoopbackServer::kCraftKitProduct) == 1; }, 200));
  // Far from the wheel the press is refused in the message log.
  ManManager->OwnMan->PlaceAt(wheel->X - 480, wheel->Y, 4);
  Step(60);
  // The view has followed the own character: the wheel stands elsewhere on screen.
  const TPoint farAt = NpcNamePoint(*wheel);
  program->Input().InjectMouseMove(farAt.X, farAt.Y);
  ASSERT_TRUE(RunUntil([] { return qm_Cursor->CurrentCursor == 25; }, 50));
  Click(farAt);
  Step(5);
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
}

}  // namespace
}  // namespace shelltest
