// The item mall: page data from the goods list, series pages, the cart's
// limits, the purchase order and the bulletin file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "features/trade/pya_store.h"
#include "features/trade/trade_module.h"
#include "gamedata/role_sync_info.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/trade_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace pya_store_test {
namespace {

using gamedata::ShopEntry;
using gamedata::ShopGroup;
using gamedata::ShopSection;

class PyaStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(gamedata::ShopCatalogue);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    role.GamePoints = 1000;
  }
  void TearDown() override { globals.Restore(); }
  // Series of the given goods counts (item ids from 1001, price 10).
  static ShopGroup Bracket(const std::string& name, std::vector<size_t> counts) {
    ShopGroup g{name, {}};
    uint16_t id = 1001;
    for (size_t n : counts) {
      ShopSection s{name + std::to_string(g.sections.size() + 1), {}};
      for (size_t i = 0; i < n; ++i) s.entries.push_back(ShopEntry{id++, 10});
      g.sections.push_back(s);
    }
    return g;
  }
  TPya_store& OpenedStore() {
    TPya_store& store = EnsurePyaStore();
    store.PrepareData();
    store.Show();
    sent.clear();
    return store;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    sent.clear();
    return out;
  }
  // Puts q units of goods slot i of the current page into the cart.
  static void Put(TPya_store& store, int32_t slot, int32_t q) {
    store.AskQuantity(slot);
    store.AddToCart(q);
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  Tqm_Role role;
  test_support::SavedGlobals globals;
};

TEST_F(PyaStoreTest, PageDataOfTheGoodsListAndTheSeriesPages) {
  gamedata::ShopCatalogue = {Bracket("a", {10, 11, 1, 1, 1, 1, 1, 1, 1}), Bracket("b", {0})};
  TPya_store& store = OpenedStore();
  ASSERT_TRUE(store.Ready);
  ASSERT_EQ(store.PageInfo.size(), 3u);
  EXPECT_EQ(store.PageInfo[1].SeriesCount, 9);
  EXPECT_EQ(store.PageInfo[1].LastTabPage, 2);
  EXPECT_EQ(store.PageInfo[1].Pages[1].LastPage, 0);  // 10 goods
  EXPECT_EQ(store.PageInfo[1].Pages[2].LastPage, 1);  // 11 goods
  EXPECT_EQ(store.PageInfo[2].Pages[1].LastPage, 0);  // no goods
  EXPECT_EQ(store.Category, 0);  // shown on the bulletin tab
  store.TabClick(1);
  EXPECT_EQ(store.Category, 1);
  EXPECT_FALSE(store.TabPageButtons[0]->Visible);
  EXPECT_TRUE(store.TabPageButtons[1]->Visible);
  // The third series page shows one series button, and no forward arrow.
  store.TabPageStep(2);
  store.TabPageStep(2);
  EXPECT_EQ(store.TabPage, 2);
  EXPECT_EQ(store.Series, 9);
  EXPECT_TRUE(store.SeriesButtons[0]->Shown);
  EXPECT_FALSE(store.SeriesButtons[1]->Shown);
  EXPECT_FALSE(store.TabPageButtons[1]->Visible);
  // Series 2 has two pages of goods: the second shows one, the others empty.
  store.TabPageStep(1);
  store.TabPageStep(1);
  store.TabPageStep(1);  // never below the first page
  EXPECT_EQ(store.TabPage, 0);
  store.SeriesClick(2);
  EXPECT_EQ(store.PriceLabels[9], "10");
  store.GoodsPageStep(2);
  store.GoodsPageStep(2);
  EXPECT_EQ(store.GoodsPage, 1);
  EXPECT_EQ(store.GoodsImages[0]->ItemId(), 1021);
  EXPECT_EQ(store.PriceLabels[1], "");
  EXPECT_EQ(store.GoodsImages[1]->DragLocked, 1);
  // A tab beyond the brackets changes nothing.
  store.TabClick(3);
  EXPECT_EQ(store.Category, 1);
  EXPECT_TRUE(store.Tabs[1]->Down);
}

TEST_F(PyaStoreTest, AnEmptyGoodsListLeavesTheMallOnItsBulletin) {
  gamedata::ShopCatalogue.clear();
  TPya_store& store = OpenedStore();
  EXPECT_FALSE(store.Ready);
  ASSERT_EQ(gamedata::ShopCatalogue.size(), 1u);
  EXPECT_EQ(store.PageInfo.size(), 2u);
  ASSERT_EQ(TradeView().Bulletin().size(), 1u);
  EXPECT_EQ(TradeView().Bulletin()[0].Title, "");
  store.TabClick(1);
  EXPECT_EQ(store.Category, 0);
  EXPECT_TRUE(store.Tabs[0]->Down);
}

// The mall button opens the mall before any goods list has come: the window
// shows its bulletin, and no buy button of the goods pages stands over it,
// whatever tab is pressed, until a goods list gives it goods to show.
TEST_F(PyaStoreTest, AMallOpenedBeforeItsGoodsListShowsNoGoodsPage) {
  gamedata::ShopCatalogue.clear();
  TradeModule::Get().ShowMall();
  TPya_store& store = EnsurePyaStore();
  ASSERT_TRUE(store.Visible);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 77"}));
  const auto goodsShown = [&store] {
    int shown = 0;
    for (size_t i = 0; i < 10; ++i) shown += (store.BuyButtons[i]->Visible ? 1 : 0) + (store.GoodsImages[i]->Visible ? 1 : 0);
    return shown;
  };
  for (int32_t tab : {1, 2, 0, 4}) {
    store.Tabs[static_cast<size_t>(tab)]->MouseDown({}, 0, 0);
    EXPECT_EQ(goodsShown(), 0) << "after tab " << tab;
  }
  // The goods list arrives: the bracket's tab shows its goods page.
  gamedata::ShopCatalogue = {Bracket("a", {3})};
  TradeModule::Get().ShowMallWithGoods();
  EXPECT_EQ(goodsShown(), 0);  // opened again on the bulletin
  store.Tabs[1]->MouseDown({}, 0, 0);
  EXPECT_EQ(goodsShown(), 20);
}

TEST_F(PyaStoreTest, TheCartsLimitsAndThePurchaseOrder) {
  gamedata::ShopCatalogue = {Bracket("a", {3})};
  TPya_store& store = OpenedStore();
  store.TabClick(1);
  struct Case {
    int32_t slot, quantity;
    int32_t countAfter;
    std::string note;
  } cases[] = {
      {0, 1, 1, ""},
      {0, 50, 1, "超出商城可购买上限！"},
      {1, 49, 1, "游戏点数不足"},  // 49 x 10 + 10 > 400 points
      {1, 1, 2, ""},
      {0, 1, 3, ""},
      {2, 0, 3, ""},   // nothing added
      {2, -1, 3, ""},  // the question cancelled
  };
  role.GamePoints = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot * 100 + c.quantity);
    notes.Notices.clear();
    Put(store, c.slot, c.quantity);
    EXPECT_EQ(store.CartCount, c.countAfter);
    EXPECT_EQ(LastNote(), c.note);
  }
  EXPECT_EQ(store.CartTotal, 30);
  EXPECT_EQ(store.CartImages[2]->ItemId(), 1001);
  EXPECT_EQ(store.CartImages[3]->ItemId(), 0);
  EXPECT_EQ(store.CartOrder(), (std::vector<std::pair<uint16_t, uint16_t>>{{1001, 2}, {1002, 1}}));
  store.Buy();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9F 33 E9 03 02 00 EA 03 01 00"});
  EXPECT_FALSE(store.Visible);
  // Shown again: an empty cart; buying it sends nothing and closes.
  store.Show();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 77"});
  EXPECT_EQ(store.CartCount, 0);
  store.Buy();
  EXPECT_TRUE(SentHex().empty());
  EXPECT_FALSE(store.Visible);
}

// The quantity question takes the number typed as it stands: more than the
// cart holds is refused and adds nothing, up to the limit goes in.
TEST_F(PyaStoreTest, TheQuantityTypedIsTakenAsItStands) {
  Tqm_TextInputForm input;
  globals.Set(TextInputForm, &input);
  gamedata::ShopCatalogue = {Bracket("a", {3})};
  TPya_store& store = OpenedStore();
  store.TabClick(1);
  struct Case {
    const char* typed;
    int32_t countAfter;
    std::string note;
  } cases[] = {{"60", 0, "超出商城可购买上限！"}, {"50", 50, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    notes.Notices.clear();
    store.BuyButtons[0]->MouseDown(0, 0, 0);
    ASSERT_TRUE(input.Asking());
    EXPECT_NE(input.Prompt.find("数量不能大于50个"), std::string::npos);
    for (const char* ch = c.typed; *ch; ++ch) input.Editor->KeyPress(static_cast<uint8_t>(*ch));
    EXPECT_EQ(input.Editor->Text, c.typed);
    input.Confirm();
    EXPECT_EQ(store.CartCount, c.countAfter);
    EXPECT_EQ(LastNote(), c.note);
  }
  EXPECT_EQ(store.CartTotal, 500);
  menu.Forget(&input);
}

// The name line is the own player's name: it stays when the own man is made
// again on a map change (which keeps no name of its own).
TEST_F(PyaStoreTest, TheNameLineKeepsThePlayersNameAfterAMapChange) {
  Tqm_ManManager men;
  Tqm_PlayerManager players;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  test_support::ScopedGlobal playersGuard(qm_PlayerManager, &players);
  Tqm_Man* own = men.CreateOwnMan(7, 100, 100);
  std::string record(50, '\0');
  record[4] = 4;
  record.replace(5, 4, "demo");
  own->LoadFromMessage(record);
  men.Clear();
  men.RecreateOwnMan(7, 120, 120);
  TPya_store store;
  store.Show();
  EXPECT_EQ(store.InfoLines[0], "姓名:demo");
}

TEST_F(PyaStoreTest, RemovingFromTheCartMovesTheRestDown) {
  gamedata::ShopCatalogue = {Bracket("a", {3})};
  TPya_store& store = OpenedStore();
  store.TabClick(1);
  Put(store, 0, 1);
  Put(store, 1, 1);
  Put(store, 2, 1);
  store.RemoveFromCart(2);
  EXPECT_EQ(store.CartCount, 2);
  EXPECT_EQ(store.Cart[1].ItemId, 1003);
  EXPECT_EQ(store.Cart[2].ItemId, 0);
  EXPECT_EQ(store.CartTotal, 20);
  store.RemoveFromCart(3);  // beyond the cart: nothing
  EXPECT_EQ(store.CartCount, 2);
  EXPECT_EQ(store.CartImages[1]->ItemId(), 1003);
  EXPECT_EQ(store.CartImages[2]->ItemId(), 0);
}

TEST_F(PyaStoreTest, TheBulletinFile) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pya_store_test_bulletin_" + std::to_string(::getpid()) + ".dat"))
          .string();
  const std::string long40(40, 'x');
  std::ofstream(path, std::ios::binary) << "old\tignored\tline\t\r\n"
                                        << "公告项目\r\n"
                                        << "\tno entry yet\tlost\t\r\n"
                                        << "1\tFirst\tshort text\t\r\n"
                                        << "\t\t" << long40 << "\t\r\n"
                                        << "\r\n"
                                        << "2\tSecond\tno tab after it\r\n"
                                        << "3\t" << std::string(70, 't') << "\t\t\r\n";
  TPya_store::LoadBulletin(path);
  std::filesystem::remove(path);
  ASSERT_EQ(TradeView().Bulletin().size(), 3u);
  EXPECT_EQ(TradeView().Bulletin()[0].Title, "First");
  EXPECT_EQ(TradeView().Bulletin()[0].Lines,
            (std::vector<std::string>{"short text", std::string(38, 'x'), "xx"}));
  EXPECT_EQ(TradeView().Bulletin()[1].Title, "Second");
  EXPECT_TRUE(TradeView().Bulletin()[1].Lines.empty());
  EXPECT_EQ(TradeView().Bulletin()[2].Title, std::string(60, 't'));
  EXPECT_TRUE(TradeView().Bulletin()[2].Lines.empty());
  // A missing file leaves the bulletin as it was.
  TPya_store::LoadBulletin(path);
  EXPECT_EQ(TradeView().Bulletin().size(), 3u);
}

}  // namespace
}  // namespace pya_store_test
