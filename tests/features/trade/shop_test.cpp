// The NPC shop: its baskets, the confirmation's spacing, the road of one
// visit through the server's answers, the end of a visit, the quick trade
// by quantity and the trade rules of carried items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "base/game_events.h"
#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "gamedata/item_table.h"
#include "handlers/handlers.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/trade_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/item_trade_rules.h"
#include "world/qm_role.h"

namespace shoptest {

using test_support::Hex;

struct TestItem {
  uint16_t id;
  uint8_t kind, weight, tradeClass;
};
// 1001..1004 lie in the first container; 2001 in the second; 3001 and the
// 47xxx ids in the third; 4001 (kind 40) in the fifth.
constexpr TestItem kItems[] = {
    {1001, 1, 1, 0}, {1002, 2, 2, 0}, {1003, 3, 0, 0}, {1004, 1, 1, 9}, {2001, 10, 1, 4},
    {3001, 20, 1, 12}, {47100, 20, 1, 0}, {47110, 20, 1, 0}, {47120, 20, 1, 0}, {4001, 40, 1, 0},
};

class Shop : public ::testing::Test {
 protected:
  void SetUp() override {
    uint16_t position = 0;
    for (const TestItem& t : kItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(t.kind);
      r.SetWeight(t.weight);
      r.SetU8(176, t.tradeClass);
      r.SetName("item" + std::to_string(t.id));
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role = std::make_unique<Tqm_Role>();
    role->FArmStrength = 100;
    globals.Set(qm_Role1, role.get());
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(qm_NowTime, qm_CommandForm);
    qm_NowTime = 1000000;
  }
  void TearDown() override {
    EndNpcShop();
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }
  // A new visit with goods (id, price) as code 9 lists them.
  TMib_Store& Open(std::initializer_list<std::pair<uint16_t, int32_t>> goods) {
    OpenNpcShop(36);
    std::string payload(1, '\0');
    for (const auto& [id, price] : goods) payload += PackWord(id) + PackWord(0) + PackLong(static_cast<uint32_t>(price));
    OnShopGoods(payload);
    sent.clear();
    return *TradeView().Shop();
  }
  // A bag slot of container 1 holding id with the shop's mark and price.
  int AddMarked(uint16_t id, uint32_t price, uint8_t state = 0x80, uint16_t word = 0) {
    EXPECT_TRUE(role->AddItem(id, word, 0, 0));
    const int c = Tqm_Role::ContainerOfItem(id);
    const int slot = role->UsedOf(c) - 1;
    RoleItemRec& s = role->Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(slot)];
    s.State = state;
    s.Price = price;
    return slot;
  }
  RoleItemRec& Slot(int container, int slot) {
    return role->Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(slot)];
  }
  std::vector<std::string> HexSent() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_StageCtrl stage{&sender};
  Tqm_NoteForm notes;
  std::unique_ptr<Tqm_Role> role;
  test_support::SavedGlobals globals;
};

TEST_F(Shop, GoodsAndBasketsKeepTheirRules) {
  TMib_Store& shop = Open({{1001, 10}, {1002, 0}, {1002, 20}});
  // The good without a price is dropped; the next one moves up.
  ASSERT_EQ(shop.GoodsCount, 2);
  EXPECT_EQ(shop.Goods[1].ItemId, 1002);
  for (int i = 0; i < 13; ++i) shop.AddToBuyList(i % 2 + 1);
  EXPECT_EQ(shop.BuyCount, 12);
  shop.RemoveFromBuyList(0);
  EXPECT_EQ(shop.BuyCount, 11);
  EXPECT_EQ(shop.BuyList[0], 2);
  EXPECT_EQ(shop.BuyList[11], 0);
  shop.AddToBuyList(3);  // no such good
  shop.AddToBuyList(0);
  EXPECT_EQ(shop.BuyCount, 11);

  // Only a slot at exactly the sell mark, with an item and a price, enters.
  const struct {
    uint8_t state;
    uint32_t price;
    bool enters;
  } cases[] = {{0x80, 5, true}, {0x81, 5, false}, {0x90, 5, false}, {0x80, 0, false}, {0x00, 5, false}, {0x92, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    shop.ClearSellCart();
    const int slot = AddMarked(1001, c.price, c.state);
    shop.AddToSellList(slot + 1);
    EXPECT_EQ(shop.SellCount, c.enters ? 1 : 0);
    EXPECT_EQ(Slot(1, slot).State, c.enters ? 0x90 : c.state);
  }
  // The same slot enters once; the thirteenth slot is refused.
  shop.ClearSellCart();
  role->ClearAllItems();
  for (int i = 0; i < 13; ++i) AddMarked(1001, 5);
  shop.AddToSellList(1);
  shop.AddToSellList(1);
  EXPECT_EQ(shop.SellCount, 1);
  for (int slot = 2; slot <= 13; ++slot) shop.AddToSellList(slot);
  EXPECT_EQ(shop.SellCount, 12);
  EXPECT_EQ(Slot(1, 12).State, 0x80);
  shop.RemoveFromSellList(0);
  EXPECT_EQ(Slot(1, 0).State, 0x80);
  EXPECT_EQ(shop.SellList[0], 2);
}

TEST_F(Shop, TotalsDoNotWrap) {
  TMib_Store& shop = Open({{1001, 0x7FFFFFFF}});
  role->FArmStrength = 255;
  for (int i = 0; i < 12; ++i) shop.AddToBuyList(1);
  shop.UpdateBuyTotal();
  EXPECT_EQ(shop.BuyTotal, int64_t{12} * 0x7FFFFFFF);
  for (int i = 0; i < 12; ++i) shop.AddToSellList(AddMarked(1002, 0xFFFFFFFFu - 1) + 1);
  shop.UpdateSellTotal();
  EXPECT_EQ(shop.SellTotal, int64_t{12} * (0xFFFFFFFFu - 1));
}

TEST_F(Shop, ABuyThatWouldOverloadIsRefused) {
  TMib_Store& shop = Open({{1002, 10}});  // weight 2
  role->FArmStrength = 1;                 // a maximum load of 5
  shop.AddToBuyList(1);
  shop.AddToBuyList(1);
  EXPECT_EQ(shop.BuyCount, 2);
  shop.AddToBuyList(1);
  EXPECT_EQ(shop.BuyCount, 2);
  EXPECT_EQ(LastNote(), "空间或负重不足");
}

TEST_F(Shop, ConfirmationsAreSpacedByTheGameClock) {
  TMib_Store& shop = Open({{1001, 10}});
  shop.AddToBuyList(1);
  const struct {
    uint32_t advance;
    bool sends;
  } steps[] = {{0, true}, {2499, false}, {1, true}, {100, false}, {2400, true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.advance);
    qm_NowTime += s.advance;
    sent.clear();
    shop.AddToBuyList(1);
    EXPECT_EQ(shop.Confirm(), s.sends);
    EXPECT_EQ(sent.size(), s.sends ? 1u : 0u);
  }
  // Nothing to confirm: nothing goes, and the clock is not taken.
  shop.ClearBuyCart();
  qm_NowTime += 10000;
  EXPECT_FALSE(shop.Confirm());
  shop.AddToBuyList(1);
  EXPECT_TRUE(shop.Confirm());
}

TEST_F(Shop, OneVisitSellsThenBuysThenCloses) {
  role->FMoney = 100;
  TMib_Store& shop = Open({{1002, 20}});
  OnShopSellList(PackWord(1001) + PackWord(0) + std::string(1, '\0') + PackLong(7));
  ASSERT_NE(TradeView().ShopWindow(), nullptr);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"24 05 02"});
  sent.clear();
  const int a = AddMarked(1001, 7), b = AddMarked(1001, 7);
  shop.Mode = 1;
  shop.AddToSellList(a + 1);
  shop.AddToSellList(b + 1);
  shop.Mode = 0;
  shop.AddToBuyList(1);
  ASSERT_TRUE(shop.Confirm());
  EXPECT_EQ(HexSent(), std::vector<std::string>{"32 E9 03 00 00 00 07 00 00 00 E9 03 00 00 00 07 00 00 00"});
  EXPECT_EQ(shop.Ready, 0);
  // While the sale waits nothing else goes and the window stays.
  sent.clear();
  qm_NowTime += 5000;
  EXPECT_FALSE(shop.Confirm());
  TradeView().ShopWindow()->CloseClick();
  EXPECT_NE(TradeView().Shop(), nullptr);

  // The sale's answer: one sold, one short; the buy basket follows.
  const std::string sold = std::string(1, '\0') + PackWord(1001) + PackWord(0) + std::string(1, '\0') + PackLong(107);
  const std::string shortOf = std::string(1, '\3') + PackWord(1001) + PackWord(0) + std::string(1, '\0') + PackLong(0);
  OnShopSellResult(sold + shortOf + "x");
  EXPECT_EQ(role->FMoney, 107u);
  EXPECT_EQ(role->CountItem(1001), 1);
  EXPECT_EQ(LastNote(), "东西不足,无法交易");
  EXPECT_EQ(Slot(1, b).State, 0x80);  // the unsold one is back in the bag
  EXPECT_EQ(shop.SellCount, 0);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"0A EA 03 00 00 14 00 00 00"});
  EXPECT_EQ(shop.MayClose, 0);

  sent.clear();
  OnShopBuyResult(std::string(1, '\0') + PackWord(1002) + PackWord(0) + PackLong(87));
  EXPECT_EQ(role->FMoney, 87u);
  EXPECT_EQ(role->CountItem(1002), 1);
  EXPECT_EQ(shop.BuyCount, 0);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"2B"});
  // The close waits for the next price list.
  sent.clear();
  TradeView().ShopWindow()->CloseClick();
  EXPECT_TRUE(sent.empty());
  OnShopSellList("");
  sent.clear();
  TradeView().ShopWindow()->CloseClick();
  EXPECT_EQ(HexSent(), std::vector<std::string>{"24 05 01"});
  EXPECT_EQ(TradeView().Shop(), nullptr);
  EXPECT_EQ(TradeView().ShopWindow(), nullptr);
}

// A trade whose answer does not come keeps the window open only for the
// wait: then the close box closes it and the error log says why, once.
TEST_F(Shop, ATradeWithoutItsAnswerLetsTheWindowCloseAfterTheWait) {
  const auto dir = std::filesystem::temp_directory_path() / ("falrenne_shoplog_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  globals.Keep(ErrorLog);
  struct Case {
    const char* what;
    bool sell;
  };
  for (const Case c : {Case{"a purchase", false}, Case{"a sale", true}}) {
    SCOPED_TRACE(c.what);
    TFileLog log(false);
    log.SetFileName((dir / "err").string(), false, "log");
    std::filesystem::remove(log.FilePath());
    log.Open();
    ErrorLog = &log;
    role->FMoney = 100;
    TMib_Store& shop = Open({{1002, 20}});
    OnShopSellList(PackWord(1001) + PackWord(0) + std::string(1, '\0') + PackLong(7));
    if (c.sell) {
      shop.Mode = 1;
      shop.AddToSellList(AddMarked(1001, 7) + 1);
      shop.Mode = 0;
    }
    shop.AddToBuyList(1);
    ASSERT_TRUE(shop.Confirm());
    EXPECT_EQ(c.sell ? shop.Ready : shop.MayClose, 0);
    sent.clear();
    qm_NowTime += TMib_Store::kAnswerWaitMs - 1;
    TradeView().ShopWindow()->CloseClick();
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(TradeView().Shop(), nullptr);
    qm_NowTime += 1;
    TradeView().ShopWindow()->CloseClick();
    EXPECT_EQ(HexSent(), std::vector<std::string>{"24 05 01"});
    EXPECT_EQ(TradeView().Shop(), nullptr);
    EXPECT_EQ(TradeView().ShopWindow(), nullptr);
    // The late answer finds no shop: its item and money still count.
    sent.clear();
    stage.Dispatch(0x0A, std::string(1, '\0') + PackWord(1002) + PackWord(0) + PackLong(80));
    EXPECT_EQ(role->FMoney, 80u);
    EXPECT_EQ(role->CountItem(1002), c.sell ? 2 : 1);
    EXPECT_TRUE(sent.empty());
    ErrorLog = nullptr;
    log.Close();
    std::ifstream in(log.FilePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.sell ? "sale did not come" : "purchase did not come"), std::string::npos) << lines[0];
    sent.clear();
    qm_NowTime += 10000;
  }
  std::filesystem::remove_all(dir);
}

// A sale whose answer comes only after the wait: the window closes (or a
// battle ends the visit) with the sale outstanding, and the late answer
// still takes the sold items out of the bag and sets the money.
TEST_F(Shop, ALateSaleAnswerAfterTheCloseStillSells) {
  const struct {
    const char* what;
    uint8_t page;
    bool byBattle;
  } cases[] = {{"close on the buy page", 0, false}, {"close on the sell page", 1, false}, {"battle", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    role->ClearAllItems();
    role->FMoney = 100;
    Open({{1002, 20}});
    OnShopSellList(PackWord(1001) + PackWord(0) + std::string(1, '\0') + PackLong(7));
    TMib_Store_Form* form = TradeView().ShopWindow();
    ASSERT_NE(form, nullptr);
    const int a = AddMarked(1001, 7), b = AddMarked(1001, 7), kept = AddMarked(1001, 7);
    form->SellTabClick();
    TradeView().Shop()->AddToSellList(a + 1);
    TradeView().Shop()->AddToSellList(b + 1);
    form->ConfirmClick();
    ASSERT_EQ(TradeView().Shop()->Ready, 0);
    if (c.page == 0) form->BuyTabClick();
    sent.clear();
    qm_NowTime += TMib_Store::kAnswerWaitMs;
    if (c.byBattle) GameEvent<BattleStarted>::Raise({});
    else
      form->CloseClick();
    ASSERT_EQ(TradeView().Shop(), nullptr);
    EXPECT_EQ(HexSent(), c.byBattle ? std::vector<std::string>{} : std::vector<std::string>{"24 05 01"});

    const std::string sold = std::string(1, '\0') + PackWord(1001) + PackWord(0) + std::string(1, '\0');
    stage.Dispatch(0x34, sold + PackLong(107) + sold + PackLong(114));
    EXPECT_EQ(role->FMoney, 114u);
    EXPECT_EQ(role->CountItem(1001), 1);
    EXPECT_EQ(Slot(1, a).ItemId, 0);
    EXPECT_EQ(Slot(1, b).ItemId, 0);
    EXPECT_EQ(Slot(1, kept).ItemId, 1001);
    EXPECT_EQ(Slot(1, kept).State, 0x80);
    qm_NowTime += 10000;
  }
}

TEST_F(Shop, AnswersOfThePriceListAndTheRefusals) {
  role->FMoney = 50;
  TMib_Store& shop = Open({});
  const int slot = AddMarked(1001, 0, 0);
  const int other = AddMarked(1002, 9, 0x80);
  OnShopSellList(PackWord(1001) + PackWord(0) + std::string(1, '\0') + PackLong(12));
  EXPECT_EQ(Slot(1, slot).State, 0x80);
  EXPECT_EQ(Slot(1, slot).Price, 12u);
  EXPECT_EQ(Slot(1, other).State, 0);  // the earlier mark is gone
  TMib_Store_Form* form = TradeView().ShopWindow();
  OnShopSellList("");
  EXPECT_EQ(TradeView().ShopWindow(), form);  // no second window
  EXPECT_EQ(HexSent(), (std::vector<std::string>{"24 05 02", "24 05 02"}));
  sent.clear();

  // Refusals change neither bag nor money; a price change sends 0x2B once.
  OnShopBuyResult(std::string(1, '\3') + PackWord(1002) + PackWord(0) + PackLong(0));
  EXPECT_EQ(LastNote(), "钱不够");
  EXPECT_EQ(role->FMoney, 50u);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"2B"});
  sent.clear();
  const std::string changed = std::string(1, '\2') + PackWord(1001) + PackWord(0) + std::string(1, '\0') + PackLong(0);
  OnShopSellResult(changed + changed);
  EXPECT_EQ(LastNote(), "物价更改中,无法交易");
  EXPECT_EQ(HexSent(), (std::vector<std::string>{"2B", "0A"}));
  EXPECT_EQ(role->CountItem(1001), 1);
  EXPECT_EQ(shop.GoodsCount, 0);
}

// A refused goods list only notes the refusal: the price list that follows
// opens the window of the same visit, without goods.
TEST_F(Shop, ARefusedGoodsListOpensTheWindowWithoutGoods) {
  for (const auto& [status, line] : {std::pair{1, "物价更改中,无法交易"}, std::pair{2, "善恶度不符,无法交易"}}) {
    SCOPED_TRACE(status);
    OpenNpcShop(36);
    TMib_Store* shop = TradeView().Shop();
    stage.Dispatch(9, std::string(1, static_cast<char>(status)) + PackWord(1001) + PackWord(0) + PackLong(10));
    EXPECT_EQ(LastNote(), line);
    ASSERT_EQ(TradeView().Shop(), shop);
    EXPECT_EQ(shop->GoodsCount, 0);
    stage.Dispatch(0x1B, "");
    ASSERT_NE(TradeView().ShopWindow(), nullptr);
    EXPECT_TRUE(TradeView().ShopWindow()->Visible);
    EndNpcShop();
  }
}

// The server refuses a purchase for room or load (result 39): the window
// no longer waits for a price list and closes at once.
TEST_F(Shop, ARefusedPurchaseLetsTheWindowClose) {
  TMib_Store& shop = Open({{1001, 10}});
  OnShopSellList("");
  shop.AddToBuyList(1);
  ASSERT_TRUE(shop.Confirm());
  ASSERT_EQ(shop.MayClose, 0);
  stage.Dispatch(0x1A, std::string(1, '\x27'));
  EXPECT_EQ(LastNote(), "空间或负重不足");
  EXPECT_EQ(shop.MayClose, 1);
  TradeView().ShopWindow()->CloseClick();
  EXPECT_EQ(TradeView().Shop(), nullptr);
}

// Without a shop visit the goods list is dropped, but the price list still
// marks the bag and opens the window, and the results of a purchase or a
// sale still give their items and money; only the shop's own flags and
// baskets, and the requests that follow from them, wait for a visit.
TEST_F(Shop, AnswersWithoutAShopStillApplyTheirItemsAndMoney) {
  role->FMoney = 50;
  const int listed = AddMarked(1002, 0, 0);
  const int leftInBasket = AddMarked(1001, 7, 0x90);
  stage.Dispatch(9, std::string(1, '\1'));
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(TradeView().Shop(), nullptr);

  stage.Dispatch(0x1B, PackWord(1002) + PackWord(0) + std::string(1, '\0') + PackLong(12));
  EXPECT_EQ(Slot(1, listed).State, 0x80);
  EXPECT_EQ(Slot(1, listed).Price, 12u);
  EXPECT_EQ(Slot(1, leftInBasket).State, TMib_Store::kInBasket);
  ASSERT_NE(TradeView().ShopWindow(), nullptr);
  EXPECT_TRUE(TradeView().ShopWindow()->Visible);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"24 05 02"});

  const std::string item = PackWord(1001) + PackWord(0) + std::string(1, '\0');
  const struct {
    const char* what;
    uint8_t code;
    std::string payload;
    uint32_t money;
    int count1001, count1002;
    std::vector<std::string> sent;
    const char* note;
  } cases[] = {
      {"a purchase", 0x0A, std::string(1, '\0') + PackWord(1002) + PackWord(0) + PackLong(9), 9, 1, 2, {}, ""},
      {"a refused purchase", 0x0A, std::string(1, '\3') + PackWord(1002) + PackWord(0) + PackLong(1), 9, 1, 2, {},
       "钱不够"},
      {"a sale", 0x34, std::string(1, '\0') + item + PackLong(30), 30, 0, 2, {}, ""},
      {"a sale of what is gone", 0x34, std::string(1, '\0') + item + PackLong(31), 30, 0, 2, {}, ""},
      {"prices changing", 0x34, std::string(1, '\2') + item + PackLong(32), 30, 0, 2, {"2B"}, "物价更改中,无法交易"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    notes.Notices.clear();
    stage.Dispatch(c.code, c.payload);
    EXPECT_EQ(role->FMoney, c.money);
    EXPECT_EQ(role->CountItem(1001), c.count1001);
    EXPECT_EQ(role->CountItem(1002), c.count1002);
    EXPECT_EQ(HexSent(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(TradeView().Shop(), nullptr);
  }
  sent.clear();
  TradeView().ShopWindow()->CloseClick();
  EXPECT_EQ(HexSent(), std::vector<std::string>{"24 05 01"});
  EXPECT_EQ(TradeView().ShopWindow(), nullptr);
}

TEST_F(Shop, EveryEndOfAVisitGivesTheSellBasketBack) {
  const struct {
    uint8_t page;
    bool byBattle;
    const char* sends;
  } cases[] = {{0, false, "24 05 01"}, {1, false, "24 05 01"}, {0, true, ""}, {1, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + (c.byBattle ? " battle" : " close"));
    role->ClearAllItems();
    TMib_Store& shop = Open({{1002, 20}});
    OnShopSellList("");
    const int slot = AddMarked(1001, 7);
    shop.AddToSellList(slot + 1);
    shop.AddToBuyList(1);
    shop.Mode = c.page;
    sent.clear();
    if (c.byBattle) EndNpcShop();
    else
      TradeView().ShopWindow()->CloseClick();
    EXPECT_EQ(TradeView().Shop(), nullptr);
    EXPECT_EQ(TradeView().ShopWindow(), nullptr);
    EXPECT_EQ(Slot(1, slot).State, 0x80);
    EXPECT_EQ(HexSent(), c.sends[0] ? std::vector<std::string>{c.sends} : std::vector<std::string>{});
  }
}

TEST_F(Shop, ClosingWhileTheRemoteShopItemIsInUseSendsItsNotice) {
  Tqm_CommandForm command;
  qm_CommandForm = &command;
  command.TalkNpcId = 58204;
  Open({{1002, 20}});
  OnShopSellList("");
  sent.clear();
  TradeView().ShopWindow()->CloseClick();
  EXPECT_EQ(HexSent(), (std::vector<std::string>{"24 05 01", "A3 0F"}));
  EXPECT_EQ(command.TalkNpcId, 0);
  qm_CommandForm = nullptr;
}

TEST_F(Shop, QuickSaleTakesOnlySlotsASaleCanTake) {
  role->FMoney = 0;
  TMib_Store& shop = Open({{1002, 20}});
  shop.Mode = 1;
  // Free, worn (18), free, on the bar (20), waiting (3), free: all marked.
  const uint8_t states[] = {0x80, 0x80 | 18, 0x80, 0x80 | 20, 0x80 | 3, 0x80};
  for (uint8_t s : states) AddMarked(1001, 7, s);
  shop.AskSellQuantity(1);  // a worn item opens no prompt
  EXPECT_EQ(shop.MaxQuantity, 0);
  shop.AskSellQuantity(0);
  EXPECT_EQ(shop.MaxQuantity, 3);
  shop.SellQuantityEntered(true, 0);
  EXPECT_EQ(LastNote(), "请输入大于1的正整数");
  shop.SellQuantityEntered(true, 4);
  EXPECT_EQ(LastNote(), "数字已超过上限");
  shop.SellQuantityConfirmed(true, 2);
  const std::string rec = "E9 03 00 00 00 07 00 00 00";
  EXPECT_EQ(HexSent(), std::vector<std::string>{"32 " + rec + " " + rec});
  const uint8_t after[] = {0x90, 0x80 | 18, 0x90, 0x80 | 20, 0x80 | 3, 0x80};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Slot(1, i).State, after[i]) << i;
  EXPECT_EQ(shop.SellCount, 0);
  EXPECT_EQ(shop.Ready, 1);
}

TEST_F(Shop, QuickPurchaseOffersWhatMoneyLoadAndRoomAllow) {
  TMib_Store& shop = Open({{1001, 10}, {1003, 5}});
  const struct {
    uint32_t money;
    int32_t arm;
    int32_t expected;
  } cases[] = {{30, 100, 3}, {1000, 2, 10}, {9, 100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    role->FMoney = c.money;
    role->FArmStrength = c.arm;
    notes.Notices.clear();
    shop.AskBuyQuantity(0);
    EXPECT_EQ(shop.MaxQuantity, c.expected);
    EXPECT_EQ(LastNote(), c.expected < 1 ? "空间或负重不足" : "");
  }
  shop.MaxQuantity = 0;
  shop.AskBuyQuantity(1);  // weighs nothing: no prompt
  EXPECT_EQ(shop.MaxQuantity, 0);
  role->FMoney = 30;
  role->FArmStrength = 100;
  shop.AskBuyQuantity(0);
  shop.BuyQuantityEntered(true, 4);
  EXPECT_EQ(LastNote(), "空间或负重不足");
  shop.BuyQuantityEntered(true, 0);
  EXPECT_EQ(LastNote(), "请输入大于1的正整数");
  shop.BuyQuantityConfirmed(true, 5);
  const std::string rec = "E9 03 00 00 0A 00 00 00";
  EXPECT_EQ(HexSent(), std::vector<std::string>{"0A " + rec + " " + rec + " " + rec + " " + rec + " " + rec});
  EXPECT_EQ(shop.BuyCount, 0);
  EXPECT_EQ(shop.MayClose, 1);
}

TEST_F(Shop, TheWindowMovesOnePieceAPressOnItsPage) {
  TMib_Store& shop = Open({{1002, 20}, {1001, 4}});
  const int slot = AddMarked(1001, 7);
  OnShopSellList(PackWord(1001) + PackWord(0) + std::string(1, '\0') + PackLong(7));
  TMib_Store_Form& form = *TradeView().ShopWindow();
  EXPECT_EQ(shop.ItemClass, 0);
  TMib_ItemImage* good = form.GoodsCells[1];
  TMib_ItemImage* bag = form.BagCells[static_cast<size_t>(slot)];
  form.CellPress(*bag);  // a bag cell on the buy page does nothing
  form.CellPress(*good);
  form.CellPress(*good);
  EXPECT_EQ(shop.BuyCount, 2);
  EXPECT_EQ(shop.BuyTotal, 8);
  form.CellPress(*form.BuyCells[0]);
  EXPECT_EQ(shop.BuyCount, 1);
  form.SellTabClick();
  form.CellPress(*good);  // a goods cell on the sell page does nothing
  EXPECT_EQ(shop.BuyCount, 1);
  form.CellPress(*bag);
  EXPECT_EQ(shop.SellCount, 1);
  EXPECT_EQ(shop.SellTotal, 7);
  form.ClearClick();
  EXPECT_EQ(shop.SellCount, 0);
  EXPECT_EQ(shop.BuyCount, 1);
  // Rows: filled rows plus 3; 21 goods scroll through first rows 0..4.
  EXPECT_EQ(TMib_Store_Form::RowTotal(0), 3);
  EXPECT_EQ(TMib_Store_Form::RowTotal(21), 8);
  for (int i = 0; i < 19; ++i) shop.AddGoods(1001, 0, 3, 0);
  form.UpdateGoodsRows();
  for (int i = 0; i < 6; ++i) form.GoodsDownClick();
  EXPECT_EQ(form.GoodsFirstRow, 4);
  EXPECT_EQ(form.GoodsCells[0]->Index(), 20);
}

// The bag page shows the items the shop's list (code 27) marks that are not
// waiting for the server; of container 3 only kinds below 40, escort goods
// included.
TEST_F(Shop, TheBagPageShowsListedUsableItemsBelowKind40) {
  gamedata::ItemDataRec& r = gamedata::ItemRecords[static_cast<size_t>(++gamedata::ItemCount)];
  r.SetItemId(4401);
  r.SetKind(44);  // container 3
  r.SetName("item4401");
  gamedata::ItemIdIndex[4401] = static_cast<uint16_t>(gamedata::ItemCount);
  const struct {
    uint16_t id, word;
    uint8_t state;
    bool listed, shown;
  } cases[] = {{3001, 0, 0, true, true},  {3001, 1, 0, false, false}, {3001, 0, 17, true, false},
               {3001, 0, 3, true, true},  {47100, 0, 0, true, true},  {4401, 0, 0, true, false}};
  std::vector<int> slots;
  std::string list;
  for (const auto& c : cases) {
    slots.push_back(AddMarked(c.id, 5, c.state, c.word));
    if (c.listed) list += PackWord(c.id) + PackWord(c.word) + std::string(1, '\0') + PackLong(5);
  }
  TMib_Store& shop = Open({{3001, 5}});
  OnShopSellList(list);
  ASSERT_EQ(shop.ItemClass, 2);
  TMib_Store_Form& form = *TradeView().ShopWindow();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    TMib_ItemImage& cell = *form.BagCells[static_cast<size_t>(slots[i])];
    // A cell held long enough under the pointer describes what it shows.
    cell.Hovering = 1;
    cell.HoverStart = qm_NowTime - 1000;
    cell.Paint();
    EXPECT_EQ(cell.Hovering == 0, cases[i].shown);
  }
}

TEST_F(Shop, TradeRulesOfCarriedItems) {
  const struct {
    uint16_t id;
    int32_t mode;
    bool allowed;
  } stored[] = {{1001, 0, true}, {1004, 0, false}, {1004, 1, true}, {2001, 0, false}, {2001, 1, false},
                {3001, 0, false}, {3001, 1, false}, {3001, 2, true}, {9999, 0, false}, {9999, 1, false},
                {9999, 5, true}};
  for (const auto& c : stored) EXPECT_EQ(ItemMayBeStored(c.id, c.mode), c.allowed) << c.id << " mode " << c.mode;

  const struct {
    uint16_t id;
    uint8_t state;
    bool offerable;
  } offers[] = {{47100, 0, true}, {47110, 0, true}, {47120, 0, false}, {3001, 18, false}, {3001, 20, false},
                {3001, 21, false}, {3001, 3, true}, {3001, 131, true}};
  for (const auto& c : offers) {
    role->ClearAllItems();
    role->AddItem(c.id, 0, 0, 0);
    Slot(3, 0).State = c.state;
    EXPECT_EQ(ItemOfferable(3, 0), c.offerable) << c.id << " state " << int{c.state};
  }
  EXPECT_FALSE(ItemOfferable(5, 0));
  EXPECT_FALSE(ItemOfferable(0, 0));

  // Two marked twins: one call releases the lower; an equipped twin is
  // passed over; the fifth container and unknown ids are left alone.
  role->ClearAllItems();
  const uint8_t states[] = {18, 21, 21};
  for (uint8_t s : states) {
    role->AddItem(3001, 4, 5, 0);
    Slot(3, role->UsedOf(3) - 1).State = s;
  }
  ClearItemSellMark(3001, 4, 5);
  EXPECT_EQ(Slot(3, 0).State, 18);
  EXPECT_EQ(Slot(3, 1).State, 0);
  EXPECT_EQ(Slot(3, 2).State, 21);
  ClearItemSellMark(3001, 4, 6);
  EXPECT_EQ(Slot(3, 2).State, 21);
  role->AddItem(4001, 0, 0, 0);
  Slot(5, 0).State = 21;
  ClearItemSellMark(4001, 0, 0);
  EXPECT_EQ(Slot(5, 0).State, 21);
  ClearItemSellMark(9999, 0, 0);
}

}  // namespace shoptest
