// Fill and drop scripts between two item grids.
#include <gtest/gtest.h>

#include "gamedata/item_table.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "widget_fixture.h"

namespace {

using widget_test::TestForm;

class GridTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Item 100 is of kind 5 (tab 1), item 200 of kind 12 (tab 2).
    Item(100, 5, 1);
    Item(200, 12, 2);
    Item(300, 5, 3);
    Item(400, 48, 4);  // a kind of no tab
  }
  void TearDown() override {
    for (auto& [pos, rec] : saved_) gamedata::ItemRecords[pos] = rec;
    for (auto& [id, pos] : savedIndex_) gamedata::ItemIdIndex[id] = pos;
    WidgetTest::TearDown();
  }
  void Item(uint16_t id, uint8_t kind, uint16_t pos) {
    saved_.emplace_back(pos, gamedata::ItemRecords[pos]);
    savedIndex_.emplace_back(id, gamedata::ItemIdIndex[id]);
    gamedata::ItemRecords[pos].SetItemId(id);
    gamedata::ItemRecords[pos].SetKind(kind);
    gamedata::ItemIdIndex[id] = pos;
  }
  // A plain one-row grid of three cells.
  TDrel_Grid* Slots(TestForm& form, uint8_t owner, int32_t left) {
    auto* g = new TDrel_Grid(&form);
    g->Left = left;
    g->Setup(1, 3, 0, owner);
    return g;
  }
  // Draws the grid's cells once, which unlocks the drawn ones for dragging.
  void PaintCells(TDrel_Grid& g) {
    for (TDrel_GridImage* image : g.Images) image->Paint();
  }
  static std::vector<uint16_t> Ids(const TDrel_Grid& g, int tab = 0) {
    std::vector<uint16_t> ids;
    for (const GridCell& c : g.Cells[tab]) ids.push_back(c.ItemId);
    return ids;
  }

  std::vector<std::pair<uint16_t, gamedata::ItemDataRec>> saved_;
  std::vector<std::pair<uint16_t, uint16_t>> savedIndex_;
};

TEST_F(GridTest, AMoveIntoAnEmptyCellEmptiesTheSource) {
  TestForm form;
  TDrel_Grid* a = Slots(form, 1, 0);
  TDrel_Grid* b = Slots(form, 2, 200);
  a->PutItem(1, 100, 7, 3, 0);
  EXPECT_EQ(Ids(*a), (std::vector<uint16_t>{100, 0, 0}));
  PaintCells(*a);
  PaintCells(*b);
  EXPECT_EQ(a->Images[0]->DragLocked, 0);
  EXPECT_EQ(b->Images[2]->DragLocked, 1);
  // Dropped on the third cell: it lands in the first empty cell of b.
  a->DropItem(a->Images[0], b->Images[2]);
  EXPECT_EQ(Ids(*b), (std::vector<uint16_t>{100, 0, 0}));
  EXPECT_EQ(b->Cells[0][0].Count, 7);
  const GridCell& src = a->Cells[0][0];
  EXPECT_EQ(src.ItemId, 0);
  EXPECT_EQ(src.State, 3);
  EXPECT_EQ(src.Used, 0);
  // The emptied source draws nothing and cannot be dragged.
  canvas.calls.clear();
  PaintCells(*a);
  EXPECT_TRUE(canvas.Of("item").empty());
  EXPECT_EQ(a->Images[0]->DragLocked, 1);
}

TEST_F(GridTest, ADropOnAFilledPlainCellSwaps) {
  TestForm form;
  TDrel_Grid* a = Slots(form, 1, 0);
  TDrel_Grid* b = Slots(form, 2, 200);
  a->PutItem(1, 100, 1, 0, 0);
  b->PutItem(1, 200, 2, 0, 0);
  b->PutItem(1, 300, 3, 0, 0);
  PaintCells(*a);
  PaintCells(*b);
  a->DropItem(a->Images[0], b->Images[1]);
  EXPECT_EQ(Ids(*b), (std::vector<uint16_t>{200, 100, 0}));
  EXPECT_EQ(Ids(*a), (std::vector<uint16_t>{300, 0, 0}));
  EXPECT_EQ(a->Cells[0][0].State, 1);
  EXPECT_EQ(a->Cells[0][0].Used, 1);
}

TEST_F(GridTest, RefusedDrops) {
  TestForm form;
  TDrel_Grid* a = Slots(form, 1, 0);
  TDrel_Grid* same = Slots(form, 1, 200);
  TDrel_Grid* b = Slots(form, 2, 400);
  a->PutItem(1, 100, 1, 0, 0);
  a->PutItem(1, 300, 1, 0, 0);
  b->PutItem(1, 200, 1, 0, 0);
  for (TDrel_Grid* g : {a, same, b}) PaintCells(*g);
  const auto before = Ids(*a);
  a->DropItem(a->Images[0], a->Images[2]);  // within one grid
  a->DropItem(a->Images[0], same->Images[0]);  // the same owner
  a->DropItem(a->Images[0], &form);  // not a cell
  b->NoSwapIn = 1;
  a->DropItem(a->Images[0], b->Images[0]);  // a filled cell of a grid that takes no swaps
  b->NoSwapIn = 0;
  std::vector<std::string> asked;
  b->OnDropCheck = [&](uint16_t, uint16_t, uint8_t, uint8_t swap, int32_t index, const std::string& name) {
    asked.push_back(std::to_string(swap) + ":" + std::to_string(index) + ":" + name);
    return false;
  };
  a->Caption = "GivenItems";
  a->DropItem(a->Images[0], b->Images[2]);
  EXPECT_EQ(Ids(*a), before);
  EXPECT_EQ(Ids(*same), (std::vector<uint16_t>{0, 0, 0}));
  EXPECT_EQ(Ids(*b), (std::vector<uint16_t>{200, 0, 0}));
  EXPECT_EQ(asked, (std::vector<std::string>{"0:2:GivenItems"}));
}

TEST_F(GridTest, ADropOnAFilledCellOfATabbedGridMovesTheItem) {
  TestForm form;
  TDrel_Grid* slots = Slots(form, 2, 400);
  auto* bag = new TDrel_Grid(&form);
  bag->Setup(0, 0, 0, 0);
  EXPECT_EQ(bag->Owner, 1);
  EXPECT_EQ(bag->KindTabs, 1);
  bag->AddItem(100, 1, 0, 0, 1);
  slots->PutItem(1, 300, 5, 0, 0);
  PaintCells(*bag);
  PaintCells(*slots);
  // The slot's item (kind 5) goes to tab 1 of the bag over the filled cell.
  slots->DropItem(slots->Images[0], bag->Images[0]);
  EXPECT_EQ(Ids(*bag, 0), (std::vector<uint16_t>{100, 300}));
  EXPECT_EQ(Ids(*slots), (std::vector<uint16_t>{0, 0, 0}));
  EXPECT_EQ(slots->Cells[0][0].State, 3);
}

// The bag's side bar draws no track strip of its own; a bar left with its
// defaults does.
TEST_F(GridTest, TheBagsScrollBarDrawsNoTrackStrip) {
  canvas.names["cwugon21"] = 21;
  TestForm form;
  auto* bag = new TDrel_Grid(&form);
  bag->Setup(0, 0, 0, 1);
  ASSERT_NE(bag->ScrollBar, nullptr);
  bag->ScrollBar->Visible = true;
  auto* plain = new TDrel_ScrollBar(&form);
  plain->SetBounds(300, 0, 27, 168);
  plain->Visible = true;
  const auto tracks = [&] {
    int n = 0;
    for (const widget_test::Call& c : canvas.Of("rect")) n += c.index == 21;
    return n;
  };
  canvas.calls.clear();
  bag->ScrollBar->Paint();
  EXPECT_EQ(tracks(), 0);
  plain->Paint();
  EXPECT_GT(tracks(), 0);
}

TEST_F(GridTest, BagFillingHolesAndScrollCount) {
  TestForm form;
  auto* bag = new TDrel_Grid(&form);
  bag->Setup(0, 0, 0, 3);
  ASSERT_NE(bag->ScrollBar, nullptr);
  EXPECT_EQ(bag->ScrollBar->Count, 4);  // empty tabs
  GridContainers containers;
  for (int i = 0; i < 23; ++i) containers[0].push_back({100, static_cast<uint16_t>(i), 0, i == 5 ? uint8_t(7) : uint8_t(0)});
  bag->LoadFromRole(containers);
  EXPECT_EQ(bag->CellCounts[0], 23);
  EXPECT_EQ(bag->ScrollBar->Count, 8);
  EXPECT_EQ(bag->Cells[0][5].State, 3);  // another flag
  EXPECT_EQ(bag->Cells[0][0].Owner, 3);
  // A removed cell leaves a hole that the next add fills.
  bag->RemoveItem(100, 2, 0, 1, -1);
  EXPECT_EQ(bag->Cells[0][2].ItemId, 0);
  EXPECT_EQ(bag->CellCounts[0], 23);
  bag->AddItem(100, 99, 0, 0, 1);
  EXPECT_EQ(bag->Cells[0][2].Count, 99);
  bag->AddItem(200, 1, 0, 0, 1);  // kind 12: tab 2
  EXPECT_EQ(bag->CellCounts[1], 1);
  // Items of an unknown kind are ignored; adds to a tab past the tabs too.
  bag->AddItem(400, 1, 0, 0, 1);
  bag->AddItemToTab(5, 100, 1, 0, 1);
  EXPECT_EQ(bag->CellCounts[0], 23);

  // Tab 3 hides the ids 47037..47072, and cells with a flag of 16 or more.
  bag->PutItem(3, 47040, 1, 0, 0);
  bag->PutItem(3, 500, 1, 0, 0);
  bag->PutItem(3, 501, 1, 0, 16);
  EXPECT_FALSE(bag->IsCellDrawable(3, 0));
  EXPECT_TRUE(bag->IsCellDrawable(3, 1));
  EXPECT_FALSE(bag->IsCellDrawable(3, 2));
}

TEST_F(GridTest, BagGridsExchangeOnlyOnTheSameTab) {
  TestForm form;
  auto* a = new TDrel_Grid(&form);
  a->Setup(0, 0, 0, 1);
  auto* b = new TDrel_Grid(&form);
  b->Setup(0, 0, 0, 2);
  a->PutItem(1, 100, 1, 0, 0);
  a->PutItem(2, 200, 1, 0, 0);
  PaintCells(*a);
  PaintCells(*b);
  b->Value = 1;
  a->DropItem(a->Images[0], b->Images[0]);
  EXPECT_EQ(b->CellCounts[0], 0);
  b->Value = 0;
  PaintCells(*b);
  a->DropItem(a->Images[0], b->Images[0]);
  EXPECT_EQ(Ids(*b, 0), (std::vector<uint16_t>{100}));
}

TEST_F(GridTest, TabButtonsSelectAndKeepTheirRows) {
  TestForm form;
  auto* bag = new TDrel_Grid(&form);
  bag->Setup(0, 0, 0, 1);
  ASSERT_EQ(bag->TabButtons.size(), 4u);
  EXPECT_EQ(bag->TabButtons[1]->Left - bag->TabButtons[0]->Left, 50);
  bag->TabButtons[0]->Enabled = true;
  bag->TabButtons[2]->Enabled = true;
  bag->TabButtons[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(form.Value, 2);
  EXPECT_EQ(bag->Value, 2);
  EXPECT_EQ(bag->TabButtons[2]->Down, 1);
  EXPECT_EQ(bag->TabButtons[0]->Pressed, 0);
  // The selected tab stays pressed: a second press is not accepted.
  form.Value = 0;
  bag->TabButtons[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(bag->Value, 2);
}

}  // namespace
