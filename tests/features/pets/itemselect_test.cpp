// The pet trade's item selection: chosen items are marked in the bag, a
// full grid and untradable or unpriced items are refused, OK puts every
// chosen item into the trade in one request, cancel gives them all back.
#include "features/org/org_fixture.h"
#include "features/pets/rf_itemselectform.h"
#include "features/pets/rf_petitemimage.h"
#include "features/pets/rf_pettradeform.h"
#include "gamedata/item_table.h"
#include "support/hex.h"
#include "support/views/pets_view.h"

namespace itemselect_test {

class ItemSelectTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // id, trade class, price.
    struct Item {
      uint16_t id;
      uint8_t tradeClass;
      int32_t price;
    };
    uint16_t position = 0;
    for (const Item& it : {Item{1001, 0, 10}, Item{1002, 4, 10}, Item{1003, 0, -1}}) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(it.id);
      r.SetKind(2);
      r.SetName("item" + std::to_string(it.id));
      r.SetU8(176, it.tradeClass);
      r.SetU32(179, static_cast<uint32_t>(it.price));
      gamedata::ItemIdIndex[it.id] = position;
    }
    gamedata::ItemCount = position;
  }
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    OrgTest::TearDown();
  }
  // Bag slot of container 1 at cell (column, row) of the first page.
  const RoleItemRec& Slot(int column, int row) const { return role.Slot(1, row * 5 + column); }
};

TEST_F(ItemSelectTest, ChosenItemsAreMarkedAndOkPutsThemIntoTheTrade) {
  role.AddItem(1001, 3, 4, 0);
  role.AddItem(1002, 0, 0, 0);
  role.AddItem(1003, 0, 0, 0);
  role.AddItem(1001, 5, 6, 0);
  PetsView().PlacePetTradeForm(std::make_unique<Trf_PetTradeForm>());
  PetsView().PetTradeForm()->Side = 2;
  // After the own confirmation the offer no longer changes: nothing opens.
  PetsView().PetTradeForm()->OwnConfirmation = 0;
  PetsView().PetTradeForm()->ItemsClick();
  EXPECT_EQ(PetsView().ItemSelectForm(), nullptr);
  PetsView().PetTradeForm()->OwnConfirmation = 1;
  PetsView().PetTradeForm()->ItemsClick();
  ASSERT_NE(PetsView().ItemSelectForm(), nullptr);
  Trf_ItemSelectForm& form = *PetsView().ItemSelectForm();
  EXPECT_TRUE(form.Visible);
  form.ChooseItem(1, 0);  // trade class 4
  EXPECT_EQ(Notes().back(), "此物品不可拍卖");
  form.ChooseItem(2, 0);  // a negative price: silently not chosen
  form.ChooseItem(0, 0);
  form.ChooseItem(3, 0);
  EXPECT_EQ(form.ChosenCount(), 2);
  EXPECT_EQ(Slot(0, 0).State, 21);
  EXPECT_EQ(Slot(2, 0).State, 0);
  form.OkClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "97 17 01 E9 03 03 00 04 01 E9 03 05 00 06 01");
  EXPECT_EQ(Slot(0, 0).State, 0);
  Tick();
  EXPECT_FALSE(form.Visible);
  // OK without a chosen item sends nothing.
  sent.clear();
  form.ShowForm();
  form.OkClick();
  EXPECT_TRUE(sent.empty());
}

TEST_F(ItemSelectTest, AFullGridRefusesAndCancelGivesEverythingBack) {
  for (int i = 0; i < 25; ++i) role.AddItem(1001, static_cast<uint16_t>(i + 1), 0, 0);
  Trf_ItemSelectForm& form = PetsView().EnsureItemSelectForm();
  form.ShowForm();
  EXPECT_EQ(form.HighTopRow[0], 4);
  for (int i = 0; i < 25; ++i) {
    form.TopRow[0] = i / 5;
    form.ChooseItem(i % 5, 0);
  }
  EXPECT_EQ(form.ChosenCount(), 24);
  EXPECT_EQ(role.Slot(1, 24).State, 0);  // the 25th stays in the bag
  form.ReturnItem(0);
  EXPECT_EQ(role.Slot(1, 0).State, 0);
  EXPECT_EQ(form.ChosenCount(), 23);
  form.CancelClick();
  for (int i = 0; i < 25; ++i) EXPECT_EQ(role.Slot(1, i).State, 0) << i;
  EXPECT_EQ(form.ChosenCount(), 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ItemSelectTest, TheScrollRangeFollowsTheUsedSlots) {
  Trf_ItemSelectForm& form = PetsView().EnsureItemSelectForm();
  for (const auto& [used, high] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{6, 1}, std::pair{11, 2}}) {
    SCOPED_TRACE(used);
    role.UsedSlots[1] = used;
    form.SelectTab(2);
    EXPECT_EQ(form.HighTopRow[1], high);
  }
}

TEST_F(ItemSelectTest, DraggingCellsChoosesAndGivesBackOnTheShownTab) {
  role.AddItem(1001, 3, 4, 0);
  for (int i = 0; i < 7; ++i) role.AddItem(1001, static_cast<uint16_t>(10 + i), 0, 0);
  Trf_ItemSelectForm& form = PetsView().EnsureItemSelectForm();
  form.ShowForm();
  const auto drag = [](Trf_PetItemImage& cell) {
    cell.Paint();
    cell.MouseDown({}, 0, 0);
    cell.MouseUp({}, 0, 0);
  };
  // Another tab shows another container: its empty cells cannot be dragged.
  form.SelectTab(2);
  drag(*form.BagCells[0]);
  EXPECT_EQ(form.BagCells[0]->Dragging, 0);
  EXPECT_EQ(form.ChosenCount(), 0);
  // Back on the first tab, scrolled one row: the first cell is slot 5.
  form.SelectTab(1);
  form.BagBar->SetPosition(1);
  form.BagBar->OnChange();
  drag(*form.BagCells[0]);
  ASSERT_EQ(form.ChosenCount(), 1);
  EXPECT_EQ(form.ChosenItems[0].Value, 14);
  EXPECT_EQ(role.Slot(1, 5).State, 21);
  // A marked slot is not shown any more.
  EXPECT_EQ(form.BagCells[0]->ShownEntry().ItemId, 0);
  EXPECT_EQ(form.ChosenCells[0]->ShownEntry().Word, 14);
  drag(*form.ChosenCells[0]);
  EXPECT_EQ(form.ChosenCount(), 0);
  EXPECT_EQ(role.Slot(1, 5).State, 0);
}

}  // namespace itemselect_test
