// The real program, headless, in the game against the loopback server: a
// double click on a potion of the inventory opens the item action popup;
// dropping asks for a count (51 is refused, 50 of 60 go out as one message
// of fifty records), recycling sends the kinds with their numbers; the
// belt bag's contents come from the server and a stored item comes back
// in them; the treasure map opens from the server's spot and from the map
// item; a repair box sends its request.
#include <SDL.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/bank/drel_superpili.h"
#include "features/items/qm_itemform.h"
#include "features/items/tzor_repairbox.h"
#include "features/lists/list_pages.h"
#include "features/map/drel_treasure.h"
#include "features/rewards/drel_bonus.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "support/views/bank_view.h"
#include "support/views/items_view.h"
#include "support/views/map_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/rewards_view.h"
#include "ui/drel_form.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

constexpr uint16_t kActionPotion = loopback::LoopbackServer::kDemoPotion;

class ItemActionsPopupProgramTest : public ProgramLoopbackTest {
 protected:
  // n potions in the bag, the inventory open on their page.
  Tqm_ItemImage* PotionsShown(uint8_t n) {
    server.GiveItems(kActionPotion, n);
    if (!RunUntil([&] { return qm_Role1->CountItem(kActionPotion) >= n; }, 200)) return nullptr;
    CtrlKey(SDLK_3);
    if (!RunUntil([] { return ItemsView().Inventory()->Visible; }, 20)) return nullptr;
    Click(Centre(ItemsView().Inventory()->Tabs[3]));
    Tqm_ItemImage* potion = nullptr;
    RunUntil(
        [&] {
          for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots)
            if (!potion && slot->ShownId == kActionPotion) potion = slot;
          return potion != nullptr;
        },
        20);
    return potion;
  }
  void DoubleClick(TPoint p) {
    program->Input().InjectMouseMove(p.X, p.Y);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, p.X, p.Y);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, p.X, p.Y);
    Step();
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, p.X, p.Y, 2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, p.X, p.Y, 2);
    Step(2);
  }
  // The popup's row (1-based) clicked, the count typed and confirmed.
  void ChooseWithCount(int32_t row, const std::string& count) {
    Click(TPoint{RewardsView().BonusPopup()->Left + 100,
                 RewardsView().BonusPopup()->Top + 25 + 25 * (row - 1) + 8});
    ASSERT_TRUE(RunUntil([] { return TextInputForm && TextInputForm->Visible; }, 20));
    program->Input().InjectText(count);
    Step(2);
    program->Input().InjectKey(SDLK_RETURN, true);
    Step();
    program->Input().InjectKey(SDLK_RETURN, false);
    Step(2);
  }
  // The bag menu shown and its row chosen (1 store, 2 take out).
  void AskBagContents(int32_t row) {
    ShowReceivedList(255, 121, std::string());
    ASSERT_TRUE(NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->OnSelect());
    const auto choose = NpcTalkView().TextWindow()->OnSelect();
    if (NpcTalkView().TextWindow()->CloseOnSelect()) NpcTalkView().TextWindow()->Close();
    choose(row);
    Step(2);
  }
  std::vector<std::string> ReceivedOf(uint8_t code) const {
    std::vector<std::string> out;
    for (const auto& m : server.Received)
      if (m.code == code) out.push_back(m.payload);
    return out;
  }
};

TEST_F(ItemActionsPopupProgramTest, DroppingFiftyOfSixtyPotionsSendsOneMessage) {
  // No stall of the town beside the character: nothing is dropped at a stall.
  server.StallGoodLeft = 0;
  ASSERT_TRUE(EnterQuietGame());
  Tqm_ItemImage* potion = PotionsShown(60);
  ASSERT_NE(potion, nullptr);
  DoubleClick(Centre(potion));
  ASSERT_NE(RewardsView().BonusPopup(), nullptr) << "the double click opens the action popup";
  EXPECT_EQ(RewardsView().BonusPopup()->Mode, 4);
  EXPECT_EQ(RewardsView().BonusPopup()->CountText, "60");

  ChooseWithCount(2, "51");
  EXPECT_EQ(RewardsView().BonusPopup(), nullptr);
  EXPECT_TRUE(ReceivedOf(0x0D).empty()) << "51 is refused";

  DoubleClick(Centre(potion));
  ASSERT_NE(RewardsView().BonusPopup(), nullptr);
  ChooseWithCount(2, "50");
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x0D).empty(); }, 20));
  const std::vector<std::string> drops = ReceivedOf(0x0D);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].size(), 50u * 9);
}

TEST_F(ItemActionsPopupProgramTest, RecyclingSendsEachKindWithItsNumber) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_ItemImage* potion = PotionsShown(5);
  ASSERT_NE(potion, nullptr);
  const int32_t before = qm_Role1->CountItem(kActionPotion);
  DoubleClick(Centre(potion));
  ASSERT_NE(RewardsView().BonusPopup(), nullptr);
  EXPECT_EQ(RewardsView().BonusPopup()->CountText, "5");
  // Two kinds of the potion on the page: its first two slots get word 1
  // (A), the next three word 2 (B).
  int marked = 0;
  for (int i = 0; i < qm_Role1->UsedOf(3) && marked < 5; ++i) {
    RoleItemRec& s = qm_Role1->Bags[2][static_cast<size_t>(i)];
    if (s.ItemId == kActionPotion && s.State == 0) s.Word = marked++ < 2 ? 1 : 2;
  }
  ASSERT_EQ(marked, 5);
  ChooseWithCount(3, "5");
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible; }, 20));
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return !server.Recycled.empty(); }, 20));
  const std::string p = PackWord(kActionPotion);
  EXPECT_EQ(test_support::Hex(server.Recycled[0]),
            test_support::Hex(p + PackWord(1) + std::string(1, '\0') + PackWord(2) + p + PackWord(2) +
                              std::string(1, '\0') + PackWord(3)));
  EXPECT_EQ(qm_Role1->CountItem(kActionPotion), before - 5);
}

TEST_F(ItemActionsPopupProgramTest, TheBeltBagRoundTripsThroughItsContents) {
  ASSERT_TRUE(EnterQuietGame());
  server.GiveItems(58276, 1);
  server.GiveItems(kActionPotion, 1);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(58276) == 1 && qm_Role1->CountItem(kActionPotion) >= 1; }, 200));
  server.BeltBag = {{kActionPotion, 0, 0}};
  // The bag menu's row 1 (store) asks for the contents.
  AskBagContents(1);
  ASSERT_TRUE(RunUntil([] { return BankView().DrelSuperPiLi() != nullptr; }, 50));
  EXPECT_EQ(BankView().DrelSuperPiLi()->Mode, TDrel_SuperPiLi::kStore);
  EXPECT_EQ(BankView().DrelSuperPiLi()->FreeSpace, 99);
  BankView().DrelSuperPiLi()->PickToStore(kActionPotion, 0, 0, -1);
  ASSERT_EQ(BankView().DrelSuperPiLi()->SelectedCount(), 1);
  BankView().DrelSuperPiLi()->Confirm();
  ASSERT_TRUE(RunUntil([&] { return server.BeltBag.size() == 2; }, 20));
  // Asked again, the stored potion is among the contents.
  AskBagContents(2);
  ASSERT_TRUE(RunUntil([] { return BankView().DrelSuperPiLi() != nullptr; }, 50));
  EXPECT_EQ(BankView().DrelSuperPiLi()->Mode, TDrel_SuperPiLi::kTakeOut);
  EXPECT_EQ(BankView().DrelSuperPiLi()->BagCount(), 2);
  EXPECT_EQ(BankView().DrelSuperPiLi()->FreeSpace, 98);
}

TEST_F(ItemActionsPopupProgramTest, TheTreasureMapDigsInBothModes) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_Man* own = OwnMan();
  ASSERT_NE(own, nullptr);
  // The server's spot where the character stands: the dig request.
  server.SendTreasureSpot(own->MapNo, static_cast<uint16_t>(own->GetX() + 200), static_cast<uint16_t>(own->GetY()));
  ASSERT_TRUE(RunUntil([] { return MapView().TreasureWindow() != nullptr; }, 50));
  EXPECT_EQ(MapView().TreasureWindow()->CanDig, 1);
  Click(Centre(MapView().TreasureWindow()->OkButton));
  ASSERT_TRUE(RunUntil([&] { return server.Digs.size() == 1; }, 20));
  EXPECT_EQ(MapView().TreasureWindow(), nullptr);
  // The map item away from its sea: it only informs, OK sends nothing.
  OpenTreasureMap(MapModule::kTreasureItemMap, MapModule::kTreasureItemX, MapModule::kTreasureItemY, 1);
  ASSERT_NE(MapView().TreasureWindow(), nullptr);
  EXPECT_EQ(MapView().TreasureWindow()->CanDig, 0);
  Click(Centre(MapView().TreasureWindow()->OkButton));
  Step(5);
  EXPECT_EQ(server.Digs.size(), 1u);
  EXPECT_EQ(MapView().TreasureWindow(), nullptr);
}

TEST_F(ItemActionsPopupProgramTest, ARepairRequestOfTwoItemsIsSeventeenBytes) {
  ASSERT_TRUE(EnterQuietGame());
  OpenRepairBox(48030, 2);
  ASSERT_NE(ItemsView().RepairBox(), nullptr);
  // Two worn pieces of the box's class, as the list would hold them.
  ItemsView().RepairBox()->Candidates.push_back({11001, 1, 20, 50, "a", "40％", 1});
  ItemsView().RepairBox()->Candidates.push_back({11002, 2, 30, 50, "b", "60％", 1});
  ItemsView().RepairBox()->Confirm();
  ASSERT_TRUE(RunUntil([&] { return !server.Repairs.empty(); }, 20));
  EXPECT_EQ(server.Repairs[0].size() + 2, 17u) << "code, sub-code and fifteen bytes";
}

}  // namespace
}  // namespace shelltest
