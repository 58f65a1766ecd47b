// The safe trade between two players through the dispatcher (codes 31 to
// 35, the coin and point echoes) and its window's requests: the start and
// the names, the item and money echoes, the completion, the cancellations
// and a new start freeing the running trade.
#include <functional>

#include "dispatch_fixture.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/items/pya_inlay.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_studywugon.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/wex_playertrade.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/widget_fixture.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "support/hex.h"
#include "support/views/crafting_view.h"
#include "support/views/trade_view.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_trade_test {

constexpr uint32_t kOwnId = 77;
constexpr int32_t kPartner = 7;

class TradeMessages : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    uint16_t position = 0;
    for (uint16_t id : {1001, 1002, 1003}) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(id);
      r.SetKind(2);
      r.SetName("item" + std::to_string(id));
      r.SetWeight(1);
      gamedata::ItemIdIndex[id] = position;
    }
    gamedata::ItemCount = position;
    settings.Options.fill(1);
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_OKCancelForm, &dialog);
    role.SetCharacterId(kOwnId);
    men.OwnMan = men.Items(men.AddMan(kOwnId));
    men.OwnMan->Name = "me";
    Tqm_Player* me = players.Find(kOwnId);
    if (!me) me = players.Items(players.AddPlayer(kOwnId));
    me->Name = "me";
    players.Items(players.AddPlayer(kPartner))->Name = "seven";
    role.FMoney = 1000;
  }
  void TearDown() override {
    globals.Restore();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    DispatchTest::TearDown();
  }

  static std::string Long(int64_t v) { return PackLong(static_cast<uint32_t>(v)); }
  void Start() { stage.Dispatch(0x1F, Long(kPartner) + Long(kOwnId)); }
  void Item(int64_t player, int action, uint16_t id, uint16_t word = 0, uint8_t itemByte = 0) {
    stage.Dispatch(0x20, Bytes({1, 1}) + Long(player) + Bytes({action}) + PackWord(4) + PackWord(id) + PackWord(word) +
                             Bytes({itemByte, 0}));
  }
  void Money(int64_t player, int64_t amount) { stage.Dispatch(0x21, Long(player) + Long(amount)); }
  void State(int status, int64_t player = kPartner) {
    stage.Dispatch(0x23, Bytes({status}) + (status <= 3 ? Long(player) : std::string()));
  }
  std::vector<std::string> NoteTexts() const {
    std::vector<std::string> out;
    for (const auto& n : notes.Notices) out.push_back(n.text);
    return out;
  }
  std::string LastSent() const { return sent.empty() ? "<none>" : test_support::Hex(sent.back()); }

  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_GameSet settings;
  Tqm_OKCancelForm dialog;
  test_support::SavedGlobals globals;
};

TEST_F(TradeMessages, StartNamesThePartnerAndGameMasters) {
  Start();
  ASSERT_NE(TradeView().PlayerTrade(), nullptr);
  ASSERT_NE(TradeView().PlayerTradeWindow(), nullptr);
  EXPECT_EQ(TradeView().PlayerTrade()->OwnName, "me");
  EXPECT_EQ(TradeView().PlayerTrade()->PartnerName, "seven");
  stage.Dispatch(0x1F, Long(kOwnId) + Long(355));
  EXPECT_EQ(TradeView().PlayerTrade()->PartnerName, "GM355");
  EXPECT_EQ(PlayerTradeName(351), "GM351");
  EXPECT_EQ(PlayerTradeName(360), "GM360");
  EXPECT_EQ(PlayerTradeDisplayName("a\xA1\x40\xB0\xA1\x40"), "a\xA1\xB7\xB0\xA1\x40");
}

TEST_F(TradeMessages, ClosedGateOnlyReports) {
  settings.Options[7] = 0;
  struct Case {
    int64_t requester, target;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {kPartner, kOwnId, {"seven要求进行安全交易"}},
      {99, kOwnId, {}},  // not online
      {kOwnId, kPartner, {"对方没空进行安全交易"}},
      {kPartner, 99, {}},
  };
  for (const Case& c : cases) {
    notes.Notices.clear();
    stage.Dispatch(0x1F, Long(c.requester) + Long(c.target));
    EXPECT_EQ(NoteTexts(), c.notes) << c.requester << " " << c.target;
    EXPECT_EQ(TradeView().PlayerTrade(), nullptr);
  }
  // The other codes are ignored entirely.
  role.AddItem(1001, 0, 0, 0);
  Item(kOwnId, 1, 1001);
  Money(kOwnId, 100);
  State(0);
  EXPECT_EQ(role.CountItem(1001), 1);
  EXPECT_EQ(role.FMoney, 1000u);
  EXPECT_TRUE(notes.Notices.empty());
}

// An open inlay window turns a trade request away as a closed gate does;
// the trade that is already running still takes the item echoes.
TEST_F(TradeMessages, AnOpenInlayWindowTurnsATradeRequestAway) {
  Start();
  ASSERT_NE(TradeView().PlayerTrade(), nullptr);
  OpenInlayForm(1);
  notes.Notices.clear();
  stage.Dispatch(0x1F, Long(kOwnId) + Long(kPartner));
  EXPECT_EQ(NoteTexts(), std::vector<std::string>{"对方没空进行安全交易"});
  ASSERT_NE(TradeView().PlayerTrade(), nullptr);
  EXPECT_EQ(TradeView().PlayerTrade()->PartnerName, "seven") << "the running trade is kept";
  role.AddItem(1001, 0, 0, 0);
  Item(kOwnId, 1, 1001);
  EXPECT_EQ(TradeView().PlayerTrade()->OwnCount, 1);
  CloseInlayForm();
  notes.Notices.clear();
  stage.Dispatch(0x1F, Long(kOwnId) + Long(kPartner));
  EXPECT_TRUE(NoteTexts().empty());
}

TEST_F(TradeMessages, ItemEchoesMoveItemsOnlyAsTheServerSays) {
  Start();
  role.AddItem(1001, 5, 2, 0);
  role.AddItem(1001, 5, 2, 0);
  Item(kOwnId, 1, 1001, 5, 2);
  Item(kOwnId, 1, 1001, 5, 2);
  EXPECT_EQ(role.CountItem(1001), 0);
  EXPECT_EQ(TradeView().PlayerTrade()->OwnCount, 2);
  // A take-back clears the first of two equal entries.
  Item(kOwnId, 2, 1001, 5, 2);
  EXPECT_EQ(TradeView().PlayerTrade()->Own[0].ItemId, 0);
  EXPECT_EQ(TradeView().PlayerTrade()->Own[1].ItemId, 1001);
  EXPECT_EQ(role.CountItem(1001), 1);
  // The partner's side never touches the bags.
  Item(kPartner, 1, 1002, 1, 1);
  Item(kPartner, 1, 1003);
  Item(kPartner, 2, 1002, 1, 1);
  EXPECT_EQ(TradeView().PlayerTrade()->PartnerCount, 1);
  EXPECT_EQ(TradeView().PlayerTrade()->Partner[1].ItemId, 1003);
  EXPECT_EQ(role.CountItem(1002), 0);
  // Marks other than 1, 1 change nothing.
  stage.Dispatch(0x20, Bytes({1, 2}) + Long(kPartner) + Bytes({1}) + PackWord(4) + PackWord(1002) + PackWord(0) +
                           Bytes({0, 0}));
  EXPECT_EQ(TradeView().PlayerTrade()->PartnerCount, 1);
}

TEST_F(TradeMessages, FullOfferLeavesTheBagsAlone) {
  Start();
  for (int i = 0; i < 12; ++i) Item(kOwnId, 1, 1002, static_cast<uint16_t>(i));
  role.AddItem(1001, 0, 0, 0);
  Item(kOwnId, 1, 1001);
  EXPECT_EQ(TradeView().PlayerTrade()->OwnCount, 12);
  EXPECT_EQ(role.CountItem(1001), 1);
  // Column 0 rows 0..5 first, then column 1.
  EXPECT_EQ(TradeView().PlayerTrade()->Own[6].Word, 6);
}

// The bag tabs scroll by rows of five; a dropped bag cell offers the slot
// it shows, a dropped own offer cell takes its item back, a partner cell
// and an empty cell do nothing.
TEST_F(TradeMessages, WindowCellsOfferTakeBackAndScroll) {
  Start();
  Wex_PlayerTradeItemForm& form = *TradeView().PlayerTradeWindow();
  const struct {
    int items, most;
  } ranges[] = {{0, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}};
  for (const auto& r : ranges) {
    while (role.UsedOf(1) < r.items) role.AddItem(1001, static_cast<uint16_t>(role.UsedOf(1)), 0, 0);
    form.UpdateScrollRange();
    EXPECT_EQ(form.MaxFirstRow[0], r.most) << r.items;
  }
  std::vector<Wex_PlayerTradeItemImage*> cells;
  for (int32_t i = 0; i < form.Children.Count(); ++i)
    if (auto* cell = dynamic_cast<Wex_PlayerTradeItemImage*>(form.Children.Items(i))) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 44u);
  const auto cellAt = [&](uint8_t kind, int32_t column, int32_t row) {
    for (Wex_PlayerTradeItemImage* c : cells)
      if (c->Kind == kind && c->Column == column && c->Row == row) return c;
    return static_cast<Wex_PlayerTradeItemImage*>(nullptr);
  };
  // Column 2 of row 1 shows slot 7; one row down it shows slot 12.
  form.ItemDropped(*cellAt(0, 2, 1));
  EXPECT_EQ(LastSent(), "1C 01 03 01 04 00 E9 03 07 00 00 01");
  form.FirstRow[0] = 1;
  EXPECT_EQ(cellAt(0, 2, 1)->Shown().Word, 0u);  // slot 12 is past the 11 items
  form.ItemDropped(*cellAt(0, 0, 1));
  EXPECT_EQ(LastSent(), "1C 01 03 01 04 00 E9 03 0A 00 00 01");
  // The echo fills the own offer; its cell (column 0, row 0) takes it back.
  Item(kOwnId, 1, 1001, 10, 0);
  EXPECT_EQ(cellAt(1, 0, 0)->Shown().ItemId, 1001);
  sent.clear();
  form.ItemDropped(*cellAt(1, 0, 1));  // empty
  form.ItemDropped(*cellAt(2, 0, 0));  // the partner's side
  EXPECT_TRUE(sent.empty());
  form.ItemDropped(*cellAt(1, 0, 0));
  EXPECT_EQ(LastSent(), "1C 01 03 02 04 00 E9 03 0A 00 00 01");
  // Another tab keeps its own first row.
  form.TabClick(2);
  EXPECT_EQ(form.Tab, 2);
  EXPECT_EQ(form.MaxFirstRow[1], 0);
  EXPECT_EQ(form.FirstRow[0], 1);
}

// The selected bag tab lies over its neighbours, and an amount button the
// mouse rests on shows its hint in a yellow box.
TEST_F(TradeMessages, TheSelectedTabLiesOnTopAndTheAmountButtonsShowTheirHints) {
  widget_test::RecordingCanvas canvas;
  for (int32_t tab = 1; tab <= 4; ++tab)
    for (const char* mode : {"", "s"}) canvas.names["tab00" + std::to_string(tab) + mode] = tab;
  // The amount buttons' pictures, so that the mouse finds them.
  for (const char* button : {"sil001", "sil001s", "TrainP", "TrainP_s", "Pya_Coin", "Pya_Coins"}) canvas.names[button] = 9;
  Tqm_WidgetCanvas* kept = SetWidgetCanvas(&canvas);
  Tqm_MenuHandler handler;
  test_support::ScopedGlobal menus(qm_MenuHandler, &handler);
  Start();
  Wex_PlayerTradeItemForm& form = *TradeView().PlayerTradeWindow();
  struct Case {
    int32_t tab;
    Tqm_Button* button;
    const char* hint;
  };
  for (const Case& c : {Case{1, form.MoneyButton, "请按钮输入交易金额"}, Case{2, form.PointsButton, "请按钮输入交易点数"},
                        Case{4, form.CoinsButton, "请按钮输入交易金额"}}) {
    SCOPED_TRACE(c.tab);
    form.TabClick(c.tab);
    const TPoint at = c.button->ParentOrigin();
    handler.MouseX = at.X + c.button->Left + 2;
    handler.MouseY = at.Y + c.button->Top + 2;
    handler.LastMoveTime = qm_NowTime - 1000;
    canvas.calls.clear();
    handler.DrawAll();
    int32_t lastTab = 0;
    for (const widget_test::Call& call : canvas.Of("rect"))
      if (call.index >= 1 && call.index <= 4) lastTab = call.index;
    EXPECT_EQ(lastTab, c.tab);
    // The hint is the frame's last text, on the frame's last fill.
    const std::vector<widget_test::Call> texts = canvas.Of("text"), fills = canvas.Of("fill");
    const widget_test::Call text = texts.empty() ? widget_test::Call{} : texts.back();
    const widget_test::Call fill = fills.empty() ? widget_test::Call{} : fills.back();
    EXPECT_EQ(text.text, c.hint);
    EXPECT_EQ(text.textColor, 0x0841);
    EXPECT_EQ(fill.textColor, 0xFFE0);
  }
  SetWidgetCanvas(kept);
}

// The hundred-patch bag is offered only empty: while the server marks items
// in it (184/180) the offer is refused.
TEST_F(TradeMessages, AHundredPatchBagHoldingItemsIsNotOffered) {
  Start();
  Wex_PlayerTradeItemForm& form = *TradeView().PlayerTradeWindow();
  gamedata::ItemDataRec& bag = gamedata::ItemRecords[++gamedata::ItemCount];
  bag.SetItemId(58276);
  bag.SetKind(20);  // carried in the third container
  bag.SetName("bag");
  gamedata::ItemIdIndex[58276] = gamedata::ItemCount;
  role.AddItem(58276, 0, 0, 0);
  ASSERT_EQ(role.UsedOf(3), 1);
  form.TabClick(3);
  Wex_PlayerTradeItemImage* first = nullptr;
  for (int32_t i = 0; i < form.Children.Count(); ++i)
    if (auto* cell = dynamic_cast<Wex_PlayerTradeItemImage*>(form.Children.Items(i)))
      if (cell->Kind == 0 && cell->Column == 0 && cell->Row == 0) first = cell;
  ASSERT_NE(first, nullptr);
  for (const uint8_t mark : {1, 0}) {
    SCOPED_TRACE(mark);
    sent.clear();
    stage.Dispatch(0xB8, Bytes({180, mark}));
    form.ItemDropped(*first);
    EXPECT_EQ(sent.empty(), mark == 1);
    if (mark == 1) {
      EXPECT_EQ(LastNote(), "请先取出百纳袋所有物品");
    }
  }
}

TEST_F(TradeMessages, MoneyEchoesAndCompletion) {
  Money(kOwnId, 100);  // no trade: nothing
  EXPECT_EQ(role.FMoney, 1000u);
  Start();
  TradeView().PlayerTradeWindow()->MoneyEntered(true, 300);
  EXPECT_EQ(LastSent(), "1C 01 04 2C 01 00 00");
  Money(kOwnId, 300);
  Money(kPartner, 450);
  role.AddItem(1001, 0, 0, 0);
  Item(kOwnId, 1, 1001);
  Item(kPartner, 1, 1003, 4, 1);
  EXPECT_EQ(role.FMoney, 700u);
  stage.Dispatch(0x22, "");
  EXPECT_EQ(TradeView().PlayerTrade(), nullptr);
  EXPECT_EQ(TradeView().PlayerTradeWindow(), nullptr);
  EXPECT_EQ(role.FMoney, 700u + 450u);
  EXPECT_EQ(role.CountItem(1003), 1);
  EXPECT_EQ(role.CountItem(1001), 0);
  EXPECT_EQ(NoteTexts().back(), "交易完成");
}

// A new amount first gives the old one back; an amount above the money
// withdraws the offer at the server too.
TEST_F(TradeMessages, MoneyReentryAndAmountAboveTheMoney) {
  Start();
  TradeView().PlayerTradeWindow()->MoneyEntered(true, 200);
  Money(kOwnId, 200);
  EXPECT_EQ(role.FMoney, 800u);
  TradeView().PlayerTradeWindow()->MoneyClick();
  EXPECT_EQ(role.FMoney, 1000u);
  EXPECT_EQ(TradeView().PlayerTrade()->OwnMoney, 0u);
  TradeView().PlayerTradeWindow()->MoneyEntered(true, 5000);
  EXPECT_EQ(LastSent(), "1C 01 04 00 00 00 00");
  EXPECT_EQ(TradeView().PlayerTrade()->OwnMoney, 0u);
  TradeView().PlayerTradeWindow()->MoneyEntered(false, 0);
  EXPECT_EQ(LastSent(), "1C 01 04 00 00 00 00");
}

TEST_F(TradeMessages, CancellationsGiveTheOfferBack) {
  for (int status : {0, 2}) {
    notes.Notices.clear();
    role.FMoney = 1000;
    Start();
    role.AddItem(1001, 0, 0, 0);
    Item(kOwnId, 1, 1001);
    TradeView().PlayerTradeWindow()->MoneyEntered(true, 250);
    Money(kOwnId, 250);
    Item(kPartner, 1, 1003);
    State(status);
    EXPECT_EQ(TradeView().PlayerTrade(), nullptr) << status;
    EXPECT_EQ(role.FMoney, 1000u) << status;
    EXPECT_EQ(role.CountItem(1001), 1) << status;
    EXPECT_EQ(role.CountItem(1003), 0) << status;
    const std::vector<std::string> expected =
        status == 0 ? std::vector<std::string>{"交易取消", "交易取消"} : std::vector<std::string>{"Server取消交易"};
    EXPECT_EQ(NoteTexts(), expected);
    role.RemoveItem(1001, 0, 0, 0);
  }
  notes.Notices.clear();
  State(0);  // no trade: noted once
  EXPECT_EQ(NoteTexts(), std::vector<std::string>{"交易取消"});
}

TEST_F(TradeMessages, CompletionQuestionAnswers) {
  Start();
  State(4);
  ASSERT_TRUE(dialog.Asking());
  EXPECT_EQ(dialog.IntKey, kTradeCompletionQuestion);
  dialog.Confirm();
  EXPECT_EQ(LastSent(), "1C 01 02 03");
  EXPECT_NE(TradeView().PlayerTrade(), nullptr);
  // A cancellation while the question is open answers it with no.
  State(4);
  dialog.Visible = true;
  role.AddItem(1001, 0, 0, 0);
  Item(kOwnId, 1, 1001);
  State(0);
  EXPECT_EQ(LastSent(), "1C 01 02 04");
  EXPECT_FALSE(dialog.Asking());
  EXPECT_EQ(role.CountItem(1001), 1);
  // No on the question abandons the trade locally.
  Start();
  Item(kOwnId, 1, 1001);
  State(4);
  dialog.CancelPressed();
  EXPECT_EQ(LastSent(), "1C 01 02 04");
  EXPECT_EQ(TradeView().PlayerTrade(), nullptr);
  EXPECT_EQ(role.CountItem(1001), 1);
}

TEST_F(TradeMessages, StatusNotesAndSecondConfirmation) {
  Start();
  State(1, kOwnId);
  State(1);
  State(3, kOwnId);
  State(3);
  State(5);
  EXPECT_EQ(NoteTexts(), (std::vector<std::string>{"对方已经确认交易", "对方已经取消确认交易"}));
  EXPECT_EQ(TradeView().PlayerTrade()->StatusText, "对方已经再度确认了");
}

// A new start during a trade only frees the running trade: its own offer,
// already taken from the role by the echoes, is not put back in the bags.
TEST_F(TradeMessages, NewStartFreesTheRunningTradeWithoutGivingItsOfferBack) {
  Start();
  role.AddItem(1001, 0, 0, 0);
  Item(kOwnId, 1, 1001);
  TradeView().PlayerTradeWindow()->MoneyEntered(true, 100);
  Money(kOwnId, 100);
  Item(kPartner, 1, 1003);
  Start();
  EXPECT_EQ(role.CountItem(1001), 0);
  EXPECT_EQ(role.FMoney, 900u);
  ASSERT_NE(TradeView().PlayerTrade(), nullptr);
  EXPECT_EQ(TradeView().PlayerTrade()->OwnCount, 0);
  EXPECT_EQ(TradeView().PlayerTrade()->OwnMoney, 0u);
  EXPECT_EQ(TradeView().PlayerTrade()->PartnerCount, 0);
  EXPECT_EQ(TradeView().PlayerTrade()->PartnerName, "seven");
}

TEST_F(TradeMessages, CoinAndPointEchoesFillTheWindow) {
  stage.Dispatch(0xBC, Bytes({93}) + Long(kPartner) + PackWord(5));  // no window: nothing
  Start();
  stage.Dispatch(0xBC, Bytes({93}) + Long(kPartner) + PackWord(5));
  stage.Dispatch(0xBC, Bytes({93}) + Long(kOwnId) + PackWord(6));
  stage.Dispatch(0xAC, Bytes({51}) + Long(kPartner) + Long(70));
  stage.Dispatch(0xAC, Bytes({51}) + Long(kOwnId) + Long(80));
  EXPECT_EQ(TradeView().PlayerTradeWindow()->PartnerPoints, 5);
  EXPECT_EQ(TradeView().PlayerTradeWindow()->OwnPoints, 6);
  EXPECT_EQ(TradeView().PlayerTradeWindow()->PartnerCoins, 70u);
  EXPECT_EQ(TradeView().PlayerTradeWindow()->OwnCoins, 80u);
  role.FPlayCoins = 50;
  TradeView().PlayerTradeWindow()->CoinsEntered(true, 60);
  EXPECT_EQ(NoteTexts().back(), "你没这么多娱乐币喔!");
  EXPECT_TRUE(sent.empty());
  TradeView().PlayerTradeWindow()->CoinsEntered(true, 50);
  EXPECT_EQ(LastSent(), "1C 01 05 32 00 00 00");
}

// Points (188/93) and amusement coins (172/51) offered in a trade are taken
// only while trading is switched on and no skill study, skill practice,
// store or recipe choice window is open.
TEST_F(TradeMessages, OfferEchoesWaitForTheOtherWindowsAndTheTradingSwitch) {
  Start();
  Wex_PlayerTradeItemForm& form = *TradeView().PlayerTradeWindow();
  TDrel_StudyWugon study;
  TDrel_DrillWugon drill;
  // The last case clears every window again: none stays on the feature states.
  globals.Keep(StudyWugon, DrillWugon);
  const auto noWindows = [] {
    StudyWugon = nullptr;
    DrillWugon = nullptr;
    TradeView().FreeShopWindow();
    CraftingView().FreeRecipeWindow();
  };
  const struct {
    const char* what;
    std::function<void()> block;
    bool taken;
  } blocks[] = {
      {"trading off", [&] { settings.Options[7] = 0; }, false},
      {"skill study", [&] { StudyWugon = &study; }, false},
      {"skill practice", [&] { DrillWugon = &drill; }, false},
      {"store", [] { TradeView().PlaceShopWindow(std::make_unique<TMib_Store_Form>()); }, false},
      {"recipe choice", [] { CraftingView().PlaceRecipeWindow(std::make_unique<TMib_ComChooseForm2>()); }, false},
      {"nothing in the way", [] {}, true},
  };
  const auto offer = [&] {
    stage.Dispatch(0xBC, Bytes({93}) + Long(kPartner) + PackWord(5));
    stage.Dispatch(0xAC, Bytes({51}) + Long(kPartner) + Long(70));
  };
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.what);
    settings.Options[7] = 1;
    noWindows();
    form.PartnerPoints = 0;
    form.PartnerCoins = 0;
    b.block();
    offer();
    EXPECT_EQ(form.PartnerPoints, b.taken ? 5 : 0);
    EXPECT_EQ(form.PartnerCoins, b.taken ? 70u : 0u);
  }
}

TEST_F(TradeMessages, ShortPayloadsEndAtTheirField) {
  EXPECT_THROW(OnTradeRequest(Long(1)), std::exception);
  EXPECT_THROW(OnTradeItem(Bytes({1, 1}) + Long(1)), std::exception);
  EXPECT_THROW(OnTradeMoney(Long(1) + Long(-5)), std::exception);
  EXPECT_THROW(OnTradeState(Bytes({1, 0})), std::exception);
}

}  // namespace dispatch_trade_test
