// The real program, headless, against the loopback server: every modal
// window it opens here lets the player out, by its close button and by Esc,
// and afterwards the game takes the mouse and the keys again.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "base/qm_bytes.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/pelk_tradeansform.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "features/items/qm_itemform.h"
#include "features/minigames/wex_lockform.h"
#include "features/npctalk/qm_specialform.h"
#include "features/npctalk/qm_talkform.h"
#include "features/pets/rf_petform.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/wex_playertrade.h"
#include "gamedata/item_table.h"
#include "gendata/events_scripts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/trade.h"
#include "support/views/building_view.h"
#include "support/views/competitions_view.h"
#include "support/views/items_view.h"
#include "support/views/minigames_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/pets_view.h"
#include "support/views/skills_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/qm_channelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_sysform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace window_exits {

using loopback::LoopbackServer;

class ModalExitsProgramTest;

using namespace modal_exits;
// One modal window; its way out by the mouse is its close button, the
// talk's "continue" arrow shown or the answer that takes leave.
using ModalCase = ExitCase<ModalExitsProgramTest>;

class ModalExitsProgramTest : public ModalExitTest<ModalExitsProgramTest> {
 public:
  void TalkToShopkeeper() {
    ASSERT_TRUE(RunUntil([] { return NPCManager && NPCManager->FindByMapId(gendata::kShopNpc); }));
    Tqm_NPC* master = NPCManager->FindByMapId(gendata::kShopNpc);
    master->DoSelect();
    ASSERT_TRUE(RunUntil([&] { return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible; }));
    NpcTalkView().TalkWindow()->EndConversation();
    ASSERT_TRUE(
        RunUntil([&] { return TradeView().Shop() && TradeView().Shop()->GoodsCount == 3; }));
  }
  void PetCommand() {
    ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->Pet; }));
    qm_CommandForm->RunCommand(2017);
  }
  // 189/9: the players permitted on the own resource spot 7.
  void PermitList() { server.SendShort(0xBD, std::string(1, '\x09') + PackWord(7) + PackLong(20001)); }
  void RepairDeal() { server.SendRepairDeal(); }
  // Clicks a town NPC's name with the own character beside him; his talk opens.
  void TalkTo(int32_t object) {
    Tqm_NPC* npc = NPCManager->FindByMapId(object);
    ASSERT_NE(npc, nullptr);
    OwnMan()->PlaceAt(npc->X + 48, npc->Y + 48, 4);
    qm_MapCtrl->CenterOn(npc->X, npc->Y);
    Step(60);  // past the NPC's click interval
    Click(NpcNamePoint(*npc));
    ASSERT_TRUE(RunUntil([&] { return Talk() && Talk()->Partner == npc; }, 300));
  }
  // The banker's talk read to its end: his question and its answers.
  void BankersQuestion() {
    TalkTo(gendata::kBankNpc);
    Talk()->EndConversation();
    ASSERT_TRUE(RunUntil([] { return Talk() && Talk()->HasAnswers; }, 300));
  }
  // The system menu's side button, then one of its entries (4 the chat
  // channels, 7 the options).
  void SystemMenuEntry(size_t entry) {
    Click(TPoint{778, 276});
    ASSERT_TRUE(qm_SysForm && qm_SysForm->Visible);
    Click(Centre(qm_SysForm->Entries[entry]));
    clock->Advance(300);  // the entry runs when its pressed look ends
    Step(3);
  }
  // The server's trader takes the trade asked of him: the trade window opens.
  void Trade() {
    qm_GameSet->Options[7] = 1;  // trading allowed
    SendTradeInvite(*qm_MsgSender, LoopbackServer::kTrader);
  }
  // The contest's role choice before a match (the mate took role 1).
  void RoleChoice() { server.OpenRoleChoice(20001); }
  // 154/4: one locked player.
  void LockList() {
    server.SendShort(0x9A, std::string{'\x04', '\x01', '\x03'} + "Bot" + PackLong(1001) + std::string{'\x01', '\x0A'} +
                               std::string(3, '\0'));
  }
  // A click on the unsold plot 2 of village 21000 on the region map: the
  // question whether to buy it, with the money and the plot's owner set.
  void BuyQuestion() {
    server.HomeOwnId = static_cast<uint32_t>(OwnManOrRoleId());
    qm_Role1->SetAttribute(60, server.HomeMoney);
    ASSERT_NE(BuildingView().HomeHandle(), nullptr);
    BuildingView().HomeHandle()->ClickMap(21000, 900, 150);
  }
  // The plot bought, then clicked again: the own empty plot's menu.
  void PlotMenu() {
    BuyQuestion();
    ASSERT_NE(BuildingView().HomeOkCancelForm(), nullptr);
    BuildingView().HomeOkCancelForm()->Confirm();
    ASSERT_TRUE(RunUntil([] { return !BuildingView().HomeHandle()->PlotList.empty(); }));
    BuildingView().HomeHandle()->ClickMap(21000, 900, 150);
  }
  // 188/11: a player offers 2000 to rent the own house.
  void RentOffer() { server.SendShort(0xBC, std::string{'\x0B', '\x16', '\x5B', 8, 0, 0, 0, '\xD0', 7, 0, 0}); }
  // 188/43: the home's game board paid for.
  void GameBoard() { server.SendShort(0xBC, std::string(1, '\x2B') + '\x01' + PackLong(500)); }
  // 188/7: the players permitted to the own house 9000.
  void HousePermits() { server.SendShort(0xBC, std::string(1, '\x07') + PackWord(9000) + '\x01' + '\x03' + "Ann"); }
  // 188/17: the purchase stall's one order (5 of item 11002 for 100).
  void PurchaseStall() {
    server.SendShort(0xBC, std::string{'\x11', '\x03', '\xFA', '\x2A', 5, 0, 100, 0, 0, 0});
  }
  // 188/24: the selling stall's goods, of the own house (its keeper's
  // window) or of another player's (the buyer's).
  void SellingStall(bool own) {
    ASSERT_NE(BuildingView().HomeHandle(), nullptr);
    BuildingView().HomeHandle()->CurrentHouse.Owner = own ? static_cast<uint32_t>(OwnManOrRoleId()) : 999;
    server.SendShort(0xBC, std::string{'\x18', '\xF5', '\x01', 2, 0, 3, '\xBC', 2, 0, 0});
  }
  // A right press on the training dummy in the inventory: the shared list
  // window offers the dummies.
  void DummyList() {
    constexpr uint16_t kDummy = 58521;
    gamedata::ItemRecords[gamedata::ItemIndexOfId(kDummy)].SetKind(18);  // carried in the third bag
    server.GiveItems(kDummy, 1);
    ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(kDummy) >= 1; }, 200));
    CtrlKey(SDLK_3);
    Tqm_ItemForm* form = ItemsView().Inventory();
    ASSERT_TRUE(RunUntil([&] { return form->Visible; }, 20));
    Click(Centre(form->Tabs[3]));
    Step(2);
    for (Tqm_ItemImage* slot : form->ItemSlots) {
      if (slot->ShownId != kDummy) continue;
      const TPoint p = Centre(slot);
      program->Input().InjectMouseMove(p.X, p.Y);
      Step(2);
      program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, p.X, p.Y);
      Step();
      program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, p.X, p.Y);
      return;
    }
    FAIL() << "the dummy is not shown";
  }
  // 175/3: the server's answer that a player is not the public enemy of
  // the own sect (12): the message box says so.
  void PublicEnemyAnswer() {
    Tqm_Player* own = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(OwnManOrRoleId())) : nullptr;
    ASSERT_NE(own, nullptr);
    own->Sect = 12;
    server.SendShort(0xAF, std::string{'\x03', 0, 0, 0, 0, 0});
  }
  static Tqm_TalkForm* Talk() {
    Tqm_TalkForm* t = NpcTalkView().TalkWindow();
    return t && t->Visible ? t : nullptr;
  }
};

// The talk window's "continue" arrow shown.
std::optional<TPoint> TalkArrow() {
  Tqm_TalkForm* t = NpcTalkView().TalkWindow();
  for (Tqm_Button* arrow : {t->LowerArrow, t->UpperArrow})
    if (arrow && arrow->Visible) return CentreOf(arrow);
  return std::nullopt;
}

// The talk window's last answer (the banker's takes leave).
std::optional<TPoint> LastAnswer() {
  Tqm_TalkForm* t = NpcTalkView().TalkWindow();
  if (t->AnswerCount < 1) return std::nullopt;
  const TRect r = t->AnswerRects[static_cast<size_t>(t->AnswerCount - 1)];
  return TPoint{r.Left + 4, (r.Top + r.Bottom) / 2};
}

const ModalCase kCases[] = {
    {"shop", [](ModalExitsProgramTest& t) { t.TalkToShopkeeper(); },
     [] { return Shown(TradeView().ShopWindow()); },
     [] { return TradeView().ShopWindow()->CloseButton; }},
    {"pet", [](ModalExitsProgramTest& t) { t.PetCommand(); }, [] { return Shown(PetsView().PetForm()); },
     [] { return PetsView().PetForm()->CloseButton; }},
    {"permit list", [](ModalExitsProgramTest& t) { t.PermitList(); },
     [] { return Shown(SkillsView().PermitWorkerForm()); },
     [] { return SkillsView().PermitWorkerForm()->CloseButton; }},
    {"repair", [](ModalExitsProgramTest& t) { t.RepairDeal(); },
     [] { return Shown(SkillsView().HighLevelSkillRepair()); },
     [] { return SkillsView().HighLevelSkillRepair()->CloseButton; }},
    // Esc ends a conversation as its last arrow does, or leaves a question
    // unanswered.
    {"talk pages", [](ModalExitsProgramTest& t) { t.TalkTo(3); }, [] { return ModalExitsProgramTest::Talk(); },
     TalkArrow},
    {"question", [](ModalExitsProgramTest& t) { t.BankersQuestion(); },
     [] {
       Tqm_TalkForm* talk = ModalExitsProgramTest::Talk();
       return talk && talk->HasAnswers ? talk : nullptr;
     },
     LastAnswer},
    // Esc cancels the options.
    {"options", [](ModalExitsProgramTest& t) { t.SystemMenuEntry(7); },
     [] { return Shown(NpcTalkView().SpecialWindow()); },
     [] { return NpcTalkView().SpecialWindow()->CancelButton; }},
    // Esc cancels the chat channel switches.
    {"chat channels", [](ModalExitsProgramTest& t) { t.SystemMenuEntry(4); }, [] { return Shown(qm_ChannelForm); },
     [] { return qm_ChannelForm->CancelButton; }},
    {"lock list", [](ModalExitsProgramTest& t) { t.LockList(); },
     [] { return Shown(MiniGamesView().LockList()); },
     [] { return MiniGamesView().LockList()->CloseButton; }},
    {"list window", [](ModalExitsProgramTest& t) { t.DummyList(); },
     [] { return Shown(NpcTalkView().TextWindow()); },
     [] { return NpcTalkView().TextWindow()->CloseButton(); }},
    // The close button cancels the trade: the window hides at once and goes
    // when the server's cancellation arrives.
    // The home's windows: a cancel, a refusal or a close box leaves each.
    {"home question", [](ModalExitsProgramTest& t) { t.BuyQuestion(); },
     [] { return Shown(BuildingView().HomeOkCancelForm()); },
     [] { return BuildingView().HomeOkCancelForm()->CancelButton; }},
    {"plot menu", [](ModalExitsProgramTest& t) { t.PlotMenu(); }, [] { return Shown(BuildingView().PickUpForm()); },
     [] { return BuildingView().PickUpForm()->CloseButton; }},
    {"rent offer", [](ModalExitsProgramTest& t) { t.RentOffer(); },
     [] { return Shown(BuildingView().TradeAnsForm()); },
     [] { return BuildingView().TradeAnsForm()->RefuseButton; }},
    {"game board", [](ModalExitsProgramTest& t) { t.GameBoard(); },
     [] { return Shown(BuildingView().GameBoardForm()); },
     [] { return BuildingView().GameBoardForm()->CloseButton; }},
    {"house permits", [](ModalExitsProgramTest& t) { t.HousePermits(); },
     [] { return Shown(BuildingView().PermitFriListForm()); },
     [] { return BuildingView().PermitFriListForm()->CloseButton; }},
    {"purchase stall", [](ModalExitsProgramTest& t) { t.PurchaseStall(); },
     [] { return Shown(BuildingView().RegraterForm()); },
     [] { return BuildingView().RegraterForm()->CloseButton; }},
    {"selling stall", [](ModalExitsProgramTest& t) { t.SellingStall(true); },
     [] { return Shown(BuildingView().ChandleryForm()); },
     [] { return BuildingView().ChandleryForm()->CloseButton; }},
    {"stall buyer", [](ModalExitsProgramTest& t) { t.SellingStall(false); },
     [] { return Shown(BuildingView().ChandleryBuyerForm()); },
     [] { return BuildingView().ChandleryBuyerForm()->CloseButton; }},
    {"trade", [](ModalExitsProgramTest& t) { t.Trade(); }, [] { return Shown(TradeView().PlayerTradeWindow()); },
     [] { return TradeView().PlayerTradeWindow()->CloseButton; }},
    {"message box", [](ModalExitsProgramTest& t) { t.PublicEnemyAnswer(); }, [] { return Shown(qm_MessageForm); },
     [] { return qm_MessageForm->OkButton; }},
    // Either button of the contest's role choice ends it (request 19).
    {"role choice", [](ModalExitsProgramTest& t) { t.RoleChoice(); },
     [] { return Shown(CompetitionsView().SelectNpcRole()); },
     [] { return CompetitionsView().SelectNpcRole()->CancelButton; }},
};

TEST_P(ModalExitsProgramTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const ModalCase& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::TownQuietly, [&c, way](auto& t) {
    // "显示人名" (the names take the pointer), "人物置中" off (the view stays
    // where it is put).
    ASSERT_TRUE(t.SwitchOptions({5, Tqm_SpecialForm::kCentredRole}));
    ASSERT_NO_FATAL_FAILURE(t.LeaveModal(c, way));
    t.ExpectTheGroundWalks();
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalExitsProgramTest, EveryCaseBothWays(kCases), CaseNames(kCases));

// The role choice's two buttons are plain buttons: over either of them the
// pointer stays the arrow (a close box would show its own cursor).
TEST_F(ModalExitsProgramTest, OverTheRoleChoicesButtonsThePointerStaysTheArrow) {
  InEnteredGame(this, Entry::TownQuietly, [](auto& t) {
    const auto role = std::find_if(std::begin(kCases), std::end(kCases),
                                   [](const ModalCase& c) { return std::string(c.name) == "role choice"; });
    ASSERT_NE(role, std::end(kCases));
    ASSERT_NO_FATAL_FAILURE(t.OpenModal(*role));
    Tzor_SelectNpcRole* choice = CompetitionsView().SelectNpcRole();
    for (Tqm_Button* button : {choice->OkButton, choice->CancelButton}) {
      ASSERT_TRUE(t.HoverOn(*button));
      EXPECT_EQ(qm_Cursor->CurrentCursor, 0);
    }
  });
}

// 185/33 for the own character: nothing takes input while it teleports.
// A server that then never moves it leaves the wait to Esc or its limit,
// with a line saying so; afterwards the ground walks.
class TeleportWaitTest : public ServerWaitTest {};

TEST_P(TeleportWaitTest, TheInputComesBackWhenTheServerNeverMovesTheCharacter) {
  ASSERT_TRUE(EnterTownQuietly());
  server.SendShort(0xB9, std::string(1, '\x21') + PackLong(static_cast<uint32_t>(OwnMan()->Id)) + '\x01');
  ASSERT_TRUE(RunUntil([] { return Waiting(); }, 100));
  // The wait holds the game: a click on the ground does not walk.
  const int32_t fromX = OwnMan()->X;
  Click(TPoint{OwnMan()->X - qm_MapCtrl->OriginX + 160, OwnMan()->Y - qm_MapCtrl->OriginY + 40});
  Step(20);
  EXPECT_EQ(OwnMan()->X, fromX);

  EndTheWait();
  EXPECT_FALSE(qm_MenuHandler->Modal);
  bool told = false;
  for (const auto& n : qm_NoteForm->Notices) told = told || n.text == "服务器没有回应";
  EXPECT_TRUE(told);
  ExpectTheGroundWalks();
}

INSTANTIATE_TEST_SUITE_P(Ends, TeleportWaitTest, ::testing::Values(WaitEnd::Escape, WaitEnd::TimeOut), WaitEndName);

// Esc leaves the shopkeeper's talk: the window closes and the shop that his
// talk's last arrow opens stays shut; the ground walks again.
class TalkEscapeTest : public ItemUsingTest {};

TEST_F(TalkEscapeTest, EscLeavesTheShopkeepersTalkWithoutTheShop) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(RunUntil([] { return NPCManager && NPCManager->FindByMapId(gendata::kShopNpc); }));
  NPCManager->FindByMapId(gendata::kShopNpc)->DoSelect();
  ASSERT_TRUE(RunUntil([] { return ModalExitsProgramTest::Talk() != nullptr; }));
  program->Input().InjectKey(SDLK_ESCAPE, true);
  Step();
  program->Input().InjectKey(SDLK_ESCAPE, false);
  ASSERT_TRUE(RunUntil([] { return ModalExitsProgramTest::Talk() == nullptr; }, 20));
  Step(200);
  EXPECT_FALSE(Shown(TradeView().ShopWindow()));
  EXPECT_FALSE(qm_MenuHandler->Modal);
  ExpectTheGroundWalks();
}

}  // namespace window_exits
}  // namespace shelltest
