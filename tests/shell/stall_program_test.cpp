// The real program, headless, against the loopback game server: the role
// sets up its own trade-level stall (an item in, a price, the stall up and
// closed again) and buys from another player's placed stall; the role's
// bags, money and stall end as the server says.
#include <SDL.h>

#include "features/trade/stall_forms.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_grid.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "stall_room.h"
#include "support/views/trade_view.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class StallProgramTest : public ProgramLoopbackTest {
 protected:
  // The keeper's good lying on the ground, or null.
  static Tqm_GroundItem* KeeperGood() {
    if (!GdItemManager) return nullptr;
    for (int32_t i = 0; i < GdItemManager->GetHighWater(); ++i)
      if (Tqm_GroundItem* g = GdItemManager->Items(i); g && g->OwnerKey == LoopbackServer::kStallKeeper) return g;
    return nullptr;
  }
  // The bag grid cell of the shown tab holding the item, or -1.
  static int32_t GridCellOf(TDrel_Grid& grid, uint16_t id) {
    for (int32_t i = 0; i < 200; ++i)
      if (const GridCell* c = grid.ShownCell(i); c && c->ItemId == id) return i;
    return -1;
  }
  // Clicks the set-up window's caption of a command.
  void ClickCaption(TStallInOutItemForm& form, int32_t command) {
    TPoint at{-1, -1};
    for (const TStallInOutItemForm::Caption& c : form.Captions)
      if (c.Command == command) at = TPoint{form.Left + c.Rect.Left + 10, form.Top + c.Rect.Top + 8};
    ASSERT_GE(at.X, 0);
    Click(at);  // the command may end the window
  }
};

TEST_F(StallProgramTest, SetsUpAStallAndBuysAtAnother) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kTownMap; }));
  Step(5);
  const uint32_t money = qm_Role1->FMoney;
  ASSERT_EQ(money, server.ShopMoney);

  // The own stall: a saber goes in, gets a price of 500 and the stall goes up.
  OpenStallSetUp(StallKind::TradeLevel);
  TStallInOutItemForm* form = TradeView().TradeLevelStallSetUpWindow();
  ASSERT_NE(form, nullptr);
  const int32_t sabers = qm_Role1->CountItem(11001);
  const int32_t cell = GridCellOf(*form->BagGrid, 11001);
  ASSERT_GE(cell, 0);
  const GridCell saber = *form->BagGrid->ShownCell(cell);
  form->PutOneItem(saber.ItemId, saber.Count, saber.Kind, cell);
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->FindStallItem(11001, 0) >= 0; }));
  EXPECT_EQ(qm_Role1->CountItem(11001), sabers - 1);
  // The open window lists the saber as the server's answer puts it in.
  ASSERT_EQ(form->Copy.size(), 1u);
  ExpectScreen(form->ScreenRect(), "stall_setup_one_saber");
  ClickCaption(*form, 0);
  ASSERT_NE(TradeView().TradeLevelStallPriceList(), nullptr);
  TradeView().TradeLevelStallPriceList()->OnPriceEntered(0, 0, 0, 500);
  ASSERT_TRUE(RunUntil([&] { return form->Copy[0].Price3 == 500; }));
  EXPECT_EQ(qm_Role1->Stall[static_cast<size_t>(qm_Role1->FindStallItem(11001, 0))].Price3, 500u);
  EXPECT_TRUE(TradeView().TradeLevelPendingPrices().empty());
  FreeSetItemPriceForm(StallKind::TradeLevel);
  Step(2);
  // Where the role stands the ground is too narrow; a step to a free place.
  ClickCaption(*form, 2);
  EXPECT_EQ(server.StallSetUps, 0);
  // Open ground beside the keeper's placed stall is still taken by it.
  int32_t besideX = -1, besideY = -1;
  for (int32_t py = LoopbackServer::kStallY - 160; py <= LoopbackServer::kStallY + 200 && besideX < 0; py += 8)
    for (int32_t px = LoopbackServer::kStallX - 300; px <= LoopbackServer::kStallX + 300 && besideX < 0; px += 8)
      if (shelltest::StallGroundOpen(StallKind::TradeLevel, px, py) && ui_registry::PlacedObjectAt(px, py))
        besideX = px, besideY = py;
  ASSERT_GE(besideX, 0);
  OwnMan()->PlaceAt(besideX, besideY, 4);
  ClickCaption(*form, 2);
  ASSERT_FALSE(qm_NoteForm->Notices.empty());
  EXPECT_EQ(qm_NoteForm->Notices.back().text, "这个地方太小了");
  Step(2);
  EXPECT_EQ(server.StallSetUps, 0);
  int32_t freeX = -1, freeY = -1;
  ASSERT_TRUE(shelltest::FindStallRoom(StallKind::TradeLevel, freeX, freeY));
  OwnMan()->PlaceAt(freeX, freeY, 4);
  ClickCaption(*form, 2);
  ASSERT_TRUE(RunUntil([&] { return OwnStallFlag(); }));
  EXPECT_EQ(server.StallSetUps, 1);
  EXPECT_EQ(TradeView().TradeLevelStallSetUpWindow(), nullptr);

  // Buying two of the keeper's goods at 120 each.
  const int32_t helmets = qm_Role1->CountItem(LoopbackServer::kStallGood);
  ASSERT_TRUE(RunUntil([&] { return KeeperGood() != nullptr; }));
  KeeperGood()->StartDrag();
  ASSERT_TRUE(RunUntil([&] { return TradeView().TimedStallBuyWindow() != nullptr; }));
  EXPECT_EQ(TradeView().TimedStallBuyWindow()->CountText, "还剩5个");
  EXPECT_EQ(TradeView().TimedStallBuyWindow()->PriceText, "金钱 120");
  TradeView().TimedStallBuyWindow()->CountEditor->SetText("2");
  Click(Centre(TradeView().TimedStallBuyWindow()->BuyButton));
  ASSERT_TRUE(RunUntil([&] { return server.StallPurchases == 1 && qm_Role1->FMoney == server.ShopMoney; }));
  EXPECT_EQ(TradeView().TimedStallBuyWindow(), nullptr);
  EXPECT_EQ(server.ShopMoney, money - 2 * LoopbackServer::kStallGoodPrice);
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kStallGood), helmets + 2);
  EXPECT_EQ(server.StallGoodLeft, 3);

  // Closing the own stall takes it down at the server and on the map.
  OpenStallSetUp(StallKind::TradeLevel);
  ClickCaption(*TradeView().TradeLevelStallSetUpWindow(), 3);
  ASSERT_TRUE(RunUntil([&] { return !OwnStallFlag(); }));
  EXPECT_FALSE(server.OwnStallUp);
  EXPECT_EQ(qm_Role1->Stall[static_cast<size_t>(qm_Role1->FindStallItem(11001, 0))].Count, 1);
  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
}

// A quick click (the release in the frame after the press) on a good laid
// out on another player's stall asks that stall's offer and opens the
// buying window.
TEST_F(StallProgramTest, AQuickClickOnAStallsGoodOpensItsOffer) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kTownMap; }));
  ASSERT_TRUE(RunUntil([&] { return KeeperGood() != nullptr; }));
  const Tqm_GroundItem& good = *KeeperGood();
  // The own character beside the stall, the arrow key scrolling the good
  // into the middle of the screen.
  OwnMan()->PlaceAt(good.X - 100, good.Y + 60, 4);
  Step(2);
  program->Input().InjectKey(SDLK_RIGHT, true);
  for (int i = 0; i < 100 && good.X - qm_MapCtrl->OriginX > 450; ++i) Step();
  program->Input().InjectKey(SDLK_RIGHT, false);
  Step(2);
  const TPoint at{good.X - qm_MapCtrl->OriginX, good.Y - qm_MapCtrl->OriginY};
  ASSERT_GT(at.X, 100);
  ASSERT_LT(at.X, 700);
  Click(at);
  ASSERT_TRUE(RunUntil([] { return TradeView().TimedStallBuyWindow() != nullptr; }, 20));
  EXPECT_EQ(ReceivedStartingWith(0xA0, std::string(1, '\x2F')).size(), 1u);
  EXPECT_EQ(TradeView().TimedStallBuyWindow()->PriceText, "金钱 120");
}

}  // namespace
}  // namespace shelltest
