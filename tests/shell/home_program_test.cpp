// The real program, headless, in the game against the loopback server: a
// plot bought and then offered its menu, a rent offer accepted, and the two
// house stalls, each checked in the bytes the server received.
#include <SDL.h>

#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputqform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/pelk_tradeansform.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/views/building_view.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using test_support::Hex;

class HomeProgramTest : public ProgramLoopbackTest {
 protected:
  // Enters the game with the role's money and the server's plot owner set.
  bool EnterHome() {
    if (!EnterQuietGame() || !BuildingView().HomeHandle()) return false;
    server.HomeOwnId = static_cast<uint32_t>(OwnManOrRoleId());
    qm_Role1->SetAttribute(60, server.HomeMoney);
    return true;
  }
  // The received messages of code 0x9E with a sub-code, as hex.
  std::vector<std::string> Requests(uint8_t sub) const {
    std::vector<std::string> out;
    for (const auto& m : server.Received)
      if (m.code == 0x9E && !m.payload.empty() && static_cast<uint8_t>(m.payload[0]) == sub)
        out.push_back(Hex(std::string(1, '\x9E') + m.payload));
    return out;
  }
  // The screen point of a window-relative point.
  static TPoint At(const Tqm_GrBasic* w, int32_t x, int32_t y) { return TPoint{w->Left + x, w->Top + y}; }
};

TEST_F(HomeProgramTest, ABoughtPlotOpensItsMenu) {
  ASSERT_TRUE(EnterHome());
  TPelk_homeHandle& home = *BuildingView().HomeHandle();
  // Village 21000's plot 2 is unsold: the click asks for the own plots and
  // the buy question.
  home.ClickMap(21000, 900, 150);
  ASSERT_NE(BuildingView().HomeOkCancelForm(), nullptr);
  BuildingView().HomeOkCancelForm()->Confirm();
  ASSERT_TRUE(RunUntil([&] { return !home.PlotList.empty(); }));
  EXPECT_EQ(Requests(0x18), std::vector<std::string>{"9E 18"});
  EXPECT_EQ(Requests(0x01), std::vector<std::string>{"9E 01 08 52 02"});
  EXPECT_EQ(qm_Role1->FMoney, server.HomeMoney);
  // Now the plot is the player's own and empty: its menu.
  home.ClickMap(21000, 900, 150);
  ASSERT_NE(BuildingView().PickUpForm(), nullptr);
  EXPECT_EQ(BuildingView().PickUpForm()->Mode, 5);
  EXPECT_EQ(TPelk_PickUpForm::Title(BuildingView().PickUpForm()->Mode), "请点选要如何处理此空地");
  BuildingView().PickUpForm()->Close();
}

TEST_F(HomeProgramTest, AnAcceptedRentOfferIsAnsweredAndPaid) {
  ASSERT_TRUE(EnterHome());
  const uint32_t money = qm_Role1->FMoney;
  server.SendShort(0xBC, std::string{'\x0B', '\x16', '\x5B', 8, 0, 0, 0, '\xD0', 7, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return BuildingView().TradeAnsForm() != nullptr; }));
  BuildingView().TradeAnsForm()->AcceptClick();
  ASSERT_TRUE(RunUntil([&] { return !Requests(0x0C).empty(); }));
  EXPECT_EQ(Requests(0x0C), std::vector<std::string>{"9E 0C 16 5B 08 00 00 00 D0 07 00 00 01"});
  EXPECT_EQ(qm_Role1->FMoney, money - 2000);
  EXPECT_EQ(BuildingView().TradeAnsForm(), nullptr);
}

TEST_F(HomeProgramTest, ThePurchaseStallsKeeperPostsAWantedItem) {
  ASSERT_TRUE(EnterHome());
  BuildingView().HomeHandle()->CurrentHouse.Owner = server.HomeOwnId;
  server.HomePurchaseOrders = std::string{3, '\xFA', '\x2A', 5, 0, 100, 0, 0, 0};
  BuildingView().EnsureHomeAttForm().StallClick(1);
  ASSERT_TRUE(RunUntil([&] { return BuildingView().RegraterForm() != nullptr; }));
  EXPECT_EQ(BuildingView().RegraterForm()->SlotCount, 1);
  // The sample item table's first purchasable kind, or a known one.
  if (BuildingView().RegraterForm()->Catalogue.empty()) {
    BuildingView().RegraterForm()->Catalogue.push_back({"iron", 11001});
    BuildingView().RegraterForm()->RowCount = BuildingView().RegraterForm()->RowsShown = 1;
  }
  const uint16_t item = BuildingView().RegraterForm()->Catalogue[0].ItemId;
  Click(At(BuildingView().RegraterForm(), 150, 92));
  ASSERT_NE(BuildingView().PurchaseQuantityForm(), nullptr);
  BuildingView().PurchaseQuantityForm()->QuantityEditor->SetText("20");
  BuildingView().PurchaseQuantityForm()->AmountEditor->SetText("3000");
  BuildingView().PurchaseQuantityForm()->OkClick();
  BuildingView().RegraterForm()->CloseClick();
  ASSERT_TRUE(RunUntil([&] { return !Requests(0x1D).empty(); }));
  // Position 3 is taken by the received order: the request takes 1.
  const std::string id = Hex(std::string{static_cast<char>(item & 0xFF), static_cast<char>(item >> 8)});
  EXPECT_EQ(Requests(0x11), std::vector<std::string>{"9E 11 " + id + " 14 00 B8 0B 00 00 01"});
  EXPECT_EQ(Requests(0x0A), std::vector<std::string>{"9E 0A 01"});
  EXPECT_EQ(BuildingView().HomeHandle()->ItemCellMode, 1);
  BuildingView().FreeHomeAttForm();
}

TEST_F(HomeProgramTest, AVisitorBuysFromTheSellingStall) {
  ASSERT_TRUE(EnterHome());
  BuildingView().HomeHandle()->CurrentHouse.Owner = 999;  // another player's house
  auto goods = [](uint16_t id, uint16_t word, uint8_t b, uint32_t price) {
    return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(word & 0xFF),
                       static_cast<char>(word >> 8), static_cast<char>(b),
                       static_cast<char>(price & 0xFF), static_cast<char>((price >> 8) & 0xFF), 0, 0};
  };
  server.HomeSalesGoods = goods(501, 2, 3, 700) + goods(502, 4, 5, 800);
  BuildingView().EnsureHomeAttForm().StallClick(2);
  ASSERT_TRUE(RunUntil([&] { return BuildingView().ChandleryBuyerForm() != nullptr; }));
  EXPECT_EQ(BuildingView().HomeHandle()->ItemCellMode, 3);
  Click(At(BuildingView().ChandleryBuyerForm(), 140, 79 + 27 + 5));  // the second row
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->Total, 800);
  BuildingView().ChandleryBuyerForm()->BuyClick();
  ASSERT_TRUE(RunUntil([&] { return BuildingView().ChandleryBuyerForm() == nullptr && !Requests(0x1C).empty(); }));
  EXPECT_EQ(Requests(0x17), std::vector<std::string>{"9E 17 02 F6 01 04 00 05"});
  EXPECT_EQ(server.HomePurchases, 1);
  EXPECT_EQ(BuildingView().HomeHandle()->ItemCellMode, 1);
  BuildingView().FreeHomeAttForm();
}

}  // namespace
}  // namespace shelltest
