// The portable stall: the put-in checks in their order, the limits, the
// pending prices of both stall kinds and their answers, the price texts,
// the footprint's cells, the price input's, hawking window's and money
// withdrawal's checks, the buyer's highest count, and the windows' requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/trade/stall_forms.h"
#include "gamedata/item_table.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/widget_fixture.h"
#include "handlers/handlers.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/trade_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace stalltest {

using test_support::Hex;

struct StallItem {
  uint16_t id;
  uint8_t kind, intactByte, cls, weight;
  const char* name;
};
// 1001 and 1002 lie in the first container; 1003 has class 3; 11178 is of
// the barred group; 58276 is class 3 but always allowed; 3001 is the price
// item of the third container.
constexpr StallItem kStallItems[] = {
    {1001, 1, 5, 1, 2, "sword"},        {1002, 2, 0, 10, 0, "shield"},   {1003, 3, 0, 3, 1, "rope"},
    {11178, 1, 0, 1, 1, "barred"},      {58276, 20, 0, 3, 1, "bag"},     {58257, 20, 0, 1, 1, "stallbook"},
    {3001, 20, 0, 2, 1, "gem"},         {1004, 1, 0, 11, 1, "exactlyten"},
    {1005, 1, 0, 1, 1, "a-name-of-21-bytes..."},
};

class Stall : public ::testing::Test {
 protected:
  void SetUp() override {
    uint16_t position = 0;
    for (const StallItem& t : kStallItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(t.kind);
      r.SetWeight(t.weight);
      r.SetU8(173, t.intactByte);
      r.SetU8(176, t.cls);
      r.SetName(t.name);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role = std::make_unique<Tqm_Role>();
    role->SetCharacterId(1);
    role->FArmStrength = 100;
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_Role1, role.get());
    globals.Set(ManManager, &men);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(qm_NowTime);
    globals.Free(qm_ControlForm);
    qm_ControlForm = new Tqm_ControlForm();
    qm_NowTime = 100000;
    // A term of one day that started now.
    qm_ControlForm->StallFirstPeriod = 86400;
    qm_ControlForm->StallFirstStart = qm_NowTime;
    men.CreateOwnMan(1, 500, 500);
  }
  void TearDown() override {
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }
  std::string LastNote() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }
  std::vector<std::string> HexSent() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
  void AddPieces(uint16_t id, int n, uint8_t itemByte, uint16_t word = 0) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(role->AddItem(id, word, itemByte, 0));
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_StageCtrl stage{&sender};
  Tqm_MenuHandler menu;
  Tqm_ManManager men;
  Tqm_NoteForm notes;
  std::unique_ptr<Tqm_Role> role;
  test_support::SavedGlobals globals;
};

TEST_F(Stall, SellableKindsByTradeLevel) {
  const struct {
    int32_t level, kinds;
  } cases[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {89, 9}, {90, 10}, {100, 10}, {101, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(SellableKindsLimit(c.level), c.kinds) << c.level;
}

TEST_F(Stall, PutInChecksRunInOrderAndStopAtTheFirst) {
  enum Setup { kNone, kPanelFlag, kOwnFlag, kPanelAndOwnFlag, kTermOver, kFiftyKinds, kFullCopy };
  const struct {
    const char* what;
    StallKind kind;
    Setup setup;
    uint16_t id;
    uint8_t pieceByte;
    bool onePiece;
    bool passes;
    const char* refusal;
  } cases[] = {
      {"sound piece", StallKind::TradeLevel, kNone, 1001, 5, true, true, ""},
      {"panel flag is silent", StallKind::Timed, kPanelFlag, 1001, 5, true, false, ""},
      {"panel flag before own flag", StallKind::Timed, kPanelAndOwnFlag, 1001, 5, true, false, ""},
      {"panel flag means nothing to the trade-level stall", StallKind::TradeLevel, kPanelFlag, 1001, 5, true, true, ""},
      {"stall up", StallKind::TradeLevel, kOwnFlag, 1001, 5, true, false, "摆摊时不能做这件事"},
      {"stall up, timed", StallKind::Timed, kOwnFlag, 1001, 5, true, false, "摆摊时不能做这件事"},
      {"term over", StallKind::Timed, kTermOver, 1001, 5, true, false, "摊位期限已到期！"},
      {"no term for the trade-level stall", StallKind::TradeLevel, kTermOver, 1001, 5, true, true, ""},
      {"fifty kinds", StallKind::TradeLevel, kFiftyKinds, 1001, 5, true, false, "随身摊内的物品种类已达上限"},
      {"fifty kinds, kind already held", StallKind::TradeLevel, kFullCopy, 1001, 5, true, true, ""},
      {"the stall item", StallKind::TradeLevel, kNone, 58257, 0, true, false, "随身摊不能摆这种东西"},
      {"class 3", StallKind::Timed, kNone, 1003, 0, true, false, "随身摊不能摆这种东西"},
      {"class 3 but always allowed", StallKind::Timed, kNone, 58276, 0, true, true, ""},
      {"class 10", StallKind::Timed, kNone, 1002, 0, true, true, ""},
      {"class 11", StallKind::Timed, kNone, 1004, 0, true, true, ""},
      {"barred group", StallKind::TradeLevel, kNone, 11178, 0, true, false, "随身摊不能摆这种东西"},
      {"used piece", StallKind::TradeLevel, kNone, 1001, 4, true, false, "已使用过或已受损的物品不能放入随身摊"},
      {"no intact piece for a count", StallKind::TradeLevel, kNone, 1002, 0, false, false, "无完整的物品可放入随身摊"},
      {"a thousand held", StallKind::TradeLevel, kFullCopy, 1001, 5, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tqm_Man* own = OwnMan();
    own->StatusFlags1 = (c.setup == kOwnFlag || c.setup == kPanelAndOwnFlag) ? 8 : 0;
    qm_ControlForm->StallSetUp = (c.setup == kPanelFlag || c.setup == kPanelAndOwnFlag) ? 1 : 0;
    qm_ControlForm->StallFirstPeriod = c.setup == kTermOver ? 0 : 86400;
    role->Stall = {};
    std::vector<StallItemRec> copy;
    if (c.setup == kFiftyKinds || c.setup == kFullCopy) {
      for (int i = 0; i < Tqm_Role::kStallPlaces; ++i) role->Stall[static_cast<size_t>(i)] = {static_cast<uint16_t>(5000 + i), 0, 0, 1};
      if (c.setup == kFullCopy) {
        role->Stall[0] = {1001, 0, 5, 999};
        copy.push_back(role->Stall[0]);
      }
    }
    std::string refusal = "unset";
    EXPECT_EQ(CheckStallPutIn(c.kind, copy, c.id, 0, c.pieceByte, c.onePiece, refusal), c.passes);
    EXPECT_EQ(refusal, c.refusal);
  }
  // A thousand pieces in the stall take no more.
  std::vector<StallItemRec> full{{1001, 0, 5, 1000}};
  std::string refusal;
  EXPECT_FALSE(CheckStallPutIn(StallKind::TradeLevel, full, 1001, 0, 5, true, refusal));
  EXPECT_EQ(refusal, "再也放不下这样物品");
}

TEST_F(Stall, AChosenCountStopsAtAThousandInTheStall) {
  AddPieces(1001, 6, 5);
  AddPieces(1001, 2, 4);  // used pieces do not count
  const struct {
    uint16_t inStall;
    int32_t most;
  } cases[] = {{0, 6}, {994, 6}, {995, 5}, {999, 1}, {1000, 0}};
  for (const auto& c : cases) {
    std::vector<StallItemRec> copy;
    if (c.inStall > 0) copy.push_back({1001, 0, 5, c.inStall});
    EXPECT_EQ(StallPutInMost(copy, 1001, 0), c.most) << c.inStall;
  }
}

TEST_F(Stall, PendingPricesOfTheTwoKindsAndTheirAnswers) {
  role->Stall[0] = {1001, 0, 5, 10};
  // The trade-level stall keeps one price per item: the second replaces the
  // first, and its answer applies the second.
  RecordSentPrice(StallKind::TradeLevel, {1001, 0, 3001, 2, 0});
  RecordSentPrice(StallKind::TradeLevel, {1001, 0, 0, 0, 70});
  ASSERT_EQ(TradeView().TradeLevelPendingPrices().size(), 1u);
  OnCharStallMessage(24, PackWord(1001) + PackWord(0) + std::string(1, '\1'));
  EXPECT_EQ(role->Stall[0].Price3, 70u);
  EXPECT_EQ(role->Stall[0].Price1, 0);
  EXPECT_TRUE(TradeView().TradeLevelPendingPrices().empty());
  EXPECT_EQ(LastNote(), "变更价格成功");

  // The timed stall keeps both; the first answer consumes the first, a
  // refusal drops the second without changing the price.
  RecordSentPrice(StallKind::Timed, {1001, 0, 3001, 2, 0});
  RecordSentPrice(StallKind::Timed, {1001, 0, 0, 0, 90});
  ASSERT_EQ(TradeView().TimedPendingPrices().size(), 2u);
  OnPlacedStallMessage(44, PackWord(1001) + PackWord(0) + std::string(1, '\1'));
  EXPECT_EQ(role->Stall[0].Price1, 3001);
  EXPECT_EQ(role->Stall[0].Price2, 2);
  EXPECT_EQ(role->Stall[0].Price3, 0u);
  ASSERT_EQ(TradeView().TimedPendingPrices().size(), 1u);
  EXPECT_EQ(TradeView().TimedPendingPrices()[0].Money, 90u);
  OnPlacedStallMessage(44, PackWord(1001) + PackWord(0) + std::string(1, '\2'));
  EXPECT_EQ(role->Stall[0].Price1, 3001);
  EXPECT_TRUE(TradeView().TimedPendingPrices().empty());
  EXPECT_EQ(LastNote(), "变更价格失败");

  // Another result byte changes nothing; a price answer without a pending
  // price changes no price.
  RecordSentPrice(StallKind::Timed, {1001, 0, 0, 0, 5});
  OnPlacedStallMessage(44, PackWord(1001) + PackWord(0) + std::string(1, '\3'));
  EXPECT_EQ(TradeView().TimedPendingPrices().size(), 1u);
  PendingPrices(StallKind::Timed).clear();
  OnPlacedStallMessage(44, PackWord(1001) + PackWord(0) + std::string(1, '\1'));
  EXPECT_EQ(role->Stall[0].Price1, 3001);
  // Deleting removes the first record of the item only.
  AddPendingPrice(StallKind::Timed, 1001, 0, 1, 1, 1);
  AddPendingPrice(StallKind::Timed, 1002, 0, 2, 2, 2);
  AddPendingPrice(StallKind::Timed, 1001, 0, 3, 3, 3);
  DeletePendingPrice(StallKind::Timed, 1001, 0);
  EXPECT_EQ(FindPendingPrice(StallKind::Timed, 1001, 0), 1);
  EXPECT_EQ(FindPendingPrice(StallKind::Timed, 1001, 1), -1);
}

TEST_F(Stall, PriceAndRowTexts) {
  EXPECT_EQ(StallPriceText(3001, 2, 0), "gem X 2");
  EXPECT_EQ(StallPriceText(3001, 2, 50), "gem X 2 金钱 50");
  EXPECT_EQ(StallPriceText(0, 0, 50), "金钱 50");
  EXPECT_EQ(StallPriceText(0, 0, 0), "");
  EXPECT_EQ(StallBuyPriceText(3001, 2, 50), "gem x 2 + 金钱 50");
  EXPECT_EQ(StallBuyPriceText(0, 0, 50), "金钱 50");
  EXPECT_EQ(StallBuyPriceText(3001, 2, 0), "gem x 2");
  EXPECT_EQ(StallRowText(StallKind::TradeLevel, "exactlyten", 3), "exactlyten X 3");
  EXPECT_EQ(StallRowText(StallKind::TradeLevel, "elevenbytes", 3), "elevenbyte.. X 3");
  EXPECT_EQ(StallRowText(StallKind::Timed, "elevenbytes", 3), "elevenbytes.. x 3");
  EXPECT_EQ(StallRowText(StallKind::Timed, "a-name-of-21-bytes...", 3), "a-name-of-21-bytes.... x 3");
}

TEST_F(Stall, FootprintCellsByKindAndScene) {
  const struct {
    StallKind kind;
    uint8_t scene;
    int32_t x, y;
    bool allowed;
    StallFootprint cells;
  } cases[] = {
      {StallKind::TradeLevel, 0, 100, 50, true, {-2, 15, 3, 11}},
      {StallKind::Timed, 0, 100, 50, true, {-2, 15, 3, 11}},
      {StallKind::TradeLevel, 1, 400, 300, true, {13, 26, 15, 22}},
      {StallKind::Timed, 1, 400, 300, true, {13, 27, 15, 22}},
      {StallKind::TradeLevel, 1, 100, 10, true, {-1, 11, 0, 8}},
      {StallKind::TradeLevel, 2, 100, 50, false, {}},
      {StallKind::Timed, 3, 100, 50, false, {}},
  };
  for (const auto& c : cases) {
    StallFootprint cells;
    ASSERT_EQ(StallFootprintCells(c.kind, c.scene, c.x, c.y, cells), c.allowed);
    if (!c.allowed) continue;
    EXPECT_EQ(cells.FirstColumn, c.cells.FirstColumn);
    EXPECT_EQ(cells.LastColumn, c.cells.LastColumn);
    EXPECT_EQ(cells.FirstRow, c.cells.FirstRow);
    EXPECT_EQ(cells.LastRow, c.cells.LastRow);
  }
}

TEST_F(Stall, PriceInputValidation) {
  const struct {
    const char* name;
    const char* count;
    const char* money;
    const char* refusal;
    uint16_t item, items;
    uint32_t coins;
  } cases[] = {
      {"", "0", "500", "", 0, 0, 500},
      {"", "", "", "", 0, 0, 0},
      {"gem", "3", "", "", 3001, 3, 0},
      {"gem", "2", "40", "", 3001, 2, 40},
      {"gem", "0", "", "请输入大于1的整数", 0, 0, 0},
      {"gem", "", "5", "请输入物品数量", 0, 0, 0},
      {"gem", "1a", "5", "请输入大于1的整数", 0, 0, 0},
      {"", "3", "", "请输入物品名称", 0, 0, 0},
      {"", "3a", "", "请输入大于1的整数", 0, 0, 0},
      {"", "", "12a", "请输入大于1的整数", 0, 0, 0},
      {"nothing", "1", "", "无此样物品,请输入正确的物品名称", 0, 0, 0},
      {"rope", "1", "", "此样物品不能交易", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.count + "/" + c.money);
    uint16_t item = 9, items = 9;
    uint32_t coins = 9;
    EXPECT_EQ(CheckStallPriceInput(c.name, c.count, c.money, item, items, coins), c.refusal);
    if (*c.refusal != '\0') continue;
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(coins, c.coins);
  }
}

TEST_F(Stall, HawkingSendsOnlyChangedSentences) {
  std::vector<std::string> stored{"one", "two", "three", "", "five"};
  // Unchanged: nothing is sent.
  EXPECT_TRUE(HawkChanges({"one", "two", "three", "", "five"}, stored, false).empty());
  // Sentences 2 and 5 changed (5 cleared): two requests in order.
  const std::vector<HawkRequest> sentNow = HawkChanges({"one", "deux", "three", "", ""}, stored, false);
  EXPECT_EQ(sentNow, (std::vector<HawkRequest>{{2, "deux"}, {5, ""}}));
  EXPECT_EQ(stored[1], "deux");
  EXPECT_EQ(stored[4], "");
  // In simplified mode a Chinese sentence is compared converted against the
  // stored text, so it goes again every time.
  stored = {"你好", "", "", "", ""};
  EXPECT_EQ(HawkChanges({"你好", "", "", "", ""}, stored, true).size(), 1u);
  EXPECT_EQ(HawkChanges({"你好", "", "", "", ""}, stored, true).size(), 1u);
  EXPECT_EQ(stored[0], "你好");
}

TEST_F(Stall, MoneyWithdrawalChecks) {
  const struct {
    const char* text;
    uint32_t carried;
    int64_t stall;
    StallWithdrawal verdict;
  } cases[] = {
      {"1000", 5999000, 5000, StallWithdrawal::Send},
      {"1001", 5999000, 5000, StallWithdrawal::OverCarryLimit},
      {"500", 0, 500, StallWithdrawal::Send},
      {"501", 0, 500, StallWithdrawal::OverStallMoney},
      {"0", 0, 500, StallWithdrawal::Zero},
      {"12a", 0, 500, StallWithdrawal::NotDigits},
      {"", 0, 500, StallWithdrawal::Empty},
      {"999999999", 4294967295u, 500, StallWithdrawal::OverCarryLimit},
  };
  for (const auto& c : cases) {
    uint32_t amount = 0;
    EXPECT_EQ(CheckStallWithdrawal(c.text, c.carried, c.stall, amount), c.verdict) << c.text;
  }
  // The window: a refusal empties the editor and sends nothing; a sound
  // amount goes out as request 50.
  qm_ControlForm->StallMoney = 500;
  Tzor_InputEditForm_Money& form = TradeView().EnsureStallMoneyWindow();
  form.AmountEditor->SetText("501");
  form.OnOk();
  EXPECT_EQ(LastNote(), "随身摊内无那么多金额！");
  EXPECT_EQ(form.AmountEditor->Text, "");
  EXPECT_TRUE(sent.empty());
  form.AmountEditor->SetText("500");
  form.OnOk();
  EXPECT_EQ(HexSent(), std::vector<std::string>{"A0 32 F4 01 00 00"});
  EXPECT_EQ(TradeView().StallMoneyWindow(), nullptr);
}

TEST_F(Stall, TheBuyersHighestCount) {
  AddPieces(3001, 3, 0);
  role->FMoney = 50;
  const struct {
    uint16_t priceItem, priceCount;
    uint32_t money;
    uint16_t offered;
    int32_t most;
  } cases[] = {
      {3001, 2, 100, 1001, 0},  // the money does not reach one unit
      {3001, 4, 0, 1001, 0},    // three pieces do not pay four
      {0, 0, 0, 1001, 0},       // no price at all
      {3001, 2, 0, 1001, -1},   // payable: limited by load
      {0, 0, 25, 1002, -2},     // weight 0: the free places only
  };
  const int32_t places = 300 - role->CountCarriedItems(true);
  const int32_t byLoad = (int32_t{role->GetMaxLoad()} - static_cast<int32_t>(role->GetLoad())) / 2;
  for (const auto& c : cases) {
    const int32_t expected = c.most == -1 ? std::min(byLoad, places) : c.most == -2 ? places : c.most;
    StallItemRec offer{c.offered, 0, 0, 10, c.priceItem, c.priceCount, c.money};
    EXPECT_EQ(MaxBuyable(offer), expected) << c.priceItem << " " << c.money;
  }
}

TEST_F(Stall, BuyingWindowSendsTheStoredOfferAndTheCount) {
  role->FMoney = 1000;
  role->StallQueryOwner = 0x20003;
  role->StallQueryNo = 4;
  // The offer answer of the timed stall opens the window.
  OnPlacedStallMessage(48, PackWord(1002) + PackWord(0) + PackWord(3) + PackWord(0) + PackWord(0) + PackLong(100));
  TStallTradeForm* form = TradeView().TimedStallBuyWindow();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->CountText, "还剩3个");
  EXPECT_EQ(form->PriceText, "金钱 100");
  EXPECT_EQ(form->Prompt, "请问要买几个？(1..3)");
  for (const char* bad : {"0", "1a", ""}) {
    form->CountEditor->SetText(bad);
    form->OnBuy();
    EXPECT_EQ(LastNote(), "请输入大于1的整数");
  }
  EXPECT_TRUE(sent.empty());
  // More than the highest count buys the highest count.
  form->CountEditor->SetText("7");
  form->OnBuy();
  EXPECT_EQ(HexSent(), std::vector<std::string>{"A0 30 03 00 02 00 04 03 00"});
  EXPECT_EQ(TradeView().TimedStallBuyWindow(), nullptr);
  // Without the money for one unit the window refuses and hides its editor.
  role->FMoney = 10;
  ShowStallOffer(StallKind::TradeLevel, {1002, 0, 0, 3, 0, 0, 100});
  EXPECT_EQ(TradeView().TradeLevelStallBuyWindow()->Prompt, "没有足够的金钱或物品可购买或负重不足");
  EXPECT_FALSE(TradeView().TradeLevelStallBuyWindow()->CountEditor->Visible);
}

// The buying window draws the count left, the price and the prompt each on
// one line as wide as its text (12 pixels a byte in the large font, 8 in the
// small one): a price of a long item name and money stays above the
// separator under it.
TEST_F(Stall, TheBuyingWindowsTextsAreOneLineOfTheirOwnWidth) {
  role->FMoney = 1000000;
  const struct {
    uint8_t answer;
    uint16_t left, priceItem, priceCount;
    int32_t money;
    std::string count, price;
  } cases[] = {
      {28, 3, 1005, 2, 100000, "还剩3个", "a-name-of-21-bytes... x 2 + 金钱 100000"},
      {48, 12, 0, 0, 100, "还剩12个", "金钱 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    const std::string offer = PackWord(1002) + PackWord(0) + PackWord(c.left) + PackWord(c.priceItem) +
                              PackWord(c.priceCount) + PackLong(c.money);
    if (c.answer == 28) OnCharStallMessage(c.answer, offer);
    else OnPlacedStallMessage(c.answer, offer);
    TStallTradeForm* form = TradeView().TimedStallBuyWindow();
    if (c.answer == 28) form = TradeView().TradeLevelStallBuyWindow();
    ASSERT_NE(form, nullptr);
    widget_test::RecordingCanvas canvas;
    Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
    form->Paint();
    SetWidgetCanvas(was);
    const struct {
      std::string text;
      int32_t x, y, width;
    } expected[] = {
        {c.count, 165, 75, 12 * static_cast<int32_t>(c.count.size())},
        {c.price, 80, 190, 8 * static_cast<int32_t>(c.price.size())},
        {form->Prompt, 22, 240, 8 * static_cast<int32_t>(form->Prompt.size())},
    };
    for (const auto& e : expected) {
      bool found = false;
      for (const widget_test::Call& t : canvas.Of("text")) {
        if (t.text != e.text) continue;
        found = true;
        EXPECT_EQ(t.wrapWidth, e.width) << e.text;
        EXPECT_EQ(t.x, form->Left + e.x) << e.text;
        EXPECT_EQ(t.y, form->Top + e.y) << e.text;
      }
      EXPECT_TRUE(found) << e.text;
    }
    FreeStallTradeForm(c.answer == 28 ? StallKind::TradeLevel : StallKind::Timed);
  }
}

TEST_F(Stall, SetUpWindowMovesItemsAndRunsItsCommands) {
  AddPieces(1001, 2, 5);
  TStallInOutItemForm& form = OpenStallInOutItemForm(StallKind::TradeLevel);
  form.Show();
  // One piece goes in at once: the request, and the piece leaves the grid.
  form.PutOneItem(1001, 0, 5, 0);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"A0 14 E9 03 00 00 05 01 00"});
  EXPECT_EQ(form.BagGrid->CellAt(0, 0)->ItemId, 0);
  sent.clear();
  // The server's put-in answer fills the stall; the list follows it.
  OnCharStallMessage(22, PackWord(1001) + PackWord(0) + std::string(1, '\5') + PackWord(1));
  form.RefreshStallList();
  ASSERT_EQ(form.Copy.size(), 1u);
  // No priced kind: the stall cannot go up.
  form.RunCommand(2);
  EXPECT_EQ(LastNote(), "目前随身摊内无任何可供贩卖的物品");
  form.RunCommand(3);
  EXPECT_EQ(LastNote(), "还没摆摊子");
  EXPECT_TRUE(sent.empty());
  // Taking the last piece back deletes the row and gives the piece to the grid.
  StallItemRec none = form.Copy[0];
  none.Count = 0;
  form.UpdateStallRow(none, true);
  EXPECT_TRUE(form.Copy.empty());
  EXPECT_EQ(form.BagGrid->CellAt(0, 0)->ItemId, 1001);
  // While the stall is up the put-in and the price commands are refused.
  OwnMan()->StatusFlags1 = 8;
  form.PutOneItem(1001, 0, 5, 0);
  EXPECT_EQ(LastNote(), "摆摊时不能做这件事");
  form.RunCommand(0);
  EXPECT_EQ(LastNote(), "摆摊时不能做这件事");
  form.RunCommand(2);
  EXPECT_EQ(LastNote(), "摊位已经摆好了");
  // Closing it sends request 25 and ends the window.
  form.RunCommand(3);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"A0 19"});
  EXPECT_EQ(TradeView().TradeLevelStallSetUpWindow(), nullptr);
}

// The timed stall's open set-up window follows the server's answers: a
// put-in adds its row, a take-back lowers it and gives the piece back to
// the bag grid, a sale lowers it and gives nothing back.
// The bag scrolled two rows down shows its third row in the first cells once
// the window is drawn.
TEST_F(Stall, TheSetUpWindowsBagShowsTheRowsItIsScrolledTo) {
  for (uint16_t word = 0; word < 30; ++word) AddPieces(1001, 1, 5, word);
  TStallInOutItemForm& form = OpenStallInOutItemForm(StallKind::TradeLevel);
  form.Show();
  TDrel_Grid& bag = *form.BagGrid;
  ASSERT_NE(bag.ScrollBar, nullptr);
  const GridCell* third = bag.CellAt(0, 2 * bag.Columns);
  ASSERT_NE(third, nullptr);
  ASSERT_EQ(third->ItemId, 1001);
  bag.ScrollBar->ScrollDown();
  bag.ScrollBar->ScrollDown();
  form.Draw(menu);
  EXPECT_EQ(bag.CellIndexOf(*bag.Images[0]), 2 * bag.Columns);
  FreeStallInOutItemForm(StallKind::TradeLevel);
}

TEST_F(Stall, TheTimedStallsWindowFollowsItsEntries) {
  AddPieces(1001, 3, 5);
  TStallInOutItemForm& form = OpenStallInOutItemForm(StallKind::Timed);
  form.Show();
  const auto bagPieces = [&] {
    int n = 0;
    for (const GridCell& c : form.BagGrid->Cells[0]) n += c.ItemId == 1001;
    return n;
  };
  const auto item = [](uint16_t count) { return PackWord(1001) + PackWord(0) + std::string(1, '\5') + PackWord(count); };
  form.PutOneItem(1001, 0, 5, 0);
  form.PutOneItem(1001, 0, 5, 1);
  ASSERT_EQ(bagPieces(), 1);
  OnPlacedStallMessage(42, item(2));
  ASSERT_EQ(form.Copy.size(), 1u);
  EXPECT_EQ(form.Copy[0].Count, 2);
  OnPlacedStallMessage(43, item(1));
  EXPECT_EQ(form.Copy[0].Count, 1);
  EXPECT_EQ(bagPieces(), 2) << "the piece taken back is in the bag grid again";
  OnPlacedStallMessage(49, std::string(1, '\1') + PackWord(1001) + PackWord(0) + PackWord(1));
  EXPECT_TRUE(form.Copy.empty()) << "the sold piece's row goes";
  EXPECT_EQ(bagPieces(), 2) << "a sold piece does not come back";
}

// The trade-level stall's window lists the same stall and follows the
// server's answers as the timed one does: the row's count follows the
// stall, taken-out pieces come back to the window's bag, sold ones do not,
// and the last piece taken ends the row.
TEST_F(Stall, TheTradeLevelStallsWindowFollowsItsEntriesToo) {
  struct Case {
    const char* name;
    StallKind kind;
    uint8_t base;
  } cases[] = {
      {"trade-level stall", StallKind::TradeLevel, 20},
  };
  const auto bagPieces = [](TStallInOutItemForm& form) {
    int n = 0;
    for (int32_t i = 0; GridCell* c = form.BagGrid->CellAt(0, i); ++i)
      if (c->ItemId == 1001) ++n;
    return n;
  };
  const std::string goods = PackWord(1001) + PackWord(0) + std::string(1, '\5');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role->Stall = {};
    AddPieces(1001, 3, 5);
    TStallInOutItemForm& form = OpenStallInOutItemForm(c.kind);
    form.Show();
    const int inBag = bagPieces(form);
    // The put-in answer: the stall holds three, and the window lists them.
    OnCharStallMessage(static_cast<uint8_t>(c.base + 2), goods + PackWord(3));
    ASSERT_EQ(form.Copy.size(), 1u);
    EXPECT_EQ(form.Copy[0].Count, 3);
    // One taken out: it comes back to the window's bag.
    OnCharStallMessage(static_cast<uint8_t>(c.base + 3), goods + PackWord(1));
    ASSERT_EQ(form.Copy.size(), 1u);
    EXPECT_EQ(form.Copy[0].Count, 2);
    EXPECT_EQ(bagPieces(form), inBag + 1);
    // One sold: the row falls, the bag stays.
    OnCharStallMessage(static_cast<uint8_t>(c.base + 9),
              std::string(1, '\1') + PackWord(1001) + PackWord(0) + PackWord(1));
    ASSERT_EQ(form.Copy.size(), 1u);
    EXPECT_EQ(form.Copy[0].Count, 1);
    EXPECT_EQ(bagPieces(form), inBag + 1);
    // The last one taken out ends the row.
    OnCharStallMessage(static_cast<uint8_t>(c.base + 3), goods + PackWord(1));
    EXPECT_TRUE(form.Copy.empty());
    EXPECT_EQ(role->FindStallItem(1001, 0), -1);
    FreeStallInOutItemForm(c.kind);
  }
}

TEST_F(Stall, PriceListSendsNewPricesAndKeepsTheLimit) {
  role->StallLevel = 15;  // two priced kinds
  role->Stall[0] = {1001, 0, 5, 4, 0, 0, 30};
  role->Stall[1] = {1002, 0, 0, 4, 3001, 1, 0};
  role->Stall[2] = {1004, 0, 0, 4};
  TSetItemPriceForm& list = OpenSetItemPriceForm(StallKind::TradeLevel);
  list.Show(nullptr);
  ASSERT_EQ(list.Copy.size(), 3u);
  // The limit refuses an unpriced row; a priced row opens the input.
  list.OnRowPress(2);
  EXPECT_EQ(LastNote(), "可贩卖的物品种类已达上限，请先取消一样可贩卖的物品");
  EXPECT_EQ(TradeView().TradeLevelStallPriceInput(), nullptr);
  list.OnRowPress(1);
  ASSERT_NE(TradeView().TradeLevelStallPriceInput(), nullptr);
  EXPECT_EQ(TradeView().TradeLevelStallPriceInput()->NameEditor->Text, "gem");
  EXPECT_EQ(TradeView().TradeLevelStallPriceInput()->CountEditor->Text, "1");
  // The current price again sends nothing; a new one is sent and pending.
  list.OnPriceEntered(0, 0, 0, 30);
  list.OnPriceEntered(0, 0, 5, 30);  // no price item: the count is dropped
  EXPECT_TRUE(sent.empty());
  TradeView().TradeLevelStallPriceInput()->NameEditor->SetText("");
  TradeView().TradeLevelStallPriceInput()->CountEditor->SetText("0");
  TradeView().TradeLevelStallPriceInput()->MoneyEditor->SetText("45");
  TradeView().TradeLevelStallPriceInput()->OnOk();
  EXPECT_EQ(HexSent(), std::vector<std::string>{"A0 16 EA 03 00 00 00 00 00 00 2D 00 00 00"});
  EXPECT_EQ(TradeView().TradeLevelStallPriceInput(), nullptr);
  ASSERT_EQ(TradeView().TradeLevelPendingPrices().size(), 1u);
  EXPECT_EQ(TradeView().TradeLevelPendingPrices()[0], (StallPriceRec{1002, 0, 0, 0, 45}));
  // The row changes only when the answer confirms the price.
  EXPECT_EQ(list.Copy[1].Price3, 0u);
  OnCharStallMessage(24, PackWord(1002) + PackWord(0) + std::string(1, '\1'));
  EXPECT_EQ(list.Copy[1].Price3, 45u);
  EXPECT_EQ(list.Copy[1].Price1, 0);
  // Stopping the sale sends a price of all zeros.
  sent.clear();
  list.OnCancelSellAnswer(true, 0);
  EXPECT_EQ(HexSent(), std::vector<std::string>{"A0 16 E9 03 00 00 00 00 00 00 00 00 00 00"});
}

// The price input's title stays one line as wide as its text, centred over
// the window, however long the item's name: it never wraps onto the hint.
TEST_F(Stall, ThePriceInputsTitleIsOneLineOfItsOwnWidth) {
  role->StallLevel = 15;
  role->Stall[0] = {1001, 0, 0, 4};
  role->Stall[1] = {1005, 0, 0, 4};
  TSetItemPriceForm& list = OpenSetItemPriceForm(StallKind::TradeLevel);
  list.Show(nullptr);
  ASSERT_EQ(list.Copy.size(), 2u);
  for (const auto& [row, title] : {std::pair<int32_t, std::string>{0, "《请输入sword的单价》"},
                                   {1, "《请输入a-name-of-21-bytes...的单价》"}}) {
    SCOPED_TRACE(title);
    list.OnRowPress(row);
    TInputPriceForm* input = TradeView().TradeLevelStallPriceInput();
    ASSERT_NE(input, nullptr);
    widget_test::RecordingCanvas canvas;
    Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
    input->Paint();
    SetWidgetCanvas(was);
    const int32_t width = 8 * static_cast<int32_t>(title.size());
    bool found = false;
    for (const widget_test::Call& t : canvas.Of("text")) {
      if (t.text != title) continue;
      found = true;
      EXPECT_EQ(t.wrapWidth, width);
      EXPECT_EQ(t.x, input->Left + (input->Width - width) / 2);
      EXPECT_EQ(t.y, input->Top + 20);
    }
    EXPECT_TRUE(found);
    FreeInputPriceForm(StallKind::TradeLevel);
  }
}

// A frame drawn with the mouse over a row of the stall lights the row and
// shows its price under the list; a frame with the mouse off the rows clears
// it. The set-up window and the price list both do so.
TEST_F(Stall, TheRowUnderTheMouseShowsItsPrice) {
  role->StallLevel = 15;
  role->Stall[0] = {1001, 0, 5, 4, 0, 0, 30};
  role->Stall[1] = {1002, 0, 0, 4, 3001, 2, 0};
  role->Stall[2] = {1004, 0, 0, 4};
  // Moves the mouse to the middle of the row's rectangle (or far off the
  // list for -1) and draws a frame.
  const auto hoverAndDraw = [&](Tqm_Form& window, TB_ListBox& list, int32_t row) {
    TPoint at{5, 5};
    if (row >= 0) {
      const TRect& r = list.RowRects[static_cast<size_t>(row)];
      at = TPoint{window.Left + list.Left + (r.Left + r.Right) / 2, window.Top + list.Top + r.Top + 8};
    }
    menu.MouseMove(TShiftState{}, at.X, at.Y);
    menu.DrawAll();
  };
  struct Case {
    int32_t row;
    const char* label;
    const char* price;
  };
  TStallInOutItemForm& setUp = OpenStallInOutItemForm(StallKind::TradeLevel);
  setUp.Show();
  setUp.RefreshStallList();
  ASSERT_EQ(setUp.Copy.size(), 3u);
  for (const Case& c : {Case{0, "单价=", "金钱 30"}, Case{1, "单价=", "gem X 2"}, Case{2, "", ""},
                        Case{-1, "", ""}}) {
    hoverAndDraw(setUp, *setUp.StallList, c.row);
    EXPECT_EQ(setUp.HoverRow, c.row);
    EXPECT_EQ(setUp.HoverLabel, c.label) << c.row;
    EXPECT_EQ(setUp.HoverPrice, c.price) << c.row;
  }
  FreeStallInOutItemForm(StallKind::TradeLevel);
  TSetItemPriceForm& prices = OpenSetItemPriceForm(StallKind::TradeLevel);
  prices.Show(nullptr);
  ASSERT_EQ(prices.Copy.size(), 3u);
  for (const Case& c : {Case{1, "单价=", "gem X 2"}, Case{2, "尚未设定", ""}, Case{-1, "", ""}}) {
    hoverAndDraw(prices, *prices.List, c.row);
    EXPECT_EQ(prices.HoverRow, c.row);
    EXPECT_EQ(prices.HoverLabel, c.label) << c.row;
    EXPECT_EQ(prices.HoverValue, c.price) << c.row;
  }
}

}  // namespace stalltest
