// The materials window, the shop of war kind 19 with its goods tables, and
// the local start of a mode-19 battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/competitions/battle_mode19.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/trade/mib_zonestoreresform.h"
#include "features/trade/zor_dotastore.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/competitions_view.h"
#include "support/views/trade_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace warkind19shoptest {

using test_support::Hex;

class SmallShops : public ::testing::Test {
 protected:
  void SetUp() override {
    role = std::make_unique<Tqm_Role>();
    globals.Set(qm_Role1, role.get());
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
  }
  void TearDown() override {
    globals.Restore();
  }
  std::vector<std::string> HexSent() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  // The item ids of a grid's cells, 0 for an empty one.
  static std::vector<uint16_t> GridIds(const TDrel_Grid& grid) {
    std::vector<uint16_t> ids;
    for (int32_t i = 0; i < grid.CellCounts[0] && i < static_cast<int32_t>(grid.Cells[0].size()); ++i)
      ids.push_back(grid.Cells[0][static_cast<size_t>(i)].ItemId);
    return ids;
  }
  // A goods table of 500 records: (record number 1..500, item id, price).
  static std::string Table(std::initializer_list<std::tuple<int, uint16_t, int32_t>> goods, size_t size = 48000) {
    std::string t(48000, '\0');
    for (const auto& [record, id, price] : goods) {
      const size_t at = static_cast<size_t>(record - 1) * 96;
      t.replace(at, 2, PackWord(id));
      t[at + 3] = static_cast<char>(record);
      t.replace(at + 4, 4, PackLong(static_cast<uint32_t>(price)));
    }
    t.resize(size);
    return t;
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_NoteForm notes;
  std::unique_ptr<Tqm_Role> role;
  test_support::SavedGlobals globals;
};

TEST_F(SmallShops, MaterialsAreBoughtInStepsWithinMoneyAndRange) {
  auto* form = &TradeView().PlaceMaterialsWindow(std::make_unique<TMib_ZoneStoreResForm>());
  for (int i = 0; i < 3; ++i) form->AddStep(0);
  form->AddStep(3);
  form->SubStep(1);  // a step off 0 stays 0
  EXPECT_EQ(form->Quantities[1], 0);
  EXPECT_EQ(form->ComputeTotal(), 40000);
  role->FMoney = 39999;
  form->BuyClick();
  EXPECT_EQ(LastNote(), "金钱不足");
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(TradeView().MaterialsWindow(), form);
  role->FMoney = 40000;  // exactly enough
  form->BuyClick();
  EXPECT_EQ(HexSent(), std::vector<std::string>{"93 0F 02 30 75 00 00 01 10 27 00 00"});
  EXPECT_EQ(TradeView().MaterialsWindow(), nullptr);

  // The total never passes 2^31 - 1.
  TMib_ZoneStoreResForm big;
  for (int i = 0; i < 300000; ++i) big.AddStep(i % 4);
  EXPECT_LE(big.ComputeTotal(), 0x7FFFFFFF);
  EXPECT_GT(big.ComputeTotal(), 0x7FFFFFFF - 10000);
  role->FMoney = 0xFFFFFFFFu;
  sent.clear();
  TradeView().PlaceMaterialsWindow(std::make_unique<TMib_ZoneStoreResForm>());
  TradeView().MaterialsWindow()->BuyClick();
  EXPECT_EQ(HexSent(), std::vector<std::string>{"93 0F"});
}

TEST_F(SmallShops, GoodsTablesByMapAndKind) {
  const struct {
    int32_t map, kind;
    const char* name;
  } cases[] = {{17050, 3, "dat\\dthing2.tbl"}, {17129, 3, "dat\\dthing4.tbl"}, {17129, 0, "dat\\dthing3.tbl"},
               {17320, 4, "dat\\dthing3.tbl"}, {17339, 3, "dat\\dthing5.tbl"}, {17341, 0, "dat\\dthing6.tbl"},
               {17130, 3, "dat\\dthing.tbl"},  {17173, 3, "dat\\dthing.tbl"}};
  for (const auto& c : cases) EXPECT_EQ(TZor_DotaStore::TableName(c.map, c.kind), c.name) << c.map;
}

TEST_F(SmallShops, GoodsTableReading) {
  TZor_DotaStore shop(0);
  const struct {
    std::string table;
    std::vector<uint16_t> goods;
  } cases[] = {
      // Records 1, 2 and 4: the grid has three cells and takes the goods
      // among the first three records.
      {Table({{1, 501, 10}, {2, 502, 10}, {4, 504, 10}}), {501, 502, 0}},
      {Table({{1, 501, 10}, {2, 502, 10}}, 47999), {}},
      {Table({{1, 501, 10}}) + std::string(1, '\0'), {}},
      {Table({}), {}},
  };
  for (const auto& c : cases) {
    shop.LoadTable(c.table);
    EXPECT_EQ(GridIds(*shop.GoodsGrid), c.goods);
  }
  std::string many(48000, '\0');
  for (int i = 0; i < 300; ++i) many.replace(static_cast<size_t>(i) * 96, 2, PackWord(static_cast<uint16_t>(600 + i)));
  shop.LoadTable(many);
  EXPECT_EQ(GridIds(*shop.GoodsGrid).size(), 255u);
}

TEST_F(SmallShops, WarKind19ShopBuysAndSellsThroughTheSide) {
  TZor_DotaStore shop(0);
  shop.LoadTable(Table({{1, 501, 100}, {2, 502, 101}}));
  shop.GoodsCellClick(501);  // no battle of war kind 19: nothing
  EXPECT_TRUE(sent.empty());
  // The war window of the running battle knows the own team slot.
  Tzor_Warkind_19_Form& war = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  war.OwnHero = 2;
  Warkind19TeamSlot& side = CompetitionsView().ArrangeWarkind19SlotTable()[2];
  side = Warkind19TeamSlot{};
  side.SetHeroLong(38, 100);  // money
  side.SetBagEntry(1, 700, 5);
  side.SetBagEntry(2, 701, 200);
  shop.LoadBag();
  EXPECT_EQ(shop.BagGrid->Cells[0][1].Kind, 199);
  shop.GoodsCellClick(501);  // priced exactly at the money
  shop.GoodsCellClick(502);
  EXPECT_EQ(LastNote(), "玩家身上无足够金额！");
  shop.GoodsCellClick(0);  // an empty cell
  shop.BagCellClick(700, 5);
  EXPECT_EQ(LastNote(), "次区只许「卖」！");
  shop.SellTabClick();
  shop.GoodsCellClick(501);
  EXPECT_EQ(LastNote(), "次区只许「买」！");
  shop.BagCellClick(700, 5);
  shop.BagCellClick(701, 199);  // the shown byte of 200 matches no slot
  EXPECT_EQ(HexSent(), (std::vector<std::string>{"D1 03 F5 01", "D1 0D 01 BC 02"}));
  shop.BuyTabClick();
  for (int e = 1; e <= 6; ++e) side.SetBagEntry(e, static_cast<uint16_t>(e), 1);
  sent.clear();
  shop.GoodsCellClick(501);  // a full bag: nothing
  EXPECT_TRUE(sent.empty());
}

// The goods and the battle bag are item grids: a release on a cell (not the
// press) buys or sells its item; an empty cell, or a shop without a goods
// table, answers nothing.
TEST_F(SmallShops, TheShopsGridsBuyAndSellOnTheReleaseOfACell) {
  Tzor_Warkind_19_Form& war = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  war.OwnHero = 2;
  Warkind19TeamSlot& side = CompetitionsView().ArrangeWarkind19SlotTable()[2];
  side = Warkind19TeamSlot{};
  side.SetHeroLong(38, 1000);
  side.SetBagEntry(1, 700, 5);
  TZor_DotaStore shop(0);
  // No table: the grids have no cell events.
  EXPECT_FALSE(shop.GoodsGrid->OnCellMouseUp);
  shop.LoadTable(Table({{1, 501, 100}, {2, 502, 101}}));
  EXPECT_EQ(GridIds(*shop.BagGrid), (std::vector<uint16_t>{700, 0, 0, 0, 0, 0}));
  EXPECT_EQ(shop.BagGrid->Cells[0][0].Kind, 5);
  Tqm_MenuHandler handler;
  shop.Draw(handler);  // a frame: the cells with an item answer a press
  // Images go column by column: the second good is column 1 of row 0.
  ASSERT_EQ(shop.GoodsGrid->Images.size(), 20u);
  ASSERT_EQ(shop.BagGrid->Images.size(), 6u);
  shop.GoodsGrid->Images[0]->MouseDown(0, 0, 0);
  EXPECT_TRUE(sent.empty());
  shop.GoodsGrid->Images[0]->MouseUp(0, 0, 0);
  shop.GoodsGrid->Images[4]->MouseUp(0, 0, 0);
  shop.GoodsGrid->Images[8]->MouseUp(0, 0, 0);  // an empty cell
  EXPECT_EQ(HexSent(), (std::vector<std::string>{"D1 03 F5 01", "D1 03 F6 01"}));
  sent.clear();
  shop.SellTabClick();
  shop.BagGrid->Images[2]->MouseUp(0, 0, 0);  // an empty cell
  shop.BagGrid->Images[0]->MouseUp(0, 0, 0);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"D1 0D 01 BC 02"});
}

TEST_F(SmallShops, ALocalModeNineteenBattleStartsWithItsStage) {
  EXPECT_EQ(Hex(BattleStartMode19Payload(1700200)),
            "00 00 00 00 00 00 00 01 01 13 00 01 68 F1 19 00 00 00 00 00 00 00 00 00");
}

}  // namespace warkind19shoptest
