// The real program, headless, against the loopback game server's second
// trader: one trade completes (an item, money, amusement coins and training
// points each way) and one is cancelled with the close button; the role's
// bags, money and coins end as the server says.
#include "features/npctalk/qm_talkform.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/wex_playertrade.h"
#include "gendata/events_scripts.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/trade.h"
#include "scene/qm_scenectrl.h"
#include "support/views/npctalk_view.h"
#include "support/views/trade_view.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class TradeProgramTest : public ProgramLoopbackTest {
 protected:
  // The first slot of container 1 holding the item, or -1.
  static int BagSlotOf(uint16_t id) {
    for (int i = 0; i < qm_Role1->UsedOf(1); ++i)
      if (qm_Role1->Slot(1, i).ItemId == id) return i;
    return -1;
  }
  // Asks the server's trader for a trade and runs until its offer is shown.
  bool OpenTrade() {
    SendTradeInvite(*qm_MsgSender, LoopbackServer::kTrader);
    return RunUntil([&] {
      return TradeView().PlayerTrade() && TradeView().PlayerTradeWindow() &&
             TradeView().PlayerTrade()->PartnerCount == 1 &&
             TradeView().PlayerTrade()->PartnerMoney == LoopbackServer::kTraderMoney &&
             TradeView().PlayerTradeWindow()->PartnerCoins == LoopbackServer::kTraderCoins &&
             TradeView().PlayerTradeWindow()->PartnerPoints == LoopbackServer::kTraderPoints;
    });
  }
};

TEST_F(TradeProgramTest, CompletesOneTradeAndCancelsOneAsTheServerSays) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kTownMap; }));
  Step(5);
  qm_GameSet->Options[7] = 1;  // trading allowed
  const uint32_t money = qm_Role1->FMoney;
  ASSERT_EQ(money, server.ShopMoney);
  const int32_t traderItems = qm_Role1->CountItem(LoopbackServer::kTraderItem);

  // The completed trade: the saber, 1000 money, 100 coins and 3 points for
  // the trader's item, money, coins and points.
  ASSERT_TRUE(OpenTrade());
  EXPECT_EQ(qm_Role1->FPlayCoins, server.TradeCoins);
  Wex_PlayerTradeItemForm& form = *TradeView().PlayerTradeWindow();
  const int saber = BagSlotOf(11001);
  ASSERT_GE(saber, 0);
  form.OfferBagItem(1, saber);
  form.MoneyEntered(true, 1000);
  form.CoinsEntered(true, 100);
  form.PointsEntered(true, 3);
  ASSERT_TRUE(RunUntil([&] {
    return TradeView().PlayerTrade()->OwnCount == 1 && TradeView().PlayerTrade()->OwnMoney == 1000 &&
           form.OwnCoins == 100 && form.OwnPoints == 3;
  }));
  EXPECT_EQ(qm_Role1->CountItem(11001), 0);
  EXPECT_EQ(qm_Role1->FMoney, money - 1000);
  Click(Centre(form.ConfirmButton));
  ASSERT_TRUE(RunUntil([&] {
    return qm_OKCancelForm->Asking() && qm_OKCancelForm->IntKey == kTradeCompletionQuestion;
  }));
  Step(5);
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return !TradeView().PlayerTrade() && qm_Role1->FPlayCoins == server.TradeCoins; }));
  EXPECT_EQ(server.TradeCompletions, 1);
  EXPECT_EQ(server.ShopMoney, money - 1000 + LoopbackServer::kTraderMoney);
  EXPECT_EQ(qm_Role1->FMoney, server.ShopMoney);
  EXPECT_EQ(server.TradeCoins, 500u - 100u + LoopbackServer::kTraderCoins);
  EXPECT_EQ(server.TradeOwnPoints, 3u);
  EXPECT_EQ(qm_Role1->CountItem(11001), 0);
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kTraderItem), traderItems + 1);
  EXPECT_EQ(TradeView().PlayerTradeWindow(), nullptr);

  // The cancelled trade: the helmet and 50 money go in; the close button
  // cancels and both come back, and the trader's offer does not arrive.
  ASSERT_TRUE(OpenTrade());
  const uint32_t before = qm_Role1->FMoney;
  const int32_t helmets = qm_Role1->CountItem(13001);
  const int helmet = BagSlotOf(13001);
  ASSERT_GE(helmet, 0);
  TradeView().PlayerTradeWindow()->OfferBagItem(1, helmet);
  TradeView().PlayerTradeWindow()->MoneyEntered(true, 50);
  ASSERT_TRUE(
      RunUntil([&] { return TradeView().PlayerTrade()->OwnCount == 1 && qm_Role1->FMoney == before - 50; }));
  Step(5);
  Click(Centre(TradeView().PlayerTradeWindow()->CloseButton));
  ASSERT_TRUE(RunUntil([&] { return !TradeView().PlayerTrade() && server.TradeCancels == 1; }));
  EXPECT_EQ(qm_Role1->FMoney, before);
  EXPECT_EQ(qm_Role1->FMoney, server.ShopMoney);
  EXPECT_EQ(qm_Role1->CountItem(13001), helmets);
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kTraderItem), traderItems + 1);
  EXPECT_EQ(qm_Role1->FPlayCoins, server.TradeCoins);
  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
}

// The game ends (the program closes) while the shopkeeper's shop is open
// with an item in its sell basket, or while a trade is open with an offer:
// the stage's teardown ends either, and nothing of it outlives the stage.
class GamesEndProgramTest : public TradeProgramTest {
 protected:
  void CloseAndExpectNothingLeft() {
    program->Close();
    ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
    program->Shutdown();
    EXPECT_EQ(TradeView().Shop(), nullptr);
    EXPECT_EQ(TradeView().ShopWindow(), nullptr);
    EXPECT_EQ(TradeView().PlayerTrade(), nullptr);
    EXPECT_EQ(TradeView().PlayerTradeWindow(), nullptr);
  }
};

TEST_F(GamesEndProgramTest, FreesAnOpenShopVisit) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait &&
           NPCManager && NPCManager->FindByMapId(gendata::kShopNpc);
  }));
  Step(5);
  Tqm_NPC* master = NPCManager->FindByMapId(gendata::kShopNpc);
  master->DoSelect();
  ASSERT_TRUE(RunUntil([&] {
    return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible &&
           NpcTalkView().TalkWindow()->Partner == master;
  }));
  NpcTalkView().TalkWindow()->EndConversation();
  ASSERT_TRUE(RunUntil([&] {
    return TradeView().ShopWindow() && TradeView().Shop() &&
           TradeView().Shop()->GoodsCount == 3;
  }));
  TMib_Store_Form& shop = *TradeView().ShopWindow();
  Click(Centre(shop.SellTab));
  const int saber = BagSlotOf(11001);
  ASSERT_TRUE(saber >= 0 && saber < 20);
  Click(Centre(shop.BagCells[static_cast<size_t>(saber)]));
  ASSERT_EQ(TradeView().Shop()->SellCount, 1);
  CloseAndExpectNothingLeft();
}

TEST_F(GamesEndProgramTest, FreesAnOpenTrade) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kTownMap; }));
  Step(5);
  qm_GameSet->Options[7] = 1;  // trading allowed
  ASSERT_TRUE(OpenTrade());
  const int helmet = BagSlotOf(13001);
  ASSERT_GE(helmet, 0);
  TradeView().PlayerTradeWindow()->OfferBagItem(1, helmet);
  TradeView().PlayerTradeWindow()->MoneyEntered(true, 50);
  ASSERT_TRUE(RunUntil([&] { return TradeView().PlayerTrade()->OwnCount == 1; }));
  CloseAndExpectNothingLeft();
}

}  // namespace
}  // namespace shelltest
