// The real program, headless, against the loopback game server: the demo
// town's shopkeeper opens his shop after his talk; the player sells two
// items, buys three with the mouse and closes the shop, and the bag and the
// money end as the server says. A good or a bag item under the resting
// mouse is described about the cell's place in the window.
#include <algorithm>

#include "features/items/qm_iteminfoform.h"
#include "features/npctalk/qm_talkform.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "gendata/events_scripts.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/trade_view.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class ShopProgramTest : public ProgramLoopbackTest {
 protected:
  // The bag cell that shows the first slot of container 1 holding the item.
  TMib_ItemImage* BagCellOf(uint16_t id) const {
    for (int i = 0; i < qm_Role1->UsedOf(1) && i < 20; ++i)
      if (qm_Role1->Slot(1, i).ItemId == id) return TradeView().ShopWindow()->BagCells[static_cast<size_t>(i)];
    return nullptr;
  }
  // In the town with the shopkeeper on the map.
  void EnterTownBesideTheShop() {
    ASSERT_TRUE(EnterQuietGame());
    ASSERT_TRUE(RunUntil([&] {
      return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait &&
             NPCManager && NPCManager->FindByMapId(gendata::kShopNpc);
    }));
    Step(5);
  }
  // The shopkeeper's talk ends in his shop, its three goods listed.
  void TalkToTheShopkeeper() {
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
  }
};

TEST_F(ShopProgramTest, SellsTwoItemsBuysThreeAndClosesAsTheServerSays) {
  ASSERT_NO_FATAL_FAILURE(EnterTownBesideTheShop());
  const uint32_t money = qm_Role1->FMoney;
  ASSERT_EQ(money, server.ShopMoney);
  ASSERT_NO_FATAL_FAILURE(TalkToTheShopkeeper());
  EXPECT_EQ(server.ShopOpenings, 1);
  ASSERT_TRUE(RunUntil([&] { return server.ShopWindowState == 2; }));
  EXPECT_EQ(qm_SceneCtrl->ActionCount, 1);  // the visit holds the NPC's action
  TMib_Store_Form& form = *TradeView().ShopWindow();

  // The sell page: the saber and the helmet into the basket.
  Click(Centre(form.SellTab));
  ASSERT_EQ(TradeView().Shop()->Mode, 1);
  for (uint16_t id : {uint16_t{11001}, uint16_t{13001}}) {
    TMib_ItemImage* cell = BagCellOf(id);
    ASSERT_NE(cell, nullptr) << id;
    Click(Centre(cell));
  }
  EXPECT_EQ(TradeView().Shop()->SellCount, 2);
  EXPECT_EQ(TradeView().Shop()->SellTotal, 250);
  // The buy page: three helmets (the first good).
  Click(Centre(form.BuyTab));
  for (int i = 0; i < 3; ++i) Click(Centre(form.GoodsCells[0]));
  EXPECT_EQ(TradeView().Shop()->BuyCount, 3);
  EXPECT_EQ(TradeView().Shop()->BuyTotal, 600);
  Click(Centre(form.ConfirmButton));
  // The purchase's answer and the price list after it: the window may close.
  ASSERT_TRUE(RunUntil([&] {
    return server.ShopDone == 1 && TradeView().Shop() && TradeView().Shop()->MayClose == 1;
  }));
  Step(5);
  EXPECT_EQ(server.ShopSales, 1);
  EXPECT_EQ(server.ShopPurchases, 1);
  EXPECT_EQ(server.ShopMoney, money + 150 + 100 - 3 * 200);
  EXPECT_EQ(qm_Role1->FMoney, server.ShopMoney);
  EXPECT_EQ(qm_Role1->CountItem(11001), 0);
  EXPECT_EQ(qm_Role1->CountItem(13001), 3);
  EXPECT_EQ(TradeView().Shop()->BuyCount, 0);
  EXPECT_EQ(TradeView().Shop()->SellCount, 0);

  // The server listed its prices again after the purchase, so the close box
  // closes the shop.
  EXPECT_EQ(server.ShopOpenings, 1);
  Step(40);  // the button's pressed look ends before it takes another press
  Click(Centre(TradeView().ShopWindow()->CloseButton));
  ASSERT_TRUE(RunUntil([&] { return !TradeView().ShopWindow() && server.ShopWindowState == 1; }));
  EXPECT_EQ(TradeView().Shop(), nullptr);
  EXPECT_EQ(qm_SceneCtrl->ActionCount, 0);
  EXPECT_EQ(qm_Role1->FMoney, server.ShopMoney);
  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
}

// The description of a cell the mouse rests on is centred on the cell's own
// left and top in the window (kept 20 pixels inside the screen): a good on
// the buy page, a bag item on the sell page.
TEST_F(ShopProgramTest, ARestingMouseDescribesACellAboutItsPlaceInTheWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterTownBesideTheShop());
  ASSERT_NO_FATAL_FAILURE(TalkToTheShopkeeper());
  ASSERT_TRUE(RunUntil([&] { return server.ShopWindowState == 2; }));
  TMib_Store_Form& form = *TradeView().ShopWindow();
  const Tqm_ItemInfoForm& info = *ItemsView().ItemInfoPopup();
  const struct {
    const char* name;
    bool sellPage;
    uint16_t item;
  } cases[] = {{"a good", false, 13001}, {"a bag item", true, 11001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Centre(c.sellPage ? form.SellTab : form.BuyTab));
    TMib_ItemImage* cell = c.sellPage ? BagCellOf(c.item) : form.GoodsCells[0];
    ASSERT_NE(cell, nullptr);
    // Away from every cell, then onto the cell until it is described.
    program->Input().InjectMouseMove(form.Left + 5, form.Top + 5);
    ASSERT_TRUE(RunUntil([&] { return !info.Visible; }, 20));
    const TPoint at = Centre(cell);
    program->Input().InjectMouseMove(at.X, at.Y);
    ASSERT_TRUE(RunUntil([&] { return info.Visible && info.ItemId == c.item; }, 200));
    EXPECT_EQ(qm_MenuHandler->Popup, &info);
    const int32_t left = std::clamp(cell->Left - info.Width / 2, 20, 800 - info.Width - 20);
    const int32_t top = std::clamp(cell->Top - info.Height / 2, 20, 600 - info.Height - 20);
    EXPECT_EQ(info.Left, left);
    EXPECT_EQ(info.Top, top);
    // Centred on the cell's place on the screen, 60 pixels lower, the
    // description would stand elsewhere.
    EXPECT_NE(std::clamp(cell->Top + form.Top - info.Height / 2, 20, 600 - info.Height - 20), top);
  }
}

}  // namespace
}  // namespace shelltest
